// The files that --output-dir gives each INPUT: DIR/NAME.txt (or .csv), NAME being the input's file
// name without its last extension, or with --name-by-path its path with the folders joined by '_';
// and the first two inputs whose runs would write the same file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// NAME for input: "a/s.txt" gives "s", or "a_s" by path. By path the parts "." and empty ones
// (of "./a//s.txt" or "/data/s.txt") are left out and ".." becomes "up": "../a/s.txt" gives "up_a_s".
std::string outputStem(const std::string& input, bool byPath);

// The output path of each input in folder (a '/' is added when it has none).
std::vector<std::string> outputPaths(const std::vector<std::string>& inputs, const std::string& folder,
                                     const std::string& extension, bool byPath);

enum class ClashKind {
  SameOutput,     // both inputs' outputs are one file (also an input given twice)
  OutputIsInput,  // the first input's output is the second input itself
  SameDetails,    // both runs would write the one --details table
};

struct OutputClash {
  std::size_t first = 0;   // the inputs, by place in the list
  std::size_t second = 0;
  std::string path;        // the file both would write (or the input that would be replaced)
  ClashKind kind = ClashKind::SameOutput;
};

// The first clash between two inputs' files, in the order of the inputs (an output that is its
// own input is left to the run, which refuses it); false when there is none. Paths are compared
// after "." and ".." are resolved, and as files where both exist (links to one file clash).
bool findOutputClash(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                     const std::string& detailsPath, OutputClash& clash);
