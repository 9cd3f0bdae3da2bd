/*
 * Writes formatted text to a file or to a string in memory, and settles at opening how a file's
 * text will reach its path. openReportFile sends it straight to the path, into a new file beside
 * it that closeReportFile renames over the path, or into an unnamed temporary file that
 * closeReportFile copies there. For a file, the writers record a failure in the report and skip
 * every later write, so the outcome is known only from closeReportFile. discardReportFile ends a
 * report whose text is not wanted.
 */
#include "io/report_file.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/file_faults.h"

namespace {

int openRetrying(const char* path, int flags, mode_t permissions = 0666) {
  int descriptor = -1;
  do {
    descriptor = ::open(path, flags, permissions);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// Takes over the descriptor: it is closed here when no stream can be made, and otherwise by the
// fclose that ends the report.
bool attachStream(ReportFile& report, int descriptor) {
  report.file = ::fdopen(descriptor, "w");
  if (report.file == nullptr) {
    ::close(descriptor);
    return false;
  }
  (void)std::setvbuf(report.file, nullptr, _IOFBF, 1 << 16);  // refused: the default buffer serves
  return true;
}

bool openDirect(ReportFile& report, const std::string& path, bool followLinks) {
  report.mode = ReportMode::Direct;
  // O_TRUNC empties an existing file at opening, so its earlier text is gone even if the report is
  // later discarded. Without followLinks, O_NOFOLLOW makes the open fail when the last part of the
  // path is a link.
  const int descriptor = openRetrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
  return descriptor >= 0 && attachStream(report, descriptor);
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "out/a.txt" gives "out", "a.txt" gives ".", and "/a.txt" gives "/" rather than an empty name.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The permissions a file created with 0666 would get from the process's umask.
mode_t createdPermissions() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a umask of 022 this gives 0644. The mask is applied here because fchmod, unlike open,
  // ignores it.
  return 0666 & ~mask;
}

// Makes the new file beside target, with the permissions of the file it will replace.
bool openBeside(ReportFile& report, const std::string& target, const struct stat* existing) {
  // The new file shares the target's folder, so the rename at closing stays within one file
  // system.
  std::string pattern = folderOf(target) + "/." + nameOf(target) + ".kestrum-XXXXXX";
  std::string buffer = pattern;
  // mkostemp writes the chosen name over the X's in buffer and creates the file with mode 0600,
  // hence the fchmod that follows.
  const int descriptor = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  ::fchmod(descriptor, existing != nullptr ? (existing->st_mode & 07777) : createdPermissions());
  report.newPath = buffer;
  if (!attachStream(report, descriptor)) {
    ::unlink(report.newPath.c_str());
    // A newPath left set would make closeReportFile or discardReportFile act on a file that is
    // already gone.
    report.newPath.clear();
    return false;
  }
  return true;
}

// Copies the held text into path, emptying it first.
bool copyHeldText(ReportFile& report) {
  if (std::fflush(report.file) != 0 || std::fseek(report.file, 0, SEEK_SET) != 0) return false;
  const int descriptor = openRetrying(report.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
  if (descriptor < 0) return false;
  bool ok = true;
  char buffer[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, report.file);
    for (std::size_t done = 0; done < got && ok;) {
      // write may take fewer bytes than asked, so done advances by what was taken and the rest is
      // offered again.
      const ssize_t put = ::write(descriptor, buffer + done, got - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) ok = false; else done += static_cast<std::size_t>(put);
    }
    // A short read means the end or an error, which ferror tells apart below. A text of 150000
    // bytes comes as 65536, 65536 and 18928; one of exactly 65536 needs a second read that returns
    // 0.
    if (got < sizeof buffer) break;
  }
  if (std::ferror(report.file)) ok = false;
  if (::close(descriptor) != 0) ok = false;
  return ok;
}

}  // namespace

bool openReportFile(ReportFile& report, const std::string& path, bool followLinks, ReportMode mode) {
  report = ReportFile{};
  report.path = path;
  if (mode == ReportMode::Direct) return openDirect(report, path, followLinks);
  if (mode == ReportMode::Spooled) {
    // The path is not touched until closeReportFile copies the text, so a path that cannot be
    // written shows up only there.
    report.file = std::tmpfile();
    report.mode = mode;
    report.held = report.file != nullptr;
    return report.held;
  }

  struct stat linkStatus {};
  const bool present = ::lstat(path.c_str(), &linkStatus) == 0;
  std::string target = path;
  struct stat status = linkStatus;
  if (present && S_ISLNK(linkStatus.st_mode)) {
    char resolved[PATH_MAX];
    // stat fails on a dangling link. For a good one it replaces the link's own status with that of
    // the file it leads to, which the checks below judge.
    if (!followLinks || ::stat(path.c_str(), &status) != 0 || ::realpath(path.c_str(), resolved) == nullptr) {
      // A dangling or refused link: written in place as before, or refused.
      return mode == ReportMode::Held ? false : openDirect(report, path, followLinks);
    }
    target = resolved;
  }
  const bool regular = present && S_ISREG(status.st_mode);
  if (present && !regular) {
    if (mode == ReportMode::Replace) return openDirect(report, path, followLinks);
  } else {
    // The rename goes to the resolved file, so a link at path stays a link.
    report.path = target;
    // Whether the earlier file could be written at all is asked before anything is made beside it.
    bool writable = true;
    if (present) {
      // Renaming needs write permission on the folder, not on the file, so a read-only file would
      // otherwise be replaced. Without O_TRUNC the probe leaves its text alone.
      const int probe = openRetrying(target.c_str(), O_WRONLY | O_CLOEXEC);
      writable = probe >= 0;
      if (probe >= 0) ::close(probe);
    }
    if (writable && openBeside(report, target, present ? &status : nullptr)) {
      report.mode = mode;
      return true;
    }
    if (mode == ReportMode::Replace) return openDirect(report, path, followLinks);
    if (!writable) return false;
    // A folder that takes no new file: the existing file must take the text.
    if (!present) {
      // openBeside can fail where the target itself can be created: its name is 16 bytes longer,
      // so a 245-byte name exceeds a 255-byte limit. O_EXCL ensures that the file unlinked below
      // is the one made here.
      const int probe = openRetrying(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC);
      if (probe < 0) return false;
      ::close(probe);
      ::unlink(target.c_str());
    }
  }
  // Held where nothing can be made beside the path: an unnamed temporary file keeps the text.
  if (present && !regular) {
    // O_NONBLOCK keeps the probe from waiting on a named pipe that has no reader. That case gives
    // ENXIO and is accepted, since the text is not written until closing.
    const int probe = openRetrying(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0 && errno != ENXIO) return false;
    if (probe >= 0) ::close(probe);
  }
  report.file = std::tmpfile();
  if (report.file == nullptr) return false;
  report.mode = ReportMode::Held;
  report.held = true;
  return true;
}

ReportFile memoryReport(std::string& text) {
  ReportFile report;
  // Only the address is kept, so the string must outlive the report.
  report.text = &text;
  return report;
}

namespace {

// Appends the formatted text to a memory report: the bytes vfprintf would write.
void appendFormatted(std::string& text, const char* format, std::va_list arguments) {
  char shortText[256];
  std::va_list again;
  // The first vsnprintf uses up arguments, so the second pass for long text needs its own copy.
  va_copy(again, arguments);
  const int length = std::vsnprintf(shortText, sizeof shortText, format, arguments);
  if (length >= 0 && static_cast<std::size_t>(length) < sizeof shortText) {
    text.append(shortText, static_cast<std::size_t>(length));
  } else if (length >= 0) {
    const std::size_t start = text.size();
    // The extra byte takes the terminating null, which the next resize cuts off. For 300
    // characters the string grows by 301 and ends 300 longer.
    text.resize(start + static_cast<std::size_t>(length) + 1);
    (void)std::vsnprintf(&text[start], static_cast<std::size_t>(length) + 1, format, again);
    text.resize(start + static_cast<std::size_t>(length));
  }
  va_end(again);
}

}  // namespace

void writeReport(ReportFile& report, const char* format, ...) {
  if (report.text != nullptr) {
    std::va_list arguments;
    va_start(arguments, format);
    appendFormatted(*report.text, format, arguments);
    va_end(arguments);
    return;
  }
  if (report.file == nullptr || report.failed) return;
  if (faultedWrite()) {
    report.failed = true;
    return;
  }
  std::va_list arguments;
  va_start(arguments, format);
  if (std::vfprintf(report.file, format, arguments) < 0) report.failed = true;
  va_end(arguments);
}

void writeReportBytes(ReportFile& report, const char* bytes, std::size_t size) {
  if (report.text != nullptr) {
    report.text->append(bytes, size);
    return;
  }
  if (report.file == nullptr || report.failed) return;
  if (faultedWrite() || std::fwrite(bytes, 1, size, report.file) != size) report.failed = true;
}

bool closeReportFile(ReportFile& report) {
  if (report.file == nullptr) return !report.failed;
  bool ok = !report.failed && !std::ferror(report.file);
  // Buffered text may meet its first write error only here, so the flush must come before the copy
  // or the rename.
  if (faultedFlush() || std::fflush(report.file) != 0) ok = false;
  if (report.held) {
    if (ok) ok = copyHeldText(report);
    (void)std::fclose(report.file);  // the held text is copied or given up either way
  } else {
    // The fault is asked for first and fclose still runs, so the stream is released either way.
    const bool closeFaulted = faultedClose();
    if (std::fclose(report.file) != 0 || closeFaulted) ok = false;
    if (!report.newPath.empty()) {
      // The rename waits for a successful fclose, so a report that failed earlier never replaces
      // the existing file; its new file is removed instead.
      if (ok && ::rename(report.newPath.c_str(), report.path.c_str()) != 0) ok = false;
      if (!ok) ::unlink(report.newPath.c_str());
    }
  }
  report.file = nullptr;
  report.newPath.clear();
  return ok;
}

void discardReportFile(ReportFile& report) {
  if (report.file == nullptr) return;
  (void)std::fclose(report.file);  // the text is thrown away
  report.file = nullptr;
  if (!report.newPath.empty()) ::unlink(report.newPath.c_str());
  report.newPath.clear();
}
