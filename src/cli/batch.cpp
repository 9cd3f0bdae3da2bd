#include "cli/batch.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/console_front.h"
#include "cli/exit_codes.h"
#include "cli/import_command.h"
#include "cli/output_names.h"
#include "cli/pictures.h"
#include "cli/study_ids_file.h"
#include "output/series_results.h"
#include "shell/adjusted_values.h"
#include "shell/picture_files.h"
#include "shell/shell_front.h"

namespace {

// The signal that asked the runs to stop (SIGINT or SIGTERM), or 0; only the handler sets it.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the stop signal is set from a signal handler");

// The line that refuses a batch whose two inputs would write one file.
std::string clashText(const OutputClash& clash, const std::vector<std::string>& inputs, bool byPath) {
  const std::string first = "'" + inputs[clash.first] + "'";
  const std::string second = "'" + inputs[clash.second] + "'";
  switch (clash.kind) {
    case ClashKind::SameOutput:
      return first + " and " + second + " would both write '" + clash.path + "'" +
             (byPath ? ", even with --name-by-path" : "; --name-by-path names each output by its INPUT's path");
    case ClashKind::OutputIsInput: return "the output of " + first + " would replace the input " + second;
    case ClashKind::SameDetails:
      return first + " and " + second + " would both write the --details table '" + clash.path +
             "'; --details takes one INPUT";
  }
  return {};
}

// Runs one input to one output through the console front; returns the exit status.
int runOne(CommandLine& line) {
  if (const int refused = loadStudyIds(line, std::cerr); refused != 0) return refused;
  RunSettings& settings = line.settings;
  // The clock's seed is read once here, so that the run can tell it; only the lag correlations'
  // report and the shuffled copies of --surrogates depend on it, so only they print it. The
  // classic report has no room for it, so there quiet keeps it; CSV rows and the HTML summary
  // carry it (the copies are only ever written there).
  if (line.seedFromClock) {
    const std::int16_t seed = clockSeed();
    settings.fixedSeed = seed;
    const bool onlyHere = settings.format == ResultFormat::Report;
    if (((!line.quiet || onlyHere) && procedureOf(settings) == Procedure::LagCorrelations) ||
        (!line.quiet && settings.run.surrogates > 0)) {
      std::cerr << "Note: seed " << seed << " (repeat with --seed " << seed << ")\n";
    }
  }
  if (!line.quiet) printNotes(adjustedValueNotes(settings));
  ConsoleProgress progress;
  const bool showProgress = !line.quiet && ::isatty(STDERR_FILENO);
  ShellFront front;
  if (showProgress) front.run.progress = [&progress](const RunProgress& p) { progress.show(p); };
  front.run.stop = &stopSignal;
  const bool answerYes = line.answerYes;
  const bool quiet = line.quiet;
  front.message = [answerYes, quiet, &progress](const std::string& text, const std::string& caption, MessageKind kind,
                                                const std::string& detail) {
    progress.clear();
    return consoleMessage(answerYes, quiet, text, caption, kind, detail);
  };
  const bool pictures = !line.htmlPath.empty() || !line.plotPath.empty();
  settings.keepResults = pictures;
  settings.frontOutputs = existingPictureFiles(line.htmlPath, line.plotPath);
  AnalysisOutcome analysis;
  const RunOutcome outcome = runCommand(front, settings, analysis);
  progress.clear();
  if (stopSignal.load() != 0) {
    const int signal = stopSignal.load();
    std::cerr << "Error: Interrupted; the run stopped at a series boundary and '" << settings.outputPath
              << "' was left as it was\n";
    return 128 + (signal > 0 ? signal : SIGINT);
  }
  int status = exitStatusFor(outcome, settings, analysis.diagnostics);
  // A run that stops still gets its pictures, as far as it came; its status stays the run's.
  const bool ran = outcome == RunOutcome::Completed || (outcome == RunOutcome::ProcedureFailed && analysis.results.stopped);
  if (pictures && ran) {
    describeRun(line, analysis.results);
    const int written = writePictures(line, analysis.results);
    if (written != 0 && outcome == RunOutcome::Completed) status = written;
  }
  return status;
}

void onStopSignal(int signal) { stopSignal.store(signal); }

// SIGINT and SIGTERM stop a run at the next series boundary instead of killing it midway.
void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int exitStatusFor(RunOutcome outcome, const RunSettings& settings, const RunDiagnostics& diagnostics) {
  switch (outcome) {
    case RunOutcome::Completed:
      return settings.run.keepGoing && diagnostics.seriesLeftOut > 0 ? ExitLeftOut : 0;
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
  catchStopSignals();
  if (line.outputDirectory.empty()) {
    if (const int refused = refuseUnknownPlotSeries(line); refused != 0) return refused;
    return runOne(line);
  }

  struct stat folder {};
  if (::stat(line.outputDirectory.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
    std::cerr << "kestrum-cli: the output folder '" << line.outputDirectory << "' does not exist\n";
    return ExitNotRun;
  }
  const std::vector<std::string> outputs =
      outputPaths(line.inputs, line.outputDirectory, line.settings.format == ResultFormat::Csv ? ".csv" : ".txt",
                  line.nameByPath);
  if (OutputClash clash; findOutputClash(line.inputs, outputs, line.settings.detailsPath, clash)) {
    std::cerr << "kestrum-cli: " << clashText(clash, line.inputs, line.nameByPath) << "\n";
    return ExitUsage;
  }
  // Each file runs as a run of its own: the same settings, a fresh start.
  const CommandLine start = line;
  int worst = 0;
  int failed = 0;
  for (std::size_t i = 0; i < start.inputs.size(); ++i) {
    CommandLine each = start;
    each.settings.inputPath = start.inputs[i];
    each.settings.outputPath = outputs[i];
    const int status = runOne(each);
    if (status != 0) ++failed;
    if (status > worst) worst = status;
    if (stopSignal.load() != 0) break;
  }
  std::cerr << "Summary: " << start.inputs.size() << " files, " << start.inputs.size() - failed << " done, " << failed
            << " not (worst exit status " << worst << ")\n";
  return worst;
}
