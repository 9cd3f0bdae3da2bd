#include "shell/desktop/desktop_state.h"

DesktopState& desktopState() {
  static DesktopState state;
  return state;
}
