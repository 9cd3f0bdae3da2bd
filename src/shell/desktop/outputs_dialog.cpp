// The Outputs dialog: beside the report, a CSV table (with the third procedure's CSV of every
// statistic), an HTML report and a plot file, each a path with Browse; an empty path writes none.
#include <algorithm>
#include <cctype>

#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/dialog_procedures.h"
#include "shell/desktop/message_box.h"

using namespace platform;

namespace {

// Cuts blanks and tabs at both ends: "  a.csv " has its first character at 2 and its last at 6, so
// 5 characters are kept. A field of blanks alone gives an empty path, which means no output;
// without the early return substr would throw on npos.
std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void refuse(HWND dialog, int id, const std::string& text) {
  showMessageBox(dialog, text, "Outputs", MessageKind::Exclamation);
  SetDlgItemFocus(dialog, id);
}

// Reads the four fields into locals and stores them only after the last check, so a refusal leaves
// the earlier paths in place and the dialog open.
void storeAndClose(HWND dialog) {
  DesktopState& state = desktopState();
  const std::string csv = trimmed(GetDlgItemText(dialog, control::CsvFile));
  const std::string details = trimmed(GetDlgItemText(dialog, control::DetailsFile));
  const std::string html = trimmed(GetDlgItemText(dialog, control::HtmlFile));
  const std::string plot = trimmed(GetDlgItemText(dialog, control::PlotFile));
  if (!details.empty() && csv.empty()) {
    refuse(dialog, control::CsvFile, "The CSV of every statistic is written with the CSV table: choose the CSV table too");
    return;
  }
  if (!plot.empty() && !isPlotFileName(plot)) {
    refuse(dialog, control::PlotFile, "The plot file takes a name ending in .svg, .png or .pdf");
    return;
  }
  const struct {
    int id;
    const std::string& path;
  } paths[] = {{control::CsvFile, csv}, {control::DetailsFile, details}, {control::HtmlFile, html}, {control::PlotFile, plot}};
  // Compares each pair once, as exact text. Empty paths are skipped, since several outputs may be
  // off together. The focus goes to the later field of the pair: if the details and HTML paths
  // match, a is 1, b is 2 and the HTML field gets it.
  for (std::size_t a = 0; a < std::size(paths); ++a) {
    for (std::size_t b = a + 1; b < std::size(paths); ++b) {
      if (!paths[a].path.empty() && paths[a].path == paths[b].path) {
        refuse(dialog, paths[b].id, "File '" + paths[b].path + "' is named twice: each output needs a file of its own");
        return;
      }
    }
  }
  state.settings.csvPath = csv;
  state.settings.detailsPath = details;
  state.htmlPath = html;
  state.plotPath = plot;
  EndDialog(dialog, 1);
}

}  // namespace

// Ignores case: "A.PNG" becomes "a.png", whose last four characters match. The length must exceed
// 4, so a bare ".svg" is refused. The lambda takes unsigned char because tolower is undefined for
// negative values other than EOF.
bool isPlotFileName(const std::string& path) {
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* ending : {".svg", ".png", ".pdf"}) {
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ending) == 0) return true;
  }
  return false;
}

// Browse changes only the field's text, and the output paths change only through storeAndClose, so
// Cancel keeps the old ones. The last argument of browseForPath is true to get the chooser for
// saving, as these files are written.
BOOL outputsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesktopState& state = desktopState();
  if (message == WM_INITDIALOG) {
    SetDlgItemText(dialog, control::CsvFile, state.settings.csvPath);
    SetDlgItemText(dialog, control::DetailsFile, state.settings.detailsPath);
    SetDlgItemText(dialog, control::HtmlFile, state.htmlPath);
    SetDlgItemText(dialog, control::PlotFile, state.plotPath);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  switch (wParam) {
    case control::CsvBrowse: browseForPath(dialog, control::CsvFile, "Choose the CSV table", true); return 1;
    case control::DetailsBrowse:
      browseForPath(dialog, control::DetailsFile, "Choose the CSV of every statistic", true);
      return 1;
    case control::HtmlBrowse: browseForPath(dialog, control::HtmlFile, "Choose the HTML report", true); return 1;
    case control::PlotBrowse: browseForPath(dialog, control::PlotFile, "Choose the plot file", true); return 1;
    case control::Ok: storeAndClose(dialog); return 1;
    case control::Cancel: EndDialog(dialog, 0); return 1;
    default: return 0;
  }
}
