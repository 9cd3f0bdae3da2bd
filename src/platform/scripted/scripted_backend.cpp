/*
 * Plays the platform calls against one static Backend, in which windows are plain objects and a
 * queue of actions stands for the user. GetMessage, PeekMessage, the loop in DialogBox, the file
 * choosers and MessageBox take actions from the front of that same queue, so the script must
 * follow the order in which the program opens things. Window and dialog procedures are called
 * directly, and what they show is added to Record. startSession replaces the whole state, and a
 * class must be registered before CreateWindow can find it. A script that does not fit the program
 * leaves entries in faults or ignored and the run goes on.
 */
#include "platform/scripted/scripted_backend.h"

#include <cstdio>
#include <deque>
#include <memory>

#include "platform/dialog_navigation.h"

namespace platform {

// Every window of the scripted backend: the main window or a dialog with its controls.
struct Window {
  bool isDialog = false;
  std::string title;
  // The main window sets only windowProcedure and a dialog only dialogProcedure; the other one
  // stays null.
  WindowProcedure windowProcedure = nullptr;
  DialogProcedure dialogProcedure = nullptr;
  std::string templateName;
  const DialogTemplate* dialogTemplate = nullptr;
  // Filled in DialogBox in the order of the template's controls, so a position means the same
  // control here and in dialogTemplate.
  std::vector<scripted::ControlState> controls;
  int focus = -1;  // position of the focused control, -1 for none
  // Set by EndDialog or when the script runs out; the loop in DialogBox reads it after each
  // action.
  bool ended = false;
  int result = 0;
};

// BeginPaint sets window and EndPaint clears it; TextOut recognises the context by its address.
struct DeviceContext {
  HWND window = nullptr;
};

}  // namespace platform

