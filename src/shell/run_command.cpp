#include "shell/run_command.h"

#include <cstdio>
#include <sys/stat.h>

#include "shell/messages.h"
#include "shell/parameters_procedure.h"

namespace {
constexpr std::int16_t RunMaximumLag = 10;
constexpr std::int16_t RunReplications = 1000;
constexpr std::int16_t RunFirstLength = 1;
constexpr std::int16_t RunLastLength = 2;
}  // namespace

bool fileExists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return false;
  (void)std::fclose(file);  // opened for reading only: nothing to lose
  return true;
}

bool sameFile(const std::string& first, const std::string& second) {
  struct stat a {}, b {};
  if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool reportStatus(const RunSettings& settings) {
  const StatusCode status = settings.lastStatus;
  if (status <= 0) return true;
  if (status == StatusInputUnreadable) {
    showMessage(formatMessage("Cannot open file '%s' for reading", settings.inputPath), "Error", MessageKind::Plain);
  } else if (status == StatusOutputUnwritable) {
    showMessage("Cannot open temporary file", "Error", MessageKind::Plain);
  } else {
    showMessage(formatMessage("Error in input from file '%s'", settings.inputPath), "Error", MessageKind::Plain);
  }
  return false;
}

RunOutcome runCommand(RunSettings& settings, const ProcedureTable& procedures) {
  bool ready = true;
  if (settings.inputChosen == 0) {
    showMessage("First select an input file", "Error", MessageKind::Exclamation);
    ready = false;
  } else if (!fileExists(settings.inputPath)) {
    showMessage(formatMessage("File '%s' does not exist", settings.inputPath), "Error", MessageKind::Plain);
    ready = false;
  } else if (settings.outputChosen == 0) {
    showMessage("Select an output file before starting", "Error", MessageKind::Exclamation);
    ready = false;
  } else if (sameFile(settings.inputPath, settings.outputPath)) {
    // Writing the report would empty the input before it is read.
    showMessage(formatMessage("File '%s' is the input file and cannot be the output", settings.outputPath), "Error",
                MessageKind::Plain);
    ready = false;
  } else if (fileExists(settings.outputPath)) {
    MessageAnswer answer = showMessage(formatMessage("File '%s' does exist and will be overwritten\n", settings.outputPath),
                                       "Warning", MessageKind::QuestionOkCancel);
    if (answer != MessageAnswer::Ok) {
      showMessage("To continue, specify a new output file", "Cue", MessageKind::Plain);
      return RunOutcome::OverwriteDeclined;
    }
  }
  if (!ready) {
    showMessage("Not ready to run now\nSpecify files first", "Error", MessageKind::Exclamation);
    return RunOutcome::NotReady;
  }

  if (settings.procedurePermutationTest != 0) {
    showMessage("This calculation may take some time ....", "Cue", MessageKind::Plain);
    settings.lastStatus = procedures.permutationTest(settings.inputPath, settings.outputPath, RunMaximumLag, RunReplications,
                                             settings.generator, currentSeed(settings));
    if (!reportStatus(settings)) return RunOutcome::ProcedureFailed;
  } else if (settings.procedureApproximateEntropy != 0) {
    settings.lastStatus = procedures.approximateEntropy(settings.inputPath, settings.outputPath, RunFirstLength, RunLastLength,
                                                settings.entropyTolerance);
    if (!reportStatus(settings)) return RunOutcome::ProcedureFailed;
  } else {
    if (!runParametersProcedure(settings, procedures)) return RunOutcome::ProcedureFailed;
    if (!reportStatus(settings)) return RunOutcome::ProcedureFailed;
  }
  if (settings.lastStatus != 0) return RunOutcome::Silent;
  showMessage(formatMessage("Analysis of file '%s' data written in '%s'", settings.inputPath, settings.outputPath), "Done",
              MessageKind::Plain);
  return RunOutcome::Completed;
}
