// The third procedure's temporary binary-series file: the input path's pieces, and a new file
// named with eight drawn letters beside the input or in a folder given, never replacing a file.
#pragma once

#include <string>

#include "random/generator.h"

// An input path in its pieces: "C:" (a drive letter and colon, else empty), the folder with its
// last separator, the name, and the extension with its dot (empty when the name has none).
struct InputPathPieces {
  std::string drive;
  std::string directory;
  std::string name;
  std::string extension;
};

InputPathPieces splitInputPath(const std::string& path);

// The system's temporary folder with a separator at its end: TMPDIR, else /tmp.
std::string systemTemporaryFolder();

// Draws eight letters from generator and creates the file directory + letters + ".tmp"
// exclusively (never replacing a file or following a link; a taken name is drawn again); with
// directory empty, beside the input at inputPath. path holds the last name drawn; false when no
// file could be created there.
bool makeTemporaryFile(const std::string& inputPath, const std::string& directory, GeneratorState& generator,
                       std::string& path);
