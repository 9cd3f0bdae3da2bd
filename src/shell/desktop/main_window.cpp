#include "shell/desktop/main_window.h"

#include <atomic>

#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/dialog_procedures.h"
#include "shell/desktop/message_box.h"
#include "shell/desktop/run_progress_display.h"
#include "shell/desktop/status_lines.h"
#include "shell/run_command.h"
#include "shell/shell_front.h"

using namespace platform;

const std::array<InstructionLine, 6> InstructionLines{{
    {10, 10, "First, specify input and output files."},
    {10, 25, "Next, select the calculation procedure."},
    {10, 40, "Then, if third procedure was selected, indicate the output options ."},
    {10, 55, "Finally, choose run to do the analysis."},
    {10, 70, "If you change your mind,"},
    {10, 85, "you can always go back and try something else."},
}};

namespace {

constexpr const char* ClassName = "ProgName";

// The Run command, with the busy cursor and the progress line while it works.
void runWithBusyCursor() {
  DesktopState& state = desktopState();
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  state.running = true;
  // The desktop's front for this run: message boxes, the progress line and a stop of its own.
  std::atomic<int> stop{0};
  ShellFront front;
  front.message = messageBoxProvider();
  front.run.progress = beginRunProgress();
  front.run.stop = &stop;
  runCommand(front, state.settings);
  endRunProgress();
  state.running = false;
  SetCursor(previous);
}

// A settings dialog, after which the settings lines are painted again.
void runSettingsDialog(HWND window, const char* name, DialogProcedure procedure) {
  DialogBox(desktopState().instance, name, window, procedure);
  InvalidateRect(window, nullptr, 1);
}

void runMenuCommand(HWND window, WPARAM command) {
  DesktopState& state = desktopState();
  switch (command) {
    case menuCommand::InputFile: runSettingsDialog(window, "InFile", state.inputFileProcedure); break;
    case menuCommand::OutputFile: runSettingsDialog(window, "OutFile", state.outputFileProcedure); break;
    case menuCommand::Options: runSettingsDialog(window, "Options", state.optionsProcedure); break;
    case menuCommand::Run: runWithBusyCursor(); break;
    case menuCommand::Exit: PostQuitMessage(0); break;
    case menuCommand::Procedure: runSettingsDialog(window, "Procedure", state.procedureProcedure); break;
    case menuCommand::About: DialogBox(state.instance, "About", window, state.aboutProcedure); break;
    default: break;
  }
}

void paintInstructions(HWND window) {
  const DesktopState& state = desktopState();
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  for (const InstructionLine& line : InstructionLines) TextOut(dc, line.x, line.y, line.text);
  int y = SettingsLineTop;
  for (const std::string& line : settingsLines(state.settings)) {
    TextOut(dc, StatusLineX, y, line);
    y += StatusLineHeight;
  }
  if (!state.progressLine.empty()) TextOut(dc, StatusLineX, ProgressLineTop, state.progressLine);
  EndPaint(window, &paint);
}

}  // namespace

LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      DesktopState& state = desktopState();
      // The window layer passes the creation record through the message's integer parameter.
      state.instance = reinterpret_cast<const CREATESTRUCT*>(lParam)->instance;  // NOLINT(performance-no-int-to-ptr)
      state.inputFileProcedure = MakeProcInstance(inputFileDialogProc, state.instance);
      state.outputFileProcedure = MakeProcInstance(outputFileDialogProc, state.instance);
      state.procedureProcedure = MakeProcInstance(procedureDialogProc, state.instance);
      state.optionsProcedure = MakeProcInstance(optionsDialogProc, state.instance);
      state.aboutProcedure = MakeProcInstance(aboutDialogProc, state.instance);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      paintInstructions(window);
      return 0;
    case WM_COMMAND:
      runMenuCommand(window, wParam);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

namespace platform {

int kestrumMain(HINSTANCE instance, HINSTANCE previousInstance, const char*, int showState) {
  DesktopState& state = desktopState();
  state = DesktopState{};
  if (previousInstance == nullptr) {
    WNDCLASS windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.windowProcedure = WNDPROC;
    windowClass.instance = instance;
    windowClass.icon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.cursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.background = GetStockObject(WHITE_BRUSH);
    windowClass.menuName = "MainMenu";
    windowClass.className = ClassName;
    if (!RegisterClass(windowClass)) return 0;
  }
  state.mainWindow = CreateWindow(ClassName, "Kestrum", WS_OVERLAPPEDWINDOW, 100, 100, 800, 500, nullptr, nullptr,
                                  instance, nullptr);
  if (state.mainWindow == nullptr) {
    // Without its window the program cannot be used: say so, and end with a failure code.
    MessageBox(nullptr, "Cannot create the main window", "Error", MB_ICONEXCLAMATION);
    return 1;
  }
  ShowWindow(state.mainWindow, showState);
  UpdateWindow(state.mainWindow);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace platform
