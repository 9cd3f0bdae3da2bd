/*
 * Turns a run's results into plots for a paper and writes them to disk in the form the path names.
 * writePlotFile settles the format, makes sure of a Qt application, builds the charts and then
 * takes one of three routes: a folder of single figures, a paged PDF, or one sheet laid out first
 * and then painted as SVG or PNG. The routes share the heading, the note and paintChart, and each
 * draws into memory before writeBytes puts the bytes in a file. An empty byte array stands for a
 * failed drawing all the way through.
 */
#include "plot/plot_file.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "io/report_file.h"
#include "output/result_words.h"
#include "plot/chart_render.h"
#include "plot/palette.h"
#include "plot/plot_application.h"
#include "plot/run_charts.h"

namespace {

// Layout units per millimetre of a figure printed a column wide.
constexpr double ColumnUnitsPerMm = 380.0 / ColumnWidthMm;
// SVG files at 254 dots per inch: 10 dots a millimetre, so that sizes in mm come out whole.
constexpr int SvgDotsPerInch = 254;
// Must stay SvgDotsPerInch / 25.4: svgBytes scales the drawing by this one and declares the other
// to the file, so changing one alone alters the printed size.
constexpr double SvgDotsPerMm = 10.0;
// 600 dpi: a column figure of 380 x 313 units becomes 2008 x 1654 pixels.
constexpr double PngDotsPerMm = 600.0 / 25.4;
// The sheet of every figure is an overview, often very long: 150 dpi keeps it within what image
// readers open (Qt's 256 MB) at the 16 series' panels it holds by default.
constexpr double SheetPngDotsPerMm = 150.0 / 25.4;

// One chart on the sheet, in layout units.
struct Placement {
  // Borrowed from a RunChart, which must outlive the sheet.
  QChart* chart = nullptr;
  QRectF rect;
};

struct Sheet {
  QSizeF size;
  std::vector<Placement> cells;
};

// Room above the first row. paintSheet draws the heading from 6 at size 13, which ends at 6 + 13 *
// (2.2 + 1.8) = 58, so a larger heading needs a larger value here.
constexpr double HeadingHeight = 64.0;

QString headingText(const RunResults& results) {
  return QString("Kestrum: %1 of %2").arg(procedureTitle(results.procedure)).arg(QString::fromStdString(results.inputPath));
}

// panelSeries is the number of series whose panels were really drawn; when the run has more, the
// note says so, as in "panels of 16 of 40 series".
QString noteText(const RunResults& results, int panelSeries) {
  int withPanels = seriesWithPanels(results);
  QString note = QString("%1 series read, %2 left out").arg(results.seriesRead).arg(results.leftOut.size());
  if (withPanels > panelSeries) {
    note += QString("; panels of %1 of %2 series (the HTML report shows every series)")
                .arg(panelSeries)
                .arg(withPanels);
  }
  if (results.lag.empty() && results.entropy.empty() && results.parameters.empty()) note += "; no series to plot";
  return note + ".";
}

QFont textFont(double size, bool bold = false) {
  QFont font("DejaVu Sans");
  // Pixels, not points, so that the text scales with the painter's layout units whatever the
  // device's resolution. Qt takes whole sizes above 0 only, hence the rounding and the floor of 1.
  font.setPixelSize(std::max(1, static_cast<int>(size + 0.5)));
  font.setBold(bold);
  return font;
}

// The font of size, made smaller when text would not fit width at it (a long input path).
QFont fittingFont(const QString& text, double size, bool bold, double width) {
  // Text width grows about in proportion to font size, so the size shrinks by width / needed. A
  // heading of size 19.5 that needs 1000 units where 734 are free gets floor(14.3) = 14; rounding
  // up could overflow again.
  const double needed = QFontMetricsF(textFont(size, bold)).horizontalAdvance(text);
  return textFont(needed > width ? std::max(1.0, std::floor(size * width / needed)) : size, bold);
}

// The run's heading and note across width, from top, in text of size (the note's; the heading's
// is half as large again), each smaller where it would not fit.
double drawHeading(QPainter& painter, const QString& heading, const QString& note, double width, double top,
                   double size) {
  painter.setPen(palette::Ink);
  const QRectF headingRect(size, top, width - 2 * size, size * 2.2);
  painter.setFont(fittingFont(heading, size * 1.5, true, headingRect.width()));
  painter.drawText(headingRect, Qt::AlignLeft | Qt::AlignVCenter, heading);
  const QRectF noteRect(size, headingRect.bottom(), width - 2 * size, size * 1.8);
  painter.setFont(fittingFont(note, size, false, noteRect.width()));
  painter.drawText(noteRect, Qt::AlignLeft | Qt::AlignVCenter, note);
  // The bottom is 4 * size below top even when the fonts were shrunk, so callers can place what
  // follows without measuring text.
  return noteRect.bottom();
}

// The chosen series' ordinals: those asked for, or the first MaxPlotFileSeries with panels.
std::vector<long long> chosenOrdinals(const RunResults& results) {
  // An explicit choice is taken as it stands; the limit of MaxPlotFileSeries applies only to the
  // default.
  if (results.plotSeriesChosen) return results.plotSeries;
  std::vector<long long> ordinals = panelOrdinals(results);
  if (ordinals.size() > static_cast<std::size_t>(MaxPlotFileSeries)) ordinals.resize(MaxPlotFileSeries);
  return ordinals;
}

// Title and caption as sentences: "Lags" with "dots are observed" gives "Lags. Dots are
// observed."; with no caption the title's own full stop is not doubled.
QString captionOf(const RunChart& chart) {
  QString caption = chart.title + ".";
  if (!chart.caption.isEmpty()) caption += " " + chart.caption.left(1).toUpper() + chart.caption.mid(1);
  if (!caption.endsWith('.')) caption += ".";
  return caption;
}

// Counts distinct series, not panels, by the first two parts of the name: "series-3-a" and
// "series-3-b" both give "series-3" and count once. It relies on the series-N-WHAT form of
// RunChart::name.
int seriesIn(const std::vector<RunChart>& panels) {
  QStringList seen;
  for (const RunChart& panel : panels) {
    const QString series = panel.name.section('-', 0, 1);
    if (!seen.contains(series)) seen << series;
  }
  return static_cast<int>(seen.size());
}

// Every figure at column size, two to a row, under the heading.
Sheet layOutSheet(std::vector<RunChart>& figures, std::vector<RunChart>& panels) {
  Sheet sheet;
  const QSizeF cell = ColumnLayout;
  double y = HeadingHeight;
  // Counts half-row cells: even is the left column, odd the right, and a wide figure takes two. y
  // is the top of the current row. Narrow, wide, narrow from y = 64 land at y = 64, 377 and 690,
  // all at x = 0, and the sheet ends at 1003.
  std::size_t slot = 0;
  auto place = [&](RunChart& chart) {
    if (chart.wide && slot % 2 == 1) {  // a wide figure takes a row of its own
      y += cell.height();
      ++slot;
    }
    const double x = static_cast<double>(slot % 2) * cell.width();
    sheet.cells.push_back({chart.chart.get(), QRectF(QPointF(x, y), chart.wide ? WideLayout : cell)});
    if (chart.wide) ++slot;
    // True after a right-hand cell, and after a wide figure because of the extra step just above;
    // either way the row is full.
    if (slot % 2 == 1) y += cell.height();
    ++slot;
  };
  for (RunChart& figure : figures) place(figure);
  for (RunChart& panel : panels) place(panel);
  // A last row with only its left cell filled has not been added to y yet.
  if (slot % 2 == 1) y += cell.height();
  // Without figures y is still HeadingHeight, and the minimum gives a sheet 104 units high that
  // holds the heading and note.
  sheet.size = QSizeF(2 * cell.width(), std::max(y, HeadingHeight + 40.0));
  return sheet;
}

void paintSheet(QPainter& painter, const RunResults& results, const Sheet& sheet, int panelSeries) {
  // Comes first, since it would cover anything drawn before it; an SVG has no background of its
  // own.
  painter.fillRect(QRectF(QPointF(0, 0), sheet.size), Qt::white);
  drawHeading(painter, headingText(results), noteText(results, panelSeries), sheet.size.width(), 6.0, 13.0);
  for (const Placement& cell : sheet.cells) paintChart(*cell.chart, painter, cell.rect, cell.rect.size());
}

// An SVG of size millimetres whose painter draws in layout units of the given size.
template <typename Paint>
QByteArray svgBytes(const QString& title, const QString& description, const QSizeF& layout, double unitsPerMm,
                    Paint paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  // For a column figure 10 / 4.47 = 2.237 dots a unit, so 380 x 313 units become 850 x 700 dots,
  // or 85 x 70 mm.
  const double dotsPerUnit = SvgDotsPerMm / unitsPerMm;
  const QSize size(static_cast<int>(layout.width() * dotsPerUnit + 0.5), static_cast<int>(layout.height() * dotsPerUnit + 0.5));
  generator.setSize(size);
  // A view box equal to the size makes one SVG unit one dot, leaving the painter's scale as the
  // only scaling.
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setResolution(SvgDotsPerInch);
  generator.setTitle(title);
  generator.setDescription(description);
  QPainter painter;
  if (!painter.begin(&generator)) return QByteArray();
  painter.scale(dotsPerUnit, dotsPerUnit);
  paint(painter);
  // The generator completes the document when painting ends, so this must come before bytes is
  // returned.
  painter.end();
  return bytes;
}

// The pixel counterpart of svgBytes: paint draws in the same layout units, and dotsPerMm alone
// decides how many pixels they become.
template <typename Paint>
QByteArray pngBytesOf(const QString& description, const QSizeF& layout, double unitsPerMm, double dotsPerMm,
                      Paint paint) {
  const double dotsPerUnit = dotsPerMm / unitsPerMm;
  QImage image(QSize(static_cast<int>(layout.width() * dotsPerUnit + 0.5), static_cast<int>(layout.height() * dotsPerUnit + 0.5)),
               QImage::Format_ARGB32_Premultiplied);
  // QImage is null when the size is invalid or its memory cannot be had, as a very long sheet may
  // cause.
  if (image.isNull()) return QByteArray();
  // Stored in the PNG so that programs can place it at its printed size: 600 dpi is 23622 dots a
  // metre.
  image.setDotsPerMeterX(static_cast<int>(dotsPerMm * 1000.0 + 0.5));
  image.setDotsPerMeterY(static_cast<int>(dotsPerMm * 1000.0 + 0.5));
  image.setText("Description", description);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(dotsPerUnit, dotsPerUnit);
  paint(painter);
  painter.end();
  return pngBytes(image);
}

// One A4 landscape page per figure: the run's heading, the figure filling the page, its title
// and caption below. The figure is laid out at PdfUnitsPerMm, so that its text prints at 9.5 to 13 pt.
constexpr double PdfUnitsPerMm = 3.3;
// Must agree with setResolution in pdfBytes, as the page is measured in the writer's dots and
// turned into millimetres with this value.
constexpr double PdfDotsPerMm = 10.0;  // the writer's resolution, 254 dpi

QByteArray pdfBytes(const RunResults& results, std::vector<RunChart>& figures, std::vector<RunChart>& panels,
                    int panelSeries) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(headingText(results));
  writer.setCreator("Kestrum");
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                   QPageLayout::Millimeter));
  // Set before the painter begins and before width() and height() are read, which count in these
  // dots: A4 landscape less its margins is about 2730 x 1860.
  writer.setResolution(254);
  QPainter painter;
  if (!painter.begin(&writer)) return QByteArray();
  const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
  const double text = 3.5 * PdfDotsPerMm;  // 10 pt
  std::vector<RunChart*> all;
  all.reserve(figures.size() + panels.size());
  for (RunChart& figure : figures) all.push_back(&figure);
  for (RunChart& panel : panels) all.push_back(&panel);
  const QString heading = headingText(results);
  const QString note = noteText(results, panelSeries);
  if (all.empty()) drawHeading(painter, heading, note, page.width(), 0.0, text);
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Beginning the painter already opens the first page; a new page before figure 0 would leave a
    // blank one.
    if (i > 0) writer.newPage();
    const double top = drawHeading(painter, heading, QString("Page %1 of %2. %3").arg(i + 1).arg(all.size()).arg(note),
                                   page.width(), 0.0, text * 0.9);
    const double captionHeight = text * 3.4;
    const QRectF body(0, top + text * 0.5, page.width(), page.height() - top - text * 0.5 - captionHeight);
    // The layout has the body's proportions, so the chart fills it with no empty strips. On a page
    // of 2730 x 1860 dots the body is about 2730 x 1597 and the layout 901 x 527 units.
    const QSizeF layout(body.width() / PdfDotsPerMm * PdfUnitsPerMm, body.height() / PdfDotsPerMm * PdfUnitsPerMm);
    paintChart(*all[i]->chart, painter, body, layout);
    // The painter still has the note's font, perhaps shrunk, since paintChart restores the state
    // it found.
    painter.setFont(textFont(text));
    painter.setPen(palette::Ink);
    painter.drawText(QRectF(text, body.bottom() + text * 0.4, page.width() - 2 * text, captionHeight - text * 0.4),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, captionOf(*all[i]));
  }
  painter.end();
  return bytes;
}

