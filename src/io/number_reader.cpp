#include "io/number_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isWhiteSpace(char c) { return isFieldSeparator(c); }

bool isDigitByte(int c) { return c >= '0' && c <= '9'; }

void markField(NumberReader& reader) {
  QuickCursor at = quickCursor(reader);
  markField(reader, at);
  putCursor(reader, at);
}

// The byte `ahead` places past the read position without consuming anything, or -1 when the
// input ends first. Moves the unread tail of the block to its front to make room when needed.
// Requires: ahead < NumberReaderBlockSize.
int peekByte(NumberReader& reader, std::size_t ahead) {
  while (reader.filled - reader.position <= ahead) {
    if (reader.atEnd || reader.descriptor < 0) return -1;
    // The field being read stays in the block, when it is short, so that a note can quote it.
    std::size_t keepFrom = reader.position;
    if (reader.tokenStart <= reader.position && reader.position - reader.tokenStart <= NumberReader::TokenKept) {
      keepFrom = reader.tokenStart;
    }
    std::size_t unread = reader.filled - keepFrom;
    std::memmove(reader.block, reader.block + keepFrom, unread);
    reader.blockOffset += static_cast<long long>(keepFrom);
    reader.position -= keepFrom;
    reader.tokenStart = keepFrom == reader.tokenStart ? 0 : NumberReader::NoToken;
    reader.filled = unread;
    ssize_t got = ::read(reader.descriptor, reader.block + unread, sizeof reader.block - unread);
    if (got > 0) {
      reader.filled += static_cast<std::size_t>(got);
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      if (got < 0) reader.readFailed = true;
      reader.atEnd = true;
      return -1;
    }
  }
  return static_cast<unsigned char>(reader.block[reader.position + ahead]);
}

// True when a byte is left to read, refilling the block when every byte of it is used.
bool ensureByte(NumberReader& reader) { return peekByte(reader, 0) >= 0; }

// Decimal exponents are counted exactly up to a magnitude no file reaches, and then handed to
// strtod within a range that still overflows or underflows every double.
constexpr long long ExponentSaturation = 1000000000000000LL;
constexpr long long ExponentPrinted = 100000;
void addSaturating(long long& total, long long step) {
  total += step;
  if (total > ExponentSaturation) total = ExponentSaturation;
  if (total < -ExponentSaturation) total = -ExponentSaturation;
}

// More significant digits than this never change the rounding of a double once the dropped
// tail is marked by one sticky nonzero digit.
constexpr std::size_t KeptDigits = 800;

}  // namespace

bool openNumberReader(NumberReader& reader, const std::string& path) {
  reader.position = 0;
  reader.filled = 0;
  reader.atEnd = false;
  reader.readFailed = false;
  reader.blockOffset = 0;
  reader.fileSize = 0;
  reader.line = 1;
  reader.fieldsOnLine = 0;
  reader.tokenStart = NumberReader::NoToken;
  reader.tokenLine = 0;
  reader.tokenField = 0;
  do {
    reader.descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (reader.descriptor < 0 && errno == EINTR);
  if (reader.descriptor < 0) return false;
  struct stat status {};
  if (::fstat(reader.descriptor, &status) == 0 && S_ISREG(status.st_mode)) reader.fileSize = status.st_size;
  return true;
}

void closeNumberReader(NumberReader& reader) {
  if (reader.descriptor >= 0) ::close(reader.descriptor);
  reader.descriptor = -1;
}

void skipWhiteSpace(NumberReader& reader) {
  // Straight over the block's bytes; the block is refilled only when they run out.
  for (;;) {
    std::size_t position = reader.position;
    const std::size_t filled = reader.filled;
    while (position < filled) {
      const char c = reader.block[position];
      if (c == '\n') {
        ++reader.line;
        reader.fieldsOnLine = 0;
      } else if (!isWhiteSpace(c)) {
        reader.position = position;
        return;
      }
      ++position;
    }
    reader.position = position;
    if (!ensureByte(reader)) return;
  }
}

void skipFieldRest(NumberReader& reader) {
  while (ensureByte(reader) && !isWhiteSpace(reader.block[reader.position])) ++reader.position;
}

bool skipField(NumberReader& reader) {
  skipWhiteSpace(reader);
  if (!ensureByte(reader)) return false;
  markField(reader);
  skipFieldRest(reader);
  return true;
}

std::string fieldText(NumberReader& reader, std::size_t maxLength) {
  std::string raw;
  if (reader.tokenStart != NumberReader::NoToken && reader.tokenStart <= reader.position) {
    raw.assign(reader.block + reader.tokenStart, reader.position - reader.tokenStart);
  }
  for (std::size_t ahead = 0; raw.size() <= maxLength; ++ahead) {
    const int c = peekByte(reader, ahead);
    if (c < 0 || isWhiteSpace(static_cast<char>(c))) break;
    raw += static_cast<char>(c);
  }
  std::string text;
  for (std::size_t i = 0; i < raw.size() && i < maxLength; ++i) {
    const unsigned char c = static_cast<unsigned char>(raw[i]);
    if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      char escaped[8];
      (void)std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      text += escaped;
    }
  }
  if (raw.size() > maxLength) text += "...";
  return text;
}

