// The Import CSV Table dialog: a long CSV table (a header row, then a row per response), its four
// columns chosen from the header, the unit of its times and the interval data file to write.
// Import writes the file (and its ids beside it), makes it the input and closes; a refused table
// leaves the dialog open with every refused row among the notes of its message.
#include <cctype>
#include <filesystem>
#include <system_error>

#include "importer/imported_files.h"
#include "importer/long_table.h"
#include "importer/table_glance.h"
#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/dialog_procedures.h"
#include "shell/desktop/message_box.h"
#include "shell/import_words.h"
#include "shell/messages.h"

using namespace platform;

namespace {

// This table and ColumnLabels are both indexed by ColumnKey, as are columnKeyName and the
// columnNames of ImportSettings, so their entries must keep that enum's order; a swapped pair
// would store one column's name under another key.
constexpr int ColumnFields[ColumnKeyCount] = {control::SubjectColumn, control::ConditionColumn, control::TaskColumn,
                                              control::TimeColumn};
constexpr const char* ColumnLabels[ColumnKeyCount] = {"Subject column", "Condition column", "Task column", "Time column"};

// Strips spaces and tabs at both ends and keeps those inside. Text of blanks alone gives an empty
// string, so a field holding only spaces counts as empty; without that early return substr would
// throw.
std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The notes name the dialog's own fields ("NAME" stands for a name to choose).
std::string columnField(const std::string& key, const std::string& name) {
  // The key arrives as its word, so it is turned back into an index by comparing words. For the
  // key at index 1 and the name "cond" the result is "the field Condition column set to cond".
  for (int k = 0; k < ColumnKeyCount; ++k) {
    if (key != columnKeyName(static_cast<ColumnKey>(k))) continue;
    const std::string field = std::string("the field ") + ColumnLabels[k];
    return name == "NAME" ? field : field + " set to " + name;
  }
  return "the column fields";
}
std::string unitValue(const std::string& unit) { return unit; }

ImportOptionNames dialogNames() {
  ImportOptionNames names;
  names.column = columnField;
  names.timeUnit = "Unit of the times";
  names.timeUnitValue = unitValue;
  names.toUnit.clear();
  names.skipMissing = " (Leave out rows without a value leaves such rows out)";
  return names;
}

// One note per line, with the line break put before each note but the first; no notes give an
// empty string.
std::string notesOf(const std::vector<ImportNote>& notes, const ImportSettings& settings) {
  const ImportOptionNames names = dialogNames();
  std::string text;
  for (const ImportNote& note : notes) text += (text.empty() ? "" : "\n") + describeImportNote(note, settings, names);
  return text;
}

// Milliseconds leaves the switch for the shared return, which also serves as the fallback.
// markedUnit is the inverse and has to agree with it.
int unitControl(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::Seconds: return control::UnitSeconds;
    case TimeUnit::Microseconds: return control::UnitMicroseconds;
    case TimeUnit::Milliseconds: break;
  }
  return control::UnitMilliseconds;
}

// Only two of the three buttons are asked; when neither is marked, the answer is milliseconds.
TimeUnit markedUnit(HWND dialog) {
  if (SendDlgItemMessage(dialog, control::UnitSeconds, BM_GETCHECK, 0, 0) == BST_CHECKED) return TimeUnit::Seconds;
  if (SendDlgItemMessage(dialog, control::UnitMicroseconds, BM_GETCHECK, 0, 0) == BST_CHECKED) return TimeUnit::Microseconds;
  return TimeUnit::Milliseconds;
}

// The interval file beside the table: its name with .txt, or -intervals.txt where that is the table.
std::string intervalFileFor(const std::string& table) {
  // A dot starts an ending only when it comes after the last slash and is not the first character
  // following it. "data/run.csv" gives "data/run.txt", "data/run.txt" gives
  // "data/run-intervals.txt", and "data/run.v2/table" keeps its whole name and gives
  // "data/run.v2/table.txt".
  const std::size_t slash = table.rfind('/');
  const std::size_t dot = table.rfind('.');
  const std::string stem =
      dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) ? table.substr(0, dot) : table;
  return stem + ".txt" == table ? stem + "-intervals.txt" : stem + ".txt";
}

// Looks at the first point only and wants a digit right after it: "0.512" and ".5" pass, "512."
// and "512" do not. The cast is needed because isdigit is undefined for negative char values.
bool hasDecimals(const std::string& text) {
  const std::size_t point = text.find('.');
  return point != std::string::npos && point + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[point + 1]));
}

