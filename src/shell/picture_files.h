// The files a front writes from a run's results (the HTML report, the plot file or a folder's
// figures) that exist now, so that the Run command can ask before it replaces them.
#pragma once

#include <string>
#include <vector>

// htmlPath, then plotPath, each when given and existing; for a plot folder (a path ending in /)
// every file in it named as the figures are named (figure-K-WHAT or series-N-WHAT, K and N
// digits, with .svg or .png), in name order. The folder's figures are known only after the run,
// so each existing file of those names counts.
std::vector<std::string> existingPictureFiles(const std::string& htmlPath, const std::string& plotPath);
