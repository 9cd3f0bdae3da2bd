/*
 * Builds page text by appending to the caller's string, so pieces appear in call order. Number
 * cells and JSON numbers share appendFormat for the printf work, but test for a finite value
 * first, so nan and inf never reach a format.
 */
#include "output/html_text.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

void appendFormat(std::string& out, const char* format, ...) {
  char buffer[512];
  va_list arguments;
  va_start(arguments, format);
  // The return value is the full length without the terminator, even when the text was cut: 511
  // characters fit, 512 need the second pass.
  int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  if (length < 0) return;
  if (static_cast<size_t>(length) < sizeof buffer) {
    out.append(buffer, static_cast<size_t>(length));
    return;
  }
  std::string wide(static_cast<size_t>(length) + 1, '\0');
  // The first pass used up the argument list, so it has to be started again.
  va_start(arguments, format);
  (void)std::vsnprintf(wide.data(), wide.size(), format, arguments);
  va_end(arguments);
  out.append(wide.data(), static_cast<size_t>(length));
}

void appendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

// An NA cell carries its own class and drops cellClass.
void appendNumberCell(std::string& out, const char* format, double value, const char* cellClass) {
  if (!std::isfinite(value)) {
    out += "<td class=\"na\" title=\"not a number\">NA</td>";
    return;
  }
  if (cellClass != nullptr) appendFormat(out, "<td class=\"%s\">", cellClass);
  else out += "<td>";
  appendFormat(out, format, value);
  out += "</td>";
}

void appendJsonNumber(std::string& out, double value) {
  if (std::isfinite(value)) appendFormat(out, "%.6g", value);
  else out += "null";
}

void appendJsonArray(std::string& out, const double* values, int count) {
  out += '[';
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ',';
    appendJsonNumber(out, values[i]);
  }
  out += ']';
}
