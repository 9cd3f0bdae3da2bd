// Messages of the desktop program as message boxes: the style of each MessageKind, and the
// message provider of the desktop's front, whose boxes are owned by the main window.
#pragma once

#include <string>

#include "platform/api.h"
#include "shell/messages.h"

// MB_OK, MB_ICONEXCLAMATION, MB_ICONQUESTION, or MB_ICONQUESTION with MB_OKCANCEL.
platform::UINT messageBoxStyle(MessageKind kind);

// Shows the message owned by owner, with detail (lines that locate a failure) as the box's detail
// text when there is any; Ok when the box returned IDOK, Cancel otherwise. While the Run command
// works the busy cursor gives way to the arrow for as long as the box is open.
MessageAnswer showMessageBox(platform::HWND owner, const std::string& text, const std::string& caption, MessageKind kind,
                             const std::string& detail = {});

// The provider that shows messages (and their detail) as boxes owned by the main window. While a
// run goes on, the lag test's notice becomes a line in the window instead of a box, and the first
// box (the one that ends the run) clears the progress line before it opens.
MessageProvider messageBoxProvider();

// Paints the main window again now, while the program works outside the message loop.
void repaintNow();