StatusCode writeBytes(const std::string& path, const QByteArray& bytes) {
  // Drawing failures arrive here as empty bytes and are reported before the path is opened.
  if (bytes.isEmpty()) return StatusOutputUnwritable;
  ReportFile report;
  if (!openReportFile(report, path)) return StatusOutputUnwritable;
  size_t size = static_cast<size_t>(bytes.size());
  // A short write is only marked here, so that the file is still closed; the status then comes
  // from closeReportFile.
  if (std::fwrite(bytes.constData(), 1, size, report.file) != size) report.failed = true;
  return closeReportFile(report) ? StatusSuccess : StatusOutputUnwritable;
}

// Each figure as NAME.svg and NAME.png in folder, at column size; without figures one that says so.
StatusCode writeFolder(const RunResults& results, const std::string& folder, std::vector<RunChart>& figures,
                       std::vector<RunChart>& panels, int panelSeries) {
  const QString heading = headingText(results);
  const QString note = noteText(results, panelSeries);
  std::vector<RunChart*> all;
  all.reserve(figures.size() + panels.size());
  for (RunChart& figure : figures) all.push_back(&figure);
  for (RunChart& panel : panels) all.push_back(&panel);
  if (all.empty()) {
    auto paint = [&](QPainter& painter) {
      painter.fillRect(QRectF(QPointF(0, 0), ColumnLayout), Qt::white);
      painter.setPen(palette::Ink);
      painter.setFont(textFont(13.0));
      painter.drawText(QRectF(QPointF(12, 12), ColumnLayout - QSizeF(24, 24)), Qt::AlignCenter | Qt::TextWordWrap,
                       heading + "\n" + note);
    };
    // folder ends in '/', as plotFormatOf requires for this format, so names are appended
    // directly.
    const std::string stem = folder + "figure-1-no-series";
    StatusCode status = writeBytes(stem + ".svg", svgBytes(heading, note, ColumnLayout, ColumnUnitsPerMm, paint));
    if (status != StatusSuccess) return status;
    return writeBytes(stem + ".png", pngBytesOf(note, ColumnLayout, ColumnUnitsPerMm, PngDotsPerMm, paint));
  }
  for (RunChart* figure : all) {
    const QString description = captionOf(*figure) + " (" + heading + ")";
    const QSizeF layout = figure->wide ? WideLayout : ColumnLayout;
    // Runs twice, for the SVG and the PNG. Both come out alike because wrapping a title first
    // turns its earlier line breaks back into spaces.
    auto paint = [&](QPainter& painter) { paintChart(*figure->chart, painter, QRectF(QPointF(0, 0), layout), layout); };
    const std::string stem = folder + figure->name.toStdString();
    StatusCode status = writeBytes(stem + ".svg", svgBytes(figure->title, description, layout, ColumnUnitsPerMm, paint));
    // The first failure ends the run of files; those already written stay.
    if (status != StatusSuccess) return status;
    status = writeBytes(stem + ".png", pngBytesOf(description, layout, ColumnUnitsPerMm, PngDotsPerMm, paint));
    if (status != StatusSuccess) return status;
  }
  return StatusSuccess;
}

}  // namespace

