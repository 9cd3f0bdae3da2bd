// NumberReader: reads whitespace-separated decimal numbers from a file in large blocks.
// Each conversion behaves like the C library's "%d"/"%ld" with a range check, or "%lf" for reals.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

inline constexpr std::size_t NumberReaderBlockSize = 1 << 16;
// readInteger takes its quick path only for a field that starts at least this many bytes before
// the end of the bytes in the block; nearer the end (and in a shorter file) it reads stepwise.
inline constexpr std::size_t QuickReadMargin = 32;

// The ranges of the fields that the files hold: 16-bit labels and counts, 32-bit times and widths.
inline constexpr std::int64_t Int16Lowest = -32768;
inline constexpr std::int64_t Int16Highest = 32767;
inline constexpr std::int64_t Int32Lowest = -2147483648LL;
inline constexpr std::int64_t Int32Highest = 2147483647LL;
// Integer magnitudes from this bound up are out of every range the files use: not converted.
// (2^59 times 10 plus 9 still fits 64 bits, so accumulating digits up to it never wraps.)
inline constexpr std::uint64_t IntegerSaturation = std::uint64_t{1} << 59;

struct NumberReader {
  int descriptor = -1;
  char block[NumberReaderBlockSize];
  std::size_t position = 0;   // next unread byte of block
  std::size_t filled = 0;     // bytes of block that hold file data
  bool atEnd = false;         // the file has no more bytes
  bool readFailed = false;    // a read failed for a reason other than the end of the file
  long long blockOffset = 0;  // file offset of block[0]
  long long fileSize = 0;     // size at opening when the input is a regular file, else 0
  // Where the reader stands, for notes that locate a failure: the line (from 1) and the number
  // of fields begun on it, and the start, line and field of the field read last.
  long long line = 1;
  int fieldsOnLine = 0;
  std::size_t tokenStart = NoToken;  // index in block, kept while at most TokenKept bytes behind
  long long tokenLine = 0;
  int tokenField = 0;
  bool tokenContinues = false;  // the field read last goes straight on from the number before it
  static constexpr std::size_t NoToken = static_cast<std::size_t>(-1);
  static constexpr std::size_t TokenKept = 64;
};

// Bytes of the input consumed so far.
inline long long bytesConsumed(const NumberReader& reader) {
  return reader.blockOffset + static_cast<long long>(reader.position);
}

// The result of one conversion, as the C library counts it.
enum class Conversion {
  Converted,    // a number in range was read (1)
  NotConverted, // the next text is not a number in range (0); the reader stays at the bad text
  EndOfInput,   // the input ended (or could no longer be read) before any text but white space (EOF)
};

// Opens path for reading; false when it cannot be opened.
bool openNumberReader(NumberReader& reader, const std::string& path);
// Closes the file; safe to call twice.
void closeNumberReader(NumberReader& reader);

// Skips white space, then reads an optional sign and decimal digits. A number outside
// [lowest, highest], or a sign without digits, is NotConverted.
inline Conversion readInteger(NumberReader& reader, std::int64_t lowest, std::int64_t highest, std::int64_t& value);

// readInteger byte by byte, refilling the block wherever it runs out: the conversion that every
// unusual field takes (a field near the block's end, long digit runs, bad text, a value out of
// range). readInteger gives the same value, result and field bookkeeping for every text.
Conversion readIntegerStepwise(NumberReader& reader, std::int64_t lowest, std::int64_t highest,
                               std::int64_t& value);

// Skips white space, then reads the longest prefix that forms a decimal real number (optional
// sign, digits with an optional point, at least one digit, and an exponent only when digits
// follow its letter and sign), like the C library's "%lf", correctly rounded. Text that starts
// no number (also inf and nan) is NotConverted; a magnitude beyond the double range gives
// infinity, one below it zero or a subnormal, as strtod does.
Conversion readReal(NumberReader& reader, double& value);

// Consumes any run of white space, including none (the format "\n").
void skipWhiteSpace(NumberReader& reader);

// Consumes the rest of the field at the read position: every byte up to the next white space.
void skipFieldRest(NumberReader& reader);

// Skips white space and then one whole field (every byte up to the next white space), whatever
// it holds. False when the input ends before a field starts.
bool skipField(NumberReader& reader);

// The text of the field read last, from its start to the next white space, without consuming
// anything; at most maxLength bytes, bytes outside printable ASCII written as \xHH. Empty at the
// end of the input.
std::string fieldText(NumberReader& reader, std::size_t maxLength = 24);

