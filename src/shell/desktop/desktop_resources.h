// The desktop program's resources: the menu MAINMENU, the five classic dialog templates with our
// own RUNOPTIONS, OUTPUTS and IMPORT, and the icon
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

// Our own dialogs. Run Options:
constexpr int KeepGoing = 101;
constexpr int LongestSeries = 102;
constexpr int BinLimit = 103;
constexpr int MergeThreshold = 104;
constexpr int Replications = 105;
constexpr int HighestLag = 106;
constexpr int DoublePrecision = 107;
constexpr int SeedFromClock = 108;
constexpr int Seed = 109;
constexpr int FirstLength = 110;
constexpr int LastLength = 111;
constexpr int Tolerance = 112;
constexpr int Surrogates = 113;
constexpr int Threads = 114;
constexpr int KeepTemporary = 115;
// Outputs: each path with its Browse button just after it.
constexpr int CsvFile = 121;
constexpr int CsvBrowse = 122;
constexpr int DetailsFile = 123;
constexpr int DetailsBrowse = 124;
constexpr int HtmlFile = 125;
constexpr int HtmlBrowse = 126;
constexpr int PlotFile = 127;
constexpr int PlotBrowse = 128;
// Import CSV Table.
constexpr int TableFile = 201;
constexpr int TableBrowse = 202;
constexpr int TableColumns = 203;
constexpr int SubjectColumn = 204;
constexpr int ConditionColumn = 205;
constexpr int TaskColumn = 206;
constexpr int TimeColumn = 207;
constexpr int UnitSeconds = 208;
constexpr int UnitMilliseconds = 209;
constexpr int UnitMicroseconds = 210;
constexpr int IntervalFile = 211;
constexpr int IntervalBrowse = 212;
constexpr int SkipMissing = 213;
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
// Our own items, after the classic ones of their menus.
constexpr int RunOptions = 20;
constexpr int Outputs = 21;
constexpr int ImportTable = 22;
constexpr int Stop = 23;
constexpr int OpenHtmlReport = 24;
}  // namespace menuCommand

// The lines of the icon KESTRUM (32 x 32, 16 colours) as an XPM image.
std::span<const char* const> kestrumIconXpm();
