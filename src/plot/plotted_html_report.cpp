/*
 * Renders each run-wide chart to a PNG data URI and hands the list to the three-argument
 * writeHtmlReport; with no plot application the list is empty, and that call still goes ahead
 * without figures.
 */
#include "plot/plotted_html_report.h"

#include "plot/chart_render.h"
#include "plot/plot_application.h"
#include "plot/run_charts.h"

std::vector<HtmlFigure> htmlRunFigures(const RunResults& results) {
  std::vector<HtmlFigure> figures;
  if (!ensurePlotApplication()) return figures;
  for (RunChart& chart : runFigures(results)) {
    QImage image = chartImage(*chart.chart, QSize(900, 480), 2.0);
    QByteArray png = pngBytes(image);
    if (png.isEmpty()) continue;
    figures.push_back({chart.title.toStdString(), chart.caption.toStdString(), pngDataUri(png)});
  }
  return figures;
}

StatusCode writeHtmlReport(const RunResults& results, const std::string& path) {
  return writeHtmlReport(results, htmlRunFigures(results), path);
}
