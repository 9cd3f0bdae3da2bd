// Inside the Qt backend: what a window handle holds, and the backend's shared state (the class
// list, the posted messages, the painter of the paint under way).
#pragma once

#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/api.h"

namespace platform {

struct Window {
  bool isDialog = false;
  QPointer<QWidget> widget;  // the top-level widget
  QPointer<QWidget> client;  // main window: the client area
  WindowProcedure windowProcedure = nullptr;
  DialogProcedure dialogProcedure = nullptr;
  std::map<int, QPointer<QWidget>> controls;
  const DialogTemplate* dialogTemplate = nullptr;
  std::vector<QPointer<QWidget>> controlWidgets;  // by position in the template
  bool destroyed = false;
  bool ended = false;
  int result = 0;
};

struct DeviceContext {
  QPainter* painter = nullptr;
};

}  // namespace platform

namespace qtbackend {

struct BackendState {
  std::vector<platform::WNDCLASS> classes;
  std::vector<std::unique_ptr<platform::Window>> windows;
  std::deque<platform::MSG> posted;
  bool quitPosted = false;
  int quitCode = 0;
  platform::DeviceContext paintContext;
  platform::HCURSOR cursor{platform::IDC_ARROW};
};

BackendState& backendState();

// Calls the window's procedure now, unless the window is gone.
platform::LRESULT sendMessage(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                              platform::LPARAM lParam);
// Queues a message for GetMessage.
void postMessage(platform::HWND window, platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam);

}  // namespace qtbackend
