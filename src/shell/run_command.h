// The Run command: checks the settings, asks before overwriting, runs one procedure, reports it.
// It talks to the user only through the front's showMessage; the outcome tells a front how the
// command ended.
#pragma once

#include <string>
#include <vector>

#include "engine/analysis.h"
#include "engine/procedure_table.h"
#include "shell/run_settings.h"
#include "shell/shell_front.h"
#include "shell/status_message.h"

enum class RunOutcome {
  Completed,          // the procedure returned 0 and "Done" was shown
  ProcedureFailed,    // a status message was shown; lastStatus holds the code
  NotReady,           // a check failed and "Not ready" was shown
  OverwriteDeclined,  // the overwrite question was not answered OK
  Silent,             // a negative status: nothing was shown
};

// The notice before the lag test, which may take long ("Cue", Plain).
inline constexpr const char* CalculationCue = "This calculation may take some time ....";

// True when path can be opened for reading as text; the file is closed again at once.
bool fileExists(const std::string& path);

// True when both paths name one existing file on disk, however spelled.
bool sameFile(const std::string& first, const std::string& second);

// The files a run writes beside OUTPUT, in the order their overwrite questions come: the CSV
// beside a report (settings.csvPath), the details table, then the front's files
// (settings.frontOutputs) as listed.
std::vector<std::string> furtherOutputs(const RunSettings& settings);

// The request a run of these settings makes (the seed read now: the clock's unless fixedSeed).
AnalysisRequest requestFor(const RunSettings& settings);

// front shows the messages, takes the run's progress and may stop it; the notes name options as
// front.options does. analysis receives what the run produced (status, notes, counts, results)
// once the checks let a procedure run, and is left empty otherwise. The settings keep their
// classic fields (lastStatus, temporaryPath, the path pieces, the generator) as the run leaves them.
RunOutcome runCommand(const ShellFront& front, RunSettings& settings, AnalysisOutcome& analysis,
                      const ProcedureTable& procedures = builtInProcedures());
// The same, for a front that reads nothing of the run but the settings.
RunOutcome runCommand(const ShellFront& front, RunSettings& settings,
                      const ProcedureTable& procedures = builtInProcedures());
