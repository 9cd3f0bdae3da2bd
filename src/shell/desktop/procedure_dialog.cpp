// The Procedure dialog: three radio buttons, one per calculation procedure; a click takes effect at once.
#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/dialog_procedures.h"

using namespace platform;

// The flags are written at the click, so OK and Cancel differ only in the result they pass to
// EndDialog.
BOOL procedureDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  RunSettings& settings = desktopState().settings;
  if (message == WM_INITDIALOG) {
    // The third procedure is marked when neither of the other flags is set; the permutation test
    // is looked at first and wins if both are.
    int marked = control::ParametersAndStatistics;
    if (settings.procedurePermutationTest != 0) {
      marked = control::LagCorrelations;
    } else if (settings.procedureApproximateEntropy != 0) {
      marked = control::ApproximateEntropy;
    }
    CheckRadioButton(dialog, control::LagCorrelations, control::ParametersAndStatistics, marked);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  switch (wParam) {
    case control::LagCorrelations:
    case control::ApproximateEntropy:
    case control::ParametersAndStatistics: {
      const int clicked = static_cast<int>(wParam);
      // All three flags are rewritten on each click so that exactly one stays set:
      // ApproximateEntropy gives 0, 1, 0. A new procedure would need its flag cleared here too.
      settings.procedurePermutationTest = clicked == control::LagCorrelations ? 1 : 0;
      settings.procedureApproximateEntropy = clicked == control::ApproximateEntropy ? 1 : 0;
      settings.procedureParameters = clicked == control::ParametersAndStatistics ? 1 : 0;
      CheckRadioButton(dialog, control::LagCorrelations, control::ParametersAndStatistics, clicked);
      return 1;
    }
    case control::DialogOk:
      EndDialog(dialog, 1);
      return 1;
    case control::DialogCancel:
      EndDialog(dialog, 0);
      return 1;
    default:
      return 0;
  }
}
