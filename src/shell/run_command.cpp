#include "shell/run_command.h"

#include <cstdio>
#include <sys/stat.h>

#include "shell/parameters_procedure.h"
#include "shell/result_outputs.h"
#include "shell/status_message.h"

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

RunOutcome runCommand(const ShellFront& front, RunSettings& settings, const ProcedureTable& procedures) {
  bool ready = true;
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
    showMessage(front, formatMessage("File '%s' is the input file and cannot be the output", settings.outputPath),
                "Error", MessageKind::Plain);
    ready = false;
  } else if (!settings.outputIsStream && fileExists(settings.outputPath)) {
    MessageAnswer answer =
        showMessage(front, formatMessage("File '%s' does exist and will be overwritten\n", settings.outputPath),
                    "Warning", MessageKind::QuestionOkCancel);
    if (answer != MessageAnswer::Ok) {
      showMessage(front, "To continue, specify a new output file", "Cue", MessageKind::Plain);
      return RunOutcome::OverwriteDeclined;
    }
  }
  if (!ready) {
    showMessage(front, "Not ready to run now\nSpecify files first", "Error", MessageKind::Exclamation);
    return RunOutcome::NotReady;
  }

  settings.diagnostics = RunDiagnostics{};
  settings.run.diagnostics = &settings.diagnostics;
  // The shuffled copies draw from streams of their own, made from the run's seed.
  if (settings.run.surrogates > 0) settings.run.surrogateSeed = currentSeed(settings);
  ResultOutputs outputs;
  const bool outputsOpen = openResultOutputs(settings, outputs);
  // Whether the files of our own formats are put in place after a run that ended with status.
  auto keepOutputs = [](StatusCode status) { return status != StatusInputUnreadable && status != StatusInterrupted; };
  switch (procedureOf(settings)) {
    case Procedure::LagCorrelations:
      showMessage(front, "This calculation may take some time ....", "Cue", MessageKind::Plain);
      settings.lastStatus = outputsOpen ? procedures.permutationTest(settings.inputPath, settings.outputPath,
                                                                     settings.maxLag, settings.replications,
                                                                     settings.generator, currentSeed(settings),
                                                                     withFront(settings.run, front))
                                        : StatusOutputUnwritable;
      finishResultOutputs(settings, outputs, keepOutputs(settings.lastStatus));
      if (!reportStatus(front, settings)) return RunOutcome::ProcedureFailed;
      break;
    case Procedure::ApproximateEntropy:
      settings.lastStatus = outputsOpen ? procedures.approximateEntropy(settings.inputPath, settings.outputPath,
                                                                        settings.firstLength, settings.lastLength,
                                                                        settings.entropyTolerance,
                                                                        withFront(settings.run, front))
                                        : StatusOutputUnwritable;
      finishResultOutputs(settings, outputs, keepOutputs(settings.lastStatus));
      if (!reportStatus(front, settings)) return RunOutcome::ProcedureFailed;
      break;
    case Procedure::Parameters:
      if (!outputsOpen) {
        settings.lastStatus = StatusOutputUnwritable;
        reportStatus(front, settings);
        return RunOutcome::ProcedureFailed;
      }
      if (!runParametersProcedure(front, settings, procedures, &outputs)) return RunOutcome::ProcedureFailed;
      if (!reportStatus(front, settings)) return RunOutcome::ProcedureFailed;
      break;
  }
  if (settings.lastStatus != 0) return RunOutcome::Silent;
  showMessage(front, formatMessage("Analysis of file '%s' data written in '%s'", settings.inputPath, settings.outputPath),
              "Done", MessageKind::Plain, runDetail(settings, /*completed=*/true, front.options));
  return RunOutcome::Completed;
}
