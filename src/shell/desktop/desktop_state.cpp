#include "shell/desktop/desktop_state.h"

#include "pipeline/record_pipeline.h"

DesktopState& desktopState() {
  // The desktop program computes on every core; the reports are the same at any thread count.
  static DesktopState state = [] {
    DesktopState fresh;
    fresh.settings.run.threads = hardwareThreads();
    return fresh;
  }();
  return state;
}
