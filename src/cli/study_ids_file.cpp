/*
 * Chooses the ids file of a run and reads it into the settings. A missing file beside the input is
 * no error, but one that is found must be readable as fully as one named by --ids.
 */
#include "cli/study_ids_file.h"

#include <ostream>

#include "importer/id_table.h"
#include "shell/study_ids_file.h"

int loadStudyIds(CommandLine& line, std::ostream& errors) {
  RunSettings& settings = line.settings;
  // Cleared first, so the early returns leave no earlier ids behind.
  settings.ids = StudyIds{};
  settings.idsPath.clear();
  std::string path = line.idsPath;
  if (path.empty()) {
    if (line.inputIsStandardInput) return 0;
    path = idsPathFor(settings.inputPath);
    if (!isRegularFile(path)) return 0;
  }
  auto refuse = [&errors, &path, &line](const std::string& why) {
    errors << "kestrum-cli: the ids file '" << path << "' cannot be used: " << why;
    if (line.idsPath.empty()) errors << " (it stands beside the input; --ids FILE names another)";
    errors << "\n";
    return ExitUsage;
  };
  const std::string why = readStudyIdsFile(path, settings);
  if (!why.empty()) return refuse(why);
  return 0;
}
