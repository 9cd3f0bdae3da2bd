#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "cli/import_command.h"
#include "shell/messages.h"

namespace {

const char* const Usage =
    "usage: kestrum-cli [options] INPUT OUTPUT\n"
    "  -p, --procedure lag-correlations|approximate-entropy|parameters   (default parameters)\n"
    "  --layout beautified|all|selected      (procedure parameters; default beautified)\n"
    "  --sections LIST   comma list of autocorrelations,runs,a-index,parameters,models,fit,\n"
    "                    deviations-random,deviations-perseveration,deviations-alternation\n"
    "  --seed N          signed 16-bit seed used instead of the clock reading\n"
    "  -y, --yes         answer OK to the overwrite question\n"
    "  -h, --help; --version\n";

std::int16_t* sectionSwitch(AnalysisOptions& options, const std::string& name) {
  const std::map<std::string, std::int16_t AnalysisOptions::*> sections = {
      {"autocorrelations", &AnalysisOptions::autocorrelations},
      {"runs", &AnalysisOptions::runs},
      {"a-index", &AnalysisOptions::aIndex},
      {"parameters", &AnalysisOptions::parameters},
      {"models", &AnalysisOptions::models},
      {"fit", &AnalysisOptions::fit},
      {"deviations-random", &AnalysisOptions::deviationsRandom},
      {"deviations-perseveration", &AnalysisOptions::deviationsPerseveration},
      {"deviations-alternation", &AnalysisOptions::deviationsAlternation},
  };
  auto found = sections.find(name);
  return found == sections.end() ? nullptr : &(options.*(found->second));
}

// Each line of detail as "Note: line".
void printNotes(const std::string& detail) {
  std::size_t start = 0;
  while (start < detail.size()) {
    std::size_t end = detail.find('\n', start);
    if (end == std::string::npos) end = detail.size();
    std::cerr << "Note: " << detail.substr(start, end - start) << "\n";
    start = end + 1;
  }
}

int usageError(std::ostream& errors, const std::string& reason) {
  errors << "kestrum-cli: " << reason << "\n" << Usage;
  return ExitUsage;
}

MessageAnswer consoleMessage(bool answerYes, const std::string& text, const std::string& caption, MessageKind kind,
                             const std::string& detail) {
  std::cerr << caption << ": " << text << "\n";
  printNotes(detail);
  if (kind != MessageKind::QuestionOkCancel) return MessageAnswer::Ok;
  if (answerYes) return MessageAnswer::Ok;
  if (!::isatty(STDIN_FILENO)) return MessageAnswer::Cancel;
  std::cerr << "OK to go on? [y/N] " << std::flush;
  std::string reply;
  if (!std::getline(std::cin, reply)) return MessageAnswer::Cancel;
  return (reply == "y" || reply == "Y" || reply == "yes" || reply == "ok" || reply == "OK") ? MessageAnswer::Ok
                                                                                             : MessageAnswer::Cancel;
}

}  // namespace

int parseCommandLine(const std::vector<std::string>& arguments, CommandLine& line, std::ostream& out,
                     std::ostream& errors) {
  CLI::App app{"Kestrum: randomness statistics of response-time series", "kestrum-cli"};
  app.set_help_flag();  // help and version are answered below with our own usage text
  std::string procedure = "parameters";
  std::string layout = "beautified";
  std::string sections;
  std::string seedText;
  std::string input;
  std::string output;
  bool help = false;
  bool version = false;
  app.add_option("-p,--procedure", procedure);
  app.add_option("--layout", layout);
  auto* sectionsOption = app.add_option("--sections", sections);
  auto* seedOption = app.add_option("--seed", seedText);
  app.add_flag("-y,--yes", line.answerYes);
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  app.add_option("INPUT", input);
  app.add_option("OUTPUT", output);

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    return usageError(errors, error.what());
  }
  if (help) {
    out << Usage;
    line.helpOrVersionShown = true;
    return 0;
  }
  if (version) {
    out << "kestrum-cli " << KESTRUM_VERSION << "\n";
    line.helpOrVersionShown = true;
    return 0;
  }
  if (input.empty() || output.empty()) return usageError(errors, "an INPUT and an OUTPUT file are needed");

  RunSettings& settings = line.settings;
  settings.inputPath = input;
  settings.inputChosen = 1;
  settings.outputPath = output;
  settings.outputChosen = 1;
  settings.procedurePermutationTest = procedure == "lag-correlations";
  settings.procedureApproximateEntropy = procedure == "approximate-entropy";
  settings.procedureParameters = procedure == "parameters";
  if (!settings.procedurePermutationTest && !settings.procedureApproximateEntropy && !settings.procedureParameters) {
    return usageError(errors, "unknown procedure '" + procedure + "'");
  }
  AnalysisOptions& options = settings.options;
  options.beautified = layout == "beautified";
  options.allOutput = layout == "all";
  options.selectedOutput = layout == "selected";
  if (!options.beautified && !options.allOutput && !options.selectedOutput) {
    return usageError(errors, "unknown layout '" + layout + "'");
  }
  if (sectionsOption->count() > 0 && !sections.empty()) {
    std::stringstream list(sections);
    std::string name;
    while (std::getline(list, name, ',')) {
      std::int16_t* field = sectionSwitch(options, name);
      if (field == nullptr) return usageError(errors, "unknown section '" + name + "'");
      *field = 1;
    }
  }
  if (seedOption->count() > 0) {
    std::size_t used = 0;
    long value = 0;
    try {
      value = std::stol(seedText, &used);
    } catch (...) {
      used = 0;
    }
    if (used == 0 || used != seedText.size() || value < -32768 || value > 32767) {
      return usageError(errors, "--seed takes a whole number from -32768 to 32767");
    }
    settings.fixedSeed = static_cast<std::int16_t>(value);
  }
  return 0;
}

int exitStatusFor(RunOutcome outcome, const RunSettings& settings) {
  switch (outcome) {
    case RunOutcome::Completed: return 0;
    case RunOutcome::ProcedureFailed: return settings.lastStatus;
    case RunOutcome::NotReady:
    case RunOutcome::OverwriteDeclined: return ExitNotRun;
    case RunOutcome::Silent: return ExitSilent;
  }
  return ExitSilent;
}

int runCommandLine(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && arguments[0] == "import") {
    return runImportCommand(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  }
  CommandLine line;
  int parsed = parseCommandLine(arguments, line, std::cout, std::cerr);
  if (parsed != 0 || line.helpOrVersionShown) return parsed;
  const bool answerYes = line.answerYes;
  setMessageProvider([answerYes](const std::string& text, const std::string& caption, MessageKind kind,
                                 const std::string& detail) {
    return consoleMessage(answerYes, text, caption, kind, detail);
  });
  RunOutcome outcome = runCommand(line.settings);
  return exitStatusFor(outcome, line.settings);
}
