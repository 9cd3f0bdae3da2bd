// kestrum: the desktop program. Start-up code: the application object, then the program's entry point.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/api.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("kestrum");
  QGuiApplication::setDesktopFileName("kestrum");
  // Nothing is kept between program runs: what Qt itself would store (the file chooser's history
  // and last folder) goes to a folder that is removed when the program ends.
  const QTemporaryDir settingsFolder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
  static platform::Module module{"kestrum", &platform::programResources()};
  // The command line is not used by the program.
  return platform::kestrumMain(&module, nullptr, "", platform::SW_SHOWNORMAL);
}
