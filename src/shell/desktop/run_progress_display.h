// While the Run command works, the main window repaints and shows the procedure's progress:
// at most every ProgressRepaintSeconds it paints the new line and lets the window system show it.
#pragma once

inline constexpr double ProgressRepaintSeconds = 0.1;

// Seconds on a steady clock; tests put in their own. nullptr restores the steady clock.
using ProgressClock = double (*)();
void setProgressClock(ProgressClock clock);

// Installs the progress provider for the run; the first report is shown at once.
void beginRunProgress();
// Removes it, clears the progress line and marks the main window for a paint.
void endRunProgress();
