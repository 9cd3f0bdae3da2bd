/*
 * Shows the program's messages, with DesktopState::running deciding how. During a run the provider
 * turns the lag test's cue into a window line; before another message it wipes progress lines that
 * are out of date, then hands over to showMessageBox. Both paths redraw through repaintNow,
 * because a run keeps the message loop from getting its turn.
 */
#include "shell/desktop/message_box.h"

#include "shell/desktop/desktop_state.h"
#include "shell/run_command.h"

using namespace platform;

UINT messageBoxStyle(MessageKind kind) {
  switch (kind) {
    case MessageKind::Plain: return MB_OK;
    case MessageKind::Exclamation: return MB_ICONEXCLAMATION;
    case MessageKind::Question: return MB_ICONQUESTION;
    case MessageKind::QuestionOkCancel: return MB_ICONQUESTION | MB_OKCANCEL;
  }
  return MB_OK;
}

MessageAnswer showMessageBox(HWND owner, const std::string& text, const std::string& caption, MessageKind kind,
                             const std::string& detail) {
  const bool busy = desktopState().running;
  HCURSOR busyCursor;
  // SetCursor returns the cursor it replaces, which is put back after the box closes. Without a
  // run busyCursor stays unset, so both uses depend on the same busy value.
  if (busy) busyCursor = SetCursor(LoadCursor(nullptr, IDC_ARROW));
  const int answer = MessageBox(owner, text, caption, messageBoxStyle(kind), detail);
  if (busy) SetCursor(busyCursor);
  return answer == IDOK ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

MessageProvider messageBoxProvider() {
  return [](const std::string& text, const std::string& caption, MessageKind kind, const std::string& detail) {
    DesktopState& state = desktopState();
    if (state.running && kind == MessageKind::Plain && caption == "Cue" && text == CalculationCue) {
      // The notice is a line in the window while the run goes on; nobody has to dismiss it.
      state.cueLine = text;
      repaintNow();
      return MessageAnswer::Ok;
    }
    if (state.running && !state.progressLine.empty()) {
      // A message ends the run: how far it came is no longer news.
      state.progressLine.clear();
      state.cueLine.clear();
      repaintNow();
    }
    return showMessageBox(state.mainWindow, text, caption, kind, detail);
  };
}

void repaintNow() {
  HWND window = desktopState().mainWindow;
  // Marks the whole client area for repainting, background included; UpdateWindow then asks for
  // the paint at once.
  InvalidateRect(window, nullptr, 1);
  UpdateWindow(window);
  ProcessPaintMessages();
}
