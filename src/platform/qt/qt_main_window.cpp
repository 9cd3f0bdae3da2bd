// The main window and the message loop on Qt: a top-level window with the class's menu and a
// client area painted through the window procedure; menu choices become posted WM_COMMAND messages.
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_state.h"

using namespace platform;

namespace {

// Runs the main window: CreateWindow builds a frame and a client area from a registered class, and
// paint and close events call the window procedure at once through sendMessage. Menu choices are
// queued in posted instead, where GetMessage or PeekMessage picks them up for the program's loop
// and DispatchMessage passes them to the procedure. The class list, windows, queue, quit flag and
// current painter are shared through backendState. A class must be registered before CreateWindow
// can find it, and GetMessage reports WM_QUIT only when the queue is empty.
class ClientArea : public QWidget {
 public:
  ClientArea(HWND window, QWidget* parent) : QWidget(parent), window_(window) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    qtbackend::BackendState& state = qtbackend::backendState();
    // The previous painter is put back afterwards, so a paint event nested in another does not
    // take away the outer one's painter. Outside painting it is null, and BeginPaint then returns
    // null.
    QPainter* outer = state.paintContext.painter;
    state.paintContext.painter = &painter;
    qtbackend::sendMessage(window_, WM_PAINT, 0, 0);
    state.paintContext.painter = outer;
  }

 private:
  HWND window_;
};

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(HWND window) : window_(window) {}

 protected:
  // Closing from the frame goes to the window procedure, whose default handling destroys the window.
  void closeEvent(QCloseEvent* event) override {
    // Qt must not close the frame itself: a procedure that does not pass WM_CLOSE to DefWindowProc
    // keeps its window open.
    event->ignore();
    qtbackend::sendMessage(window_, WM_CLOSE, 0, 0);
  }

 private:
  HWND window_;
};

// The pointer leads into the classes vector, so a later RegisterClass can invalidate it.
// CreateWindow is finished with it before WM_CREATE runs program code.
const WNDCLASS* findClass(const char* className) {
  for (const WNDCLASS& windowClass : qtbackend::backendState().classes) {
    if (sameResourceName(windowClass.className, className)) return &windowClass;
  }
  return nullptr;
}

void buildMenu(QMenuBar* bar, HWND window, const MenuTemplate& menu) {
  for (const MenuPopup& popup : menu.popups) {
    QMenu* shown = bar->addMenu(QString::fromStdString(popup.text));
    for (const MenuItem& item : popup.items) {
      QAction* action = shown->addAction(QString::fromStdString(item.text));
      const int command = item.command;
      // Posting rather than sending makes the command run from the program's message loop, after
      // Qt has finished handling the menu.
      QObject::connect(action, &QAction::triggered,
                       [window, command] { qtbackend::postMessage(window, WM_COMMAND, static_cast<WPARAM>(command), 0); });
    }
  }
}

void destroyWindow(HWND window) {
  if (window == nullptr || window->destroyed) return;
  // Set before WM_DESTROY, so a second destroy from inside the handler returns at once. As
  // sendMessage drops messages to a destroyed window, the procedure is called directly here.
  window->destroyed = true;
  if (window->windowProcedure != nullptr) window->windowProcedure(window, WM_DESTROY, 0, 0);
  if (window->widget) {
    window->widget->hide();
    // The frame may be in the middle of its own closeEvent, which leads here through WM_CLOSE, so
    // its deletion waits for the event loop.
    window->widget->deleteLater();
  }
}

}  // namespace

namespace qtbackend {

BackendState& backendState() {
  static BackendState state;
  return state;
}

LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A message still queued when its window is destroyed ends here. The Window object stays in the
  // windows list, so the flag can still be read.
  if (window == nullptr || window->destroyed || window->windowProcedure == nullptr) return 0;
  return window->windowProcedure(window, message, wParam, lParam);
}

void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  backendState().posted.push_back(MSG{window, message, wParam, lParam});
}

QWidget* widgetOf(HWND window) { return window == nullptr ? nullptr : window->widget.data(); }

QWidget* clientAreaOf(HWND window) { return window == nullptr ? nullptr : window->client.data(); }

}  // namespace qtbackend

