// The desktop shell's state for one program run: the run settings, the main window and the
// instance with the dialog procedure instances made from it, our own outputs and the last run.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "importer/import_settings.h"
#include "platform/api.h"
#include "shell/run_settings.h"

struct DesktopState {
  RunSettings settings;
  platform::HWND mainWindow = nullptr;
  platform::HINSTANCE instance = nullptr;
  platform::DialogProcedure inputFileProcedure = nullptr;
  platform::DialogProcedure outputFileProcedure = nullptr;
  platform::DialogProcedure procedureProcedure = nullptr;
  platform::DialogProcedure optionsProcedure = nullptr;
  platform::DialogProcedure aboutProcedure = nullptr;
  platform::DialogProcedure runOptionsProcedure = nullptr;
  platform::DialogProcedure outputsProcedure = nullptr;
  platform::DialogProcedure importProcedure = nullptr;
  bool running = false;  // true while the Run command executes
  // The folder of the path last taken by a path dialog (typed or chosen); where the file chooser
  // starts when the field names no folder of its own. Kept for this program run only.
  std::string lastFolder;
  // While a procedure runs: how far it has come, painted below the settings; empty otherwise.
  std::string progressLine;
  // While the lag test runs: the notice that it may take some time, painted above the progress.
  std::string cueLine;
  // What the last run came to, painted below the progress line until the next run starts.
  std::vector<std::string> summaryLines;

  // Run Options: the seed comes from the clock unless the user unchecks it; the seed of the last
  // run that used one, which the dialog shows.
  bool seedFromClock = true;
  bool lastSeedKnown = false;
  std::int16_t lastSeed = 0;

  // Outputs beside the report (settings.csvPath and settings.detailsPath hold the CSV's).
  std::string htmlPath;
  std::string plotPath;
  std::string lastHtmlReport;  // the HTML report the last run wrote; empty when it wrote none

  // Import CSV Table: what the dialog shows when it opens.
  std::string importTablePath;
  std::string importOutputPath;
  ImportSettings importSettings;

  // Closing the window or Exit while a run goes on: the run is stopped, and this happens after it.
  bool closeAfterRun = false;
  bool quitAfterRun = false;
};

// The one state of this program run; the entry point sets it to its start values.
DesktopState& desktopState();

// The start values: every classic setting as specified, with every CPU this process may use and
// a failed conversion's temporary file removed.
DesktopState freshDesktopState();

// The stop flag handed to a run: nonzero asks it to stop at the next series boundary (-1: the
// Stop command). Cleared when a run starts.
std::atomic<int>& desktopStop();
