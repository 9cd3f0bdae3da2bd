#include "plot/plot_application.h"

#include <QApplication>
#include <QtGlobal>

#include <cstdlib>

bool ensurePlotApplication() {
  if (QCoreApplication::instance() != nullptr) return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  // The arguments stay alive with the application; "-platform offscreen" wins over any
  // QT_QPA_PLATFORM, so a DISPLAY that is set but unusable does no harm either.
  static int argc = 3;
  static char name[] = "kestrum";
  static char option[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  // Drawing offscreen needs no runtime folder; without one Qt would only warn on stderr, between
  // the program's own messages.
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) qputenv("QT_LOGGING_RULES", "qt.qpa.*=false;default.warning=false");
  new QApplication(argc, argv);
  return true;
}
