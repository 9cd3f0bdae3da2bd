// Shared helpers of the fuzz targets: the fuzz bytes as files in a private folder, reading files
// back whole, and the check that stops a run on a broken promise (it traps, so libFuzzer saves it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A path in this process's own folder under the system's temporary folder; the folder is made
// on first use and removed at exit. The same name gives the same path.
std::string fuzzPath(const std::string& name);

// Writes size bytes to path (created or emptied); traps when that fails.
void writeFuzzFile(const std::string& path, const std::uint8_t* data, std::size_t size);

// The whole content of path; traps when it cannot be read.
std::string readFuzzFile(const std::string& path);

// Prints what to stderr and traps when promise is false.
void requirePromise(bool promise, const char* what);

// Splits text at line ends into lines (without the '\n'); a last line without a line end is kept
// and reported through lastLineComplete.
std::vector<std::string> splitLines(const std::string& text, bool& lastLineComplete);

// The whitespace-separated words of line.
std::vector<std::string> splitWords(const std::string& line);

// The word as a double when the whole word is a number (strtod), else false.
bool wordAsDouble(const std::string& word, double& value);