namespace platform {

BOOL RegisterClass(const WNDCLASS& windowClass) {
  if (windowClass.className == nullptr || windowClass.windowProcedure == nullptr) return 0;
  qtbackend::backendState().classes.push_back(windowClass);
  return 1;
}

HWND CreateWindow(const char* className, const char* title, UINT style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, const void* creationData) {
  const WNDCLASS* windowClass = findClass(className);
  if (windowClass == nullptr) return nullptr;
  // The window is allocated on its own, so the handle stays valid when the windows vector grows.
  auto handle = std::make_unique<Window>();
  Window* window = handle.get();
  window->windowProcedure = windowClass->windowProcedure;

  auto* frame = new MainWindow(window);
  frame->setObjectName(QString::fromUtf8(className));
  frame->setWindowTitle(QString::fromUtf8(title));
  auto* client = new ClientArea(window, frame);
  client->setObjectName("client");
  if (windowClass->background.stockId == WHITE_BRUSH) {
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    client->setPalette(palette);
    client->setAutoFillBackground(true);
  }
  frame->setCentralWidget(client);
  HMENU shownMenu = menu;
  // A menu passed by the caller takes precedence over the one named by the class.
  if (shownMenu == nullptr && windowClass->menuName != nullptr) {
    shownMenu = findMenu(windowClass->instance != nullptr ? windowClass->instance->resources : nullptr,
                         windowClass->menuName);
  }
  if (shownMenu != nullptr) buildMenu(frame->menuBar(), window, *shownMenu);
  frame->move(x, y);
  frame->resize(width, height);
  window->widget = frame;
  window->client = client;
  qtbackend::backendState().windows.push_back(std::move(handle));

  CREATESTRUCT creation{creationData, instance, shownMenu, parent, x, y, width, height, style, title, className};
  // The procedure gets the handle here, before the caller does, and the creation data lives only
  // during this call. An answer of -1 refuses the window: it is marked destroyed without a
  // WM_DESTROY, and the caller gets nullptr.
  if (window->windowProcedure(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
    window->destroyed = true;
    frame->deleteLater();
    return nullptr;
  }
  return window;
}

// The result tells whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND window, int showState) {
  QWidget* widget = qtbackend::widgetOf(window);
  if (widget == nullptr) return 0;
  const bool wasVisible = widget->isVisible();
  widget->setVisible(showState != SW_HIDE);
  return wasVisible ? 1 : 0;
}

void UpdateWindow(HWND window) {
  if (QWidget* client = qtbackend::clientAreaOf(window); client != nullptr && client->isVisible()) client->repaint();
}

BOOL InvalidateRect(HWND window, const RECT* area, BOOL) {
  QWidget* client = qtbackend::clientAreaOf(window);
  if (client == nullptr) return 0;
  if (area == nullptr) {
    client->update();
  } else {
    // A RECT's right and bottom edges lie outside it, while a QRect made from two points includes
    // both: left 10 and right 20 cover pixels 10 to 19.
    client->update(QRect(QPoint(area->left, area->top), QPoint(area->right - 1, area->bottom - 1)));
  }
  return 1;
}

void ProcessPaintMessages() {
  // The paints asked for run now; nothing else does, so keys, clicks and close requests stay
  // queued whole. (Processing the events without the user's input leaves that input where a
  // later PeekMessage no longer finds it.)
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) {
  qtbackend::BackendState& state = qtbackend::backendState();
  for (;;) {
    // Posted messages go before the quit, so commands queued before PostQuitMessage are still
    // handled.
    if (!state.posted.empty()) {
      *msg = state.posted.front();
      state.posted.pop_front();
      return 1;
    }
    if (state.quitPosted) {
      // The flag is cleared as the quit is delivered, so a later message loop does not end at
      // once.
      state.quitPosted = false;
      *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0};
      return 0;
    }
    // This sleeps until Qt has events. They need not post anything, hence the loop back to check
    // the queue and the quit flag again.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT removeMessage) {
  qtbackend::BackendState& state = qtbackend::backendState();
  // Qt's events are processed only when nothing is queued, and without waiting. A pending quit is
  // not reported here but stays for GetMessage.
  if (state.posted.empty()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (state.posted.empty()) return 0;
  *msg = state.posted.front();
  if (removeMessage == PM_REMOVE) state.posted.pop_front();
  return 1;
}

BOOL TranslateMessage(const MSG*) { return 0; }

LRESULT DispatchMessage(const MSG* msg) { return qtbackend::sendMessage(msg->window, msg->message, msg->wParam, msg->lParam); }

void PostQuitMessage(int exitCode) {
  qtbackend::BackendState& state = qtbackend::backendState();
  state.quitPosted = true;
  state.quitCode = exitCode;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) destroyWindow(window);
  return 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  qtbackend::BackendState& state = qtbackend::backendState();
  const HCURSOR previous = state.cursor;
  state.cursor = cursor;
  if (cursor.id == IDC_WAIT) {
    // Qt stacks override cursors, so a repeated wait cursor replaces the top one instead of adding
    // another.
    if (QGuiApplication::overrideCursor() == nullptr) {
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    }
  } else {
    while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
  }
  // Let the window system show the new cursor before a long calculation begins.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return previous;
}

HDC BeginPaint(HWND, PAINTSTRUCT* paint) {
  qtbackend::BackendState& state = qtbackend::backendState();
  *paint = PAINTSTRUCT{};
  if (state.paintContext.painter == nullptr) return nullptr;
  paint->dc = &state.paintContext;
  paint->erase = true;
  return paint->dc;
}

BOOL TextOut(HDC dc, int x, int y, std::string_view text) {
  if (dc == nullptr || dc->painter == nullptr) return 0;
  const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFontMetrics metrics = dc->painter->fontMetrics();
  // drawText places the baseline, while y is the top of the text: with y 20 and an ascent of 12
  // the baseline lies at 32.
  dc->painter->drawText(x, y + metrics.ascent(), shown);
  return 1;
}

void EndPaint(HWND, const PAINTSTRUCT*) {}

}  // namespace platform
