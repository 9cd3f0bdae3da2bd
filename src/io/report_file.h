// ReportFile: a text file written with printf formats whose every write is checked, and which can
// take the place of an earlier file only when it is complete (a new file renamed over the old one).
#pragma once

#include <cstdio>
#include <string>

enum class ReportMode {
  Direct,   // the file at path is emptied at once and written in place
  Replace,  // a new file beside path is renamed over it at the close; a path that is not a regular
            // file (a pipe, a terminal, a device) or a folder that takes no new file: Direct
  Held,     // like Replace, but nothing reaches path before the close: where no new file can be
            // made beside it, the text is held in an unnamed temporary file and copied at the close
  Spooled,  // the text is held in an unnamed temporary file and copied into path at the close
};

struct ReportFile {
  std::FILE* file = nullptr;
  std::string* text = nullptr;           // a report held in memory: writes append to it
  bool failed = false;
  ReportMode mode = ReportMode::Direct;  // as it came to be written
  bool held = false;                     // the text waits in an unnamed temporary file
  std::string path;                      // where the report ends up
  std::string newPath;                   // the new file beside it, while Replace or Held
};

// Opens path for writing; false when it cannot be opened (for Replace and Held: when Direct could
// not open it either). With followLinks false a symbolic link at path is refused instead of written
// through; with true, a link to a regular file has its target replaced.
bool openReportFile(ReportFile& report, const std::string& path, bool followLinks = true,
                    ReportMode mode = ReportMode::Direct);

// A report whose writes append to text, in memory, so that a record's text can be formatted
// apart from the file it goes to; nothing is opened and no write of it fails.
ReportFile memoryReport(std::string& text);

// Writes with a printf format; a failed write is remembered.
void writeReport(ReportFile& report, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes size bytes as they are (one write); a failed write is remembered.
void writeReportBytes(ReportFile& report, const char* bytes, std::size_t size);

// Closes the file and puts it in place; true when every write, the close and the renaming or
// copying succeeded. A failed Replace or Held report leaves the earlier file as it was, unless the
// report was written in place. Safe on a file never opened.
bool closeReportFile(ReportFile& report);

// Closes the file and throws its text away: the path keeps what it held before, unless the report
// was written in place (Direct). Safe on a file never opened.
void discardReportFile(ReportFile& report);
