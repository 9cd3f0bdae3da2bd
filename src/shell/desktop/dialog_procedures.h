// The dialog procedures of the settings dialogs, our own dialogs and the About box, with the
// Options dialog's helpers. They read and write desktopState() and nothing else (Import writes
// the interval data file it was asked for).
#pragma once

#include <string>

#include "platform/api.h"
#include "shell/wording/option_names.h"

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

// Our own dialogs: Run Options, Outputs and Import CSV Table. Each closes with 1 (OK, Import)
// after it stored its fields, or 0 (Cancel); Enter and Escape give OK and Cancel.
platform::BOOL runOptionsDialogProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                    platform::LPARAM lParam);
platform::BOOL outputsDialogProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam);
platform::BOOL importDialogProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                platform::LPARAM lParam);

// How the desktop's notes name the options: by the fields of Run Options.
OptionNames desktopOptionNames();

// Browse: fills the edit field fieldId from the desktop's file chooser (titled title; a file to
// write when forSaving) and gives the focus to OK; false when the chooser was cancelled.
bool browseForPath(platform::HWND dialog, int fieldId, const char* title, bool forSaving);

// Whether a plot file of that name can be written: .svg, .png or .pdf, letter case aside.
bool isPlotFileName(const std::string& path);

// Reads the box's check mark and sets the opposite one (unchecked becomes checked, any other
// state unchecked).
void toggleCheckBox(platform::HWND dialog, int controlId);
// Shows text with caption "Warning" as a Question message owned by the dialog.
void warnOptionLocked(platform::HWND dialog, const std::string& text);
// Sets the nine section switches to 1 and clears the nine boxes' marks.
void resetSectionsForBeautified(platform::HWND dialog);
// Sets the nine section switches to 0 and marks the nine boxes.
void resetSectionsForAllOutput(platform::HWND dialog);
