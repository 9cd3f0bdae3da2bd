// The About box: texts only; it closes on command 1 (its OK button, or Enter) alone.
#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/dialog_procedures.h"

using namespace platform;

BOOL aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return 1;
  if (message == WM_COMMAND && wParam == control::Ok) {
    EndDialog(dialog, 1);
    return 1;
  }
  return 0;
}
