// The pieces of text the HTML page is made of: printf-formatted and escaped text, number cells
// (NA where a number is not finite), JSON numbers and arrays for the plots' data.
#pragma once

#include <string>

#include "io/series_labels.h"

// Appends the printf-formatted text, however long.
void appendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Appends text with &, <, >, " and ' escaped.
void appendEscaped(std::string& out, const std::string& text);

// A table cell with a number in a printf format (with the cell's class, when given), or NA when
// the number is not finite.
void appendNumberCell(std::string& out, const char* format, double value, const char* cellClass = nullptr);

// A number for the data-plot attribute: JSON (%.6g), with null where there is no finite value.
void appendJsonNumber(std::string& out, double value);
void appendJsonArray(std::string& out, const double* values, int count);
