// The Qt backend of the window-system layer: what tests and start-up code may ask of it beyond
// api.h, namely the widget behind a handle and the conversion of dialog units to pixels.
#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>

#include "platform/api.h"

namespace qtbackend {

// The widget of a main window (its top-level window) or of a dialog; nullptr for none.
QWidget* widgetOf(platform::HWND window);
// The client area of the main window, where WM_PAINT draws.
QWidget* clientAreaOf(platform::HWND window);
// The widget of control id in a dialog; nullptr for none.
QWidget* controlOf(platform::HWND dialog, int id);

// The font of every dialog: DejaVu Sans at 13 pixels, the size at which every text of the
// templates fits its control (base units 9 x 15).
QFont dialogFont();

// A font's dialog base units: the average width of the 52 letters A-Z and a-z, rounded up, and
// the font's height, in pixels.
struct BaseUnits {
  int x = 0;
  int y = 0;
};
BaseUnits dialogBaseUnits(const QFont& font);
// A rectangle in dialog units as pixels: x and width by baseX / 4, y and height by baseY / 8.
QRect dialogUnitsToPixels(BaseUnits units, int x, int y, int width, int height);

}  // namespace qtbackend
