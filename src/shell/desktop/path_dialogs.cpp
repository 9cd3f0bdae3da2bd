// The Input File and Output File dialogs: one edit field holding a path, a Browse button that
// fills the field from the desktop's file chooser, OK and Cancel.
#include <filesystem>
#include <system_error>

#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/dialog_procedures.h"

using namespace platform;

namespace {

struct PathDialog {
  int fieldId;
  const char* chooserTitle;
  bool forSaving;
  std::string& path;
  std::int16_t& chosen;
};

// A path's folder: the text before its last '/', "/" for a file at the root, "" for a bare name.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool isFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

void rememberFolder(const std::string& path) {
  const std::string folder = folderOf(path);
  if (!folder.empty()) desktopState().lastFolder = folder;
}

void browse(HWND dialog, const PathDialog& paths) {
  browseForPath(dialog, paths.fieldId, paths.chooserTitle, paths.forSaving);
}

// The path is kept whole: the field's full text is stored, however long.
BOOL pathDialogProc(HWND dialog, UINT message, WPARAM wParam, const PathDialog& paths) {
  if (message == WM_INITDIALOG) {
    SetDlgItemText(dialog, paths.fieldId, paths.path);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  switch (wParam) {
    case control::Ok:
      paths.path = GetDlgItemText(dialog, paths.fieldId);
      paths.chosen = 1;
      rememberFolder(paths.path);
      EndDialog(dialog, 1);
      return 1;
    case control::Cancel:
      EndDialog(dialog, 0);
      return 1;
    case control::Browse:
      browse(dialog, paths);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

// The chooser starts in the folder of the field's path when that folder exists, otherwise in the
// folder last used in this program run ("" leaves the backend's working folder).
bool browseForPath(HWND dialog, int fieldId, const char* title, bool forSaving) {
  OPENFILENAME chooser;
  chooser.owner = dialog;
  chooser.title = title;
  const std::string fieldFolder = folderOf(GetDlgItemText(dialog, fieldId));
  chooser.initialFolder = isFolder(fieldFolder) ? fieldFolder : desktopState().lastFolder;
  const BOOL chosen = forSaving ? GetSaveFileName(&chooser) : GetOpenFileName(&chooser);
  if (!chosen) return false;
  SetDlgItemText(dialog, fieldId, chooser.file);
  rememberFolder(chooser.file);
  // The next step is OK: Enter now takes the chosen path.
  SetDlgItemFocus(dialog, control::Ok);
  return true;
}

BOOL inputFileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  RunSettings& settings = desktopState().settings;
  return pathDialogProc(dialog, message, wParam,
                        {control::InputFileField, "Choose the input file", false, settings.inputPath, settings.inputChosen});
}

BOOL outputFileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  RunSettings& settings = desktopState().settings;
  return pathDialogProc(dialog, message, wParam,
                        {control::OutputFileField, "Choose the output file", true, settings.outputPath, settings.outputChosen});
}
