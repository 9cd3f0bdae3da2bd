/*
 * Turns decimal text into whole units without floating point. convertTime gathers the
 * significand's digits in a string, works out from the exponent and the two units where the
 * decimal point falls, keeps the digits left of it and rounds by the first one after it. What was
 * dropped goes into a TimeRounding, which movedOverATenth and sameExactTime read later.
 * readWholeNumber is the stricter reader for numbers with neither point nor exponent.
 */
#include "importer/decimal_time.h"

#include <string>

namespace {

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The power of ten of one unit, in seconds.
int unitExponent(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::Seconds: return 0;
    case TimeUnit::Milliseconds: return -3;
    case TimeUnit::Microseconds: return -6;
  }
  return 0;
}

// An exponent beyond this makes any non-zero significand overflow or round to zero.
constexpr long ExponentClamp = 100000;

}  // namespace

// Works on the digits as text and relies on trailing zeros being gone: "1" is exactly a tenth and
// gives false, "11" gives true, "89" gives true and "9" gives false.
bool movedOverATenth(const TimeRounding& rounding) {
  const std::string& f = rounding.dropped;
  if (f.empty()) return false;
  const bool aboveATenth = f[0] > '1' || (f[0] == '1' && f.size() > 1);
  const bool belowNineTenths = f[0] < '9';
  return aboveATenth && belowNineTenths;
}

// The sign matters when the value is 0: 0.2 and -0.2 both round to 0 and both drop "2".
bool sameExactTime(std::int32_t a, const TimeRounding& aRounding, std::int32_t b, const TimeRounding& bRounding) {
  return a == b && aRounding.dropped == bRounding.dropped && aRounding.roundedUp == bRounding.roundedUp &&
         aRounding.negative == bRounding.negative;
}

TimeConversion convertTime(std::string_view text, TimeUnit from, TimeUnit to, std::int32_t& value,
                           TimeRounding* rounding) {
  text = trimBlanks(text);
  if (text.empty()) return TimeConversion::Empty;
  std::size_t at = 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  std::string digits;  // the significand's digits, integer part then fraction
  long fractionDigits = 0;
  bool anyDigit = false;
  while (at < text.size() && isDigit(text[at])) {
    digits += text[at++];
    anyDigit = true;
  }
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isDigit(text[at])) {
      digits += text[at++];
      ++fractionDigits;
      anyDigit = true;
    }
  }
  // ".5" and "5." pass here, while a lone sign or point does not.
  if (!anyDigit) return TimeConversion::NotNumeric;
  long exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool exponentNegative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) exponentNegative = text[at++] == '-';
    if (at >= text.size() || !isDigit(text[at])) return TimeConversion::NotNumeric;
    while (at < text.size() && isDigit(text[at])) {
      // Once the clamp is reached, further digits are read but not added, so the exponent stays
      // below 1000000 and cannot overflow.
      if (exponent < ExponentClamp) exponent = exponent * 10 + (text[at] - '0');
      ++at;
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (at != text.size()) return TimeConversion::NotNumeric;

  // Zero is settled before any scaling, so "0e99999" is 0 and not out of range, and "-0" leaves
  // the same rounding record as "0".
  std::size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) {
    value = 0;
    if (rounding != nullptr) *rounding = TimeRounding{};
    return TimeConversion::Converted;
  }
  digits.erase(0, firstNonZero);
  // value = digits * 10^scale
  long scale = exponent - fractionDigits + unitExponent(from) - unitExponent(to);
  // "1.234" seconds to milliseconds: digits "1234", scale 0 - 3 + 0 + 3 = 0, so all 4 digits are
  // kept. "12.5" with equal units has scale -1 and keeps 2.
  long kept = static_cast<long>(digits.size()) + scale;  // digits left of the decimal point
  // The first digit is not zero, so more than ten digits lie beyond 32 bits; this also bounds the
  // loop below and keeps magnitude from overflowing.
  if (kept > 10) return TimeConversion::OutOfRange;
  std::uint64_t magnitude = 0;
  for (long i = 0; i < kept; ++i) {
    // A positive scale runs past the digits and is filled with zeros: "2" seconds has scale 3 in
    // milliseconds and becomes 2000.
    char digit = i < static_cast<long>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  // Half away from zero: the first dropped digit decides, whatever follows it.
  const bool up =
      kept >= 0 && kept < static_cast<long>(digits.size()) && digits[static_cast<std::size_t>(kept)] >= '5';
  if (up) ++magnitude;
  const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
  // Checked after rounding, which can itself cross the limit: 2147483647.5 becomes 2147483648 and
  // is refused, while -2147483647.5 just fits.
  if (magnitude > limit) return TimeConversion::OutOfRange;
  if (rounding != nullptr) {
    // The dropped digits, with the zeros between the unit's point and a number below a unit.
    std::string dropped;
    // "0.04" with equal units has digits "4" and kept -1, so one zero is put back and "04" is
    // dropped; without it the fraction would read as 0.4.
    if (kept < static_cast<long>(digits.size())) {
      dropped = kept >= 0 ? digits.substr(static_cast<std::size_t>(kept))
                          : std::string(static_cast<std::size_t>(-kept), '0') + digits;
    }
    while (!dropped.empty() && dropped.back() == '0') dropped.pop_back();
    rounding->dropped = dropped;
    rounding->roundedUp = up;
    rounding->negative = negative;
  }
  // Negated in 64 bits because 2147483648 has no positive 32-bit form.
  value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                   : static_cast<std::int32_t>(magnitude);
  return TimeConversion::Converted;
}

bool readWholeNumber(std::string_view text, std::int64_t& value) {
  text = trimBlanks(text);
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  if (at >= text.size()) return false;
  std::int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    if (!isDigit(text[at])) return false;
    // Later digits are still checked but no longer added, so a long number cannot overflow.
    if (magnitude < 1000000000000LL) magnitude = magnitude * 10 + (text[at] - '0');
  }
  value = negative ? -magnitude : magnitude;
  return true;
}
