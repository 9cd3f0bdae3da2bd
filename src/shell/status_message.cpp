/*
 * Turns a run's status and diagnostics into the closing message. reportStatus picks the text for a
 * failure and attaches runDetail's lines, while a run that ended well uses runDetail directly.
 * Both read settings.lastStatus, so it must be set from the outcome first.
 */
#include "shell/status_message.h"

#include <sys/stat.h>

#include "shell/wording/notes.h"

namespace {

// The folder a path names a file in, when that folder does not exist; empty otherwise.
std::string missingFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // A bare file name or one directly under the root has no folder worth reporting. "out/a.txt"
  // gives "out" if that folder cannot be found.
  if (slash == std::string::npos || slash == 0) return {};
  const std::string folder = path.substr(0, slash);
  struct stat status {};
  return ::stat(folder.c_str(), &status) == 0 ? std::string{} : folder;
}

}  // namespace

std::string runDetail(const RunSettings& settings, const AnalysisOutcome& outcome, bool completed,
                      const OptionNames& names) {
  NoteChoice choice;
  choice.keepGoing = settings.run.keepGoing;
  choice.completed = completed;
  choice.quiet = settings.quietNotes;
  // Borrows the ids from the settings, without a copy; the pointer is left unset when the study
  // gave none.
  if (settings.ids.given) choice.ids = &settings.ids;
  std::string detail = runNotes(outcome.diagnostics, choice, names);
  // Quiet mode drops this note, while the table advice and the missing folder below are still
  // added.
  const std::string unnamed = settings.quietNotes ? std::string() : unnamedIdsNote(outcome.unnamedIds, settings.idsPath);
  // The line break goes in front of a part only when something precedes it, so the detail has no
  // empty first line.
  if (!unnamed.empty()) detail += (detail.empty() ? "" : "\n") + unnamed;
  const std::string table = tableNote(outcome.diagnostics.look, settings.inputPath, names);
  if (!table.empty()) detail += (detail.empty() ? "" : "\n") + table;
  if (settings.lastStatus == StatusOutputUnwritable) {
    const std::string folder = missingFolder(settings.outputPath);
    if (!folder.empty()) detail += (detail.empty() ? "" : "\n") + ("the folder '" + folder + "' does not exist");
  }
  return detail;
}

bool reportStatus(const ShellFront& front, const RunSettings& settings, const AnalysisOutcome& outcome) {
  const StatusCode status = settings.lastStatus;
  // 0 is success and a negative status is a silent end, so neither shows a message here.
  if (status <= 0) return true;
  const std::string detail = runDetail(settings, outcome, /*completed=*/false, front.options);
  if (status == StatusInputUnreadable) {
    showMessage(front, formatMessage("Cannot open file '%s' for reading", settings.inputPath), "Error", MessageKind::Plain,
                detail);
  } else if (status == StatusBadRequest) {
    showMessage(front, "The settings of this run cannot be used", "Error", MessageKind::Plain, detail);
  } else if (status == StatusOutputUnwritable) {
    showMessage(front, "Cannot open temporary file", "Error", MessageKind::Plain, detail);
  } else {
    // Any other positive status is reported as an error in the input's content.
    showMessage(front, formatMessage("Error in input from file '%s'", settings.inputPath), "Error", MessageKind::Plain,
                detail);
  }
  return false;
}
