// The command-line front: turns kestrum-cli's arguments into RunSettings and a run, and maps
// the Run command's outcome onto an exit status. Messages go to stderr as "Caption: text".
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "shell/run_command.h"

inline constexpr int ExitLeftOut = 6;    // done, but keep-going left series out
inline constexpr int ExitUsage = 64;     // a command line that cannot be used
inline constexpr int ExitNotRun = 65;    // the Run checks stopped it (not ready, overwrite declined)
inline constexpr int ExitSilent = 70;    // a procedure ended without a message (negative status)

struct CommandLine {
  RunSettings settings;
  bool answerYes = false;
  bool quiet = false;
  bool helpOrVersionShown = false;
  bool seedFromClock = false;           // no --seed: the lag correlations' seed is told in a note
  std::vector<std::string> inputs;      // with --output-dir, every INPUT
  std::string outputDirectory;          // --output-dir; empty: one INPUT and one OUTPUT
  bool inputIsStandardInput = false;    // INPUT was "-"
  std::string htmlPath;                 // --html: the self-contained HTML report
  std::string plotPath;                 // --plot: the figure file (.svg, .png or .pdf)
};

// Parses arguments (without the program name) into line; on a usable command line returns 0,
// after --help or --version returns 0 with helpOrVersionShown set, otherwise prints a one-line
// reason to errors and returns ExitUsage.
int parseCommandLine(const std::vector<std::string>& arguments, CommandLine& line, std::ostream& out,
                     std::ostream& errors);

// The arguments with every "--name=value" given as "--name" and "value", so that an empty value
// ("--sections=") stays the option's value and never takes the argument after it.
std::vector<std::string> splitAttachedValues(const std::vector<std::string>& arguments);

// The items of a comma list, without the empty ones: "", ",runs" and "runs,,fit" hold 0, 1 and 2.
std::vector<std::string> listItems(const std::string& list);

// The exit status for the way the Run command ended.
int exitStatusFor(RunOutcome outcome, const RunSettings& settings);

// Runs kestrum-cli: parse, run with the console messages, return the exit status.
int runCommandLine(const std::vector<std::string>& arguments);
