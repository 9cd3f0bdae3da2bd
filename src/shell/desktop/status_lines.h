// The main window's lines below the six instructions: the chosen input, output and procedure
// (with the third procedure's layout), and while a run goes on, how far it has come.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "io/run_progress.h"
#include "shell/run_settings.h"

// Where the lines are painted, in pixels of the client area: one blank line after the
// instructions, then the three settings lines 15 apart, a blank line, and the progress line.
inline constexpr int StatusLineX = 10;
inline constexpr int SettingsLineTop = 115;
inline constexpr int StatusLineHeight = 15;
inline constexpr int ProgressLineTop = 175;
// The lag test's notice, below the progress line while it runs; the last run's summary below
// both, after a blank line, once the run has ended.
inline constexpr int CueLineTop = ProgressLineTop + StatusLineHeight;
inline constexpr int SummaryLineTop = CueLineTop + 2 * StatusLineHeight;
// The characters of a summary line that the window's 800 pixels hold in the default font.
inline constexpr std::size_t SummaryLineChars = 120;

// "Input file: ...", "Output file: ..." and "Procedure: ...", in that order.
std::vector<std::string> settingsLines(const RunSettings& settings);

// "Running: 57 series done, 28% of the input read, about 21 s left". The percent needs the
// input's size (bytesTotal > 0); the time left also needs a rate: bytes read since the first
// report (baseline) over the seconds since it.
std::string progressText(const RunProgress& progress, const RunProgress& baseline, double secondsSinceBaseline);
