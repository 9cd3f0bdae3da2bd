// The window-system services the desktop shell calls: handles, messages, constants, operations.
// Written against by the shell only; each backend (qt/, scripted/) supplies every operation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/resources.h"

namespace platform {

using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using BOOL = int;

// A window or dialog (or a control of a dialog); its contents belong to the backend.
struct Window;
using HWND = Window*;

// The running program file: its module name and its resources.
struct Module {
  const char* name = nullptr;
  const ResourceTable* resources = nullptr;
};
using HINSTANCE = Module*;

// A device context handed out by BeginPaint; its contents belong to the backend.
struct DeviceContext;
using HDC = DeviceContext*;

// Icons, cursors and stock objects are named by their system number; 0 is no handle.
struct HICON {
  int id = 0;
};
struct HCURSOR {
  int id = 0;
};
struct HGDIOBJ {
  int stockId = -1;
};
using HBRUSH = HGDIOBJ;
using HMENU = const MenuTemplate*;

using WindowProcedure = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Returns non-zero when it handled the message.
using DialogProcedure = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

struct MSG {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

struct WNDCLASS {
  UINT style = 0;
  WindowProcedure windowProcedure = nullptr;
  int classExtraBytes = 0;
  int windowExtraBytes = 0;
  HINSTANCE instance = nullptr;
  HICON icon;
  HCURSOR cursor;
  HBRUSH background;
  const char* menuName = nullptr;
  const char* className = nullptr;
};

// What WM_CREATE carries in its lParam (as a pointer).
struct CREATESTRUCT {
  const void* creationData = nullptr;
  HINSTANCE instance = nullptr;
  HMENU menu = nullptr;
  HWND parent = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  UINT style = 0;
  const char* title = nullptr;
  const char* className = nullptr;
};

struct RECT {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct PAINTSTRUCT {
  HDC dc = nullptr;
  bool erase = false;
  RECT paintArea;
};

// Messages.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT BM_GETCHECK = 0x0400;
constexpr UINT BM_SETCHECK = 0x0401;

// Check marks of buttons.
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// Message-box styles and answers.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

// Window styles.
constexpr UINT WS_OVERLAPPED = 0x00000000;
constexpr UINT WS_TABSTOP = 0x00010000;
constexpr UINT WS_MAXIMIZEBOX = 0x00010000;
constexpr UINT WS_GROUP = 0x00020000;
constexpr UINT WS_MINIMIZEBOX = 0x00020000;
constexpr UINT WS_THICKFRAME = 0x00040000;
constexpr UINT WS_SYSMENU = 0x00080000;
constexpr UINT WS_BORDER = 0x00800000;
constexpr UINT WS_CAPTION = 0x00C00000;
constexpr UINT WS_VISIBLE = 0x10000000;
constexpr UINT WS_CHILD = 0x40000000;
constexpr UINT WS_POPUP = 0x80000000;
constexpr UINT WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr UINT DS_MODALFRAME = 0x0080;
constexpr UINT DialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;  // 0x90C80080

// Control styles.
constexpr UINT SS_LEFT = 0x0000;
constexpr UINT SS_CENTER = 0x0001;
constexpr UINT ES_AUTOHSCROLL = 0x0080;
constexpr UINT BS_PUSHBUTTON = 0x0000;
constexpr UINT BS_DEFPUSHBUTTON = 0x0001;
constexpr UINT BS_CHECKBOX = 0x0002;
constexpr UINT BS_AUTOCHECKBOX = 0x0003;
constexpr UINT BS_RADIOBUTTON = 0x0004;
constexpr UINT BS_GROUPBOX = 0x0007;
constexpr UINT BS_AUTORADIOBUTTON = 0x0009;
constexpr UINT BS_TYPEMASK = 0x000F;

// Show states.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

// System resources and stock objects.
constexpr int IDI_APPLICATION = 32512;
constexpr int IDC_ARROW = 32512;
constexpr int IDC_WAIT = 32514;
constexpr int WHITE_BRUSH = 0;

// Window class and main window.
BOOL RegisterClass(const WNDCLASS& windowClass);
// Sends WM_CREATE before it returns; nullptr when the class is unknown or WM_CREATE answered -1.
HWND CreateWindow(const char* className, const char* title, UINT style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, const void* creationData);
BOOL ShowWindow(HWND window, int showState);
// Paints the window at once when part of it needs painting.
void UpdateWindow(HWND window);
// Marks the window's client area (area nullptr: all of it) as needing a paint; the paint comes
// from UpdateWindow or the message loop.
BOOL InvalidateRect(HWND window, const RECT* area, BOOL erase);
// While the program is busy outside the message loop: paints every window part that needs it and
// lets the window system show it. Input (keys, clicks, menu choices, closing) is not read here:
// it waits for the message loop.
void ProcessPaintMessages();

// Message loop and default handling.
// Waits for the next message; 0 once the quit message arrives (its code in msg.wParam).
BOOL GetMessage(MSG* msg, HWND window, UINT firstMessage, UINT lastMessage);
// While the program is busy outside the message loop: reads the window system's input (keys,
// clicks, menu choices, closing) and, with PM_REMOVE, takes the next message there is into msg
// without waiting; 0 when there is none. The quit message is never taken here: it waits for
// GetMessage.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
BOOL PeekMessage(MSG* msg, HWND window, UINT firstMessage, UINT lastMessage, UINT removeMessage);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
// WM_CLOSE destroys the window (which then receives WM_DESTROY); everything else gives 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// System icon, cursor and brush; instance nullptr names the system's own.
HICON LoadIcon(HINSTANCE instance, int iconId);
HCURSOR LoadCursor(HINSTANCE instance, int cursorId);
HGDIOBJ GetStockObject(int stockId);
// Shows cursor over the program's windows from now on; returns the one shown before.
HCURSOR SetCursor(HCURSOR cursor);

// Painting.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
// Draws text with its top-left corner at x, y (pixels of the client area), default font and colours.
BOOL TextOut(HDC dc, int x, int y, std::string_view text);
void EndPaint(HWND window, const PAINTSTRUCT* paint);

// Modal dialogs.
DialogProcedure MakeProcInstance(DialogProcedure procedure, HINSTANCE instance);
// Runs the dialog of the instance's template of that name (found without regard to case) until EndDialog;
// returns the result given to EndDialog, or -1 when the template is missing.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DialogProcedure procedure);
void EndDialog(HWND dialog, int result);
void SetDlgItemText(HWND dialog, int controlId, std::string_view text);
// The whole text of the control, however long.
std::string GetDlgItemText(HWND dialog, int controlId);
// Marks checkId and clears the marks of the other buttons numbered firstId to lastId.
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
// BM_GETCHECK returns the mark; BM_SETCHECK sets the mark to wParam and returns 0.
LRESULT SendDlgItemMessage(HWND dialog, int controlId, UINT message, WPARAM wParam, LPARAM lParam);
// Gives the control the focus as the dialog manager does (an edit field gets its whole text selected).
void SetDlgItemFocus(HWND dialog, int controlId);

// The dialog manager's keyboard habits, the same in every backend (see dialog_navigation.h):
// the first focus goes to the first control with WS_TABSTOP, an edit field receiving the focus
// from the dialog manager has its whole text selected, Tab and Shift+Tab move among the tab stops,
// and the arrow keys move among the radio buttons of a group (a radio button reached so while
// unmarked sends its number, as a click does). No key or click changes a mark by itself.

// The desktop's file chooser, modal to owner. It starts in initialFolder ("" or a folder that
// does not exist: the working folder); true with the chosen path in file, false when cancelled.
struct OPENFILENAME {
  HWND owner = nullptr;
  std::string title;
  std::string initialFolder;
  std::string file;
};
// An existing file to read.
BOOL GetOpenFileName(OPENFILENAME* chooser);
// A file name to write; the chooser does not ask about overwriting (the Run command does).
BOOL GetSaveFileName(OPENFILENAME* chooser);

// Opens the file with the program the desktop uses for its kind (an HTML page in the default
// browser); operation is "open". Returns a value above 32 when the opening was handed on, 2 when
// the file does not exist, 31 when no program opens it.
int ShellExecute(HWND owner, const char* operation, const std::string& file);

// Message boxes: shows text and caption with the buttons and icon of style, owned by owner
// (nullptr: no owner); returns IDOK or IDCANCEL. A non-empty detail (lines that locate a
// failure) is shown below the text, which stays exactly as given.
int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style,
               std::string_view detail = {});

// Supplied by the program: its entry point, called by the start-up code with the instance
// (carrying programResources()), no previous instance, the command line and the show state;
// returns the exit code.
int kestrumMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showState);

}  // namespace platform