// The header's columns shown, each key's field set to the column that likely holds it, and the
// unit to seconds when a time among the first rows has decimals.
void lookAtTable(HWND dialog, const std::string& table) {
  // A table that cannot be read changes only the line of columns; the column fields, the unit and
  // the interval file stay as they were.
  const TableGlance glance = glanceAtTable(table);
  if (!glance.readable) {
    SetDlgItemText(dialog, control::TableColumns, "Columns in the file: (the file cannot be read)");
    return;
  }
  std::string names;
  for (const std::string& name : glance.names) names += (names.empty() ? "" : ", ") + name;
  SetDlgItemText(dialog, control::TableColumns, "Columns in the file: " + (names.empty() ? "(none)" : names));
  // A key without a likely column keeps the text its field already has.
  for (int k = 0; k < ColumnKeyCount; ++k) {
    const std::string found = likelyColumn(glance, columnKeyName(static_cast<ColumnKey>(k)));
    if (!found.empty()) SetDlgItemText(dialog, ColumnFields[k], found);
  }
  // Read back after the loop above, so that it is the column just proposed, or the older text
  // where nothing was found.
  const std::string timeColumn = trimmed(GetDlgItemText(dialog, control::TimeColumn));
  bool decimals = false;
  for (const std::vector<std::string>& row : glance.rows) {
    // A row may be shorter or longer than the header, hence both bounds. One time such as 0.512 is
    // enough for seconds; 512 in all rows gives milliseconds.
    for (std::size_t i = 0; i < glance.names.size() && i < row.size(); ++i) {
      decimals = decimals || (glance.names[i] == timeColumn && hasDecimals(row[i]));
    }
  }
  CheckRadioButton(dialog, control::UnitSeconds, control::UnitMicroseconds,
                   decimals ? control::UnitSeconds : control::UnitMilliseconds);
  // A path already in the field is kept; TableBrowse empties the field first to get a new
  // proposal.
  if (trimmed(GetDlgItemText(dialog, control::IntervalFile)).empty()) {
    SetDlgItemText(dialog, control::IntervalFile, intervalFileFor(table));
  }
}

void initialise(HWND dialog) {
  const DesktopState& state = desktopState();
  SetDlgItemText(dialog, control::TableFile, state.importTablePath);
  for (int k = 0; k < ColumnKeyCount; ++k) SetDlgItemText(dialog, ColumnFields[k], state.importSettings.columnNames[k]);
  CheckRadioButton(dialog, control::UnitSeconds, control::UnitMicroseconds, unitControl(state.importSettings.timeUnit));
  SetDlgItemText(dialog, control::IntervalFile, state.importOutputPath);
  SendDlgItemMessage(dialog, control::SkipMissing, BM_SETCHECK, state.importSettings.skipMissing ? BST_CHECKED : BST_UNCHECKED,
                     0);
  // Comes last because it may replace the stored column names and unit set above with what the
  // table itself suggests.
  if (!state.importTablePath.empty()) lookAtTable(dialog, state.importTablePath);
}

// Leaves the dialog open with the focus on the field to correct. It does not stop the import, so
// the caller must return right after it.
void refuse(HWND dialog, int id, const std::string& text) {
  showMessageBox(dialog, text, "Import", MessageKind::Exclamation);
  SetDlgItemFocus(dialog, id);
}

// Equal text settles it without touching the disk; equivalent then finds two spellings or links of
// one file. With the error code, an output that does not exist yet gives false instead of an
// exception.
bool samePlace(const std::string& a, const std::string& b) {
  std::error_code error;
  return a == b || std::filesystem::equivalent(a, b, error);
}

