// While the Run command works, the main window repaints and shows the procedure's progress:
// at the first report and then at most every ProgressRepaintSeconds it paints the new line, lets
// the window system show it and hands the user's choices to the main window (Stop among them).
#pragma once

#include <functional>

#include "io/run_progress.h"

inline constexpr double ProgressRepaintSeconds = 0.1;

// Seconds on a steady clock; tests put in their own. nullptr restores the steady clock.
using ProgressClock = double (*)();
void setProgressClock(ProgressClock clock);

// The progress of one run's front: it paints the progress line, the run's first report at once.
// Each call starts afresh; the function keeps what it has shown for as long as it lives.
std::function<void(const RunProgress&)> beginRunProgress();
// After the run: clears the progress line and the notice, and paints the main window again.
void endRunProgress();
