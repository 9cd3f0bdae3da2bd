// Decimal times and whole-number ids as written in a CSV field: exact decimal arithmetic, no
// binary floating point, so that "1.234" seconds is 1234 ms and never 1233.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "importer/import_settings.h"

enum class TimeConversion { Converted, Empty, NotNumeric, OutOfRange };

// What rounding to whole units did to one time: the digits it dropped (those after the unit's
// point, without trailing zeros; empty when the time was whole), whether it rounded the
// magnitude up, and the sign of a time that is not zero. Two times are the same number exactly
// when their rounded values and these agree.
struct TimeRounding {
  std::string dropped;
  bool roundedUp = false;
  bool negative = false;
};

// True when rounding moved the time by more than a tenth of a unit (the dropped fraction lies
// strictly between 0.1 and 0.9).
bool movedOverATenth(const TimeRounding& rounding);

// True when two converted times were the same number before rounding.
bool sameExactTime(std::int32_t a, const TimeRounding& aRounding, std::int32_t b, const TimeRounding& bRounding);

// Converts text (blanks around it allowed: an optional sign, digits with an optional decimal
// point, an optional exponent such as e-3) from unit from to whole units of to, rounding half
// away from zero ("-2.5" ms is -3 ms). OutOfRange when the result lies outside the 32-bit
// range; value (and rounding, when given) is set only when Converted.
TimeConversion convertTime(std::string_view text, TimeUnit from, TimeUnit to, std::int32_t& value,
                           TimeRounding* rounding = nullptr);

// True when text (blanks around it allowed) is a whole number written with digits and an
// optional sign; value is then set (a number of more than 13 digits keeps a value of at
// least 10^12 in magnitude, beyond any id range, instead of its own).
bool readWholeNumber(std::string_view text, std::int64_t& value);
