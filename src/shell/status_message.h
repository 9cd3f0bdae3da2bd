// The message that ends a run with a failure status, and the detail lines of a run's final
// message: its notes and what else explains a failure. Shown through showMessage.
#pragma once

#include <string>

#include "shell/run_settings.h"

// The detail lines of a message that ends a run: the run's notes (those of a run that ended well
// when completed), the advice for an input that looks like a table, and a missing output folder.
std::string runDetail(const RunSettings& settings, bool completed = false);

// Shows the message for settings.lastStatus; true when it showed nothing (code 0 or below).
bool reportStatus(const RunSettings& settings);
