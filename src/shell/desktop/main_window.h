// The desktop program's main window: the entry point that registers the class "ProgName" and
// runs the message loop, and WNDPROC, which paints six instruction lines and runs menu commands.
#pragma once

#include <array>

#include "platform/api.h"

struct InstructionLine {
  int x;
  int y;
  const char* text;
};

// The six lines of the client area with their positions in pixels.
extern const std::array<InstructionLine, 6> InstructionLines;

// The main window's procedure; the entry point is platform::kestrumMain.
platform::LRESULT WNDPROC(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                          platform::LPARAM lParam);
