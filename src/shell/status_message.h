// The message that ends a run with a failure status, and the detail lines of a run's final
// message: its notes and what else explains a failure. Shown through the front's showMessage.
#pragma once

#include <string>

#include "engine/analysis.h"
#include "shell/wording/option_names.h"
#include "shell/run_settings.h"
#include "shell/shell_front.h"

// The detail lines of a message that ends a run: the run's notes (those of a run that ended well
// when completed), the advice for an input that looks like a table, and a missing output folder.
// The notes name options as names does.
std::string runDetail(const RunSettings& settings, const AnalysisOutcome& outcome, bool completed = false,
                      const OptionNames& names = {});

// Shows the message for settings.lastStatus with the run's notes (outcome's) through front; true when it
// showed nothing (code 0 or below).
bool reportStatus(const ShellFront& front, const RunSettings& settings, const AnalysisOutcome& outcome);
