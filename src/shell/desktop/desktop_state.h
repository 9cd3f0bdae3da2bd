// The desktop shell's state for one program run: the run settings, the main window and the
// instance with the dialog procedure instances made from it.
#pragma once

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
};

// The one state of this program run; the entry point sets it to its start values.
DesktopState& desktopState();
