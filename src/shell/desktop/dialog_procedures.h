// The five dialog procedures of the settings dialogs and the About box, with the Options
// dialog's helpers. They read and write desktopState().settings and nothing else.
#pragma once

#include <string>

#include "platform/api.h"

// Each returns non-zero when it handled the message; all act on WM_INITDIALOG and on the
// WM_COMMAND numbers of their own template only.
platform::BOOL inputFileDialogProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                   platform::LPARAM lParam);
platform::BOOL outputFileDialogProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                    platform::LPARAM lParam);
platform::BOOL procedureDialogProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                   platform::LPARAM lParam);
platform::BOOL optionsDialogProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam);
platform::BOOL aboutDialogProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                               platform::LPARAM lParam);

// Reads the box's check mark and sets the opposite one (unchecked becomes checked, any other
// state unchecked).
void toggleCheckBox(platform::HWND dialog, int controlId);
// Shows text with caption "Warning" as a Question message owned by the dialog.
void warnOptionLocked(platform::HWND dialog, const std::string& text);
// Sets the nine section switches to 1 and clears the nine boxes' marks.
void resetSectionsForBeautified(platform::HWND dialog);
// Sets the nine section switches to 0 and marks the nine boxes.
void resetSectionsForAllOutput(platform::HWND dialog);
