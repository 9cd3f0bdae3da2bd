#include "plot/chart_render.h"

#include <QBuffer>
#include <QGraphicsLayout>
#include <QGraphicsScene>

void paintChart(QChart& chart, QPainter& painter, const QRectF& target, const QSizeF& layout) {
  QGraphicsScene scene;
  scene.addItem(&chart);
  chart.setPos(0, 0);
  chart.resize(layout);
  if (chart.layout() != nullptr) chart.layout()->activate();
  scene.setSceneRect(QRectF(QPointF(0, 0), layout));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  scene.render(&painter, target, QRectF(QPointF(0, 0), layout), Qt::KeepAspectRatio);
  painter.restore();
  scene.removeItem(&chart);
}

QImage chartImage(QChart& chart, const QSize& size, double scale) {
  QImage image(QSize(static_cast<int>(size.width() * scale), static_cast<int>(size.height() * scale)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  paintChart(chart, painter, QRectF(QPointF(0, 0), QSizeF(image.size())), QSizeF(size));
  painter.end();
  return image;
}

QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return QByteArray();
  return bytes;
}

std::string pngDataUri(const QByteArray& png) {
  return "data:image/png;base64," + png.toBase64().toStdString();
}
