#include "shell/desktop/run_progress_display.h"

#include <chrono>
#include <memory>

#include "io/run_progress.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/status_lines.h"

using namespace platform;

namespace {

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ProgressClock& installedClock() {
  static ProgressClock clock = steadySeconds;
  return clock;
}

struct ProgressShown {
  bool reported = false;  // a first report has come
  RunProgress baseline;   // that first report
  double baselineAt = 0;
  double lastShownAt = 0;
};

void repaintMainWindow() {
  HWND window = desktopState().mainWindow;
  InvalidateRect(window, nullptr, 1);
  UpdateWindow(window);
  ProcessPaintMessages();
}

void showProgress(ProgressShown& state, const RunProgress& progress) {
  const double now = installedClock()();
  if (!state.reported) {
    state.reported = true;
    state.baseline = progress;
    state.baselineAt = now;
  } else if (now - state.lastShownAt < ProgressRepaintSeconds) {
    return;
  }
  state.lastShownAt = now;
  desktopState().progressLine = progressText(progress, state.baseline, now - state.baselineAt);
  repaintMainWindow();
}

}  // namespace

void setProgressClock(ProgressClock clock) { installedClock() = clock != nullptr ? clock : steadySeconds; }

std::function<void(const RunProgress&)> beginRunProgress() {
  auto state = std::make_shared<ProgressShown>();
  return [state](const RunProgress& progress) { showProgress(*state, progress); };
}

void endRunProgress() {
  desktopState().progressLine.clear();
  InvalidateRect(desktopState().mainWindow, nullptr, 1);
}
