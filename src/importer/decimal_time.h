// Decimal times and whole-number ids as written in a CSV field: exact decimal arithmetic, no
// binary floating point, so that "1.234" seconds is 1234 ms and never 1233.
#pragma once

#include <cstdint>
#include <string_view>

#include "importer/import_settings.h"

enum class TimeConversion { Converted, Empty, NotNumeric, OutOfRange };

// Converts text (blanks around it allowed: an optional sign, digits with an optional decimal
// point, an optional exponent such as e-3) from unit from to whole units of to, rounding half
// away from zero ("-2.5" ms is -3 ms). OutOfRange when the result lies outside the 32-bit
// range; value is set only when Converted.
TimeConversion convertTime(std::string_view text, TimeUnit from, TimeUnit to, std::int32_t& value);

// True when text (blanks around it allowed) is a whole number written with digits and an
// optional sign; value is then set (a number of more than 13 digits keeps a value of at
// least 10^12 in magnitude, beyond any id range, instead of its own).
bool readWholeNumber(std::string_view text, std::int64_t& value);
