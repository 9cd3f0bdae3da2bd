// The Options dialog: the report style of the third procedure (three radio buttons) and its
// nine report sections (check boxes), editable only under "Selected Output".
#include <array>

#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/dialog_procedures.h"
#include "shell/desktop/message_box.h"

using namespace platform;

namespace {

// Ties a check box to its switch through a pointer to member, so one loop can read or write the
// nine switches as options.*box.section.
struct SectionBox {
  int controlId;
  std::int16_t AnalysisOptions::*section;
};

// The nine boxes and the switches they stand for.
constexpr std::array<SectionBox, 9> SectionBoxes{{
    {control::Autocorrelations, &AnalysisOptions::autocorrelations},
    {control::Runs, &AnalysisOptions::runs},
    {control::AIndex, &AnalysisOptions::aIndex},
    {control::Parameters, &AnalysisOptions::parameters},
    {control::Models, &AnalysisOptions::models},
    {control::Fit, &AnalysisOptions::fit},
    {control::DeviationsRandom, &AnalysisOptions::deviationsRandom},
    {control::DeviationsPerseveration, &AnalysisOptions::deviationsPerseveration},
    {control::DeviationsAlternation, &AnalysisOptions::deviationsAlternation},
}};

// The stored switch and the visible mark are separate arguments because the callers pass opposite
// values. On OK storeMarksAndClose derives the switches from the marks again, so after a click on
// all output (switches 0, boxes ticked) OK stores 1 in each.
void setSectionsAndMarks(HWND dialog, std::int16_t section, int mark) {
  AnalysisOptions& options = desktopState().settings.options;
  for (const SectionBox& box : SectionBoxes) {
    options.*box.section = section;
    SendDlgItemMessage(dialog, box.controlId, BM_SETCHECK, static_cast<WPARAM>(mark), 0);
  }
}

// Leaves one of the three flags set: AllOutput gives 0, 1, 0. The flags go straight into the
// shared settings, where the check boxes' lock reads them on the next click. CheckRadioButton
// clears the marks in the id range from its first to its last id, so AllOutput's id has to lie
// between the other two.
void chooseStyle(HWND dialog, int style) {
  AnalysisOptions& options = desktopState().settings.options;
  options.beautified = style == control::BeautifiedOutput ? 1 : 0;
  options.allOutput = style == control::AllOutput ? 1 : 0;
  options.selectedOutput = style == control::SelectedOutput ? 1 : 0;
  CheckRadioButton(dialog, control::BeautifiedOutput, control::SelectedOutput, style);
}

void initialise(HWND dialog) {
  const AnalysisOptions& options = desktopState().settings.options;
  for (const SectionBox& box : SectionBoxes) {
    SendDlgItemMessage(dialog, box.controlId, BM_SETCHECK, options.*box.section != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  // Selected output is the fallback, also when none of the flags is set; beautified wins over all
  // output if both are.
  int style = control::SelectedOutput;
  if (options.beautified != 0) {
    style = control::BeautifiedOutput;
  } else if (options.allOutput != 0) {
    style = control::AllOutput;
  }
  CheckRadioButton(dialog, control::BeautifiedOutput, control::SelectedOutput, style);
}

// The marks on screen decide what is stored, whatever the switches held before. The warning is
// only a notice: its answer is not used, and the marks are stored and the dialog closed after it
// as well.
void storeMarksAndClose(HWND dialog) {
  DesktopState& state = desktopState();
  if (state.settings.procedureParameters == 0) {
    showMessageBox(state.mainWindow, "Select Procedure Parameters and Statistics to activate these options", "Warning",
                   MessageKind::Question);
  }
  for (const SectionBox& box : SectionBoxes) {
    const bool checked = SendDlgItemMessage(dialog, box.controlId, BM_GETCHECK, 0, 0) == BST_CHECKED;
    state.settings.options.*box.section = checked ? 1 : 0;
  }
  EndDialog(dialog, 1);
}

}  // namespace

// Flips the mark only and leaves the setting to the dialog's OK. A mark other than unchecked, the
// indeterminate one included, becomes unchecked. The Run Options dialog uses this too.
void toggleCheckBox(HWND dialog, int controlId) {
  const LRESULT mark = SendDlgItemMessage(dialog, controlId, BM_GETCHECK, 0, 0);
  SendDlgItemMessage(dialog, controlId, BM_SETCHECK, mark == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED, 0);
}

void warnOptionLocked(HWND dialog, const std::string& text) {
  showMessageBox(dialog, text, "Warning", MessageKind::Question);
}

void resetSectionsForBeautified(HWND dialog) { setSectionsAndMarks(dialog, 1, BST_UNCHECKED); }

void resetSectionsForAllOutput(HWND dialog) { setSectionsAndMarks(dialog, 0, BST_CHECKED); }

// Returns 1 for a message it handled and 0 to leave it to the default handling. The switch
// compares the whole wParam; in Win32 its high word is the notification code, which is 0 for a
// button click, so other notifications from the same controls match no case.
BOOL optionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    initialise(dialog);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  switch (wParam) {
    case control::BeautifiedOutput:
      chooseStyle(dialog, control::BeautifiedOutput);
      resetSectionsForBeautified(dialog);
      return 1;
    case control::AllOutput:
      chooseStyle(dialog, control::AllOutput);
      resetSectionsForAllOutput(dialog);
      return 1;
    case control::SelectedOutput:
      chooseStyle(dialog, control::SelectedOutput);
      return 1;
    case control::Autocorrelations:
    case control::Parameters:
    case control::Models:
    case control::Fit:
    case control::DeviationsRandom:
    case control::DeviationsPerseveration:
    case control::DeviationsAlternation:
    case control::Runs:
    case control::AIndex:
      // Tests the stored flag, which chooseStyle has already updated when a style was clicked in
      // this dialog.
      if (desktopState().settings.options.selectedOutput != 0) {
        toggleCheckBox(dialog, static_cast<int>(wParam));
      } else {
        warnOptionLocked(dialog, "Can only be turned on under option selected");
      }
      return 1;
    case control::DialogOk:
      storeMarksAndClose(dialog);
      return 1;
    case control::DialogCancel:
      EndDialog(dialog, 0);
      return 1;
    default:
      return 0;
  }
}
