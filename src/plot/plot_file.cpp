#include "plot/plot_file.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "io/report_file.h"
#include "output/result_words.h"
#include "plot/chart_render.h"
#include "plot/palette.h"
#include "plot/plot_application.h"
#include "plot/run_charts.h"

namespace {

// One chart on the sheet or page, in layout pixels.
struct Placement {
  QChart* chart = nullptr;
  QRectF rect;
};

struct Sheet {
  QSizeF size;
  std::vector<Placement> cells;
};

constexpr double SheetWidth = 1600.0;
constexpr double HeadingHeight = 64.0;
constexpr double FigureHeight = 470.0;

QString headingText(const RunResults& results) {
  return QString("Kestrum: %1 of %2").arg(procedureTitle(results.procedure)).arg(QString::fromStdString(results.inputPath));
}

QString noteText(const RunResults& results) {
  int withPanels = seriesWithPanels(results);
  QString note = QString("%1 series read, %2 left out").arg(results.seriesRead).arg(results.leftOut.size());
  if (withPanels > MaxPlotFileSeries) {
    note += QString("; panels of the first %1 of %2 series (the HTML report shows every series)")
                .arg(MaxPlotFileSeries)
                .arg(withPanels);
  }
  if (results.lag.empty() && results.entropy.empty() && results.parameters.empty()) note += "; no series to plot";
  return note + ".";
}

void drawHeading(QPainter& painter, const RunResults& results, double width) {
  QFont title("DejaVu Sans");
  title.setPixelSize(20);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(palette::Ink);
  painter.drawText(QRectF(12, 6, width - 24, 30), Qt::AlignLeft | Qt::AlignVCenter, headingText(results));
  QFont note("DejaVu Sans");
  note.setPixelSize(13);
  painter.setFont(note);
  painter.drawText(QRectF(12, 36, width - 24, 22), Qt::AlignLeft | Qt::AlignVCenter, noteText(results));
}

// Run-wide figures two to a row, then the panels: four to a row for lag correlations, a row of
// three per series for the parameters.
Sheet layOutSheet(const RunResults& results, std::vector<RunChart>& figures, std::vector<RunChart>& panels) {
  Sheet sheet;
  double y = HeadingHeight;
  double figureWidth = figures.size() == 1 ? SheetWidth : SheetWidth / 2.0;
  for (size_t i = 0; i < figures.size(); ++i) {
    double x = (i % 2) * figureWidth;
    sheet.cells.push_back({figures[i].chart.get(), QRectF(x, y, figureWidth, FigureHeight)});
    if (i % 2 == 1 || i + 1 == figures.size()) y += FigureHeight;
  }
  int columns = results.procedure == Procedure::Parameters ? 3 : 4;
  double panelWidth = SheetWidth / columns;
  double panelHeight = columns == 3 ? 360.0 : 320.0;
  for (size_t i = 0; i < panels.size(); ++i) {
    double x = static_cast<double>(i % static_cast<size_t>(columns)) * panelWidth;
    sheet.cells.push_back({panels[i].chart.get(), QRectF(x, y, panelWidth, panelHeight)});
    if ((i + 1) % static_cast<size_t>(columns) == 0 || i + 1 == panels.size()) y += panelHeight;
  }
  sheet.size = QSizeF(SheetWidth, std::max(y, HeadingHeight + 40.0));
  return sheet;
}

void paintSheet(QPainter& painter, const RunResults& results, const Sheet& sheet) {
  painter.fillRect(QRectF(QPointF(0, 0), sheet.size), Qt::white);
  drawHeading(painter, results, sheet.size.width());
  for (const Placement& cell : sheet.cells) paintChart(*cell.chart, painter, cell.rect, cell.rect.size());
}

QByteArray svgBytes(const RunResults& results, const Sheet& sheet) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(sheet.size.toSize());
  generator.setViewBox(QRectF(QPointF(0, 0), sheet.size));
  generator.setTitle(headingText(results));
  generator.setDescription(noteText(results));
  QPainter painter;
  if (!painter.begin(&generator)) return QByteArray();
  paintSheet(painter, results, sheet);
  painter.end();
  return bytes;
}

