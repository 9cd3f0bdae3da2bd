// Opening a file with the desktop's own program for its kind, through QDesktopServices.
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/qt/qt_backend.h"

namespace platform {

int ShellExecute(HWND, const char* operation, const std::string& file) {
  if (operation == nullptr || std::string_view(operation) != "open") return 31;
  const QFileInfo info(QString::fromStdString(file));
  if (!info.exists()) return 2;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? 33 : 31;
}

}  // namespace platform
