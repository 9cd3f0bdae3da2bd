/*
 * Carries one run from the user's settings to its closing message. The input and output are
 * checked first, then each existing file the run would write is asked about, and then the settings
 * become an AnalysisRequest for analyse. What comes back is copied into the settings before the
 * status is reported, because the reporting functions read settings.lastStatus. A failed check or
 * a declined question returns before analyse, with the settings unchanged.
 */
#include "shell/run_command.h"

#include <cstdio>
#include <sys/stat.h>

#include "engine/temporary_file.h"
#include "shell/status_message.h"

// Existence is judged by opening, so a file that cannot be opened for reading counts as absent.
bool fileExists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return false;
  (void)std::fclose(file);  // opened for reading only: nothing to lose
  return true;
}

// A path that cannot be looked up, such as an output not yet created, gives false, so the input
// check in runCommand lets a new output through.
bool sameFile(const std::string& first, const std::string& second) {
  struct stat a {}, b {};
  if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return false;
  // Inode numbers repeat from one file system to the next, so the device must match too. Hard
  // links and symbolic links to one file compare equal.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

namespace {

// The overwrite question for one existing file; false when it is declined (the cue is shown).
bool overwriteAccepted(const ShellFront& front, const std::string& path) {
  MessageAnswer answer = showMessage(front, formatMessage("File '%s' does exist and will be overwritten\n", path), "Warning",
                                     MessageKind::QuestionOkCancel);
  // Any answer but Ok declines, including the Cancel that showMessage gives for a front without a
  // message provider. Such a front therefore does not get past an existing output file.
  if (answer == MessageAnswer::Ok) return true;
  showMessage(front, "To continue, specify a new output file", "Cue", MessageKind::Plain);
  return false;
}

}  // namespace

// The conditions here mirror those in requestFor, so that a file the request writes is also one
// the user is asked about. Change both together.
std::vector<std::string> furtherOutputs(const RunSettings& settings) {
  std::vector<std::string> paths;
  const bool csv = settings.format == ResultFormat::Csv;
  // With the Csv format outputPath is the table itself and csvPath is ignored.
  if (!csv && !settings.csvPath.empty()) paths.push_back(settings.csvPath);
  // The details go with a CSV of the third procedure only, as the request takes them.
  if ((csv || !settings.csvPath.empty()) && procedureOf(settings) == Procedure::Parameters &&
      !settings.detailsPath.empty()) {
    paths.push_back(settings.detailsPath);
  }
  // Paths are added as they come, repeats included; runCommand skips a file it has already asked
  // about.
  paths.insert(paths.end(), settings.frontOutputs.begin(), settings.frontOutputs.end());
  return paths;
}

// Copies the settings into a self-contained request. Exactly one of csvPath and reportPath
// receives outputPath, chosen by the format; with a report, csvPath may be filled as well.
AnalysisRequest requestFor(const RunSettings& settings) {
  AnalysisRequest request;
  request.procedure = procedureOf(settings);
  request.input.path = settings.inputPath;
  const bool csv = settings.format == ResultFormat::Csv;
  (csv ? request.csvPath : request.reportPath) = settings.outputPath;
  // The desktop's CSV table beside the report.
  if (!csv && !settings.csvPath.empty()) request.csvPath = settings.csvPath;
  request.reportToStream = settings.outputIsStream;
  // Without a CSV, or for another procedure, detailsPath stays as the request starts it, even if
  // the settings name one.
  if ((csv || !settings.csvPath.empty()) && request.procedure == Procedure::Parameters) {
    request.detailsPath = settings.detailsPath;
  }
  request.keepResults = settings.keepResults;
  request.ids = settings.ids;
  // Without a fixed seed this reads the clock, so two requests made from the same settings can
  // carry different seeds.
  request.seed = currentSeed(settings);
  request.seedFromClock = !settings.fixedSeed.has_value();
  request.maxLag = settings.maxLag;
  request.replications = settings.replications;
  request.lagValuesAsGiven = settings.run.lagValuesAsGiven;
  request.lagInDouble = settings.run.lagInDouble;
  request.firstLength = settings.firstLength;
  request.lastLength = settings.lastLength;
  request.tolerance = settings.entropyTolerance;
  request.sections = settings.options;
  request.threads = settings.run.threads;
  request.keepGoing = settings.run.keepGoing;
  request.maxTimes = settings.run.maxTimes;
  request.maxBins = settings.run.maxBins;
  request.mergeThreshold = settings.run.mergeThreshold;
  request.surrogates = settings.run.surrogates;
  request.temporaryDirectory = settings.temporaryDirectory;
  request.keepFailedTemporary = settings.keepFailedTemporary;
  // The third procedure seeds the program's generator on its first run only; the lag test seeds
  // it every run.
  if (request.procedure != Procedure::Parameters || settings.generatorUnseeded == 0) {
    // Stays unset on the third procedure's first run. generatorUnseeded starts at 1 and runCommand
    // clears it once a run has seeded, after which the saved state is handed on from run to run.
    request.generator = settings.generator;
  }
  return request;
}

RunOutcome runCommand(const ShellFront& front, RunSettings& settings, AnalysisOutcome& analysis,
                      const ProcedureTable& procedures) {
  // Emptied before the checks, so that an early return does not leave the results of a previous
  // run with the caller.
  analysis = AnalysisOutcome{};
  bool ready = true;
  // The chain stops at the first failing check, so one specific message is shown, followed by the
  // general "Not ready" below. The order matters: the input must exist before it is compared with
  // the output, and that comparison comes before the overwrite question, so the user is not asked
  // to overwrite the input.
  if (settings.inputChosen == 0) {
    showMessage(front, "First select an input file", "Error", MessageKind::Exclamation);
    ready = false;
  } else if (!fileExists(settings.inputPath)) {
    showMessage(front, formatMessage("File '%s' does not exist", settings.inputPath), "Error", MessageKind::Plain);
    ready = false;
  } else if (settings.outputChosen == 0) {
    showMessage(front, "Select an output file before starting", "Error", MessageKind::Exclamation);
    ready = false;
  } else if (!settings.outputIsStream && sameFile(settings.inputPath, settings.outputPath)) {
    // Writing the report would empty the input before it is read.
    showMessage(front, formatMessage("File '%s' is the input file and cannot be the output", settings.outputPath), "Error",
                MessageKind::Plain);
    ready = false;
  } else if (!settings.outputIsStream && fileExists(settings.outputPath)) {
    // Returns at once because overwriteAccepted has already shown its own cue; the "Not ready"
    // message would not fit here.
    if (!overwriteAccepted(front, settings.outputPath)) return RunOutcome::OverwriteDeclined;
  }
  if (!ready) {
    showMessage(front, "Not ready to run now\nSpecify files first", "Error", MessageKind::Exclamation);
    return RunOutcome::NotReady;
  }
  // Every other file the run writes gets the same question, once, however often it is named.
  std::vector<std::string> asked;
  // The chain above has already asked about the output, so it starts the list of files not to ask
  // about again.
  if (!settings.outputIsStream) asked.push_back(settings.outputPath);
  for (const std::string& path : furtherOutputs(settings)) {
    if (!fileExists(path)) continue;
    bool seen = false;
    // Equal text settles the plain case and sameFile the different spellings: "out.csv" and
    // "./out.csv" lead to one question.
    for (const std::string& earlier : asked) seen = seen || earlier == path || sameFile(earlier, path);
    if (seen) continue;
    if (!overwriteAccepted(front, path)) return RunOutcome::OverwriteDeclined;
    asked.push_back(path);
  }

  // Built once, after the last question, so a seed from the clock is read when the run is about to
  // start and stays the same throughout it.
  const AnalysisRequest request = requestFor(settings);
  if (request.procedure == Procedure::LagCorrelations) {
    showMessage(front, CalculationCue, "Cue", MessageKind::Plain);
  }
  analysis = analyse(request, front.run, procedures);
  // Must come before reportStatus and runDetail, which take the status from the settings and not
  // from the analysis.
  settings.lastStatus = analysis.status;
  settings.options = analysis.sections;
  // A temporary name is drawn only after the third procedure's seeding: the generator was used.
  const bool seeded = request.procedure == Procedure::Parameters && !analysis.temporaryPath.empty();
  // The state is taken back when it was lent to the run or when this run seeded it. A
  // third-procedure run that fails before seeding leaves both the generator and generatorUnseeded
  // alone, so the next one still counts as the first.
  if (request.generator || seeded) settings.generator = analysis.generator;
  if (seeded) {
    // What the classic program keeps of its sequence.
    settings.generatorUnseeded = 0;
    settings.temporaryPath = analysis.temporaryPath;
    const InputPathPieces pieces = splitInputPath(settings.inputPath);
    settings.pathDrive = pieces.drive;
    settings.pathDirectory = pieces.directory;
    settings.pathName = pieces.name;
    settings.pathExtension = pieces.extension;
  }
  const bool shownNothing = reportStatus(front, settings, analysis);
  // A failed conversion counts as a failed procedure even when its status is 0 or below and no
  // message was shown.
  if (!shownNothing || analysis.conversionFailed) return RunOutcome::ProcedureFailed;
  // Positive statuses have returned above, so a status other than 0 is negative here.
  if (settings.lastStatus != 0) return RunOutcome::Silent;
  showMessage(front, formatMessage("Analysis of file '%s' data written in '%s'", settings.inputPath, settings.outputPath), "Done",
              MessageKind::Plain, runDetail(settings, analysis, /*completed=*/true, front.options));
  return RunOutcome::Completed;
}

// The analysis is dropped on return; what remains of the run is what was copied into the settings.
RunOutcome runCommand(const ShellFront& front, RunSettings& settings, const ProcedureTable& procedures) {
  AnalysisOutcome analysis;
  return runCommand(front, settings, analysis, procedures);
}
