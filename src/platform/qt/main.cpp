// kestrum: the desktop program. Start-up code: the application object, then the program's entry point.
#include <QApplication>

#include "platform/api.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("kestrum");
  QGuiApplication::setDesktopFileName("kestrum");
  static platform::Module module{"kestrum", &platform::programResources()};
  // The command line is not used by the program.
  return platform::kestrumMain(&module, nullptr, "", platform::SW_SHOWNORMAL);
}