Conversion readIntegerStepwise(NumberReader& reader, std::int64_t lowest, std::int64_t highest,
                               std::int64_t& value) {
  skipWhiteSpace(reader);
  // The skip stops at a byte that is not white space, or at the end of the input.
  if (reader.position >= reader.filled) return Conversion::EndOfInput;
  markField(reader);
  bool negative = false;
  char first = reader.block[reader.position];
  if (first == '+' || first == '-') {
    negative = first == '-';
    ++reader.position;  // like the C library, a sign without digits is consumed and fails
  }
  // Past IntegerSaturation the digits are only passed over.
  std::uint64_t magnitude = 0;
  bool anyDigit = false;
  // Straight over the block's digits; the block is refilled only when they run out.
  for (;;) {
    std::size_t position = reader.position;
    const std::size_t filled = reader.filled;
    while (position < filled && isDigitByte(reader.block[position])) {
      anyDigit = true;
      if (magnitude < IntegerSaturation) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(reader.block[position] - '0');
      }
      ++position;
    }
    reader.position = position;
    if (position < filled || !ensureByte(reader)) break;
  }
  if (!anyDigit) return Conversion::NotConverted;
  if (magnitude >= IntegerSaturation) return Conversion::NotConverted;
  std::int64_t signedValue = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (signedValue < lowest || signedValue > highest) return Conversion::NotConverted;
  value = signedValue;
  return Conversion::Converted;
}

Conversion readReal(NumberReader& reader, double& value) {
  skipWhiteSpace(reader);
  if (!ensureByte(reader)) return Conversion::EndOfInput;
  markField(reader);
  // The number is rebuilt as "[-]DIGITSe<exponent>" without a decimal point, so that strtod
  // reads it the same way whatever the locale's decimal point is.
  char text[1 + KeptDigits + 1 + 16];
  std::size_t length = 0;
  std::size_t significant = 0;  // significant digits kept in text
  bool droppedNonZero = false;
  long long exponent = 0;       // value = DIGITS * 10^exponent
  bool anyDigit = false;
  bool negative = false;

  int c = peekByte(reader, 0);
  if (c == '+' || c == '-') {
    negative = c == '-';
    if (negative) text[length++] = '-';
    ++reader.position;  // like the C library, a sign without digits is consumed and fails
  }
  auto takeDigit = [&](char digit, bool afterPoint) {
    anyDigit = true;
    if (significant == 0 && digit == '0') {
      if (afterPoint) addSaturating(exponent, -1);
      return;
    }
    if (significant < KeptDigits) {
      text[length++] = digit;
      ++significant;
      if (afterPoint) addSaturating(exponent, -1);
    } else {
      if (digit != '0') droppedNonZero = true;
      if (!afterPoint) addSaturating(exponent, 1);
    }
  };
  while (isDigitByte(c = peekByte(reader, 0))) {
    takeDigit(static_cast<char>(c), false);
    ++reader.position;
  }
  if (c == '.') {
    ++reader.position;
    while (isDigitByte(c = peekByte(reader, 0))) {
      takeDigit(static_cast<char>(c), true);
      ++reader.position;
    }
  }
  if (!anyDigit) return Conversion::NotConverted;

  if (c == 'e' || c == 'E') {
    std::size_t digitAt = 1;
    int sign = peekByte(reader, 1);
    if (sign == '+' || sign == '-') digitAt = 2;
    if (isDigitByte(peekByte(reader, digitAt))) {
      reader.position += digitAt;
      long long written = 0;
      while (isDigitByte(c = peekByte(reader, 0))) {
        written = written * 10 + (c - '0');
        if (written > ExponentSaturation) written = ExponentSaturation;
        ++reader.position;
      }
      addSaturating(exponent, sign == '-' ? -written : written);
    }
  }

  if (significant == 0) {
    value = negative ? -0.0 : 0.0;
    return Conversion::Converted;
  }
  if (droppedNonZero) {
    text[length++] = '1';
    addSaturating(exponent, -1);
  }
  if (exponent > ExponentPrinted) exponent = ExponentPrinted;
  if (exponent < -ExponentPrinted) exponent = -ExponentPrinted;
  int printed = std::snprintf(text + length, sizeof text - length, "e%lld", exponent);
  if (printed < 0 || static_cast<std::size_t>(printed) >= sizeof text - length) return Conversion::NotConverted;
  value = std::strtod(text, nullptr);
  return Conversion::Converted;
}
