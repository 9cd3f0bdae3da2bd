// Drawing a chart into any painter (an image, an SVG or a PDF page) at a given layout size, and
// the PNG and base64 forms that files and pages take. Requires: ensurePlotApplication() is true.
#pragma once

#include <QByteArray>
#include <QChart>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <string>

// Lays the chart out at layout size (in pixels) and draws it into target, scaled to fit. The
// chart's scene is made and dropped inside; the chart itself is left as it was.
void paintChart(QChart& chart, QPainter& painter, const QRectF& target, const QSizeF& layout);

// The chart on a white image of size times scale pixels (scale 2 for sharp text on paper).
QImage chartImage(QChart& chart, const QSize& size, double scale);

// The image as PNG bytes; empty when it cannot be encoded.
QByteArray pngBytes(const QImage& image);

// "data:image/png;base64,..." for an HTML page.
std::string pngDataUri(const QByteArray& png);
