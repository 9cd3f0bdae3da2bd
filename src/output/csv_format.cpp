/*
 * Turns single values into CSV cell text and joins finished cells into a record; writeCsvRow adds
 * only commas and the line end, so free text must pass through csvText first.
 */
#include "output/csv_format.h"

#include <charconv>
#include <cmath>

std::string csvNumber(double value) {
  if (std::isnan(value)) return CsvMissing;
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::string csvInteger(long long value) { return std::to_string(value); }

std::string csvText(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // An inner quote is doubled: the three characters a"b become "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string csvFlag(bool value) { return value ? "TRUE" : "FALSE"; }

void writeCsvRow(ReportFile& file, const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += ',';
    line += cells[i];
  }
  line += "\r\n";
  // The fixed format keeps a percent sign in a cell literal.
  writeReport(file, "%s", line.c_str());
}
