// The desktop shell's state for one program run: the run settings, the main window and the
// instance with the dialog procedure instances made from it.
#pragma once

#include <string>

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
  bool running = false;  // true while the Run command executes
  // The folder of the path last taken by a path dialog (typed or chosen); where the file chooser
  // starts when the field names no folder of its own. Kept for this program run only.
  std::string lastFolder;
  // While a procedure runs: how far it has come, painted below the settings; empty otherwise.
  std::string progressLine;
};

// The one state of this program run; the entry point sets it to its start values.
DesktopState& desktopState();
