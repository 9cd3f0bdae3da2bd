/*
 * Judges from bytes already in the reader's block whether failed input resembles a table. It picks
 * a starting line, gathers a bounded number of non-blank lines, looks for a delimiter they share,
 * then for a header row, and last for decimals. Each step relies on the one before: the delimiter
 * decides how the header splits, and both decide which rule for decimals applies.
 */
#include "io/input_look.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The fields of a line split at delimiter (any white space when it is 0 or ' '), each without the
// blanks, quotes and carriage return around it.
std::vector<std::string> splitLine(std::string_view line, char delimiter) {
  std::vector<std::string> fields;
  const bool byBlanks = delimiter == 0 || delimiter == ' ';
  std::string field;
  auto close = [&] {
    std::size_t first = field.find_first_not_of(" \t\r\"");
    std::size_t last = field.find_last_not_of(" \t\r\"");
    if (first == std::string::npos) {
      // An empty field counts between real delimiters, as in 1,,3, but a run of blanks makes no
      // fields.
      if (!byBlanks) fields.emplace_back();
    } else {
      fields.push_back(field.substr(first, last - first + 1));
    }
    field.clear();
  };
  for (char c : line) {
    if (byBlanks ? isFieldSeparator(c) : c == delimiter) {
      close();
    } else {
      field += c;
    }
  }
  // The last field has no delimiter after it, so it is closed here.
  close();
  return fields;
}

// A number written with digits on both sides of a decimal point, such as 0.512 or -12.5.
bool hasDecimals(const std::string& field) {
  const std::size_t point = field.find('.');
  // A point at either end is refused, so .5 and 5. do not count, and the neighbours read next
  // exist.
  if (point == std::string::npos || point == 0 || point + 1 >= field.size()) return false;
  if (!isDigit(field[point - 1]) || !isDigit(field[point + 1])) return false;
  for (char c : field) {
    if (!isDigit(c) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
  }
  return true;
}

}  // namespace

bool tableMayExplain(SeriesProblem problem) {
  return problem == SeriesProblem::ByteOrderMark || problem == SeriesProblem::HeaderNotNumber ||
         problem == SeriesProblem::TimeNotWhole || problem == SeriesProblem::TimeNotNumber;
}

InputLook lookAtInput(const NumberReader& reader, const SeriesDiagnostic& note) {
  InputLook look;
  look.examined = true;
  look.byteOrderMark = note.problem == SeriesProblem::ByteOrderMark;
  // The lines below are views into the reader's block, so they hold only while that block is not
  // refilled.
  const std::string_view held(reader.block, reader.filled);
  const bool fromStart = reader.blockOffset == 0;
  std::size_t start = 0;
  if (fromStart) {
    if (held.substr(0, 3) == "\xEF\xBB\xBF") {
      look.byteOrderMark = true;
      start = 3;
    }
  } else {
    // Once the file's start is no longer held, the look begins at the line of the failing token,
    // or at the current position when there is no token.
    const std::size_t at = reader.tokenStart != NumberReader::NoToken ? reader.tokenStart : reader.position;
    const std::size_t lineEnd = held.rfind('\n', at < held.size() ? at : held.size());
    // With no line break held before that point, the line began in an earlier block, and its held
    // part is used.
    start = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
  }
  std::vector<std::string_view> lines;
  const std::size_t stop = start + LookBytes < held.size() ? start + LookBytes : held.size();
  while (start < stop && static_cast<int>(lines.size()) < LookLines) {
    std::size_t end = held.find('\n', start);
    // A line that runs past the byte limit is cut there and still examined.
    if (end == std::string_view::npos || end > stop) end = stop;
    const std::string_view line = held.substr(start, end - start);
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) lines.push_back(line);
    start = end + 1;
  }
  if (lines.empty()) return look;

  // A delimiter is one that every line holds.
  for (char candidate : {',', ';', '\t'}) {
    bool everywhere = true;
    for (std::string_view line : lines) everywhere = everywhere && line.find(candidate) != std::string_view::npos;
    if (everywhere) {
      look.delimiter = candidate;
      // The first candidate found in every line wins, so a comma goes before a semicolon when both
      // qualify.
      break;
    }
  }
  std::size_t firstData = 0;
  if (fromStart) {
    const std::vector<std::string> first = splitLine(lines[0], look.delimiter);
    // A line of nothing but quotes yields no fields when split at blanks, hence the empty name.
    const std::string& name = first.empty() ? std::string{} : first[0];
    bool letter = false;
    bool digit = false;
    for (char c : name) {
      letter = letter || isLetter(c);
      digit = digit || isDigit(c);
    }
    // Letters without digits mark a header: subject is one, while S01 is taken as data.
    if (letter && !digit) {
      look.headerRow = true;
      look.headerNames = first;
      // Several names without a shared delimiter mean columns set apart by blanks; a lone name
      // leaves the delimiter at 0.
      if (look.delimiter == 0 && first.size() > 1) look.delimiter = ' ';
      firstData = 1;
    }
  }
  // Decimals are a sign when they are the rule, not one slip among whole numbers: in a table, a
  // field with decimals on most rows; among blank-separated numbers, a third of them or more.
  const char split = look.delimiter == ' ' ? 0 : look.delimiter;
  std::size_t rows = 0, rowsWithDecimals = 0, fields = 0, fieldsWithDecimals = 0;
  for (std::size_t i = firstData; i < lines.size(); ++i) {
    bool any = false;
    for (const std::string& field : splitLine(lines[i], split)) {
      const bool decimal = hasDecimals(field);
      any = any || decimal;
      ++fields;
      fieldsWithDecimals += decimal ? 1 : 0;
    }
    ++rows;
    rowsWithDecimals += any ? 1 : 0;
  }
  // In a table, 5 of 10 rows are not enough but 6 are; otherwise 2 of 6 fields suffice. The last
  // test keeps zero fields from passing as 0 >= 0.
  look.decimals = split != 0 || look.headerRow ? 2 * rowsWithDecimals > rows : 3 * fieldsWithDecimals >= fields && fields > 0;
  return look;
}