QByteArray sheetPng(const RunResults& results, const Sheet& sheet) {
  const double scale = 1.5;
  QImage image(QSize(static_cast<int>(sheet.size.width() * scale), static_cast<int>(sheet.size.height() * scale)),
               QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return QByteArray();
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(scale, scale);
  paintSheet(painter, results, sheet);
  painter.end();
  return pngBytes(image);
}

// A4 landscape pages: one run-wide figure to a page, then six lag panels or two series' three
// parameter panels to a page; every page carries the heading.
QByteArray pdfBytes(const RunResults& results, std::vector<RunChart>& figures, std::vector<RunChart>& panels) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(headingText(results));
  writer.setCreator("Kestrum");
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                   QPageLayout::Millimeter));
  writer.setResolution(96);
  QPainter painter;
  if (!painter.begin(&writer)) return QByteArray();
  const QRectF page = QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
  const QRectF body(0, HeadingHeight, page.width(), page.height() - HeadingHeight);
  bool first = true;
  auto newPage = [&]() {
    if (!first) writer.newPage();
    first = false;
    drawHeading(painter, results, page.width());
  };
  for (RunChart& figure : figures) {
    newPage();
    paintChart(*figure.chart, painter, body.adjusted(0, 0, 0, -28), QSizeF(1000, 560));
    QFont caption("DejaVu Sans");
    caption.setPixelSize(12);
    painter.setFont(caption);
    painter.setPen(palette::Ink);
    painter.drawText(QRectF(12, page.height() - 26, page.width() - 24, 24), Qt::AlignLeft | Qt::TextWordWrap,
                     figure.title + ". " + figure.caption);
  }
  const int columns = 3;
  const int perPage = 6;
  const double width = body.width() / columns;
  const double height = body.height() / 2;
  for (size_t i = 0; i < panels.size(); ++i) {
    if (i % perPage == 0) newPage();
    const size_t slot = i % perPage;
    const size_t row = slot / columns;  // whole rows of panels
    QRectF target(body.left() + static_cast<double>(slot % columns) * width,
                  body.top() + static_cast<double>(row) * height, width, height);
    paintChart(*panels[i].chart, painter, target, QSizeF(480, 340));
  }
  if (first) newPage();
  painter.end();
  return bytes;
}

StatusCode writeBytes(const std::string& path, const QByteArray& bytes) {
  ReportFile report;
  if (!openReportFile(report, path)) return StatusOutputUnwritable;
  size_t size = static_cast<size_t>(bytes.size());
  if (std::fwrite(bytes.constData(), 1, size, report.file) != size) report.failed = true;
  return closeReportFile(report) ? StatusSuccess : StatusOutputUnwritable;
}

}  // namespace

PlotFormat plotFormatOf(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return PlotFormat::Unknown;
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "svg") return PlotFormat::Svg;
  if (extension == "png") return PlotFormat::Png;
  if (extension == "pdf") return PlotFormat::Pdf;
  return PlotFormat::Unknown;
}

StatusCode writePlotFile(const RunResults& results, const std::string& path) {
  PlotFormat format = plotFormatOf(path);
  if (format == PlotFormat::Unknown) return StatusPlotFormatUnknown;
  if (!ensurePlotApplication()) return StatusPlotUnavailable;
  std::vector<RunChart> figures = runFigures(results);
  std::vector<RunChart> panels = seriesPanels(results, MaxPlotFileSeries);
  QByteArray bytes;
  if (format == PlotFormat::Pdf) {
    bytes = pdfBytes(results, figures, panels);
  } else {
    Sheet sheet = layOutSheet(results, figures, panels);
    bytes = format == PlotFormat::Svg ? svgBytes(results, sheet) : sheetPng(results, sheet);
  }
  if (bytes.isEmpty()) return StatusOutputUnwritable;
  return writeBytes(path, bytes);
}
