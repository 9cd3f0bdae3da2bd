#include "plot/chart_render.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QValueAxis>
#include <cmath>
#include <algorithm>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>

namespace {

QString plainText(QString html) {
  return html.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
}

// The title in lines of whole words that fit width (a word longer than a line keeps a line of
// its own), joined by <br>, which the chart's title takes as a line break.
void wrapTitle(QChart& chart, double width) {
  const QString title = chart.title().replace("<br>", " ");
  const QFontMetricsF metrics(chart.titleFont());
  const double room = width - chart.margins().left() - chart.margins().right() - 16.0;
  QString wrapped;
  QString current;
  for (const QString& word : title.split(' ', Qt::SkipEmptyParts)) {
    const QString candidate = current.isEmpty() ? word : current + ' ' + word;
    if (!current.isEmpty() && metrics.horizontalAdvance(plainText(candidate)) > room) {
      wrapped += current + "<br>";
      current = word;
    } else {
      current = candidate;
    }
  }
  chart.setTitle(wrapped + current);
}

}  // namespace

// Whether a legend entry's name was cut short ("Perseve...") in the layout.
bool cutText(const QGraphicsItem* item) {
  const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
  if (text != nullptr && text->isVisible() && text->toPlainText().endsWith("...")) return true;
  const QList<QGraphicsItem*> parts = item->childItems();
  return std::any_of(parts.begin(), parts.end(), [](const QGraphicsItem* part) { return cutText(part); });
}

bool legendCut(QChart& chart) { return cutText(chart.legend()); }

// A horizontal axis of whole numbers (lags, run lengths) whose labels would be cut in the plot's
// width steps up 1, 2, 5, 10, 20, ... until they fit: Qt Charts gives each label the plot's width
// shared among them.
bool thinWholeAxes(QChart& chart) {
  bool changed = false;
  for (QAbstractAxis* axis : chart.axes(Qt::Horizontal)) {
    auto* whole = qobject_cast<QValueAxis*>(axis);
    if (whole == nullptr || qobject_cast<QCategoryAxis*>(axis) != nullptr || whole->tickType() != QValueAxis::TicksDynamic) {
      continue;
    }
    const QFontMetricsF metrics(whole->labelsFont());
    const double widest = metrics.horizontalAdvance(QString::number(std::floor(whole->max()), 'f', 0)) + 10.0;
    for (double step = whole->tickInterval(); step <= 1e6;) {
      const double labels = std::floor((whole->max() - whole->tickAnchor()) / step) -
                            std::ceil((whole->min() - whole->tickAnchor()) / step) + 1.0;
      if (chart.plotArea().width() / std::max(labels, 1.0) >= widest) {
        if (step != whole->tickInterval()) {
          whole->setTickInterval(step);
          changed = true;
        }
        break;
      }
      const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
      step *= mantissa > 1.5 && mantissa < 3.0 ? 2.5 : 2.0;
    }
  }
  return changed;
}

void layOutChart(QChart& chart, QGraphicsScene& scene, const QSizeF& layout) {
  wrapTitle(chart, layout.width());
  scene.addItem(&chart);
  chart.setPos(0, 0);
  chart.resize(layout);
  // The legend below the plot when its entries fit there side by side, else beside it, one entry
  // a line: below, Qt Charts gives entries that do not fit the same width and cuts their names.
  chart.legend()->setAlignment(Qt::AlignBottom);
  if (chart.layout() != nullptr) chart.layout()->activate();
  if (chart.legend()->isVisible() && legendCut(chart)) {
    chart.legend()->setAlignment(Qt::AlignRight);
    if (chart.layout() != nullptr) chart.layout()->activate();
  }
  if (thinWholeAxes(chart) && chart.layout() != nullptr) chart.layout()->activate();
  scene.setSceneRect(QRectF(QPointF(0, 0), layout));
}

void paintChart(QChart& chart, QPainter& painter, const QRectF& target, const QSizeF& layout) {
  QGraphicsScene scene;
  layOutChart(chart, scene, layout);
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
