/*
 * Runs the third procedure by way of a temporary file whose path is kept in RunSettings. The
 * generator is seeded first because the temporary name is drawn from it; the stages then write to
 * that path and to the output path. Each outcome goes into lastStatus before the result outputs
 * are finished and before a failure is reported, since both work from the settings.
 */
#include "shell/parameters_procedure.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "shell/status_message.h"

namespace {

// Gives up after this many taken names in a row; 26^8 names make that practically impossible.
constexpr int MaxNameDraws = 10000;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// "C:\data\run.1.csv" becomes "C:", "\data\", "run.1" and ".csv". The directory keeps its last
// separator and the extension its dot, so the four pieces joined give inputPath again.
void splitInputPath(RunSettings& settings) {
  const std::string& path = settings.inputPath;
  std::size_t start = 0;
  settings.pathDrive.clear();
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    settings.pathDrive = path.substr(0, 2);
    start = 2;
  }
  std::size_t lastSeparator = std::string::npos;
  for (std::size_t i = start; i < path.size(); ++i) {
    if (isSeparator(path[i])) lastSeparator = i;
  }
  std::size_t nameStart = lastSeparator == std::string::npos ? start : lastSeparator + 1;
  settings.pathDirectory = path.substr(start, nameStart - start);
  std::string file = path.substr(nameStart);
  std::size_t dot = file.rfind('.');
  // A dot in first place starts a name, not an extension: ".series" is all name.
  if (dot == std::string::npos || dot == 0) {
    settings.pathName = file;
    settings.pathExtension.clear();
  } else {
    settings.pathName = file.substr(0, dot);
    settings.pathExtension = file.substr(dot);
  }
}

}  // namespace

bool makeTemporaryPath(RunSettings& settings) {
  splitInputPath(settings);
  const bool beside = settings.temporaryDirectory.empty();
  std::string directory = beside ? settings.pathDirectory : settings.temporaryDirectory;
  if (!directory.empty() && !isSeparator(directory.back())) directory += '/';
  for (int draw = 0; draw < MaxNameDraws; ++draw) {
    std::string letters;
    for (int i = 0; i < 8; ++i) letters += static_cast<char>('a' + randomBelow(settings.generator, 26));
    // The drive belongs to the input's directory, so it is left out when a temporary directory is
    // set.
    settings.temporaryPath = (beside ? settings.pathDrive : std::string{}) + directory + letters + ".tmp";
    int descriptor = -1;
    // An interrupted open says nothing about the name, so the same one is tried again without
    // using up a draw.
    do {
      descriptor = ::open(settings.temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (descriptor < 0 && errno == EINTR);
    // The empty file stays after the close and holds the name until the stages write to it.
    if (descriptor >= 0) {
      ::close(descriptor);
      return true;
    }
    // Only a taken name is worth another draw; another error, such as a missing directory, would
    // meet the next name too.
    if (errno != EEXIST) return false;
  }
  return false;
}

bool runParametersProcedure(const ShellFront& front, RunSettings& settings, const ProcedureTable& procedures,
                            ResultOutputs* outputs) {
  // Clearing the flag lets later runs carry on the same random sequence instead of repeating it.
  if (settings.generatorUnseeded != 0) {
    seedGenerator(settings.generator, currentSeed(settings));
    settings.generatorUnseeded = 0;
  }
  if (!makeTemporaryPath(settings)) {
    settings.lastStatus = StatusOutputUnwritable;
    if (outputs != nullptr) finishResultOutputs(settings, *outputs, false);
    reportStatus(front, settings);
    return false;
  }
  const ParametersStatus status = procedures.parametersStages(settings.inputPath, settings.temporaryPath,
                                                              settings.outputPath, settings.options,
                                                              withFront(settings.run, front));
  settings.lastStatus = status.conversion;
  if (status.conversion != StatusSuccess) {
    // The conversion failed, so the result files are discarded, whatever becomes of the temporary
    // file.
    if (outputs != nullptr) finishResultOutputs(settings, *outputs, false);
    // An interrupted conversion is no failure to inspect: its temporary file goes.
    if (!settings.keepFailedTemporary || status.conversion == StatusInterrupted) {
      (void)std::remove(settings.temporaryPath.c_str());
    }
    reportStatus(front, settings);
    return false;
  }
  // Set before the outputs are finished, because finishing can turn success into
  // StatusOutputUnwritable. The return is true even when the dependency stage failed, so the
  // caller must read lastStatus.
  settings.lastStatus = status.dependency;
  if (outputs != nullptr) finishResultOutputs(settings, *outputs, true);
  (void)std::remove(settings.temporaryPath.c_str());
  return true;
}
