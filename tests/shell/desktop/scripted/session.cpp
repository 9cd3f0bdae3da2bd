/*
 * Reads the results of a scripted session back in a form that tests can compare whole. One part
 * filters the recorded dialogs, and another turns the nine section settings and their check boxes
 * into lists of equal order. The last part gives a test its folder.
 */
#include "session.h"

// This order must match sectionSwitches, since tests compare the lists position by position.
const int SectionBoxIds[9] = {control::Autocorrelations,
                              control::Runs,
                              control::AIndex,
                              control::Parameters,
                              control::Models,
                              control::Fit,
                              control::DeviationsRandom,
                              control::DeviationsPerseveration,
                              control::DeviationsAlternation};

// Returns copies in recorded order, or an empty list when nothing matches, so callers check the
// size before indexing.
std::vector<scripted::DialogSnapshot> snapshots(const std::string& caption, const std::string& moment) {
  std::vector<scripted::DialogSnapshot> found;
  for (const scripted::DialogSnapshot& dialog : scripted::record().dialogs) {
    if (dialog.caption == caption && dialog.moment == moment) found.push_back(dialog);
  }
  return found;
}

std::vector<int> sectionSwitches(const AnalysisOptions& options) {
  return {options.autocorrelations, options.runs,    options.aIndex,
          options.parameters,       options.models,  options.fit,
          options.deviationsRandom, options.deviationsPerseveration, options.deviationsAlternation};
}

std::vector<int> sectionMarks(const scripted::DialogSnapshot& dialog) {
  std::vector<int> marks;
  for (int id : SectionBoxIds) marks.push_back(dialog.check(id));
  return marks;
}

// Deletes what an earlier run left under the same name, so each test needs its own name.
std::filesystem::path freshFolder(const std::string& name) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kestrum-desktop-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}
