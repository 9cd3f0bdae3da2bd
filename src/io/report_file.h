// ReportFile: a text file written with printf formats whose every write is checked.
// closeReportFile says whether every byte, the final close included, reached the file.
#pragma once

#include <cstdio>
#include <string>

struct ReportFile {
  std::FILE* file = nullptr;
  bool failed = false;
};

// Opens (creates or empties) path for writing; false when it cannot be opened. With
// followLinks false a symbolic link at path is refused instead of written through.
bool openReportFile(ReportFile& report, const std::string& path, bool followLinks = true);

// Writes with a printf format; a failed write is remembered.
void writeReport(ReportFile& report, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Closes the file; true when every write and the close succeeded. Safe on a file never opened.
bool closeReportFile(ReportFile& report);