// Space, tab, line end, vertical tab, form feed and carriage return: the C library's white space.
inline bool isFieldSeparator(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Where a quick read stands: the read position and the line bookkeeping of a NumberReader, held
// apart (in registers) while a loop reads many fields with readQuickInteger.
struct QuickCursor {
  std::size_t position = 0;
  long long line = 1;
  int fieldsOnLine = 0;
};

inline QuickCursor quickCursor(const NumberReader& reader) {
  return QuickCursor{reader.position, reader.line, reader.fieldsOnLine};
}

// Puts the cursor back into the reader; every read but readQuickInteger needs this first.
inline void putCursor(NumberReader& reader, const QuickCursor& at) {
  reader.position = at.position;
  reader.line = at.line;
  reader.fieldsOnLine = at.fieldsOnLine;
}

// A new field starts at the cursor: the next on its line.
inline void startField(NumberReader& reader, QuickCursor& at) {
  reader.tokenContinues = false;
  reader.tokenStart = at.position;
  reader.tokenLine = at.line;
  reader.tokenField = ++at.fieldsOnLine;
}

// A field starts at the cursor, unless the text goes straight on from the number read before it
// (the ".5" of "1200.5"), which stays the field.
inline void markField(NumberReader& reader, QuickCursor& at) {
  if (reader.tokenStart != NumberReader::NoToken && at.position > 0 &&
      !isFieldSeparator(reader.block[at.position - 1])) {
    reader.tokenContinues = true;
    return;
  }
  startField(reader, at);
}

// How many of the eight bytes of word (the first in its lowest byte) are decimal digits before the
// first that is not one.
inline int leadingDigitCount(std::uint64_t word) {
  // A byte is a digit when its high half is 3 and its low half at most 9 (so adding 6 to the low
  // half carries nothing into the high half); each step stays within its own byte.
  const std::uint64_t notDigit = ((word & 0xF0F0F0F0F0F0F0F0ULL) ^ 0x3030303030303030ULL) |
                                 (((word & 0x0F0F0F0F0F0F0F0FULL) + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL);
  // The high bit of each byte that is not zero.
  const std::uint64_t marks =
      (((notDigit & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL) | notDigit) & 0x8080808080808080ULL;
  return marks == 0 ? 8 : std::countr_zero(marks) / 8;
}

// The value of eight digit values 0 to 9, one a byte, the most significant in the lowest byte.
inline std::uint64_t eightDigitValue(std::uint64_t digits) {
  digits = (digits * (10 * 256 + 1)) >> 8 & 0x00FF00FF00FF00FFULL;
  digits = (digits * (100 * 65536 + 1)) >> 16 & 0x0000FFFF0000FFFFULL;
  return (digits * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

// The common field, a few digits after a blank, read straight from the block: true when the text at
// the cursor is white space, then an optional sign and at most 18 digits whose value lies in
// [lowest, highest], starting at least QuickReadMargin bytes before the block's end, so that nothing
// can need a refill; the field is then marked and read exactly as readIntegerStepwise reads it.
// Otherwise false, with the cursor moved at most over white space, for readIntegerStepwise to go on.
// Requires: at is the reader's cursor (quickCursor), and nothing else has read since it was taken.
inline bool readQuickInteger(NumberReader& reader, QuickCursor& at, std::int64_t lowest, std::int64_t highest,
                             std::int64_t& value) {
  constexpr std::size_t QuickDigits = 18;  // below 10^18, so the magnitude never wraps
  const char* const block = reader.block;
  const std::size_t filled = reader.filled;
  const std::size_t from = at.position;
  for (;;) {
    if (filled - at.position < QuickReadMargin) return false;
    const char c = block[at.position];
    if (c == '\n') {
      ++at.line;
      at.fieldsOnLine = 0;
    } else if (!isFieldSeparator(c)) {
      break;
    }
    ++at.position;
  }
  std::size_t next = at.position;
  const bool negative = block[next] == '-';
  if (negative || block[next] == '+') ++next;
  const std::size_t digitsFrom = next;
  std::uint64_t magnitude = 0;
  int digits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Up to eight digits at once, then any more one by one.
    std::uint64_t word = 0;
    std::memcpy(&word, block + next, sizeof word);
    digits = leadingDigitCount(word);
    if (digits == 0) return false;
    magnitude = eightDigitValue((word & 0x0F0F0F0F0F0F0F0FULL) << (64 - 8 * digits));
    next += static_cast<std::size_t>(digits);
  }
  // Byte by byte: the digits after the first eight, or all of them where words hold their bytes
  // the other way round.
  if (digits == 0 || digits == 8) {
    for (unsigned digit; (digit = static_cast<unsigned char>(block[next]) - unsigned{'0'}) <= 9; ++next) {
      if (next - digitsFrom == QuickDigits) return false;
      magnitude = magnitude * 10 + digit;
    }
    if (next == digitsFrom) return false;
  }
  // readIntegerStepwise gives up on magnitudes from IntegerSaturation up.
  if (magnitude >= IntegerSaturation) return false;
  const auto unsignedValue = static_cast<std::int64_t>(magnitude);
  const std::int64_t signedValue = negative ? -unsignedValue : unsignedValue;
  if (signedValue < lowest || signedValue > highest) return false;
  // After white space the field is always a new one.
  if (at.position > from) {
    startField(reader, at);
  } else {
    markField(reader, at);
  }
  at.position = next;
  value = signedValue;
  return true;
}

inline Conversion readInteger(NumberReader& reader, std::int64_t lowest, std::int64_t highest, std::int64_t& value) {
  QuickCursor at = quickCursor(reader);
  const bool quick = readQuickInteger(reader, at, lowest, highest, value);
  putCursor(reader, at);
  return quick ? Conversion::Converted : readIntegerStepwise(reader, lowest, highest, value);
}
