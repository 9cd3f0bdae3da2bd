/*
 * Splits an input path into its pieces and creates a new, empty file under a drawn name. With no
 * directory given, makeTemporaryFile takes drive and folder from splitInputPath; each name tried
 * advances the generator's state.
 */
#include "engine/temporary_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Gives up after this many taken names in a row; 26^8 names make that practically impossible.
constexpr int MaxNameDraws = 10000;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

InputPathPieces splitInputPath(const std::string& path) {
  InputPathPieces pieces;
  std::size_t start = 0;
  // "C:data.txt" gives drive "C:", an empty directory, name "data" and extension ".txt".
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    pieces.drive = path.substr(0, 2);
    start = 2;
  }
  std::size_t lastSeparator = std::string::npos;
  for (std::size_t i = start; i < path.size(); ++i) {
    if (isSeparator(path[i])) lastSeparator = i;
  }
  const std::size_t nameStart = lastSeparator == std::string::npos ? start : lastSeparator + 1;
  pieces.directory = path.substr(start, nameStart - start);
  const std::string file = path.substr(nameStart);
  const std::size_t dot = file.rfind('.');
  // A leading dot starts no extension: ".data" is all name, while "a.b.txt" splits into "a.b" and
  // ".txt".
  if (dot == std::string::npos || dot == 0) {
    pieces.name = file;
  } else {
    pieces.name = file.substr(0, dot);
    pieces.extension = file.substr(dot);
  }
  return pieces;
}

std::string systemTemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");  // NOLINT(concurrency-mt-unsafe): read only, never set by Kestrum
  std::string text = folder != nullptr && *folder != '\0' ? folder : "/tmp";
  if (!isSeparator(text.back())) text += '/';
  return text;
}

bool makeTemporaryFile(const std::string& inputPath, const std::string& directory, GeneratorState& generator,
                       std::string& path) {
  const InputPathPieces pieces = splitInputPath(inputPath);
  const bool beside = directory.empty();
  std::string folder = beside ? pieces.directory : directory;
  if (!folder.empty() && !isSeparator(folder.back())) folder += '/';
  for (int draw = 0; draw < MaxNameDraws; ++draw) {
    std::string letters;
    for (int i = 0; i < 8; ++i) letters += static_cast<char>('a' + randomBelow(generator, 26));
    path = (beside ? pieces.drive : std::string{}) + folder + letters + ".tmp";
    int descriptor = -1;
    do {
      // O_EXCL makes the test for an existing name and the creation one step; an interrupted call
      // is repeated with the same name, without a new draw.
      descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor >= 0) {
      ::close(descriptor);
      return true;
    }
    // Only a taken name is worth another draw; an error such as a missing folder would come back
    // with each name.
    if (errno != EEXIST) return false;
  }
  return false;
}
