// kestrum-cli's command line: its arguments checked and turned into RunSettings and the CLI's
// own choices (files, --output-dir, pictures, quiet, --yes); a usage error is one line on stderr.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/argument_text.h"
#include "cli/exit_codes.h"
#include "cli/plot_series.h"
#include "shell/run_command.h"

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
  std::string plotPath;                 // --plot: the figure file (.svg, .png or .pdf) or folder (ending in /)
  bool plotSeriesGiven = false;         // --plot-series: the series whose panels are drawn
  PlotSeriesChoice plotSeries;
  bool nameByPath = false;              // --name-by-path: --output-dir names outputs by the input's path
  std::string idsPath;                  // --ids: the study's ids file; empty: INPUT.ids.csv when it exists
};

// Parses arguments (without the program name) into line; on a usable command line returns 0,
// after --help or --version returns 0 with helpOrVersionShown set, otherwise prints a one-line
// reason to errors and returns ExitUsage.
int parseCommandLine(const std::vector<std::string>& arguments, CommandLine& line, std::ostream& out,
                     std::ostream& errors);
