/*
 * Carries fuzz bytes to disk and results back, then cuts reports into lines, words and numbers for
 * the targets to check. File failures go through the same trap as broken promises, so callers get
 * no error code to test. The folder's path is shared state, set by the first path request and read
 * again by the exit handler.
 */
#include "fuzz_support.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

namespace {

// Empty means not made yet, for both the lazy creation and the removal.
std::string folder;

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

void removeFolder() {
  // Depth first, since remove takes a directory only once it is empty; links are removed, not
  // followed.
  if (!folder.empty()) ::nftw(folder.c_str(), removeEntry, 8, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

std::string fuzzPath(const std::string& name) {
  if (folder.empty()) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kestrum-fuzz-XXXXXX";
    std::vector<char> text(pattern.begin(), pattern.end());
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    text.push_back('\0');
    requirePromise(::mkdtemp(text.data()) != nullptr, "the fuzz work folder can be made");
    folder = text.data();
    std::atexit(removeFolder);
  }
  return folder + "/" + name;
}

void writeFuzzFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  requirePromise(file != nullptr, "a fuzz input file can be written");
  bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  // fclose flushes buffered bytes, so a full disk may show only here; it runs first so that a
  // short write still closes the file.
  requirePromise(std::fclose(file) == 0 && written, "a fuzz input file is written whole");
}

std::string readFuzzFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  requirePromise(file != nullptr, "a file written by the procedure can be read back");
  std::string text;
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  requirePromise(!failed, "a file written by the procedure reads back");
  return text;
}

void requirePromise(bool promise, const char* what) {
  if (promise) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::fflush(stderr);
  __builtin_trap();
}

std::vector<std::string> splitLines(const std::string& text, bool& lastLineComplete) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\nb" gives a, b and false; "a\n" gives just a and true, as does empty text with no lines.
  lastLineComplete = true;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      lastLineComplete = false;
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

bool wordAsDouble(const std::string& word, double& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(word.c_str(), &end);
  // strtod skips leading blanks, so a padded field such as "    0.2500" passes, while "1.5x" or
  // blanks alone fail.
  return end == word.c_str() + word.size();
}
