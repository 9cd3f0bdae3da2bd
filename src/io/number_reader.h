// NumberReader: reads whitespace-separated decimal numbers from a file in large blocks.
// Each conversion behaves like the C library's "%d"/"%ld" with a range check, or "%lf" for reals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::size_t NumberReaderBlockSize = 1 << 16;

// The ranges of the fields that the files hold: 16-bit labels and counts, 32-bit times and widths.
inline constexpr std::int64_t Int16Lowest = -32768;
inline constexpr std::int64_t Int16Highest = 32767;
inline constexpr std::int64_t Int32Lowest = -2147483648LL;
inline constexpr std::int64_t Int32Highest = 2147483647LL;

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
Conversion readInteger(NumberReader& reader, std::int64_t lowest, std::int64_t highest, std::int64_t& value);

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
