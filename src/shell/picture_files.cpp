/*
 * Lists which of a run's picture files already exist. The report path and a single plot file are
 * tested directly, while a plot folder is scanned and its names are matched against the figures'
 * pattern.
 */
#include "shell/picture_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

// Whether name is one a figure's file gets in a plot folder.
bool isFigureFileName(const std::string& name) {
  if (name.rfind("figure-", 0) != 0 && name.rfind("series-", 0) != 0) return false;
  // Both prefixes are seven characters long, so the digits start at index 7 for either.
  std::size_t at = 7;
  while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) != 0) ++at;
  if (at == 7 || at >= name.size() || name[at] != '-') return false;
  // The shortest name that passes is like "figure-1-a.svg": at is 8 and the size 14. This also
  // keeps the substr below in range.
  if (name.size() < at + 1 + 5) return false;  // WHAT and the extension
  const std::string extension = name.substr(name.size() - 4);
  return extension == ".svg" || extension == ".png";
}

bool isFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

std::vector<std::string> existingPictureFiles(const std::string& htmlPath, const std::string& plotPath) {
  std::vector<std::string> paths;
  if (!htmlPath.empty() && isFile(htmlPath)) paths.push_back(htmlPath);
  if (plotPath.empty()) return paths;
  if (plotPath.back() != '/') {
    if (isFile(plotPath)) paths.push_back(plotPath);
    return paths;
  }
  std::vector<std::string> names;
  std::error_code error;
  // A folder that can't be opened or read on sets error, which ends the loop without throwing;
  // names found by then are kept.
  for (std::filesystem::directory_iterator entry(plotPath, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (isFigureFileName(name)) names.push_back(name);
  }
  // Directory order is unspecified. The sort compares text, so "figure-10-" comes before
  // "figure-2-".
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) paths.push_back(plotPath + name);
  return paths;
}
