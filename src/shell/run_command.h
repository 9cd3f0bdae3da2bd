// The Run command: checks the settings, asks before overwriting, runs one procedure, reports it.
// It talks to the user only through the front's showMessage; the outcome tells a front how the
// command ended.
#pragma once

#include <string>

#include "shell/procedure_table.h"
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

// True when path can be opened for reading as text; the file is closed again at once.
bool fileExists(const std::string& path);

// True when both paths name one existing file on disk, however spelled.
bool sameFile(const std::string& first, const std::string& second);

// front shows the messages, takes the run's progress and may stop it; the notes name options as
// front.options does.
RunOutcome runCommand(const ShellFront& front, RunSettings& settings,
                      const ProcedureTable& procedures = builtInProcedures());
