#include "io/report_file.h"

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <unistd.h>

bool openReportFile(ReportFile& report, const std::string& path, bool followLinks) {
  report.failed = false;
  report.file = nullptr;
  int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
  int descriptor = -1;
  do {
    descriptor = ::open(path.c_str(), flags, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return false;
  report.file = ::fdopen(descriptor, "w");
  if (report.file == nullptr) {
    ::close(descriptor);
    return false;
  }
  (void)std::setvbuf(report.file, nullptr, _IOFBF, 1 << 16);  // refused: the default buffer serves
  return true;
}

void writeReport(ReportFile& report, const char* format, ...) {
  if (report.file == nullptr || report.failed) return;
  std::va_list arguments;
  va_start(arguments, format);
  if (std::vfprintf(report.file, format, arguments) < 0) report.failed = true;
  va_end(arguments);
}

bool closeReportFile(ReportFile& report) {
  if (report.file == nullptr) return !report.failed;
  bool ok = !report.failed && !std::ferror(report.file);
  if (std::fclose(report.file) != 0) ok = false;
  report.file = nullptr;
  return ok;
}
