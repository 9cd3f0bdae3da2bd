// kestrum-cli's runs: one INPUT to one OUTPUT, or every INPUT into the --output-dir folder, each
// with the console's messages and progress; the Run command's outcome as an exit status.
#pragma once

#include <string>
#include <vector>

#include "shell/run_command.h"

// The exit status for the way the Run command ended, with the notes and counts of its run.
int exitStatusFor(RunOutcome outcome, const RunSettings& settings, const RunDiagnostics& diagnostics);

// Runs kestrum-cli: parse, run with the console messages, return the exit status.
int runCommandLine(const std::vector<std::string>& arguments);
