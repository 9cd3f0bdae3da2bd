#include "shell/desktop/run_progress_display.h"

#include <chrono>
#include <memory>

#include "io/run_progress.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/message_box.h"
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

// The user's choices while the run goes on: the main window takes them (only Stop acts). Once a
// stop is asked for, what the user chooses next waits for the run to end.
void takeChoices() {
  if (desktopStop().load() != 0) return;
  MSG msg;
  while (desktopStop().load() == 0 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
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
  repaintNow();
  takeChoices();
}

}  // namespace

void setProgressClock(ProgressClock clock) { installedClock() = clock != nullptr ? clock : steadySeconds; }

std::function<void(const RunProgress&)> beginRunProgress() {
  auto state = std::make_shared<ProgressShown>();
  return [state](const RunProgress& progress) { showProgress(*state, progress); };
}

void endRunProgress() {
  desktopState().progressLine.clear();
  desktopState().cueLine.clear();
  repaintNow();
}
