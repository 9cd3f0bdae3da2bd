/*
 * Builds the program's menu, dialog templates and icon as plain data, without opening a window.
 * Small helpers pair each kind of control with its style bits, and the dialog functions collect
 * these controls with positions in dialog units. makeResources gathers everything into one table,
 * which programResources builds on first use and then hands out by reference. The control and menu
 * command ids are the link to the code that reacts to them, so a text may be reworded freely while
 * an id must match its dialog procedure.
 */
#include "shell/desktop/desktop_resources.h"

#include "platform/api.h"
#include "shell/desktop/kestrum.xpm"

namespace {

using platform::ControlClass;
using platform::ControlTemplate;
using platform::DialogTemplate;

// Part of every style below: in Win32 terms a control without WS_VISIBLE would be created hidden.
constexpr std::uint32_t Child = platform::WS_CHILD | platform::WS_VISIBLE;
constexpr std::uint32_t StaticLeft = Child | platform::SS_LEFT;
constexpr std::uint32_t StaticCentred = Child | platform::SS_CENTER;
// ES_AUTOHSCROLL lets the text scroll sideways; without it typing stops at the field's right edge,
// too short for many paths.
constexpr std::uint32_t EditField = Child | platform::WS_BORDER | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL;
constexpr std::uint32_t PushButton = Child | platform::WS_TABSTOP | platform::BS_PUSHBUTTON;
// BS_RADIOBUTTON and BS_CHECKBOX are the manual kinds in Win32: a click only notifies the dialog,
// whose procedure has to set or clear the mark itself.
constexpr std::uint32_t RadioButton = Child | platform::BS_RADIOBUTTON;
constexpr std::uint32_t CheckBox = Child | platform::WS_TABSTOP | platform::BS_CHECKBOX;
constexpr std::uint32_t GroupBox = Child | platform::BS_GROUPBOX;

// Pass -1 for a text that no code needs to address, and an id of its own for one that must be
// found again.
ControlTemplate label(int id, const char* text, int x, int y, int width, int height) {
  return {id, ControlClass::Static, text, StaticLeft, x, y, width, height};
}
ControlTemplate centred(const char* text, int x, int y, int width, int height) {
  return {-1, ControlClass::Static, text, StaticCentred, x, y, width, height};
}
// The template carries no value, so a field starts empty until code fills it.
ControlTemplate field(int id, int x, int y, int width, int height) {
  return {id, ControlClass::Edit, "", EditField, x, y, width, height};
}
ControlTemplate button(int id, const char* text, int x, int y, int width, int height) {
  return {id, ControlClass::Button, text, PushButton, x, y, width, height};
}
// Sets no WS_GROUP; a radio button that must open a group is written out in full, as UnitSeconds
// is in the import dialog.
ControlTemplate radio(int id, const char* text, int x, int y, int width, int height) {
  return {id, ControlClass::Button, text, RadioButton, x, y, width, height};
}
ControlTemplate check(int id, const char* text, int x, int y, int width, int height) {
  return {id, ControlClass::Button, text, CheckBox, x, y, width, height};
}

// The Browse button stands right of the field, level with it; the dialog is 50 units wider than
// 195 to hold it, and every other control keeps its place.
DialogTemplate pathDialog(const char* name, const char* caption, int labelId, int fieldId) {
  // The field ends at 3 + 187 = 190, five units before the button at 195. The button is two units
  // taller and starts one higher, so both are centred on y = 20.
  return {name, caption, platform::DialogStyle, 0, 50, 245, 50,
          {label(labelId, caption, 3, 2, 90, 12), field(fieldId, 3, 15, 187, 10),
           button(control::Browse, "Browse\u2026", 195, 14, 45, 12), button(control::Ok, "OK", 100, 35, 40, 12),
           button(control::Cancel, "Cancel", 150, 35, 40, 12)}};
}

// A row of Run Options: the label and, right of it, the field or nothing (a check box row).
constexpr int OptionRowHeight = 13;
// Labels end at 5 + 185 = 190, and a field 55 wide from here ends at 250, leaving a margin of 5 in
// the 255-unit dialog.
constexpr int OptionFieldX = 195;

DialogTemplate runOptionsDialog() {
  using namespace control;
  // The height is fixed by hand: fifteen rows of 13 from y = 5 end at 200, and the buttons reach
  // from 204 to 216 within 222. Another row needs 13 more here, or the buttons slide off the
  // bottom.
  DialogTemplate dialog{"RUNOPTIONS", "Run Options", platform::DialogStyle, 0, 0, 255, 222, {}};
  int y = 5;
  // Both lambdas hold y by reference and move it on, so the order of the calls below is the order
  // on the screen and in the template, which Win32 also takes as the Tab order.
  auto row = [&dialog, &y](int id, const char* text) {
    dialog.controls.push_back(label(-1, text, 5, y + 1, 185, 10));
    dialog.controls.push_back(field(id, OptionFieldX, y, 55, 10));
    y += OptionRowHeight;
  };
  auto box = [&dialog, &y](int id, const char* text) {
    dialog.controls.push_back(check(id, text, 5, y, 240, 12));
    y += OptionRowHeight;
  };
  box(KeepGoing, "Keep going: leave out a series that cannot be analysed");
  // The ranges in these texts are only words: the template checks no input, so changing a number
  // here changes no limit.
  row(LongestSeries, "Longest series in times (1-32767; empty: the procedure's own)");
  row(BinLimit, "Bin limit of the third procedure (2-67108864)");
  row(MergeThreshold, "Merge threshold in the file's units (1-1000000)");
  row(Replications, "Lag test: replications (1-32767)");
  row(HighestLag, "Lag test: highest lag (1-32767)");
  box(DoublePrecision, "Lag test in double precision");
  box(SeedFromClock, "Seed from the clock (the seed below is shown after each run)");
  row(Seed, "Seed (-32768 to 32767)");
  row(FirstLength, "Entropy: first embedding length (1-10)");
  row(LastLength, "Entropy: last embedding length (first-10)");
  row(Tolerance, "Entropy: tolerance in SDs (0-10; 0 means 0.2)");
  row(Surrogates, "Shuffled copies per series (0-100000; 0: none)");
  row(Threads, "Threads (1-1024)");
  box(KeepTemporary, "Keep the temporary file after a failed run");
  dialog.controls.push_back(button(Ok, "OK", 160, y + 4, 40, 12));
  dialog.controls.push_back(button(Cancel, "Cancel", 210, y + 4, 40, 12));
  return dialog;
}

DialogTemplate outputsDialog() {
  using namespace control;
  // Four paths of 27 units from y = 5 end at 113, and the buttons reach from 119 to 131, one unit
  // inside the height. A fifth path needs 27 more.
  DialogTemplate dialog{"OUTPUTS", "Outputs", platform::DialogStyle, 0, 50, 255, 132, {}};
  int y = 5;
  // Each path takes two lines: the label, then the field with its Browse button one unit higher
  // and two taller. That fills 22 of the 27 units and leaves a gap of 5. Every Browse button has
  // its own id, so the dialog procedure can tell which field to fill.
  auto path = [&dialog, &y](int id, int browseId, const char* text) {
    dialog.controls.push_back(label(-1, text, 5, y, 245, 10));
    dialog.controls.push_back(field(id, 5, y + 11, 195, 10));
    dialog.controls.push_back(button(browseId, "Browse\u2026", 205, y + 10, 45, 12));
    y += 27;
  };
  path(CsvFile, CsvBrowse, "CSV table beside the report (empty: none)");
  path(DetailsFile, DetailsBrowse, "CSV of every statistic, third procedure (needs the CSV table)");
  path(HtmlFile, HtmlBrowse, "HTML report with plots (empty: none)");
  path(PlotFile, PlotBrowse, "Plot file, .svg, .png or .pdf (empty: none)");
  dialog.controls.push_back(button(Ok, "OK", 160, y + 6, 40, 12));
  dialog.controls.push_back(button(Cancel, "Cancel", 210, y + 6, 40, 12));
  return dialog;
}

DialogTemplate importDialog() {
  using namespace control;
  // Positions are written out here, so inserting a row means moving everything beneath it and
  // raising the height of 183. The column rows stand 13 apart, each label one unit below the top
  // of its field. The TableColumns label has an id and is 20 high, twice the others, which leaves
  // room for a longer text. UnitSeconds is spelt out rather than made by radio because it adds
  // WS_GROUP, which starts the group of unit buttons.
  return {"IMPORT",
          "Import CSV Table",
          platform::DialogStyle,
          0,
          30,
          255,
          183,
          {label(-1, "CSV table: a header row, then a row per response", 5, 5, 245, 10),
           field(TableFile, 5, 16, 195, 10),
           button(TableBrowse, "Browse\u2026", 205, 15, 45, 12),
           label(TableColumns, "Columns in the file: (choose the table)", 5, 31, 245, 20),
           label(-1, "Subject column", 5, 54, 80, 10),
           field(SubjectColumn, 90, 53, 90, 10),
           label(-1, "Condition column", 5, 67, 80, 10),
           field(ConditionColumn, 90, 66, 90, 10),
           label(-1, "Task column", 5, 80, 80, 10),
           field(TaskColumn, 90, 79, 90, 10),
           label(-1, "Time column", 5, 93, 80, 10),
           field(TimeColumn, 90, 92, 90, 10),
           label(-1, "Unit of the times", 5, 107, 80, 10),
           {UnitSeconds, ControlClass::Button, "s", RadioButton | platform::WS_GROUP, 90, 106, 25, 12},
           radio(UnitMilliseconds, "ms", 120, 106, 25, 12),
           radio(UnitMicroseconds, "us", 150, 106, 25, 12),
           check(SkipMissing, "Leave out rows without a value (empty, NA, undefined)", 5, 120, 245, 12),
           label(-1, "Interval data file to write (in whole ms)", 5, 135, 245, 10),
           field(IntervalFile, 5, 146, 195, 10),
           button(IntervalBrowse, "Browse\u2026", 205, 145, 45, 12),
           button(Ok, "Import", 160, 165, 40, 12),
           button(Cancel, "Cancel", 210, 165, 40, 12)}};
}

platform::ResourceTable makeResources() {
  using namespace control;
  platform::ResourceTable table;
  // Each entry pairs its text with a menuCommand id, so items can be reworded or moved between
  // menus without changing the command they send.
  table.menus.push_back({"MAINMENU",
                         {{"Initialize",
                           {{"Input File", menuCommand::InputFile},
                            {"Output File", menuCommand::OutputFile},
                            {"Procedure", menuCommand::Procedure},
                            {"Options", menuCommand::Options},
                            {"Run Options", menuCommand::RunOptions},
                            {"Outputs", menuCommand::Outputs},
                            {"Import CSV Table...", menuCommand::ImportTable}}},
                          {"Finalize",
                           {{"Run", menuCommand::Run},
                            {"Exit", menuCommand::Exit},
                            {"Stop", menuCommand::Stop},
                            {"Open HTML Report", menuCommand::OpenHtmlReport}}},
                          {"Information", {{"About", menuCommand::About}}}}});
  // The two path dialogs differ in name, caption, label id and field id but share the ids of
  // Browse, OK and Cancel, so a procedure serving both must know which dialog it has.
  table.dialogs.push_back(pathDialog("INFILE", "Input File", InputFileLabel, InputFileField));
  table.dialogs.push_back(pathDialog("OUTFILE", "Output File", OutputFileLabel, OutputFileField));
  // This dialog and Options close with DialogOk and DialogCancel, whereas the others use Ok and
  // Cancel; a dialog procedure has to test for the pair its own template carries.
  table.dialogs.push_back({"PROCEDURE", "Procedure", platform::DialogStyle, 0, 0, 195, 65,
                           {radio(LagCorrelations, "Lag Correlations", 10, 5, 112, 12),
                            radio(ApproximateEntropy, "Approximate Entropy", 10, 20, 112, 12),
                            radio(ParametersAndStatistics, "Parameters and Statistics", 10, 35, 112, 12),
                            button(DialogOk, "OK", 107, 50, 40, 12), button(DialogCancel, "Cancel", 152, 50, 40, 12)}});
  // The group box spans x 10 to 185 and y 20 to 125 and frames the check boxes, set 15 apart in
  // two columns. All Output and Selected Output share its y of 20, so they sit on its top edge
  // beside the title.
  table.dialogs.push_back(
      {"OPTIONS", "Options", platform::DialogStyle, 0, 0, 195, 150,
       {radio(BeautifiedOutput, "Beautified Output", 10, 5, 112, 12),
        {SelectionsGroup, ControlClass::Button, "Selections", GroupBox, 10, 20, 175, 105},
        radio(AllOutput, "All Output", 60, 20, 40, 10), radio(SelectedOutput, "Selected Output", 110, 20, 80, 10),
        check(Autocorrelations, "Autocorrelations", 20, 35, 60, 12), check(Runs, "Runs", 20, 50, 60, 12),
        check(AIndex, "A-Index", 20, 65, 60, 12), check(Parameters, "Parameters", 20, 80, 60, 12),
        check(Models, "Models", 20, 95, 60, 12), check(Fit, "Fit", 20, 110, 60, 12),
        check(DeviationsRandom, "Deviations Random", 90, 35, 80, 12),
        check(DeviationsPerseveration, "Deviations Perseveration", 90, 50, 90, 12),
        check(DeviationsAlternation, "Deviations Alternation", 90, 65, 80, 12),
        button(DialogOk, "OK", 107, 135, 40, 12), button(DialogCancel, "Cancel", 152, 135, 40, 12)}});
  // OK is the one control here with a real id, the command aboutDialogProc waits for. The
  // sentences are split over labels by hand, 10 units a line, so rewording one may mean splitting
  // it again.
  table.dialogs.push_back({"ABOUT", "About Kestrum", platform::DialogStyle, 6, 18, 200, 170,
                           {label(-1, "Program to calculate randomness statistics:", 5, 5, 200, 12),
                            label(-1, "lag correlations, approximate entropy, and", 5, 15, 200, 12),
                            label(-1, "model-based parameters and statistics", 5, 25, 200, 12),
                            label(-1, "to a series of randomly generated intervals (QEL-task)", 5, 35, 200, 12),
                            label(-1, "Kestrum, version 1.0", 5, 45, 200, 12),
                            label(-1, "Written by the Kestrum developers for research", 5, 55, 200, 12),
                            label(-1, "on people's production of random intervals.", 5, 65, 200, 12),
                            label(-1, "Free to use, to study and to share.", 5, 75, 200, 12),
                            centred("Kestrum", 0, 90, 200, 12),
                            centred("Randomness statistics for interval series", 0, 100, 200, 10),
                            centred("Copyright the Kestrum developers", 0, 110, 200, 10),
                            centred("All results are written to the report file;", 0, 120, 200, 10),
                            centred("nothing is kept between program runs.", 0, 130, 200, 10),
                            button(Ok, "OK", 80, 150, 40, 14)}});
  table.dialogs.push_back(runOptionsDialog());
  table.dialogs.push_back(outputsDialog());
  table.dialogs.push_back(importDialog());
  table.icons.push_back({"KESTRUM", kestrumIconXpm()});
  return table;
}

}  // namespace

// The span views the included picture's array without copying it and takes its length from the
// array type. The array lasts as long as the program, so the view stored in the icon table stays
// valid.
std::span<const char* const> kestrumIconXpm() { return kestrum_xpm; }

namespace platform {
const ResourceTable& programResources() {
  // Built once, on the first call, and C++ makes simultaneous first calls wait for it. Later calls
  // return the same constant table, so references to it stay good until the program exits.
  static const ResourceTable table = makeResources();
  return table;
}
}  // namespace platform
