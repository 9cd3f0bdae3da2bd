// Helpers for the desktop tests: run a scripted session and read what it showed and left behind.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scripted/scripted_backend.h"
#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"

// The menu commands of the main window.
namespace item {
constexpr int InputFile = 1;
constexpr int OutputFile = 2;
constexpr int Options = 3;
constexpr int Run = 4;
constexpr int Exit = 5;
constexpr int Procedure = 6;
constexpr int About = 10;
}  // namespace item

// The settings the session left behind.
inline const RunSettings& settingsAfter() { return desktopState().settings; }

// The snapshots of the dialog with that caption at that moment ("open", "look", "end"), in order.
std::vector<scripted::DialogSnapshot> snapshots(const std::string& caption, const std::string& moment);

// The nine section boxes in the order of AnalysisOptions.
extern const int SectionBoxIds[9];
// The nine section switches of the options, in order.
std::vector<int> sectionSwitches(const AnalysisOptions& options);
// The nine boxes' marks in the snapshot, in the same order.
std::vector<int> sectionMarks(const scripted::DialogSnapshot& dialog);

// The whole text of a file the session wrote (empty when there is none).
inline std::string wholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A fresh, empty folder for one test's files.
std::filesystem::path freshFolder(const std::string& name);

// Two lists one after the other.
inline std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}
