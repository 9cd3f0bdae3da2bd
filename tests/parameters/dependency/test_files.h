// Small file helpers for the dependency tests: fixtures under tests/data/dependency and scratch
// files in the test's temporary directory, written and read back whole.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

inline std::string fixturePath(const std::string& name) {
  return std::string(KESTRUM_TEST_DATA) + "/dependency/" + name;
}

inline std::string scratchPath(const std::string& name) { return testing::TempDir() + "kestrum_dependency_" + name; }

inline std::string writeScratchFile(const std::string& name, const std::string& text) {
  std::string path = scratchPath(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
