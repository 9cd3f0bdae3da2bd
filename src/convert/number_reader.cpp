/*
 * Reads decimal integers one after another from a file through a block that is refilled on demand.
 * Parsing looks at block[position] only after ensureByte has returned true, and moves position on
 * itself, so a number may straddle two blocks. Opening resets the state and must come first; the
 * end of input, once met, lasts until the next opening.
 */
#include "convert/number_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Fills the block again when every byte of it is used; false at the end of the input.
bool ensureByte(NumberReader& reader) {
  if (reader.position < reader.filled) return true;
  // After a failed open the descriptor is negative, so reading reports the end of input at once.
  if (reader.atEnd || reader.descriptor < 0) return false;
  reader.position = 0;
  reader.filled = 0;
  for (;;) {
    ssize_t got = ::read(reader.descriptor, reader.block, sizeof reader.block);
    if (got > 0) {
      reader.filled = static_cast<std::size_t>(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    // A read error ends the input as the end of the file does; only readFailed tells the two
    // apart.
    if (got < 0) reader.readFailed = true;
    reader.atEnd = true;
    return false;
  }
}

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool openNumberReader(NumberReader& reader, const std::string& path) {
  reader.position = 0;
  reader.filled = 0;
  reader.atEnd = false;
  reader.readFailed = false;
  // A signal can interrupt the open, so EINTR alone is retried.
  do {
    reader.descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (reader.descriptor < 0 && errno == EINTR);
  return reader.descriptor >= 0;
}

void closeNumberReader(NumberReader& reader) {
  if (reader.descriptor >= 0) ::close(reader.descriptor);
  // The reset makes a second close do nothing.
  reader.descriptor = -1;
}

void skipWhiteSpace(NumberReader& reader) {
  while (ensureByte(reader) && isWhiteSpace(reader.block[reader.position])) ++reader.position;
}

Conversion readInteger(NumberReader& reader, std::int64_t lowest, std::int64_t highest, std::int64_t& value) {
  skipWhiteSpace(reader);
  // Only input with nothing but white space left gives EndOfInput; a lone sign at the end gives
  // NotConverted.
  if (!ensureByte(reader)) return Conversion::EndOfInput;
  bool negative = false;
  char first = reader.block[reader.position];
  if (first == '+' || first == '-') {
    negative = first == '-';
    ++reader.position;  // like the C library, a sign without digits is consumed and fails
  }
  // Magnitudes beyond this bound are out of every range we accept; keep counting digits only.
  constexpr std::uint64_t Saturation = std::uint64_t{1} << 62;
  std::uint64_t magnitude = 0;
  bool anyDigit = false;
  while (ensureByte(reader) && isDigit(reader.block[reader.position])) {
    anyDigit = true;
    if (magnitude < Saturation) magnitude = magnitude * 10 + static_cast<std::uint64_t>(reader.block[reader.position] - '0');
    ++reader.position;
  }
  if (!anyDigit) return Conversion::NotConverted;
  if (magnitude >= Saturation) return Conversion::NotConverted;
  std::int64_t signedValue = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  // On a refusal value keeps its old content, but the digits are already consumed, so the next
  // call starts after them.
  if (signedValue < lowest || signedValue > highest) return Conversion::NotConverted;
  value = signedValue;
  return Conversion::Converted;
}
