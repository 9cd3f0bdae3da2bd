// The colours of every plot: the Okabe-Ito palette, told apart with the common kinds of colour
// blindness; each model keeps one colour and one line style in every picture.
#pragma once

#include <QColor>

namespace palette {
inline const QColor Blue{0x00, 0x72, 0xB2};
inline const QColor Orange{0xE6, 0x9F, 0x00};
inline const QColor Green{0x00, 0x9E, 0x73};
inline const QColor Vermillion{0xD5, 0x5E, 0x00};
inline const QColor SkyBlue{0x56, 0xB4, 0xE9};
inline const QColor Purple{0xCC, 0x79, 0xA7};
inline const QColor Yellow{0xF0, 0xE4, 0x42};
inline const QColor Ink{0x22, 0x22, 0x22};
}  // namespace palette

// Random, Perseveration, Alternation.
inline QColor modelColour(int model) {
  return model == 0 ? palette::Blue : model == 1 ? palette::Orange : palette::Green;
}
inline Qt::PenStyle modelLineStyle(int model) {
  return model == 0 ? Qt::SolidLine : model == 1 ? Qt::DashLine : Qt::DotLine;
}