// Each early return leaves the dialog open for another try. The order matters: the fields are
// checked first, the table is read completely before a file is written, and the run's input
// changes only after the writing succeeded.
void importAndClose(HWND dialog) {
  DesktopState& state = desktopState();
  const std::string table = trimmed(GetDlgItemText(dialog, control::TableFile));
  const std::string output = trimmed(GetDlgItemText(dialog, control::IntervalFile));
  ImportSettings settings;
  settings.timeUnit = markedUnit(dialog);
  settings.skipMissing = SendDlgItemMessage(dialog, control::SkipMissing, BM_GETCHECK, 0, 0) == BST_CHECKED;
  for (int k = 0; k < ColumnKeyCount; ++k) {
    settings.columnNames[k] = trimmed(GetDlgItemText(dialog, ColumnFields[k]));
    if (settings.columnNames[k].empty()) {
      refuse(dialog, ColumnFields[k], std::string("Name the ") + columnKeyName(static_cast<ColumnKey>(k)) +
                                          " column: the " + ColumnLabels[k] + " field is empty");
      return;
    }
  }
  // Compares each pair once, letter case included, and sends the focus to the later field of the
  // two.
  for (int a = 0; a < ColumnKeyCount; ++a) {
    for (int b = a + 1; b < ColumnKeyCount; ++b) {
      if (settings.columnNames[a] == settings.columnNames[b]) {
        refuse(dialog, ColumnFields[b], std::string(ColumnLabels[a]) + " and " + ColumnLabels[b] +
                                            " name the same column '" + settings.columnNames[a] + "'");
        return;
      }
    }
  }
  // The dialog has no field for the delimiter, so it is taken from the table named now, whose path
  // may have been typed without a glance at it.
  settings.delimiter = glanceAtTable(table).delimiter;
  // What the dialog shows next time: the choices of this import.
  state.importTablePath = table;
  // Stored before the paths are checked, so the entries come back even when this import is refused
  // and the dialog is then cancelled.
  state.importOutputPath = output;
  state.importSettings = settings;
  if (table.empty()) {
    refuse(dialog, control::TableFile, "First choose the CSV table");
    return;
  }
  if (output.empty()) {
    refuse(dialog, control::IntervalFile, "Choose the interval data file to write");
    return;
  }
  // The import writes two files, the output and its ids file, and neither may fall on the table
  // being read.
  if (samePlace(table, output) || samePlace(table, idsPathFor(output))) {
    refuse(dialog, control::IntervalFile, "File '" + output + "' or its ids file would replace the CSV table itself");
    return;
  }
  std::error_code missing;
  // With the error code, a failed look at the path counts as no such file: nothing is thrown and
  // no question is asked.
  if (std::filesystem::exists(output, missing)) {
    const MessageAnswer answer = showMessageBox(
        dialog, formatMessage("File '%s' does exist and will be overwritten\n", output), "Warning", MessageKind::QuestionOkCancel);
    if (answer != MessageAnswer::Ok) return;
  }
  ImportedTable imported;
  const StatusCode status = importLongTable(table, settings, imported);
  if (status == StatusInputUnreadable) {
    showMessageBox(dialog, formatMessage("Cannot open file '%s' for reading", table), "Error", MessageKind::Plain);
    return;
  }
  if (status != StatusSuccess) {
    showMessageBox(dialog, formatMessage("The table '%s' cannot be imported; nothing was written", table), "Error",
                   MessageKind::Plain, notesOf(imported.notes, settings));
    return;
  }
  std::string failed;
  if (writeImportedFiles(imported, output, failed) != StatusSuccess) {
    showMessageBox(dialog, formatMessage("Cannot write the file '%s'", failed), "Error", MessageKind::Plain);
    return;
  }
  // Gives "60" when all 60 rows were used and "57 of 60" when three were not.
  const std::string rows = imported.rowsUsed == imported.rows
                               ? std::to_string(imported.rows)
                               : std::to_string(imported.rowsUsed) + " of " + std::to_string(imported.rows);
  // After a success the rows left out are listed before the warnings; the refusal above shows
  // imported.notes instead.
  std::vector<ImportNote> notes = imported.leftOut;
  notes.insert(notes.end(), imported.warnings.begin(), imported.warnings.end());
  showMessageBox(dialog,
                 std::to_string(imported.series.size()) + " series from " + rows + " rows of '" + table +
                     "' written in '" + output + "'; it is now the input file",
                 "Done", MessageKind::Plain, notesOf(notes, settings));
  // From here the next Run reads the new file, and the main window looks for its ids under the
  // same idsPathFor name.
  state.settings.inputPath = output;
  state.settings.inputChosen = 1;
  EndDialog(dialog, 1);
}

}  // namespace

BOOL importDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    initialise(dialog);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  switch (wParam) {
    case control::TableBrowse:
      if (browseForPath(dialog, control::TableFile, "Choose the CSV table", false)) {
        // Emptied so that lookAtTable proposes a name for the new table; otherwise the former
        // table's interval file would stay as the target.
        SetDlgItemText(dialog, control::IntervalFile, "");
        lookAtTable(dialog, trimmed(GetDlgItemText(dialog, control::TableFile)));
      }
      return 1;
    case control::IntervalBrowse:
      browseForPath(dialog, control::IntervalFile, "Choose the interval data file to write", true);
      return 1;
    case control::SkipMissing: toggleCheckBox(dialog, control::SkipMissing); return 1;
    // The message carries the number of the button itself. CheckRadioButton clears the others in
    // the range, so the three unit numbers must stay consecutive, with seconds first and
    // microseconds last.
    case control::UnitSeconds:
    case control::UnitMilliseconds:
    case control::UnitMicroseconds:
      CheckRadioButton(dialog, control::UnitSeconds, control::UnitMicroseconds, static_cast<int>(wParam));
      return 1;
    // The message counts as handled whether or not the import succeeded; only a success ends the
    // dialog.
    case control::Ok: importAndClose(dialog); return 1;
    case control::Cancel: EndDialog(dialog, 0); return 1;
    default: return 0;
  }
}
