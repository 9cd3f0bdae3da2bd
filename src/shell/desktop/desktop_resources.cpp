#include "shell/desktop/desktop_resources.h"

#include "platform/api.h"
#include "shell/desktop/kestrum.xpm"

namespace {

using platform::ControlClass;
using platform::ControlTemplate;
using platform::DialogTemplate;

constexpr std::uint32_t Child = platform::WS_CHILD | platform::WS_VISIBLE;
constexpr std::uint32_t StaticLeft = Child | platform::SS_LEFT;
constexpr std::uint32_t StaticCentred = Child | platform::SS_CENTER;
constexpr std::uint32_t EditField = Child | platform::WS_BORDER | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL;
constexpr std::uint32_t PushButton = Child | platform::WS_TABSTOP | platform::BS_PUSHBUTTON;
constexpr std::uint32_t RadioButton = Child | platform::BS_RADIOBUTTON;
constexpr std::uint32_t CheckBox = Child | platform::WS_TABSTOP | platform::BS_CHECKBOX;
constexpr std::uint32_t GroupBox = Child | platform::BS_GROUPBOX;

ControlTemplate label(int id, const char* text, int x, int y, int width, int height) {
  return {id, ControlClass::Static, text, StaticLeft, x, y, width, height};
}
ControlTemplate centred(const char* text, int x, int y, int width, int height) {
  return {-1, ControlClass::Static, text, StaticCentred, x, y, width, height};
}
ControlTemplate field(int id, int x, int y, int width, int height) {
  return {id, ControlClass::Edit, "", EditField, x, y, width, height};
}
ControlTemplate button(int id, const char* text, int x, int y, int width, int height) {
  return {id, ControlClass::Button, text, PushButton, x, y, width, height};
}
ControlTemplate radio(int id, const char* text, int x, int y, int width, int height) {
  return {id, ControlClass::Button, text, RadioButton, x, y, width, height};
}
ControlTemplate check(int id, const char* text, int x, int y, int width, int height) {
  return {id, ControlClass::Button, text, CheckBox, x, y, width, height};
}

// The Browse button stands right of the field, level with it; the dialog is 50 units wider than
// 195 to hold it, and every other control keeps its place.
DialogTemplate pathDialog(const char* name, const char* caption, int labelId, int fieldId) {
  return {name, caption, platform::DialogStyle, 0, 50, 245, 50,
          {label(labelId, caption, 3, 2, 90, 12), field(fieldId, 3, 15, 187, 10),
           button(control::Browse, "Browse\u2026", 195, 14, 45, 12), button(control::Ok, "OK", 100, 35, 40, 12),
           button(control::Cancel, "Cancel", 150, 35, 40, 12)}};
}

platform::ResourceTable makeResources() {
  using namespace control;
  platform::ResourceTable table;
  table.menus.push_back({"MAINMENU",
                         {{"Initialize",
                           {{"Input File", menuCommand::InputFile},
                            {"Output File", menuCommand::OutputFile},
                            {"Procedure", menuCommand::Procedure},
                            {"Options", menuCommand::Options}}},
                          {"Finalize", {{"Run", menuCommand::Run}, {"Exit", menuCommand::Exit}}},
                          {"Information", {{"About", menuCommand::About}}}}});
  table.dialogs.push_back(pathDialog("INFILE", "Input File", InputFileLabel, InputFileField));
  table.dialogs.push_back(pathDialog("OUTFILE", "Output File", OutputFileLabel, OutputFileField));
  table.dialogs.push_back({"PROCEDURE", "Procedure", platform::DialogStyle, 0, 0, 195, 65,
                           {radio(LagCorrelations, "Lag Correlations", 10, 5, 112, 12),
                            radio(ApproximateEntropy, "Approximate Entropy", 10, 20, 112, 12),
                            radio(ParametersAndStatistics, "Parameters and Statistics", 10, 35, 112, 12),
                            button(DialogOk, "OK", 107, 50, 40, 12), button(DialogCancel, "Cancel", 152, 50, 40, 12)}});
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
  table.icons.push_back({"KESTRUM", kestrumIconXpm()});
  return table;
}

}  // namespace

std::span<const char* const> kestrumIconXpm() { return kestrum_xpm; }

namespace platform {
const ResourceTable& programResources() {
  static const ResourceTable table = makeResources();
  return table;
}
}  // namespace platform