namespace scripted {

using namespace platform;

namespace {

struct Backend {
  std::deque<Action> script;
  Record record;
  // Owns the windows made by CreateWindow. Handles are raw pointers to these objects, so they stay
  // valid when the vector grows and after the window is destroyed, until the next startSession.
  std::vector<std::unique_ptr<Window>> windows;
  Window* mainWindow = nullptr;
  // Copied from the class by CreateWindow, so that GetMessage can decide whether a resize needs a
  // repaint.
  UINT classStyle = 0;
  bool quitPosted = false;
  int quitCode = 0;
  // One flag for all pending repaints: several requests before the next paint lead to a single
  // WM_PAINT.
  bool needsPaint = false;
  // Makes GetMessage send its own WM_CLOSE only once after the script is used up.
  bool scriptRanOut = false;
  bool failRegister = false;
  bool failCreate = false;
  HCURSOR cursor{IDC_ARROW};
  DeviceContext paintContext;
};

// The state is built on first use and shared by both namespaces; startSession assigns to it, so
// references to it stay valid.
Backend& backend() {
  static Backend state;
  return state;
}

// Gives the wording used in the faults and ignored entries.
std::string describe(const Action& action) {
  switch (action.kind) {
    case ActionKind::Menu: return "menu command " + std::to_string(action.number);
    case ActionKind::Repaint: return "repaint";
    case ActionKind::Resize: return "resize";
    case ActionKind::CloseWindow: return "close the main window";
    case ActionKind::TypeText: return "type into control " + std::to_string(action.number);
    case ActionKind::TypeKeys: return "type \"" + action.text + "\"";
    case ActionKind::Tab: return action.number != 0 ? "Shift+Tab" : "Tab";
    case ActionKind::Arrow: return "arrow key " + std::to_string(action.number);
    case ActionKind::ChooseFile: return "choose the file " + action.text;
    case ActionKind::CancelChooser: return "cancel the file chooser";
    case ActionKind::Click: return "click control " + std::to_string(action.number);
    case ActionKind::Enter: return "Enter";
    case ActionKind::Escape: return "Escape";
    case ActionKind::CloseDialog: return "close the dialog";
    case ActionKind::Look: return "look";
    case ActionKind::AnswerOk: return "answer OK";
    case ActionKind::AnswerCancel: return "answer Cancel";
  }
  // The switch has no default, so this is reached only by a value outside the enumerators.
  return "?";
}

// A destroyed window keeps its pointer in mainWindow, so the destroyed flag has to be checked as
// well.
bool mainWindowAlive() {
  const Backend& state = backend();
  return state.mainWindow != nullptr && !state.record.mainWindow.destroyed;
}

void paintMainWindow() {
  Backend& state = backend();
  // Cleared before the call, so that an InvalidateRect made while painting asks for another paint
  // instead of being lost.
  state.needsPaint = false;
  if (mainWindowAlive()) state.mainWindow->windowProcedure(state.mainWindow, WM_PAINT, 0, 0);
}

void destroyMainWindow() {
  Backend& state = backend();
  if (!mainWindowAlive()) return;
  // Marked before WM_DESTROY is sent: a nested close then returns at the check above, and
  // InvalidateRect no longer accepts the window. The procedure is called directly because
  // DispatchMessage drops messages for a destroyed window.
  state.record.mainWindow.destroyed = true;
  state.mainWindow->windowProcedure(state.mainWindow, WM_DESTROY, 0, 0);
}

ControlState* findControl(HWND dialog, int id) {
  if (dialog == nullptr) return nullptr;
  for (ControlState& control : dialog->controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

// Turns a control id into the index that focus holds, or -1 if the dialog has no such id. Unlike
// findControl, it needs a dialog that is not null.
int positionOf(HWND dialog, int id) {
  for (std::size_t i = 0; i < dialog->controls.size(); ++i) {
    if (dialog->controls[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

void snapshot(HWND dialog, const char* moment) {
  // The record names the focus by control id, not by position: with ids 10, 20, 30 and focus 1 it
  // stores 20.
  const int focus = dialog->focus < 0 ? 0 : dialog->controls[static_cast<std::size_t>(dialog->focus)].id;
  // The controls are copied, so later changes in the dialog do not alter the snapshot.
  DialogSnapshot shot{dialog->templateName, dialog->title, moment, dialog->result, focus, dialog->controls};
  backend().record.dialogs.push_back(std::move(shot));
}

bool isClickable(const ControlState& control) {
  // The button type shares the style word with other flags, so it is masked out before comparing.
  // A group box has the Button class but takes no clicks.
  return control.controlClass == ControlClass::Button && (control.style & BS_TYPEMASK) != BS_GROUPBOX;
}

// Narrower than isClickable: radio buttons and check boxes are left out, so Enter on one of them
// sends IDOK and not its own id.
bool isPushButton(const ControlState& control) {
  const UINT type = control.style & BS_TYPEMASK;
  return control.controlClass == ControlClass::Button && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// Runs the dialog procedure to its end before returning; the procedure may open a message box or
// another dialog, which then takes the next actions of the script.
void command(HWND dialog, int id) { dialog->dialogProcedure(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0); }

// The dialog manager gives the focus to the control at position; an edit field gets its whole text selected.
void giveFocus(HWND dialog, int position) {
  dialog->focus = position;
  // With position -1 the dialog has no focused control, and there is nothing to select.
  if (position < 0) return;
  ControlState& control = dialog->controls[static_cast<std::size_t>(position)];
  if (control.controlClass == ControlClass::Edit) {
    control.selectionStart = 0;
    control.selectionEnd = control.text.size();
  }
}

ControlState* focused(HWND dialog) {
  return dialog->focus < 0 ? nullptr : &dialog->controls[static_cast<std::size_t>(dialog->focus)];
}

void typeAtFocus(HWND dialog, const Action& action) {
  ControlState* control = focused(dialog);
  if (control == nullptr || control->controlClass != ControlClass::Edit) {
    backend().record.faults.push_back(describe(action) + ": the focus is on no edit field in " + dialog->title);
    return;
  }
  // Replaces the selection, or inserts at the caret if the selection is empty: "abcd" with
  // selection [1, 3) and "X" typed becomes "aXd", with the caret at 2.
  control->text.replace(control->selectionStart, control->selectionEnd - control->selectionStart, action.text);
  control->selectionStart = control->selectionEnd = control->selectionStart + action.text.size();
}

// Up and Left go back, Down and Right forward, among the radio buttons of the focused one's group.
void moveAmongRadios(HWND dialog, int arrow) {
  // The group is worked out from the template, so without one, or without a focus to start from,
  // the arrow does nothing.
  if (dialog->focus < 0 || dialog->dialogTemplate == nullptr) return;
  const bool backwards = arrow == scripted::Up || arrow == scripted::Left;
  const int next = nextRadioInGroup(*dialog->dialogTemplate, dialog->focus, backwards);
  if (next < 0 || next == dialog->focus) return;
  // The focus moves before the command is sent, so the dialog procedure already finds it on the
  // new button.
  giveFocus(dialog, next);
  const ControlState& reached = dialog->controls[static_cast<std::size_t>(next)];
  // A button that is already checked gets the focus without a command. The check mark itself is
  // not set here; that is left to the dialog procedure, for example through CheckRadioButton.
  if (reached.check == BST_UNCHECKED) command(dialog, reached.id);
}

// One user action inside a dialog.
void act(HWND dialog, const Action& action) {
  Backend& state = backend();
  switch (action.kind) {
    case ActionKind::TypeText: {
      // Addresses the field by number and leaves the focus where it is, whereas TypeKeys works on
      // the focused field. Neither sends a command to the dialog.
      ControlState* control = findControl(dialog, action.number);
      if (control == nullptr || control->controlClass != ControlClass::Edit) {
        state.record.faults.push_back(describe(action) + ": no edit field of that number in " + dialog->title);
      } else {
        control->text = action.text;
        control->selectionStart = control->selectionEnd = control->text.size();
      }
      break;
    }
    case ActionKind::TypeKeys: typeAtFocus(dialog, action); break;
    case ActionKind::Tab:
      // A nonzero number asks for the previous tab stop. Going through giveFocus selects the whole
      // text of an edit field, so keys typed next replace it.
      if (dialog->dialogTemplate != nullptr) giveFocus(dialog, nextTabStop(*dialog->dialogTemplate, dialog->focus, action.number != 0));
      break;
    case ActionKind::Arrow: moveAmongRadios(dialog, action.number); break;
    case ActionKind::Click: {
      ControlState* control = findControl(dialog, action.number);
      if (control == nullptr) {
        state.record.faults.push_back(describe(action) + ": no such control in " + dialog->title);
      } else if (isClickable(*control)) {
        // A click focuses the control as a pointer does: the caret goes where it was, nothing is selected.
        dialog->focus = positionOf(dialog, control->id);
        command(dialog, control->id);
      } else if (control->controlClass == ControlClass::Edit) {
        // Only edit fields are left to handle; a click on a static text or a group box changes
        // nothing.
        dialog->focus = positionOf(dialog, control->id);
        control->selectionStart = control->selectionEnd = control->text.size();
      }
      break;
    }
    case ActionKind::Enter: {
      // Enter gives the focused push button's number, otherwise command 1.
      const ControlState* control = focused(dialog);
      command(dialog, control != nullptr && isPushButton(*control) ? control->id : IDOK);
      break;
    }
    case ActionKind::Escape:
    // Sends only the command, so the dialog stays open until its procedure calls EndDialog.
    case ActionKind::CloseDialog: command(dialog, IDCANCEL); break;
    case ActionKind::Look: snapshot(dialog, "look"); break;
    // The main window can be uncovered while a dialog is open, so it is painted at once without
    // waiting for the message loop.
    case ActionKind::Repaint: paintMainWindow(); break;
    // The action has already been taken from the script, so it is noted and not tried again later.
    default: state.record.ignored.push_back(describe(action) + " while " + dialog->title + " is open"); break;
  }
}

}  // namespace

namespace {
Action action(ActionKind kind, int number = 0, std::string text = {}, int width = 0, int height = 0) {
  return Action{kind, number, std::move(text), width, height};
}
}  // namespace

Action menu(int command) { return action(ActionKind::Menu, command); }
Action repaint() { return action(ActionKind::Repaint); }
Action resize(int width, int height) { return action(ActionKind::Resize, 0, {}, width, height); }
Action closeWindow() { return action(ActionKind::CloseWindow); }
Action typeText(int controlId, std::string text) { return action(ActionKind::TypeText, controlId, std::move(text)); }
Action typeKeys(std::string text) { return action(ActionKind::TypeKeys, 0, std::move(text)); }
Action pressTab() { return action(ActionKind::Tab, 0); }
// The number 1 marks the Shift key; act passes it on as the backwards direction.
Action pressShiftTab() { return action(ActionKind::Tab, 1); }
Action pressArrow(Arrow arrow) { return action(ActionKind::Arrow, arrow); }
Action chooseFile(std::string path) { return action(ActionKind::ChooseFile, 0, std::move(path)); }
Action cancelChooser() { return action(ActionKind::CancelChooser); }
Action click(int controlId) { return action(ActionKind::Click, controlId); }
Action pressEnter() { return action(ActionKind::Enter); }
Action pressEscape() { return action(ActionKind::Escape); }
Action closeDialog() { return action(ActionKind::CloseDialog); }
Action look() { return action(ActionKind::Look); }
Action answerOk() { return action(ActionKind::AnswerOk); }
Action answerCancel() { return action(ActionKind::AnswerCancel); }

const ControlState* DialogSnapshot::find(int id) const {
  for (const ControlState& control : controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

int DialogSnapshot::check(int id) const {
  const ControlState* control = find(id);
  return control == nullptr ? -1 : control->check;
}

void startSession(std::vector<Action> script) {
  Backend& state = backend();
  // Drops windows, records and failure flags alike. Handles from the session before become
  // invalid, and failRegisterClass or failCreateWindow have an effect only when called after this.
  state = Backend{};
  state.script.assign(script.begin(), script.end());
}

// Both flags stay set until the next startSession.
void failRegisterClass() { backend().failRegister = true; }
void failCreateWindow() { backend().failCreate = true; }

const Record& record() { return backend().record; }

std::vector<std::string> messageTexts() {
  std::vector<std::string> texts;
  for (const ShownMessage& message : backend().record.messages) texts.push_back(message.text);
  return texts;
}

}  // namespace scripted

namespace platform {

using scripted::Action;
using scripted::ActionKind;
using scripted::backend;

BOOL RegisterClass(const WNDCLASS& windowClass) {
  auto& state = backend();
  if (state.failRegister) return 0;
  state.record.registeredClasses.push_back(windowClass);
  return 1;
}

HWND CreateWindow(const char* className, const char* title, UINT style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, const void* creationData) {
  auto& state = backend();
  const WNDCLASS* windowClass = nullptr;
  for (const WNDCLASS& registered : state.record.registeredClasses) {
    // The search does not stop at a match, so of several classes with the same name the one
    // registered last is used.
    if (sameResourceName(registered.className, className)) windowClass = &registered;
  }
  if (state.failCreate || windowClass == nullptr) return nullptr;
  auto window = std::make_unique<Window>();
  window->title = title;
  window->windowProcedure = windowClass->windowProcedure;
  // A menu passed by the caller wins; the class's menu is looked up only when none was given, and
  // stays null if the module has no such entry.
  HMENU shownMenu = menu;
  if (shownMenu == nullptr && windowClass->menuName != nullptr) {
    shownMenu = findMenu(windowClass->instance != nullptr ? windowClass->instance->resources : nullptr,
                         windowClass->menuName);
  }
  // The record and mainWindow are both filled in before WM_CREATE, because mainWindowAlive reads
  // them and the handler may already call functions that depend on it, such as InvalidateRect.
  state.record.mainWindow = {true,  false, className, title, style, x, y, width, height,
                             windowClass->menuName != nullptr ? windowClass->menuName : "", shownMenu};
  state.classStyle = windowClass->style;
  CREATESTRUCT creation{creationData, instance, shownMenu, parent, x, y, width, height, style, title, className};
  state.mainWindow = window.get();
  state.windows.push_back(std::move(window));
  // A result of -1 from WM_CREATE refuses the window. The caller then gets null and mainWindow is
  // cleared, while the object stays in windows until the session is reset.
  if (state.mainWindow->windowProcedure(state.mainWindow, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
    state.mainWindow = nullptr;
    state.record.mainWindow.created = false;
    return nullptr;
  }
  return state.mainWindow;
}

BOOL ShowWindow(HWND window, int showState) {
  auto& state = backend();
  if (window != state.mainWindow) return 0;
  state.record.mainWindow.showState = showState;
  // Only requests the paint; UpdateWindow, ProcessPaintMessages or the next GetMessage carries it
  // out.
  if (showState != SW_HIDE) state.needsPaint = true;
  return 0;
}

void UpdateWindow(HWND window) {
  // Calls the window procedure directly, so the paint happens before this returns and does not
  // pass through GetMessage.
  if (window == backend().mainWindow && backend().needsPaint) scripted::paintMainWindow();
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
  // After destruction no paint may be requested, since the window would no longer handle it.
  if (window != backend().mainWindow || !scripted::mainWindowAlive()) return 0;
  backend().needsPaint = true;
  return 1;
}

void ProcessPaintMessages() {
  if (backend().needsPaint) scripted::paintMainWindow();
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) {
  auto& state = backend();
  for (;;) {
    // A posted quit comes before pending paints and the rest of the script. The flag is not
    // cleared, so further calls return 0 again.
    if (state.quitPosted) {
      *msg = {nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0};
      return 0;
    }
    if (state.needsPaint && scripted::mainWindowAlive()) {
      // Cleared when the message is handed out, otherwise the next call would return WM_PAINT
      // again without end.
      state.needsPaint = false;
      *msg = {state.mainWindow, WM_PAINT, 0, 0};
      return 1;
    }
    if (state.script.empty()) {
      // The first time the script is found empty, the window is asked to close so that the program
      // can end in its usual way. If it still runs at the next call, or its window is already
      // gone, the quit message below ends the loop with code 0.
      if (!state.scriptRanOut && scripted::mainWindowAlive()) {
        state.scriptRanOut = true;
        state.record.faults.push_back("the script ended with the program still running; its window is closed");
        *msg = {state.mainWindow, WM_CLOSE, 0, 0};
        return 1;
      }
      state.record.faults.push_back("the script ended and the program did not stop");
      *msg = {nullptr, WM_QUIT, 0, 0};
      return 0;
    }
    const Action action = state.script.front();
    // Taken out before it is handled, because the program's reaction to a message may read the
    // following actions from the same queue.
    state.script.pop_front();
    switch (action.kind) {
      case ActionKind::Menu:
        *msg = {state.mainWindow, WM_COMMAND, static_cast<WPARAM>(action.number), 0};
        return 1;
      case ActionKind::CloseWindow:
        *msg = {state.mainWindow, WM_CLOSE, 0, 0};
        return 1;
      case ActionKind::Repaint:
        // Leads to no message by itself; the loop goes round again and the paint check above
        // returns WM_PAINT.
        state.needsPaint = true;
        break;
      case ActionKind::Resize: {
        // The whole client area is painted again when a dimension with a redraw style changed.
        scripted::MainWindowRecord& window = state.record.mainWindow;
        // True for any change of width, also for a narrower window; taller does the same for the
        // height.
        const bool wider = action.width != window.width;
        const bool taller = action.height != window.height;
        // Growing uncovers new area and needs a paint whatever the class style. Without redraw
        // styles, 600x400 to 500x400 paints nothing, while 600x400 to 700x400 does.
        const bool grown = action.width > window.width || action.height > window.height;
        window.width = action.width;
        window.height = action.height;
        if ((wider && (state.classStyle & CS_HREDRAW) != 0) || (taller && (state.classStyle & CS_VREDRAW) != 0) ||
            grown) {
          state.needsPaint = true;
        }
        break;
      }
      default:
        // Actions for dialogs, message boxes and choosers are used up here without effect, and the
        // loop goes on to the next one.
        state.record.ignored.push_back(scripted::describe(action) + " with no dialog or message box open");
        break;
    }
  }
}

// Never waits and reports neither paints nor the quit message; a pending paint is left to
// ProcessPaintMessages or GetMessage.
BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT removeMessage) {
  auto& state = backend();
  ++state.record.peeks;
  while (!state.script.empty()) {
    const Action& action = state.script.front();
    if (action.kind == ActionKind::Repaint) {
      // A repaint is noted and removed whatever removeMessage says, and the search continues with
      // the action behind it.
      state.needsPaint = true;
    } else if (action.kind == ActionKind::Menu || action.kind == ActionKind::CloseWindow) {
      *msg = action.kind == ActionKind::Menu ? MSG{state.mainWindow, WM_COMMAND, static_cast<WPARAM>(action.number), 0}
                                             : MSG{state.mainWindow, WM_CLOSE, 0, 0};
      // The message is built first because action refers to the front element, which this removes.
      // Without PM_REMOVE the action stays, and the next call finds it again.
      if (removeMessage == PM_REMOVE) state.script.pop_front();
      return 1;
    } else {
      // Any other action stays at the front for whoever takes it next, and also hides the actions
      // behind it.
      return 0;
    }
    state.script.pop_front();
  }
  return 0;
}

BOOL TranslateMessage(const MSG*) { return 0; }

LRESULT DispatchMessage(const MSG* msg) {
  // Drops the quit message, which has no window, and messages for a window destroyed after they
  // were fetched.
  if (msg->window == nullptr || msg->window != backend().mainWindow || !scripted::mainWindowAlive()) return 0;
  return msg->window->windowProcedure(msg->window, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  auto& state = backend();
  // Only notes the request; the program keeps running until its loop calls GetMessage again.
  state.quitPosted = true;
  state.quitCode = exitCode;
  state.record.quitCode = exitCode;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  // The window closes only if its procedure passes WM_CLOSE on to here, so a program can refuse to
  // close by handling the message itself.
  if (message == WM_CLOSE && window == backend().mainWindow) scripted::destroyMainWindow();
  return 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto& state = backend();
  state.record.cursors.push_back(cursor.id);
  // The previous cursor is returned so that the caller can put it back; before the first call that
  // is the arrow.
  const HCURSOR previous = state.cursor;
  state.cursor = cursor;
  return previous;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  auto& state = backend();
  // Starts a new list for this paint, which TextOut fills, so each BeginPaint has its own entry
  // even if nothing is drawn.
  state.record.paints.emplace_back();
  state.paintContext.window = window;
  *paint = PAINTSTRUCT{&state.paintContext, true,
                       RECT{0, 0, state.record.mainWindow.width, state.record.mainWindow.height}};
  return paint->dc;
}

BOOL TextOut(HDC dc, int x, int y, std::string_view text) {
  auto& state = backend();
  // Accepts only the context handed out by BeginPaint, and needs a started paint to add the text
  // to.
  if (dc != &state.paintContext || state.record.paints.empty()) return 0;
  state.record.paints.back().push_back({x, y, std::string(text)});
  return 1;
}

void EndPaint(HWND, const PAINTSTRUCT*) { backend().paintContext.window = nullptr; }

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DialogProcedure procedure) {
  auto& state = backend();
  const DialogTemplate* dialogTemplate = findDialogTemplate(instance != nullptr ? instance->resources : nullptr, templateName);
  if (dialogTemplate == nullptr) {
    state.record.faults.push_back(std::string("no dialog template ") + templateName);
    return -1;
  }
  (void)owner;
  // Lives on the stack of this call, so the dialog's handle is valid only until DialogBox returns.
  Window dialog;
  dialog.isDialog = true;
  dialog.title = dialogTemplate->caption;
  dialog.dialogProcedure = procedure;
  dialog.templateName = dialogTemplate->name;
  dialog.dialogTemplate = dialogTemplate;
  for (const ControlTemplate& control : dialogTemplate->controls) {
    // Radio buttons and check boxes start unchecked; the dialog procedure sets their state in
    // WM_INITDIALOG.
    dialog.controls.push_back({control.id, control.controlClass, control.text, control.style, BST_UNCHECKED});
  }
  // A nonzero result asks for the default focus. A procedure that has set the focus itself returns
  // 0 to keep it. If it already ended the dialog, the loop below is skipped, but both snapshots
  // are still recorded.
  if (procedure(&dialog, WM_INITDIALOG, 0, 0) != 0 && !dialog.ended) {
    scripted::giveFocus(&dialog, firstTabStop(*dialogTemplate));
  }
  scripted::snapshot(&dialog, "open");
  while (!dialog.ended) {
    if (state.script.empty()) {
      state.record.faults.push_back("the script ended inside the dialog " + dialog.title);
      // Ends the dialog without telling its procedure, so that a script that is too short cannot
      // leave the loop waiting for ever.
      dialog.ended = true;
      dialog.result = -1;
      break;
    }
    const Action action = state.script.front();
    // Copied and removed before act, since a message box or dialog opened by the action reads its
    // answer from the new front.
    state.script.pop_front();
    scripted::act(&dialog, action);
  }
  scripted::snapshot(&dialog, "end");
  return dialog.result;
}

void EndDialog(HWND dialog, int result) {
  if (dialog == nullptr || !dialog->isDialog) return;
  // Only marks the end: the procedure runs on to its return, and then the loop in DialogBox stops.
  // A later call before that replaces the result.
  dialog->ended = true;
  dialog->result = result;
}

void SetDlgItemText(HWND dialog, int controlId, std::string_view text) {
  if (scripted::ControlState* control = scripted::findControl(dialog, controlId)) {
    control->text = std::string(text);
    // The old selection may lie beyond the new text, so it is reset to a caret at the end.
    control->selectionStart = control->selectionEnd = control->text.size();
  }
}

void SetDlgItemFocus(HWND dialog, int controlId) {
  if (dialog == nullptr || !dialog->isDialog) return;
  const int position = scripted::positionOf(dialog, controlId);
  // An unknown id leaves the focus unchanged. An edit field reached this way has its whole text
  // selected.
  if (position >= 0) scripted::giveFocus(dialog, position);
}

std::string GetDlgItemText(HWND dialog, int controlId) {
  const scripted::ControlState* control = scripted::findControl(dialog, controlId);
  // An unknown control gives the same empty string as an empty field.
  return control == nullptr ? std::string() : control->text;
}

void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  if (dialog == nullptr) return;
  for (scripted::ControlState& control : dialog->controls) {
    // Exactly the ids from firstId to lastId are touched: with 101, 103 and 102 the button 102 is
    // checked, 101 and 103 are cleared, and 104 keeps its state. A checkId outside the range
    // clears the whole range.
    if (control.id >= firstId && control.id <= lastId) control.check = control.id == checkId ? BST_CHECKED : BST_UNCHECKED;
  }
}

LRESULT SendDlgItemMessage(HWND dialog, int controlId, UINT message, WPARAM wParam, LPARAM) {
  scripted::ControlState* control = scripted::findControl(dialog, controlId);
  if (control == nullptr) return 0;
  // The two check messages are the only ones handled; others return 0 and change nothing.
  if (message == BM_GETCHECK) return control->check;
  if (message == BM_SETCHECK) control->check = static_cast<int>(wParam);
  return 0;
}

namespace {
BOOL runChooser(OPENFILENAME* chooser, bool forSaving) {
  auto& state = backend();
  state.record.choosers.push_back({chooser->owner == nullptr ? std::string() : chooser->owner->title, forSaving,
                                   chooser->title, chooser->initialFolder});
  // The answer must be next in the script. Any other action is left in place for the caller's
  // dialog or message loop, and the chooser counts as cancelled.
  if (!state.script.empty() &&
      (state.script.front().kind == ActionKind::ChooseFile || state.script.front().kind == ActionKind::CancelChooser)) {
    const Action answer = state.script.front();
    state.script.pop_front();
    // On cancel the file in chooser keeps its former value.
    if (answer.kind == ActionKind::CancelChooser) return 0;
    chooser->file = answer.text;
    return 1;
  }
  state.record.faults.push_back("no answer for the file chooser \"" + chooser->title + "\"; cancelled");
  return 0;
}
}  // namespace

BOOL GetOpenFileName(OPENFILENAME* chooser) { return runChooser(chooser, false); }

BOOL GetSaveFileName(OPENFILENAME* chooser) { return runChooser(chooser, true); }

// Starts no program: it only checks that the file can be opened for reading and records its name.
// As in the Win32 call, results above 32 mean success, so 33 is a success and 31 and 2 are
// failures.
int ShellExecute(HWND, const char* operation, const std::string& file) {
  auto& state = backend();
  if (operation == nullptr || std::string_view(operation) != "open") return 31;
  std::FILE* opened = std::fopen(file.c_str(), "r");
  if (opened == nullptr) return 2;
  (void)std::fclose(opened);
  state.record.opened.push_back(file);
  return 33;
}

int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style, std::string_view detail) {
  auto& state = backend();
  // The cursor is recorded as well, so a test can see whether a wait cursor was still set when the
  // box appeared.
  state.record.messages.push_back({owner == nullptr ? std::string() : owner->title, std::string(text),
                                   std::string(caption), style, state.cursor.id, std::string(detail)});
  const bool hasCancel = (style & MB_TYPEMASK) == MB_OKCANCEL;
  if (!state.script.empty() &&
      (state.script.front().kind == ActionKind::AnswerOk || state.script.front().kind == ActionKind::AnswerCancel)) {
    const bool cancel = state.script.front().kind == ActionKind::AnswerCancel;
    state.script.pop_front();
    // A box without a Cancel button returns IDOK even for AnswerCancel, and the answer is used up
    // either way.
    return cancel && hasCancel ? IDCANCEL : IDOK;
  }
  // Without an answer the box must still return, so it counts as OK and the script is left
  // untouched.
  state.record.faults.push_back("no answer for the message \"" + std::string(text) + "\"; answered OK");
  return IDOK;
}

}  // namespace platform
