// The notes for option values that the run's procedure uses otherwise than given (for example
// "--replications 1 is used as 2"), worded as the other notes are, with the front's option names.
#pragma once

#include <string>

#include "shell/run_settings.h"
#include "shell/wording/option_names.h"

// One note a line; empty when every value is used as given.
std::string adjustedValueNotes(const RunSettings& settings, const OptionNames& names = {});
