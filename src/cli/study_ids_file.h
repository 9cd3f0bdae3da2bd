// The study's own ids of a kestrum-cli run: the file --ids names, or else INPUT.ids.csv beside the
// input, read into the run's settings; a file that cannot be used is refused in one line.
#pragma once

#include <iosfwd>

#include "cli/command_line.h"

// Reads the ids file of line's run into line.settings (ids, idsPath); none given and none beside
// the input leaves the run without ids. Returns 0, or ExitUsage after one line on errors naming
// the file, the line and field, and the fault.
int loadStudyIds(CommandLine& line, std::ostream& errors);
