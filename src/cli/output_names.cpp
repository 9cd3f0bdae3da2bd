/*
 * Works on path text to name the outputs, and on files only to find collisions. outputPaths puts
 * the folder before each stem from outputStem and keeps the order of the inputs, so one place in
 * both lists belongs to one run. findOutputClash relies on that pairing when it compares the
 * inputs two by two through sameFile.
 */
#include "cli/output_names.h"

#include <filesystem>
#include <system_error>

namespace {

std::string withoutExtension(std::string name) {
  const std::size_t dot = name.rfind('.');
  // Only the last extension goes, so "a.tar.gz" gives "a.tar"; a dot in first place is kept, so
  // ".profile" stays whole.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  const std::filesystem::path left = std::filesystem::absolute(a, error).lexically_normal();
  const std::filesystem::path right = std::filesystem::absolute(b, error).lexically_normal();
  if (left == right) return true;
  // An error here, as when an output does not exist yet, counts as different files; such paths can
  // match only by the text comparison above.
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

std::string outputStem(const std::string& input, bool byPath) {
  const std::size_t slash = input.rfind('/');
  std::string name = withoutExtension(input.substr(slash == std::string::npos ? 0 : slash + 1));
  if (!byPath || slash == std::string::npos) return name;
  std::string stem;
  std::size_t start = 0;
  // Each turn takes the part up to the next slash and stops after the last one, so find always
  // succeeds here: "a/b/s.txt" has its last slash at 3, gives "a_" and "b_", then start is 4.
  while (start <= slash) {
    const std::size_t end = input.find('/', start);
    const std::string part = input.substr(start, end - start);
    if (!part.empty() && part != ".") stem += (part == ".." ? std::string("up") : part) + "_";
    start = end + 1;
  }
  return stem + name;
}

std::vector<std::string> outputPaths(const std::vector<std::string>& inputs, const std::string& folder,
                                     const std::string& extension, bool byPath) {
  std::string prefix = folder;
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  std::vector<std::string> paths;
  paths.reserve(inputs.size());
  for (const std::string& input : inputs) paths.push_back(prefix + outputStem(input, byPath) + extension);
  return paths;
}

bool findOutputClash(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                     const std::string& detailsPath, OutputClash& clash) {
  for (std::size_t second = 1; second < inputs.size(); ++second) {
    for (std::size_t first = 0; first < second; ++first) {
      if (sameFile(outputs[first], outputs[second])) {
        clash = {first, second, outputs[second], ClashKind::SameOutput};
        return true;
      }
      // Either input's output replacing the other input, the earlier run's the later one's.
      if (sameFile(outputs[first], inputs[second])) {
        clash = {first, second, inputs[second], ClashKind::OutputIsInput};
        return true;
      }
      if (sameFile(outputs[second], inputs[first])) {
        clash = {second, first, inputs[first], ClashKind::OutputIsInput};
        return true;
      }
    }
  }
  // Reached only when no pair clashes.
  if (!detailsPath.empty() && inputs.size() > 1) {
    clash = {0, 1, detailsPath, ClashKind::SameDetails};
    return true;
  }
  return false;
}
