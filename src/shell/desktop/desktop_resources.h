// The desktop program's resources: the menu MAINMENU, the five dialog templates and the icon
// KESTRUM, as plain data; the start-up code hands programResources() to the backend with the instance.
#pragma once

#include "platform/resources.h"

// Control numbers of the dialog templates, shared by the dialog procedures.
namespace control {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int InputFileLabel = 11;
constexpr int InputFileField = 12;
constexpr int OutputFileLabel = 13;
constexpr int OutputFileField = 14;
// Our own addition to both path dialogs: opens the desktop's file chooser.
constexpr int Browse = 15;
constexpr int DialogOk = 21;
constexpr int DialogCancel = 22;
constexpr int BeautifiedOutput = 31;
constexpr int AllOutput = 32;
constexpr int SelectedOutput = 33;
constexpr int Autocorrelations = 41;
constexpr int Parameters = 42;
constexpr int Models = 43;
constexpr int Fit = 44;
constexpr int DeviationsRandom = 45;
constexpr int DeviationsPerseveration = 46;
constexpr int DeviationsAlternation = 47;
constexpr int Runs = 48;
constexpr int AIndex = 49;
constexpr int SelectionsGroup = 51;
constexpr int LagCorrelations = 61;
constexpr int ApproximateEntropy = 62;
constexpr int ParametersAndStatistics = 63;
}  // namespace control

// Command numbers of the menu MAINMENU, which the main window's WM_COMMAND carries.
namespace menuCommand {
constexpr int InputFile = 1;
constexpr int OutputFile = 2;
constexpr int Options = 3;
constexpr int Run = 4;
constexpr int Exit = 5;
constexpr int Procedure = 6;
constexpr int About = 10;
}  // namespace menuCommand

// The lines of the icon KESTRUM (32 x 32, 16 colours) as an XPM image.
std::span<const char* const> kestrumIconXpm();
