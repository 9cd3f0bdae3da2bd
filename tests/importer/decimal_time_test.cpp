/*
 * Checks that decimal text becomes a whole 32-bit time in the wanted unit, and that whole-number
 * text is read as an integer. One table fixes the rounding, the accepted spellings and the
 * refusals; a sweep over 6001 values then shows that seconds with three decimals come back as the
 * same milliseconds. The reader of whole numbers is tested apart, since it refuses the points and
 * exponents that the time conversion takes.
 */
#include "importer/decimal_time.h"

#include <gtest/gtest.h>

namespace {

// value counts just where expected is Ok; the 0 in the other rows is a filler that the test does
// not compare.
struct TimeCase {
  const char* text;
  TimeUnit from;
  TimeUnit to;
  TimeConversion expected;
  std::int32_t value;
};

constexpr TimeUnit S = TimeUnit::Seconds;
constexpr TimeUnit Ms = TimeUnit::Milliseconds;
constexpr TimeUnit Us = TimeUnit::Microseconds;
constexpr TimeConversion Ok = TimeConversion::Converted;

TEST(ConvertTime, ExactDecimalsRoundedHalfAwayFromZero) {
  const TimeCase cases[] = {
      {"1.234", S, Ms, Ok, 1234},          // 1.234 is not exact in binary; the decimal is
      {"0.001", S, Ms, Ok, 1},
      {"607.631", S, Ms, Ok, 607631},
      {"1.2345", S, Ms, Ok, 1235},         // half away from zero
      {"1.2344999", S, Ms, Ok, 1234},
      {"-1.2345", S, Ms, Ok, -1235},
      {"-0.0004", S, Ms, Ok, 0},
      {"2.5", Ms, Ms, Ok, 3},
      {"-2.5", Ms, Ms, Ok, -3},
      {"0.4999", Ms, Ms, Ok, 0},
      {"1500", Us, Ms, Ok, 2},             // 1.5 ms
      {"1499", Us, Ms, Ok, 1},
      {"499", Us, Ms, Ok, 0},
      {"500", Us, Ms, Ok, 1},
      {"3", S, Us, Ok, 3000000},
      {"2500", Ms, S, Ok, 3},
      {"12", Ms, Ms, Ok, 12},
      {"+12", Ms, Ms, Ok, 12},
      {"  12\t", Ms, Ms, Ok, 12},
      {"12.", Ms, Ms, Ok, 12},
      {".5", S, Ms, Ok, 500},
      {"1.5e3", Ms, Ms, Ok, 1500},
      {"15E-1", S, Ms, Ok, 1500},
      {"1e-999999999", S, Ms, Ok, 0},
      {"0e999999999", S, Ms, Ok, 0},
      {"000000000000000000012", Ms, Ms, Ok, 12},
      {"2147483647", Ms, Ms, Ok, 2147483647},
      {"-2147483648", Ms, Ms, Ok, -2147483647 - 1},
      {"2147483647.4", Ms, Ms, Ok, 2147483647},
      {"2147483647.5", Ms, Ms, TimeConversion::OutOfRange, 0},
      {"2147483648", Ms, Ms, TimeConversion::OutOfRange, 0},
      {"-2147483649", Ms, Ms, TimeConversion::OutOfRange, 0},
      {"2147484", S, Ms, TimeConversion::OutOfRange, 0},
      {"2147483.647", S, Ms, Ok, 2147483647},
      {"99999999999999999999", Ms, Ms, TimeConversion::OutOfRange, 0},
      {"1e999999999", S, Ms, TimeConversion::OutOfRange, 0},
      {"", Ms, Ms, TimeConversion::Empty, 0},
      {"   ", Ms, Ms, TimeConversion::Empty, 0},
      {"abc", Ms, Ms, TimeConversion::NotNumeric, 0},
      {"12,5", Ms, Ms, TimeConversion::NotNumeric, 0},
      {"1 2", Ms, Ms, TimeConversion::NotNumeric, 0},
      {".", Ms, Ms, TimeConversion::NotNumeric, 0},
      {"-", Ms, Ms, TimeConversion::NotNumeric, 0},
      {"1e", Ms, Ms, TimeConversion::NotNumeric, 0},
      {"1e+", Ms, Ms, TimeConversion::NotNumeric, 0},
      {"nan", Ms, Ms, TimeConversion::NotNumeric, 0},
      {"inf", Ms, Ms, TimeConversion::NotNumeric, 0},
      {"0x10", Ms, Ms, TimeConversion::NotNumeric, 0},
  };
  for (const TimeCase& c : cases) {
    // No row expects -7, so a conversion that reports success without storing a value fails the
    // comparison below.
    std::int32_t value = -7;
    EXPECT_EQ(convertTime(c.text, c.from, c.to, value), c.expected) << "'" << c.text << "'";
    if (c.expected == Ok) { EXPECT_EQ(value, c.value) << "'" << c.text << "'"; }
  }
}

TEST(ConvertTime, EveryThreeDecimalSecondRoundTripsToItsMilliseconds) {
  for (std::int32_t ms = -3000; ms <= 3000; ++ms) {
    // The sign is written apart from the digits because -45 / 1000 is 0 and would lose it. Adding
    // 1000 and cutting the first digit keeps the leading zeros: -45 gives '-', '0', '.' and 1045
    // without its 1, so -0.045.
    std::int32_t magnitude = ms < 0 ? -ms : ms;
    std::string text = std::string(ms < 0 ? "-" : "") + std::to_string(magnitude / 1000) + "." +
                       std::to_string(1000 + magnitude % 1000).substr(1);
    std::int32_t value = 0;
    // ASSERT ends the sweep at the first text refused; a wrong value lets it go on.
    ASSERT_EQ(convertTime(text, S, Ms, value), Ok) << text;
    EXPECT_EQ(value, ms) << text;
  }
}

TEST(ReadWholeNumber, DigitsWithAnOptionalSignOnly) {
  std::int64_t value = 0;
  EXPECT_TRUE(readWholeNumber("42", value));
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(readWholeNumber(" -007 ", value));
  EXPECT_EQ(value, -7);
  EXPECT_TRUE(readWholeNumber("+32768", value));
  EXPECT_EQ(value, 32768);
  // Too long for 64 bits, yet a whole number: the call succeeds, and the value must stay above
  // 32767 so that a 16-bit range check on it still refuses the number.
  EXPECT_TRUE(readWholeNumber("123456789012345678901234567890", value));
  EXPECT_GT(value, 32767);
  for (const char* text : {"", "-", "1.0", "1e3", "P1", "1 2", "0x1"}) {
    EXPECT_FALSE(readWholeNumber(text, value)) << "'" << text << "'";
  }
}

}  // namespace
