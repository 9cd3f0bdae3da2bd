// An in-memory window system for tests: windows, dialogs and controls are plain state, a script
// of user actions is consumed inside the message loop and the modal loops, and all shown is recorded.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/api.h"

namespace scripted {

enum class ActionKind {
  Menu,          // choose the menu item with command number `number`
  Repaint,       // uncover the main window, so it must repaint
  Resize,        // resize the main window to width x height
  CloseWindow,   // close the main window from its frame
  TypeText,      // in a dialog: replace the text of control `number` with `text`
  TypeKeys,      // in a dialog: type `text` at the focus (it replaces an edit field's selection)
  Tab,           // in a dialog: Tab (`number` 1: Shift+Tab)
  Arrow,         // in a dialog: the arrow key `number` (an Arrow)
  Click,         // in a dialog: click control `number`
  Enter,         // in a dialog: press Enter (no button has the focus)
  Escape,        // in a dialog: press Escape
  CloseDialog,   // in a dialog: its close button
  Look,          // in a dialog: record the state of its controls now
  AnswerOk,      // the open message box: OK
  AnswerCancel,  // the open message box: Cancel
  ChooseFile,    // the open file chooser: choose the file `text`
  CancelChooser, // the open file chooser: Cancel
};

enum Arrow { Up = 0, Down = 1, Left = 2, Right = 3 };

struct Action {
  ActionKind kind = ActionKind::Menu;
  int number = 0;
  std::string text;
  int width = 0;
  int height = 0;
};

Action menu(int command);
Action repaint();
Action resize(int width, int height);
Action closeWindow();
Action typeText(int controlId, std::string text);
Action typeKeys(std::string text);
Action pressTab();
Action pressShiftTab();
Action pressArrow(Arrow arrow);
Action chooseFile(std::string path);
Action cancelChooser();
Action click(int controlId);
Action pressEnter();
Action pressEscape();
Action closeDialog();
Action look();
Action answerOk();
Action answerCancel();

struct ShownMessage {
  std::string owner;  // the owner's title ("" without owner)
  std::string text;
  std::string caption;
  platform::UINT style = 0;
  int cursor = 0;  // the cursor shown while the box was open
  std::string detail;
};

struct ShownChooser {
  std::string owner;  // the owner's title
  bool forSaving = false;
  std::string title;
  std::string initialFolder;
};

struct PaintedText {
  int x = 0;
  int y = 0;
  std::string text;
  bool operator==(const PaintedText&) const = default;
};

struct ControlState {
  int id = -1;
  platform::ControlClass controlClass = platform::ControlClass::Static;
  std::string text;
  platform::UINT style = 0;
  int check = 0;
  // Edit fields: the selected characters [selectionStart, selectionEnd); the caret is at the end.
  std::size_t selectionStart = 0;
  std::size_t selectionEnd = 0;
  bool allSelected() const { return selectionStart == 0 && selectionEnd == text.size() && !text.empty(); }
};

// A dialog's controls at one moment: after WM_INITDIALOG ("open"), on Look ("look"), at its end ("end").
struct DialogSnapshot {
  std::string templateName;
  std::string caption;
  std::string moment;
  int result = 0;  // at "end": the result of EndDialog
  int focus = 0;   // the number of the control with the focus, 0 for none
  std::vector<ControlState> controls;
  const ControlState* find(int id) const;
  int check(int id) const;  // -1 when there is no such control
};

struct MainWindowRecord {
  bool created = false;
  bool destroyed = false;
  std::string className;
  std::string title;
  platform::UINT style = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::string menuName;  // the class's menu, as the class named it
  const platform::MenuTemplate* menu = nullptr;
  int showState = -1;
};

struct Record {
  std::vector<platform::WNDCLASS> registeredClasses;
  MainWindowRecord mainWindow;
  std::vector<std::vector<PaintedText>> paints;  // the text of each paint, in order
  std::vector<ShownMessage> messages;
  std::vector<ShownChooser> choosers;
  std::vector<DialogSnapshot> dialogs;
  std::vector<int> cursors;        // every cursor set with SetCursor, in order
  std::vector<std::string> opened;   // the files handed to ShellExecute, in order
  int peeks = 0;                     // PeekMessage calls
  std::vector<std::string> ignored;  // actions the program could not receive at that moment
  std::vector<std::string> faults;   // script errors: a missing answer, a script that ran out
  int quitCode = -1;                 // the code of the quit message, -1 while none was posted
};

// Forgets every window, class and record, and sets the script for the next session.
void startSession(std::vector<Action> script);
// Makes the next RegisterClass or CreateWindow fail.
void failRegisterClass();
void failCreateWindow();

// What the session showed so far.
const Record& record();
// The messages' texts (or captions) in order.
std::vector<std::string> messageTexts();

// While the program is busy outside the message loop, PeekMessage takes the script's next
// action when it is one the main window receives (a menu choice, closing the window), and
// repaints or resizes as GetMessage does; any other action waits for a dialog or box.

// Runs the program's entry point with the module "kestrum" and SW_SHOWNORMAL over the script;
// returns its exit code. (Inline, so that the caller's own link pulls in the entry point.)
inline int runSession(std::vector<Action> script) {
  startSession(std::move(script));
  static platform::Module module{"kestrum", &platform::programResources()};
  return platform::kestrumMain(&module, nullptr, "", platform::SW_SHOWNORMAL);
}

}  // namespace scripted
