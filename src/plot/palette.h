// The colours of every plot: the Okabe-Ito palette, told apart with the common kinds of colour
// blindness. A colour has one meaning in every figure of a run, and shapes repeat what it says.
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
inline const QColor Grey{0x77, 0x77, 0x77};
inline const QColor LightGrey{0xE8, 0xE8, 0xE8};
}  // namespace palette

// What each colour means. Models (the third procedure's figures): Random blue, Perseveration
// orange, Alternation bluish green. Observed values: ink, circles; below their chance band
// vermillion diamonds; above it reddish purple triangles. The band itself sky blue, shaded; the
// median of the shuffled copies a grey dashed line; lags not tested light grey.
namespace meaning {
inline const QColor Observed = palette::Ink;
inline const QColor Below = palette::Vermillion;
inline const QColor Above = palette::Purple;
inline const QColor Band = palette::SkyBlue;
inline const QColor Median = palette::Grey;
inline const QColor NotTested = palette::LightGrey;
}  // namespace meaning

// Random, Perseveration, Alternation.
inline QColor modelColour(int model) {
  return model == 0 ? palette::Blue : model == 1 ? palette::Orange : palette::Green;
}
inline Qt::PenStyle modelLineStyle(int model) {
  return model == 0 ? Qt::SolidLine : model == 1 ? Qt::DashLine : Qt::DotLine;
}

// The embedding lengths of approximate entropy, an ordered quantity, in steps of the viridis ramp
// from dark to light (its yellow end left out, too pale on white): the k-th of count lengths.
inline QColor lengthColour(int k, int count) {
  static const QColor stops[] = {{0x44, 0x01, 0x54}, {0x3B, 0x52, 0x8B}, {0x21, 0x91, 0x8C}, {0x5E, 0xC9, 0x62}};
  const double at = count <= 1 ? 0.0 : 3.0 * k / (count - 1);
  const int from = at >= 3.0 ? 2 : static_cast<int>(at);
  const double t = at - from;
  const QColor& a = stops[from];
  const QColor& b = stops[from + 1];
  return QColor(static_cast<int>(a.red() + (b.red() - a.red()) * t + 0.5),
                static_cast<int>(a.green() + (b.green() - a.green()) * t + 0.5),
                static_cast<int>(a.blue() + (b.blue() - a.blue()) * t + 0.5));
}
