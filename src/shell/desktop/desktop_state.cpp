#include "shell/desktop/desktop_state.h"

#include <cstdlib>

#include "pipeline/record_pipeline.h"

namespace {

// The threads of the desktop program's runs: KESTRUM_THREADS (1 to 1024) when set, else every
// CPU this process may use. The reports are the same at any count.
int desktopThreads() {
  if (const char* text = std::getenv("KESTRUM_THREADS")) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && value >= 1 && value <= 1024) return static_cast<int>(value);
  }
  return hardwareThreads();
}

}  // namespace

DesktopState freshDesktopState() {
  DesktopState fresh;
  fresh.settings.run.threads = desktopThreads();
  fresh.settings.keepFailedTemporary = false;
  return fresh;
}

DesktopState& desktopState() {
  static DesktopState state = freshDesktopState();
  return state;
}

std::atomic<int>& desktopStop() {
  static std::atomic<int> stop{0};
  return stop;
}