PlotFormat plotFormatOf(const std::string& path) {
  if (!path.empty() && path.back() == '/') return PlotFormat::Folder;
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of('/');
  // The last dot counts only within the file name: "out.svg/plot" has no extension and is Unknown,
  // while "run.v2.PDF" is Pdf.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return PlotFormat::Unknown;
  std::string extension = path.substr(dot + 1);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes outside ASCII can have.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "svg") return PlotFormat::Svg;
  if (extension == "png") return PlotFormat::Png;
  if (extension == "pdf") return PlotFormat::Pdf;
  return PlotFormat::Unknown;
}

StatusCode writePlotFile(const RunResults& results, const std::string& path) {
  PlotFormat format = plotFormatOf(path);
  if (format == PlotFormat::Unknown) return StatusPlotFormatUnknown;
  // After the format check, so that a wrong path starts no Qt application, and before any chart is
  // built, since charts need one.
  if (!ensurePlotApplication()) return StatusPlotUnavailable;
  // figures and panels own the charts that the sheet and the paint functions point to, so they
  // must live until the bytes are made.
  std::vector<RunChart> figures = runFigures(results);
  std::vector<RunChart> panels = seriesPanels(results, chosenOrdinals(results));
  // Counted from the panels that were built, not from the ordinals asked for, so the note matches
  // what is drawn.
  const int panelSeries = seriesIn(panels);
  if (format == PlotFormat::Folder) return writeFolder(results, path, figures, panels, panelSeries);
  if (format == PlotFormat::Pdf) return writeBytes(path, pdfBytes(results, figures, panels, panelSeries));
  Sheet sheet = layOutSheet(figures, panels);
  const QString heading = headingText(results);
  const QString note = noteText(results, panelSeries);
  auto paint = [&](QPainter& painter) { paintSheet(painter, results, sheet, panelSeries); };
  return writeBytes(path, format == PlotFormat::Svg
                              ? svgBytes(heading, note, sheet.size, ColumnUnitsPerMm, paint)
                              : pngBytesOf(note, sheet.size, ColumnUnitsPerMm, SheetPngDotsPerMm, paint));
}
