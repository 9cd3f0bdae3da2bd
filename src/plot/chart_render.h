// Drawing a chart into any painter (an image, an SVG or a PDF page) at a given layout size, and
// the PNG and base64 forms that files and pages take. Requires: ensurePlotApplication() is true.
#pragma once

#include <QByteArray>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <string>

// A figure for a paper is laid out at ColumnLayout units and printed one journal column wide,
// ColumnWidthMm by ColumnHeightMm: the charts' fonts of 11 to 15 units then print at 7 to 9.5 pt.
inline constexpr double ColumnWidthMm = 85.0;
inline constexpr double ColumnHeightMm = 70.0;
inline const QSizeF ColumnLayout{380.0, 313.0};
// A figure two columns wide, 170 x 70 mm: a page's width in most journals.
inline const QSizeF WideLayout{760.0, 313.0};

// Lays the chart out at layout size (in pixels) and draws it into target, scaled to fit. The
// chart's title is first wrapped into lines that fit the layout's width. The chart's scene is
// made and dropped inside; the chart itself is left as it was, its wrapped title aside.
void paintChart(QChart& chart, QPainter& painter, const QRectF& target, const QSizeF& layout);

// Lays the chart out in scene at layout size, its title wrapped to fit; the caller removes it from
// the scene (scene.removeItem) before either is destroyed.
void layOutChart(QChart& chart, QGraphicsScene& scene, const QSizeF& layout);

// The chart on a white image of size times scale pixels (scale 2 for sharp text on paper).
QImage chartImage(QChart& chart, const QSize& size, double scale);

// The image as PNG bytes; empty when it cannot be encoded.
QByteArray pngBytes(const QImage& image);

// "data:image/png;base64,..." for an HTML page.
std::string pngDataUri(const QByteArray& png);
