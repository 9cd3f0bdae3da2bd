// The Input File and Output File dialogs: one edit field holding a path, OK and Cancel.
#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/dialog_procedures.h"

using namespace platform;

namespace {

// The path is kept whole: the field's full text is stored, however long.
BOOL pathDialogProc(HWND dialog, UINT message, WPARAM wParam, int fieldId, std::string& path, std::int16_t& chosen) {
  if (message == WM_INITDIALOG) {
    SetDlgItemText(dialog, fieldId, path);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  switch (wParam) {
    case control::Ok:
      path = GetDlgItemText(dialog, fieldId);
      chosen = 1;
      EndDialog(dialog, 1);
      return 1;
    case control::Cancel:
      EndDialog(dialog, 0);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

BOOL inputFileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  RunSettings& settings = desktopState().settings;
  return pathDialogProc(dialog, message, wParam, control::InputFileField, settings.inputPath, settings.inputChosen);
}

BOOL outputFileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  RunSettings& settings = desktopState().settings;
  return pathDialogProc(dialog, message, wParam, control::OutputFileField, settings.outputPath, settings.outputChosen);
}
