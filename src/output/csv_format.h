// CSV cells: numbers in their shortest round-trip form, NA for a missing value, text quoted when
// it holds a comma, a quote or a line end (RFC 4180); rows end with CRLF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/report_file.h"

inline constexpr const char* CsvMissing = "NA";

// The shortest text that reads back as exactly value; NA for a NaN.
std::string csvNumber(double value);
std::string csvInteger(long long value);
std::string csvText(const std::string& text);
std::string csvFlag(bool value);  // TRUE or FALSE

// Writes the cells joined by commas, then CRLF.
void writeCsvRow(ReportFile& file, const std::vector<std::string>& cells);
