// ensurePlotApplication: the Qt application object that drawing charts needs, made on the
// offscreen platform when the process has none, so that plots work in a CLI without a display.
#pragma once

// True when a QApplication exists or was just made (it then lives until the process ends); false
// when the process already runs a Qt application object of another kind (QCoreApplication or
// QGuiApplication only), in which charts cannot be drawn. Requires: the process's main thread.
bool ensurePlotApplication();
