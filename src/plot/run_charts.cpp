/*
 * Turns the results of a run into Qt charts, either figures over the whole run or panels for
 * chosen series, picked by the run's procedure. A builder typically gathers its finite values in a
 * Span, derives the axes from it, adds them to the chart, and then attaches the series from back
 * to front: bands, then lines, then points. The chart owns its axes and series once they are
 * added, which is why they are made with plain new. File names and legend clean-up come last,
 * because the clean-up looks at which series stayed empty. Sideways positions come from the series
 * ordinal, so a series keeps its relative place from one picture to the next.
 */
#include "plot/run_charts.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "output/result_words.h"
#include "plot/axis_scale.h"
#include "plot/palette.h"

namespace {

// Sizes are in pixels, not points, so the text keeps its proportion to the chart whatever
// resolution the paint device reports.
QFont pixelFont(int pixels, bool bold = false) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

std::unique_ptr<QChart> newChart(const QString& title) {
  auto chart = std::make_unique<QChart>();
  // With animations on, a chart rendered right after it is built could be caught part way through
  // its opening movement.
  chart->setAnimationOptions(QChart::NoAnimation);
  // The theme comes before the colours and fonts below, because applying a theme overwrites such
  // settings made earlier.
  chart->setTheme(QChart::ChartThemeLight);
  chart->setBackgroundRoundness(0);
  chart->setBackgroundBrush(Qt::white);
  // Qt Charts shows titles as rich text, so a title with "<" or "&" in it must be escaped to
  // appear as written. Line breaks in axis labels use the same feature, with "<br>" left unescaped
  // on purpose.
  chart->setTitle(title.toHtmlEscaped());
  chart->setTitleFont(pixelFont(15, true));
  chart->setTitleBrush(palette::Ink);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  chart->legend()->setFont(pixelFont(11));
  chart->legend()->setLabelColor(palette::Ink);
  return chart;
}

void styleAxis(QAbstractAxis* axis, const QString& title) {
  axis->setTitleText(title);
  axis->setTitleFont(pixelFont(13));
  axis->setTitleBrush(palette::Ink);
  axis->setLabelsFont(pixelFont(11));
  axis->setLabelsColor(palette::Ink);
  axis->setGridLineColor(QColor(0xE4, 0xE4, 0xE4));
}

// The axis of scale, its ticks labelled by us at whole multiples of the step, with the decimals
// that keep them apart (Qt's own ticks add the step up and label 0 as "-0.00").
QValueAxis* scaledAxis(const QString& title, const AxisScale& scale) {
  auto* axis = new QCategoryAxis;
  styleAxis(axis, title);
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // The first label stands at the end of a category too thin to see.
  axis->setStartValue(scale.min - scale.step * 1e-6);
  // Ticks are counted in whole steps from zero. With min -0.2 and step 0.1, first is -2 and the
  // ticks are -2, -1, 0, ... times 0.1, so the zero tick is exactly 0 and no rounding error builds
  // up along the axis. This relies on scale.min being a multiple of the step.
  const long long first = std::llround(scale.min / scale.step);
  // A category axis ignores a label it already has and an end value that is not above the last
  // one, so the labels must differ and the step must be positive, or ticks go missing.
  for (int k = 0; k < tickCount(scale); ++k) {
    axis->append(QString::fromStdString(tickLabel(scale, k)), static_cast<double>(first + k) * scale.step);
  }
  axis->setRange(scale.min, scale.max);
  return axis;
}

// A value axis over the data's own span lo..hi, 0 included (see axisScale).
QValueAxis* valueAxis(const QString& title, double lo, double hi, AxisKind kind = AxisKind::Value) {
  return scaledAxis(title, axisScale(lo, hi, kind));
}

// Lags or run lengths 1..count as whole numbers, with half a step of room on each side.
QValueAxis* wholeAxis(const QString& title, int count) {
  auto* axis = new QValueAxis;
  styleAxis(axis, title);
  axis->setRange(0.5, std::max(count, 1) + 0.5);
  // Fixed ticks would divide the range from 0.5 to count + 0.5 evenly and need not land on whole
  // numbers. Dynamic ticks run from the anchor at 1 in steps of the interval.
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(1.0);
  // Every whole number up to 10, then steps of 2, 5, 10, 20, 50, ... so that at most 8 are
  // labelled, which fit a column's width even at five digits.
  double step = 1.0;
  if (count > 10) {
    // For a count of 36, step 2 gives 18 and is too fine, and step 5 gives 7.2 and is taken, so
    // the ticks are 1, 6, 11, ..., 36, which makes eight labels. If no candidate is coarse enough,
    // the last one stays.
    for (double candidate : {2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0}) {
      step = candidate;
      if (count / candidate <= 8.0) break;
    }
  }
  axis->setTickInterval(step);
  axis->setLabelFormat("%.0f");
  axis->setGridLineVisible(false);
  return axis;
}

// Labelled groups at 0, 1, 2, ... for dot plots.
QCategoryAxis* groupAxis(const QString& title, const QStringList& groups) {
  auto* axis = new QCategoryAxis;
  styleAxis(axis, title);
  axis->setStartValue(-0.5);
  // Group i covers i - 0.5 to i + 0.5, so its centred name stands over the points drawn at x = i.
  // The names must differ: the axis drops a repeated one, and the next group would then stretch
  // over both places.
  for (int i = 0; i < groups.size(); ++i) axis->append(groups[i], i + 0.5);
  // With no groups the range is still -0.5 to 0.5, not an empty one.
  axis->setRange(-0.5, std::max<qsizetype>(groups.size(), 1) - 0.5);
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
  axis->setGridLineVisible(false);
  return axis;
}

// The axes must already be in the chart (see addAxes), and the series must join it before it can
// be tied to them. Series are drawn in the order they are attached, so later ones lie on top.
void attach(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  chart.addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

// A shaded band between upper and lower, in the translucent sky blue of every band.
void attachBand(QChart& chart, QAreaSeries* band, QLineSeries* upper, QLineSeries* lower, QAbstractAxis* x,
                QAbstractAxis* y) {
  // The two lines serve only as the edges of the band. They are not added to the chart themselves,
  // so they get no legend entry, and callers make them children of the band so that they are
  // deleted with it.
  band->setUpperSeries(upper);
  band->setLowerSeries(lower);
  QColor sky = meaning::Band;
  // The alpha is set on a local copy, so the shared colour stays opaque.
  sky.setAlpha(115);
  band->setBrush(sky);
  band->setPen(Qt::NoPen);
  attach(chart, band, x, y);
}

// The axis of a count of series, 0 to most, with whole-number ticks.
QValueAxis* scaledAxis(const QString& title, const AxisScale& scale);

// Callers start most at 1, so the axis has some height even when no series is counted.
QValueAxis* seriesCountAxis(int most) {
  return scaledAxis("Series (count)", axisScale(0.0, most, AxisKind::Count));
}

// Call this before attach: a series can be tied only to axes that its chart already holds.
void addAxes(QChart& chart, QAbstractAxis* x, QAbstractAxis* y) {
  chart.addAxis(x, Qt::AlignBottom);
  chart.addAxis(y, Qt::AlignLeft);
}

QScatterSeries* scatter(const QString& name, const QColor& colour, QScatterSeries::MarkerShape shape, double size) {
  auto* series = new QScatterSeries;
  series->setName(name);
  series->setMarkerShape(shape);
  series->setMarkerSize(size);
  series->setColor(colour);
  // The white rim keeps overlapping dots apart to the eye.
  series->setBorderColor(QColor(Qt::white));
  return series;
}

// Observed values split by where they stand against their band: inside (ink circles), below
// (vermillion diamonds), above (purple triangles).
struct BandPoints {
  // The three series have no owner until attachTo hands them to a chart, so a set that has been
  // made must also be attached.
  QScatterSeries* inside;
  QScatterSeries* below;
  QScatterSeries* above;
  // Both edges belong to the band: with a band of -0.2 to 0.2, the value 0.2 is inside, 0.25 above
  // and -0.3 below. When either bound is not finite there is no band to judge by, and the value
  // goes with the inside points. The value itself must be finite, since a NaN fails both
  // comparisons and would be filed as above.
  void add(double x, double value, double low, double high) {
    QScatterSeries* to = !std::isfinite(low) || !std::isfinite(high) || (value >= low && value <= high) ? inside
                         : value < low                                                              ? below
                                                                                                    : above;
    to->append(x, value);
  }
  void attachTo(QChart& chart, QAbstractAxis* x, QAbstractAxis* y);
};

// The diamond and the triangle are 3 larger because they fill only about half of their box and
// would otherwise look smaller than the circle. A different shape for each class also lets them be
// told apart without colour.
BandPoints bandPoints(const QString& inside, const QString& below, const QString& above, double size) {
  return {scatter(inside, meaning::Observed, QScatterSeries::MarkerShapeCircle, size),
          scatter(below, meaning::Below, QScatterSeries::MarkerShapeRotatedRectangle, size + 3),
          scatter(above, meaning::Above, QScatterSeries::MarkerShapeTriangle, size + 3)};
}

QLineSeries* line(const QString& name, const QColor& colour, Qt::PenStyle style, double width) {
  auto* series = new QLineSeries;
  series->setName(name);
  QPen pen(colour);
  pen.setStyle(style);
  pen.setWidthF(width);
  series->setPen(pen);
  return series;
}

// A spread of -0.5 .. 0.5 that is the same for a series in every picture.
double jitter(long long ordinal) {
  // Keeps the fractional part of the multiple and shifts it to lie around 0. Ordinals 1, 2 and 3
  // give about 0.118, -0.264 and 0.354, so neighbouring series land far apart. No random numbers
  // are involved, so a redrawn chart comes out the same.
  double spread = static_cast<double>(ordinal) * 0.6180339887498949;
  return spread - std::floor(spread) - 0.5;
}

// The smallest range holding the values added so far. It starts inverted, so the first finite
// value sets both ends; NaN and infinities are passed over. Builders that add 0.0 first get the
// range 0 to 0, not an inverted one, when no data follows, and have zero on the axis in any case.
struct Span {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  void add(double value) {
    if (!std::isfinite(value)) return;
    lo = std::min(lo, value);
    hi = std::max(hi, value);
  }
};

// The points inside go first, so the ones outside the band are drawn over them.
void BandPoints::attachTo(QChart& chart, QAbstractAxis* x, QAbstractAxis* y) {
  attach(chart, inside, x, y);
  attach(chart, below, x, y);
  attach(chart, above, x, y);
}

// The words are filled in last, so a percent sign and digit inside a study id cannot be mistaken
// for a placeholder.
QString seriesTitle(const SeriesLabels& labels, const StudyIds& ids) {
  return QString("Series %1: %2").arg(labels.ordinal).arg(QString::fromStdString(labelsWords(labels, ids)));
}

// Gives 0 when there is no lag series or none was tested at any lag; callers raise that to 1
// before they size an axis or a vector with it.
int runMaxLag(const RunResults& results) {
  int highest = 0;
  for (const LagSeriesResult& series : results.lag) highest = std::max(highest, series.test.highestLag);
  return highest;
}

// One series' correlations by lag over its band. maxLag is the highest lag of the whole run, not
// of this series, so panels placed side by side share one x axis.
RunChart lagPanel(const LagSeriesResult& series, int maxLag, const StudyIds& ids) {
  const RecordTest& test = series.test;
  int tested = std::max(test.highestLag, 0);
  RunChart panel;
  panel.title = seriesTitle(series.labels, ids);
  panel.chart = newChart(panel.title);
  QChart& chart = *panel.chart;
  Span span;
  span.add(0.0);
  for (int k = 0; k < tested; ++k) {
    span.add(test.lags[k].observed);
    span.add(test.lags[k].low);
    span.add(test.lags[k].high);
  }
  QValueAxis* x = wholeAxis("Lag (base intervals)", std::max(maxLag, 1));
  QValueAxis* y = valueAxis(series.inDouble ? "Correlation r (double)" : "Correlation r", span.lo, span.hi);
  addAxes(chart, x, y);

  auto* band = new QAreaSeries;
  band->setName("band");
  auto* upper = new QLineSeries(band);
  auto* lower = new QLineSeries(band);
  // An area through a single point has no width, so the band of a lone lag is drawn from 0.75 to
  // 1.25. The loop below handles two lags or more.
  if (tested == 1) {
    upper->append(0.75, test.lags[0].high);
    upper->append(1.25, test.lags[0].high);
    lower->append(0.75, test.lags[0].low);
    lower->append(1.25, test.lags[0].low);
  }
  for (int k = 0; k < tested && tested > 1; ++k) {
    upper->append(k + 1, test.lags[k].high);
    lower->append(k + 1, test.lags[k].low);
  }
  attachBand(chart, band, upper, lower, x, y);

  // Shades the lags that other series reached but this one did not. With 7 of 10 lags tested the
  // shade runs from 7.5 to 10.5, over the columns of lags 8, 9 and 10. It takes its height from
  // the y axis, so that axis must have its final range by now.
  if (tested < maxLag) {
    auto* gap = new QAreaSeries;
    gap->setName(QString::fromUtf8("not tested"));
    auto* top = new QLineSeries(gap);
    auto* bottom = new QLineSeries(gap);
    top->append(tested + 0.5, y->max());
    top->append(maxLag + 0.5, y->max());
    bottom->append(tested + 0.5, y->min());
    bottom->append(maxLag + 0.5, y->min());
    gap->setUpperSeries(top);
    gap->setLowerSeries(bottom);
    gap->setBrush(meaning::NotTested);
    gap->setPen(Qt::NoPen);
    attach(chart, gap, x, y);
  }

  // Median and points are attached after the band and the shade, so they stay visible on top of
  // both.
  QLineSeries* median = line("median", meaning::Median, Qt::DashLine, 1.2);
  BandPoints points = bandPoints("r inside", "r below", "r above", 8);
  for (int k = 0; k < tested; ++k) {
    median->append(k + 1, test.lags[k].mid);
    points.add(k + 1, test.lags[k].observed, test.lags[k].low, test.lags[k].high);
  }
  attach(chart, median, x, y);
  points.attachTo(chart, x, y);
  panel.caption = QString::fromUtf8("the band: 2.5\u201397.5 % of %1 replications; %2 of %3 lags tested%4")
                      .arg(series.replications)
                      .arg(tested)
                      .arg(maxLag)
                      .arg(series.inDouble ? "; correlations in double precision" : "");
  return panel;
}

// The band from the 2.5 % to the 97.5 % point of shuffled copies at x = first .. first + count - 1,
// with their median dashed; a single position gets a band half a step wide.
void addCopiesBand(QChart& chart, QValueAxis* x, QValueAxis* y, const SurrogateSummary* bands, int count,
                   int first = 1) {
  auto* band = new QAreaSeries;
  band->setName("copies' band");
  auto* upper = new QLineSeries(band);
  auto* lower = new QLineSeries(band);
  QLineSeries* median = line("copies' median", meaning::Median, Qt::DashLine, 1.2);
  for (int k = 0; k < count; ++k) {
    // A position without a finite band is left out, and the area then runs straight between its
    // neighbours. If none is finite the band and the median stay empty, and hideEmptyInLegend
    // takes them out of the legend.
    if (!std::isfinite(bands[k].low) || !std::isfinite(bands[k].high)) continue;
    // With several positions from and to are equal, and each adds one point. With a single one at
    // first = 2 they are 1.75 and 2.25, which gives the area its width.
    const double from = count == 1 ? first - 0.25 : first + k;
    const double to = count == 1 ? first + 0.25 : first + k;
    upper->append(from, bands[k].high);
    lower->append(from, bands[k].low);
    median->append(from, bands[k].median);
    if (to != from) {
      upper->append(to, bands[k].high);
      lower->append(to, bands[k].low);
      median->append(to, bands[k].median);
    }
  }
  attachBand(chart, band, upper, lower, x, y);
  attach(chart, median, x, y);
}

// Strict comparisons, so a value on an edge counts as inside, as in BandPoints::add. Anything not
// finite gives false, so a failed value or a missing band is never counted as outside.
bool outsideCopies(double observed, const SurrogateSummary& band) {
  return std::isfinite(observed) && std::isfinite(band.low) && std::isfinite(band.high) &&
         (observed < band.low || observed > band.high);
}

// Approximate entropy by embedding length inside the band of the shuffled copies.
RunChart entropyPanel(const EntropySeriesResult& series, const StudyIds& ids) {
  const int count = series.line.valueCount;
  RunChart panel;
  panel.title = seriesTitle(series.labels, ids);
  panel.chart = newChart(panel.title);
  QChart& chart = *panel.chart;
  Span span;
  span.add(0.0);
  for (int k = 0; k < count; ++k) {
    span.add(series.line.values[k]);
    span.add(series.surrogates[k].low);
    span.add(series.surrogates[k].high);
  }
  // The axis starts at 1 even when the first length is higher. With firstLength 2 and three values
  // the points stand at 2, 3 and 4, and the axis ends at 2 + 3 - 1 = 4.
  QValueAxis* x = wholeAxis("Embedding length m", std::max(series.firstLength + count - 1, 1));
  QValueAxis* y = valueAxis(QString::fromUtf8("ApEn / ln(n \u2212 m)"), span.lo, span.hi);
  addAxes(chart, x, y);
  addCopiesBand(chart, x, y, series.surrogates, count, series.firstLength);
  BandPoints points = bandPoints("inside", "below", "above", 8);
  for (int k = 0; k < count; ++k) {
    // A length without a finite value gets no point; passed on, it would be filed as above the
    // band.
    if (!std::isfinite(series.line.values[k])) continue;
    points.add(series.firstLength + k, series.line.values[k], series.surrogates[k].low, series.surrogates[k].high);
  }
  points.attachTo(chart, x, y);
  panel.caption = QString::fromUtf8("the band: 2.5\u201397.5 % of %1 shuffled copies").arg(series.surrogateCount);
  return panel;
}

// How many series lie below and above their copies' band, for each of the named statistics.
RunChart outsideCopiesFigure(const QString& title, const QString& axisTitle, const QStringList& names,
                             const std::vector<int>& below, const std::vector<int>& above, const QString& caption) {
  // names, below and above are parallel: entry k of each belongs to the same bar position, so they
  // must have the same length.
  RunChart counts;
  counts.title = title;
  counts.chart = newChart(counts.title);
  auto* bars = new QBarSeries;
  auto* low = new QBarSet("below the band");
  auto* high = new QBarSet("above the band");
  low->setColor(meaning::Below);
  high->setColor(meaning::Above);
  // Starting at 1 keeps the count axis from collapsing when no series lies outside its band.
  int most = 1;
  for (std::size_t k = 0; k < below.size(); ++k) {
    *low << below[k];
    *high << above[k];
    most = std::max({most, below[k], above[k]});
  }
  bars->append(low);
  bars->append(high);
  auto* cx = new QBarCategoryAxis;
  styleAxis(cx, axisTitle);
  cx->append(names);
  // More names than fit side by side in a column's width stand upright.
  if (names.size() > 8) cx->setLabelsAngle(-90);
  auto* cy = seriesCountAxis(most);
  addAxes(*counts.chart, cx, cy);
  attach(*counts.chart, bars, cx, cy);
  counts.caption = caption;
  return counts;
}

// Draws the observed values of one series against what each model expects, for run values when
// runs is true and for autocorrelations otherwise. The flag chooses the matching arrays
// throughout, and seriesPanels calls this once with each setting.
RunChart modelPanel(const ParametersSeriesResult& series, bool runs, const StudyIds& ids) {
  // At least one position is kept so the axis has a width, and at most LagCount, the same limit as
  // for autocorrelations.
  const int count = runs ? std::clamp(series.observed.runRows, 1, LagCount) : LagCount;
  const double* observed = runs ? series.observed.observedRun : series.observed.observedAutocorrelation;
  RunChart panel;
  panel.title = seriesTitle(series.labels, ids) + (runs ? ": run values" : ": autocorrelations");
  panel.chart = newChart(panel.title);
  QChart& chart = *panel.chart;
  Span span;
  span.add(0.0);
  for (int k = 0; k < count; ++k) {
    span.add(observed[k]);
    // The models' expected values widen the axis too, so a poor fit stays in view and is not cut
    // off at the edge of the observed data.
    for (const ModelFit& fit : series.models.model) span.add(runs ? fit.expectedRun[k] : fit.expectedAutocorrelation[k]);
  }
  // The copies' band is used for the autocorrelations only, and only when this series has shuffled
  // copies.
  const bool bands = !runs && series.surrogateCount > 0;
  for (int k = 0; k < count && bands; ++k) {
    span.add(series.surrogates.autocorrelation[k].low);
    span.add(series.surrogates.autocorrelation[k].high);
  }
  QValueAxis* x = wholeAxis(runs ? "Run length (bins)" : "Lag (bins)", count);
  QValueAxis* y =
      valueAxis(runs ? "Run value (proportion)" : "Autocorrelation", span.lo, span.hi, runs ? AxisKind::Probability : AxisKind::Value);
  addAxes(chart, x, y);
  if (bands) {
    addCopiesBand(chart, x, y, series.surrogates.autocorrelation, count);
    panel.caption = QString::fromUtf8("the band: 2.5\u201397.5 % of %1 shuffled copies").arg(series.surrogateCount);
  }
  for (int model = 0; model < ModelCount; ++model) {
    const ModelFit& fit = series.models.model[model];
    QLineSeries* expected = line(modelName(model), modelColour(model), modelLineStyle(model), 2.2);
    for (int k = 0; k < count; ++k) expected->append(k + 1, runs ? fit.expectedRun[k] : fit.expectedAutocorrelation[k]);
    attach(chart, expected, x, y);
  }
  BandPoints points = bandPoints("observed", "below band", "above band", 8);
  for (int k = 0; k < count; ++k) {
    if (!std::isfinite(observed[k])) continue;
    // Without a band both bounds are NaN, so each point is filed as "observed". The two outside
    // series then stay empty and drop out of the legend.
    const SurrogateSummary* band = bands ? &series.surrogates.autocorrelation[k] : nullptr;
    points.add(k + 1, observed[k], band != nullptr ? band->low : NAN, band != nullptr ? band->high : NAN);
  }
  points.attachTo(chart, x, y);
  return panel;
}

RunChart rmsdPanel(const ParametersSeriesResult& series, const StudyIds& ids) {
  const ModelSet best = bestModels(series.models);
  // best & (best - 1) clears the lowest set bit, so something is left only when two or more models
  // share the best fit. For example, 011 leaves 010, a tie, while 100 leaves 000, a single winner;
  // an empty set is not a tie either.
  const bool tie = (best & (best - 1)) != 0;
  const QString bestNames = QString::fromStdString(modelSetTitle(best));
  RunChart panel;
  // The names of a tie would not fit the title; the caption gives them.
  panel.title = seriesTitle(series.labels, ids) + (tie ? QString(": a tie for best fit") : ": best fit " + bestNames);
  panel.chart = newChart(panel.title);
  QChart& chart = *panel.chart;
  auto* bars = new QBarSeries;
  Span span;
  span.add(0.0);
  for (int model = 0; model < ModelCount; ++model) {
    const ModelFit& fit = series.models.model[model];
    // In a tie each of the tied models gets the "(best)" mark and the black border.
    const bool isBest = holdsModel(best, model);
    auto* set = new QBarSet(QString(modelName(model)) + (isBest ? " (best)" : ""));
    set->setColor(modelColour(model));
    set->setBorderColor(isBest ? QColor(Qt::black) : modelColour(model));
    *set << fit.rmsdC << fit.rmsdU << fit.rmsdTotal;
    span.add(fit.rmsdC);
    span.add(fit.rmsdU);
    span.add(fit.rmsdTotal);
    bars->append(set);
  }
  auto* x = new QBarCategoryAxis;
  styleAxis(x, "Fit measure");
  x->append({"RMSD C", "RMSD U", "RMSD<br>total"});
  // (Dimensionless; a longer title would not fit beside a plot under a title of three lines.)
  QValueAxis* y = valueAxis("RMSD", 0.0, span.hi);
  addAxes(chart, x, y);
  attach(chart, bars, x, y);
  panel.caption = QString("best-fitting model (smallest RMSD total): %1").arg(bestNames);
  if (tie) panel.caption += QString(", a tie");
  return panel;
}

// Builds two figures in a fixed order that nameFigures relies on: the correlations themselves,
// then the number of series outside their band at each lag. Both use one pass over the series,
// which fills the points and the three counters together.
std::vector<RunChart> lagFigures(const RunResults& results) {
  std::vector<RunChart> figures;
  // At least 1, so the counters and the lag axis are not empty when no series was tested at any
  // lag.
  int maxLag = std::max(runMaxLag(results), 1);
  RunChart all;
  all.title = "Observed lag correlations of every series";
  all.chart = newChart(all.title);
  Span span;
  span.add(0.0);
  std::vector<int> below(static_cast<std::size_t>(maxLag));
  std::vector<int> above(static_cast<std::size_t>(maxLag));
  std::vector<int> tested(static_cast<std::size_t>(maxLag));
  BandPoints points = bandPoints("r inside its band", "r below", "r above", 5);
  for (const LagSeriesResult& series : results.lag) {
    int count = std::max(series.test.highestLag, 0);
    for (int k = 0; k < count; ++k) {
      const LagTest& lag = series.test.lags[static_cast<std::size_t>(k)];
      // A correlation that is not finite is left out of the tested count as well, so the numbers
      // in the second caption match the points drawn in the first figure.
      if (!std::isfinite(lag.observed)) continue;
      span.add(lag.observed);
      const std::size_t at = static_cast<std::size_t>(k);
      ++tested[at];
      // Comparisons with NaN are false, so a lag whose bounds are both NaN adds to tested but to
      // neither side.
      below[at] += lag.observed < lag.low ? 1 : 0;
      above[at] += lag.observed > lag.high ? 1 : 0;
      // Half the jitter keeps a point within 0.25 of its lag: for ordinal 1 at lag 1, x is about
      // 1.059. Columns of neighbouring lags therefore stay clear of each other.
      points.add(k + 1 + 0.5 * jitter(series.labels.ordinal), lag.observed, lag.low, lag.high);
    }
  }
  QValueAxis* x = wholeAxis("Lag (base intervals)", maxLag);
  QValueAxis* y = valueAxis("Correlation r", span.lo, span.hi);
  addAxes(*all.chart, x, y);
  points.attachTo(*all.chart, x, y);
  const bool inDouble = !results.lag.empty() && results.lag.front().inDouble;
  all.caption = QString("One point per series and lag, spread sideways; a lag beyond a series' highest lag has no point%1.")
                    .arg(inDouble ? "; correlations in double precision" : "");
  figures.push_back(std::move(all));

  RunChart counts;
  counts.title = "Series outside their shuffled band, by lag";
  counts.chart = newChart(counts.title);
  auto* bars = new QBarSeries;
  auto* low = new QBarSet("r below the band");
  auto* high = new QBarSet("r above the band");
  low->setColor(meaning::Below);
  high->setColor(meaning::Above);
  QStringList lags;
  int most = 1;
  QString testedText;
  for (std::size_t k = 0; k < static_cast<std::size_t>(maxLag); ++k) {
    *low << below[k];
    *high << above[k];
    most = std::max({most, below[k], above[k]});
    lags << QString::number(k + 1);
    testedText += QString(k == 0 ? "%1" : ", %1").arg(tested[k]);
  }
  bars->append(low);
  bars->append(high);
  QAbstractAxis* cx = nullptr;
  if (maxLag <= 10) {
    auto* byLag = new QBarCategoryAxis;
    styleAxis(byLag, "Lag (base intervals)");
    byLag->append(lags);
    cx = byLag;
  } else {
    // Too many lags to name each: groups of 2, 5, 10, ... lags, at most 6 of them, whose names
    // ("36-40") fit a column's width.
    int step = 2;
    for (int candidate : {2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000}) {
      step = candidate;
      // The division rounds up to count a last, shorter group. For maxLag 36, steps 2 and 5 give
      // 18 and 8 groups, which is too many; step 10 gives 4 and is taken.
      if ((maxLag + candidate - 1) / candidate <= 6) break;
    }
    auto* grouped = new QCategoryAxis;
    styleAxis(grouped, "Lag (base intervals)");
    // The bars of lag n stand at position n - 1, since bar sets are placed from 0. The axis
    // therefore starts at -0.5, and a group ending at lag last ends at last - 0.5. With step 10
    // and maxLag 36 the groups end at 9.5, 19.5, 29.5 and 35.5.
    grouped->setStartValue(-0.5);
    for (int first = 1; first <= maxLag; first += step) {
      const int last = std::min(first + step - 1, maxLag);
      // A last group of one lag gets a plain number: with maxLag 11 and step 2 the names end in
      // "9–10" and "11".
      grouped->append(first == last ? QString::number(first) : QString::fromUtf8("%1\u2013%2").arg(first).arg(last),
                      last - 0.5);
    }
    grouped->setRange(-0.5, maxLag - 0.5);
    grouped->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    // Names of seven characters and more ("101\u2013200") stand upright to fit a column.
    if (maxLag > 99) grouped->setLabelsAngle(-90);
    cx = grouped;
  }
  auto* cy = seriesCountAxis(most);
  addAxes(*counts.chart, cx, cy);
  attach(*counts.chart, bars, cx, cy);
  counts.caption = QString("Series tested at lags 1 to %1: %2.").arg(maxLag).arg(testedText);
  figures.push_back(std::move(counts));
  return figures;
}

// Draws entropy values in groups by condition and task, with one column per embedding length
// inside each group, and adds a second figure of counts when the run has shuffled copies. A first
// pass over the series finds the groups and the range of lengths, because the positions of the
// points depend on both.
std::vector<RunChart> entropyFigures(const RunResults& results) {
  std::map<std::pair<int, int>, int> groupIndex;
  int firstLength = MaxEmbeddingLength + 1;
  int lastLength = 0;
  for (const EntropySeriesResult& series : results.entropy) {
    groupIndex.emplace(std::make_pair(series.labels.condition, series.labels.task), 0);
    firstLength = std::min(firstLength, series.firstLength);
    // Uses the lengths requested, not those obtained, so a length that failed for a series still
    // has its column. Requests of 1 to 3 and 2 to 4 give a range of 1 to 4.
    lastLength = std::max(lastLength, series.firstLength + requestedEntropyLengths(series) - 1);
  }
  QStringList groups;
  for (auto& [key, index] : groupIndex) {
    // Positions are given only now that the keys are complete, so the groups follow the map's
    // order, by condition and then task, whatever the order of the series.
    index = static_cast<int>(groups.size());
    const std::string condition = labelShortWord(results.ids, 1, static_cast<std::int16_t>(key.first));
    const std::string task = labelShortWord(results.ids, 2, static_cast<std::int16_t>(key.second));
    // Study ids ("dual_task") stand above the task, so that four groups fit a column's width.
    groups << QString::fromStdString(condition + (condition.size() + task.size() > 7 ? "<br>" : " ") + task);
  }
  int lengths = std::clamp(lastLength - firstLength + 1, 1, static_cast<int>(MaxEmbeddingLength));
  const QScatterSeries::MarkerShape shapes[] = {QScatterSeries::MarkerShapeCircle, QScatterSeries::MarkerShapeRectangle,
                                                QScatterSeries::MarkerShapeTriangle, QScatterSeries::MarkerShapeStar,
                                                QScatterSeries::MarkerShapePentagon};
  RunChart figure;
  figure.title = "Approximate entropy by condition and task";
  figure.chart = newChart(figure.title);
  std::vector<QScatterSeries*> points;
  points.reserve(static_cast<std::size_t>(lengths > 0 ? lengths : 0));
  for (int k = 0; k < lengths; ++k) {
    points.push_back(scatter(QString("m = %1").arg(firstLength + k), lengthColour(k, lengths), shapes[k % 5], 8));
  }
  Span span;
  span.add(0.0);
  long long missing = 0;
  // The columns of a group share 0.6 of its unit width, so a gap remains between groups.
  double step = lengths > 1 ? 0.6 / lengths : 0.0;
  for (const EntropySeriesResult& series : results.entropy) {
    int group = groupIndex[{series.labels.condition, series.labels.task}];
    int requested = requestedEntropyLengths(series);
    for (int k = 0; k < requested; ++k) {
      // Turns the series' own length number into a column of the run: a series that starts at
      // length 2 in a run that starts at 1 has its first value in slot 1.
      int slot = series.firstLength + k - firstLength;
      if (slot < 0 || slot >= lengths) continue;
      // A requested length with no usable value is counted for the caption, so the gap in the
      // picture is explained. The count is tested before the array is read.
      if (k >= series.line.valueCount || k >= MaxEmbeddingLength || !std::isfinite(series.line.values[k])) {
        ++missing;
        continue;
      }
      // With three lengths step is 0.2, so the columns stand at -0.2, 0 and 0.2 from the group's
      // centre, and the jitter of at most 0.07 each way leaves a gap between them. A single length
      // stays centred, with a jitter of up to 0.2.
      double x = group + (slot - (lengths - 1) / 2.0) * step + jitter(series.labels.ordinal) * (lengths > 1 ? step * 0.7 : 0.4);
      points[static_cast<size_t>(slot)]->append(x, series.line.values[k]);
      span.add(series.line.values[k]);
    }
  }
  QCategoryAxis* x = groupAxis("Condition and task", groups);
  // More groups than fit side by side in a column need the page's width.
  figure.wide = groups.size() > 4;
  QValueAxis* y = valueAxis(QString::fromUtf8("ApEn / ln(n \u2212 m)"), span.lo, span.hi);
  addAxes(*figure.chart, x, y);
  for (QScatterSeries* series : points) attach(*figure.chart, series, x, y);
  figure.caption = QString("One point per series and embedding length m.");
  if (missing > 0) figure.caption += QString(" %1 values are missing (lengths that failed) and have no point.").arg(missing);
  if (!results.leftOut.empty()) figure.caption += QString(" %1 series were left out.").arg(results.leftOut.size());
  std::vector<RunChart> figures;
  figures.push_back(std::move(figure));
  if (results.surrogates > 0) {
    QStringList names;
    std::vector<int> below(static_cast<std::size_t>(lengths), 0);
    std::vector<int> above(static_cast<std::size_t>(lengths), 0);
    for (int k = 0; k < lengths; ++k) names << QString("m = %1").arg(firstLength + k);
    for (const EntropySeriesResult& series : results.entropy) {
      // A series without copies of its own adds nothing here, even when the run asked for them.
      for (int k = 0; k < series.line.valueCount && series.surrogateCount > 0; ++k) {
        const int slot = series.firstLength + k - firstLength;
        if (slot < 0 || slot >= lengths || !outsideCopies(series.line.values[k], series.surrogates[k])) continue;
        // The condition picks the vector, and the increment then applies to that vector's slot.
        ++(series.line.values[k] < series.surrogates[k].low ? below : above)[static_cast<std::size_t>(slot)];
      }
    }
    figures.push_back(outsideCopiesFigure(
        "Series outside the band of their shuffled copies", "Embedding length", names, below, above,
        QString("%1 shuffled copies of each series; chance puts about 2.5 % of series on each side.")
            .arg(results.surrogates)));
  }
  return figures;
}

// Builds the parameter estimates, then the fit of the models, and, when the run has shuffled
// copies, the counts outside their band. The first pass over the series must finish before the
// second figure is begun, since the axis labels of that figure contain the counts of best and tied
// fits.
std::vector<RunChart> parametersFigures(const RunResults& results) {
  std::vector<RunChart> figures;
  RunChart estimates;
  estimates.title = "Fitted model parameters across series";
  estimates.chart = newChart(estimates.title);
  const QStringList names = {"pi<br>(Models<br>1, 2)", "alpha<br>(Model 2)", "pi<br>(Model 3)", "beta<br>(Model 3)"};
  // One colour for the four: the axis names them, and blue, orange and green mean the models.
  QScatterSeries* points = scatter("one series", meaning::Observed, QScatterSeries::MarkerShapeCircle, 7);
  Span estimateSpan;
  long long bestCount[ModelCount] = {};  // best alone
  long long tiedCount[ModelCount] = {};  // best in a tie
  Span rmsdSpan;
  rmsdSpan.add(0.0);
  for (const ParametersSeriesResult& series : results.parameters) {
    // The order must match names above: entry p is drawn over the name at position p.
    const double values[] = {series.models.pi, series.models.alpha, series.models.alternationPi, series.models.beta};
    for (int p = 0; p < 4; ++p) {
      if (!std::isfinite(values[p])) continue;
      points->append(p + 0.5 * jitter(series.labels.ordinal), values[p]);
      estimateSpan.add(values[p]);
    }
    const ModelSet best = bestModels(series.models);
    const bool tie = (best & (best - 1)) != 0;
    for (int model = 0; model < ModelCount; ++model) {
      // A series adds to one kind of count only: if Models 1 and 3 tie, both of their tied counts
      // go up and no model is counted as best alone.
      if (holdsModel(best, model)) ++(tie ? tiedCount[model] : bestCount[model]);
    }
    for (const ModelFit& fit : series.models.model) rmsdSpan.add(fit.rmsdTotal);
  }
  QCategoryAxis* x = groupAxis("Parameter", names);
  QValueAxis* y = valueAxis("Estimate (probability)", estimateSpan.lo, estimateSpan.hi, AxisKind::Probability);
  addAxes(*estimates.chart, x, y);
  attach(*estimates.chart, points, x, y);
  estimates.chart->legend()->hide();
  estimates.caption = QString("One point per series, spread sideways.");
  figures.push_back(std::move(estimates));

  RunChart fits;
  fits.title = "Model fit across series";
  fits.chart = newChart(fits.title);
  QStringList models;
  std::vector<QScatterSeries*> rmsd;
  for (int model = 0; model < ModelCount; ++model) {
    // The axis names the models with their counts, so the figure needs no legend.
    QString label = QString("%1<br>best for %2").arg(modelName(model)).arg(bestCount[model]);
    if (tiedCount[model] > 0) label += QString("<br>tied for %1").arg(tiedCount[model]);
    models << label;
    rmsd.push_back(scatter(modelName(model), modelColour(model), QScatterSeries::MarkerShapeCircle, 7));
  }
  for (const ParametersSeriesResult& series : results.parameters) {
    for (int model = 0; model < ModelCount; ++model) {
      double value = series.models.model[model].rmsdTotal;
      if (std::isfinite(value)) rmsd[static_cast<size_t>(model)]->append(model + 0.5 * jitter(series.labels.ordinal), value);
    }
  }
  QCategoryAxis* mx = groupAxis("Model", models);
  // The lower end is fixed at 0 because a root mean square is never negative. The upper end is at
  // least 0, since the span was given 0.0 first.
  QValueAxis* my = valueAxis("RMSD total (dimensionless)", 0.0, rmsdSpan.hi);
  addAxes(*fits.chart, mx, my);
  for (QScatterSeries* series : rmsd) attach(*fits.chart, series, mx, my);
  fits.chart->legend()->hide();
  fits.caption = QString("One point per series; the best-fitting model of a series has the smallest RMSD total, "
                         "and models whose totals tie are counted as tied, not as best alone.");
  figures.push_back(std::move(fits));
  if (results.surrogates > 0) {
    QStringList names;
    // One slot per statistic: the autocorrelations fill the first LagCount slots and the models'
    // RMSD totals the rest, so index k - LagCount is the model. The names are added in the same
    // order.
    std::vector<int> below(LagCount + ModelCount, 0);
    std::vector<int> above(LagCount + ModelCount, 0);
    for (int k = 1; k <= LagCount; ++k) names << QString("r%1").arg(k);
    for (int model = 0; model < ModelCount; ++model) names << QString("M%1").arg(model + 1);
    for (const ParametersSeriesResult& series : results.parameters) {
      if (series.surrogateCount <= 0) continue;
      for (int k = 0; k < LagCount + ModelCount; ++k) {
        const double observed = k < LagCount ? series.observed.observedAutocorrelation[k]
                                              : series.models.model[k - LagCount].rmsdTotal;
        const SurrogateSummary& band =
            k < LagCount ? series.surrogates.autocorrelation[k] : series.surrogates.rmsdTotal[k - LagCount];
        if (outsideCopies(observed, band)) ++(observed < band.low ? below : above)[static_cast<std::size_t>(k)];
      }
    }
    // The caption spells out r1 to r10 and Models 1 to 3 as plain text, so it has to be edited by
    // hand if LagCount, ModelCount or the order of the models changes.
    figures.push_back(outsideCopiesFigure(
        "Series outside the band of their shuffled copies", "Statistic", names, below, above,
        QString("%1 shuffled copies of each series: autocorrelations r1 to r10, and M1 to M3 the RMSD total of "
                "Models 1 to 3 (Random, Perseveration, Alternation); chance puts about 2.5 % of series on each side.")
            .arg(results.surrogates)));
  }
  return figures;
}

// A series with nothing drawn takes no room in the legend.
void hideEmptyInLegend(QChart& chart) {
  // Run this after the series are filled and attached: it goes by their point counts and by the
  // legend markers, which exist only for series already in the chart.
  for (QAbstractSeries* series : chart.series()) {
    bool empty = false;
    if (auto* points = qobject_cast<QXYSeries*>(series)) empty = points->count() == 0;
    // An area series is not a QXYSeries, so it is judged by its upper edge. Bar series match
    // neither test and are never hidden.
    if (auto* area = qobject_cast<QAreaSeries*>(series)) empty = area->upperSeries() == nullptr || area->upperSeries()->count() == 0;
    for (QLegendMarker* marker : chart.legend()->markers(series)) {
      if (empty) marker->setVisible(false);
      // The legend takes marker shapes from the series (see newChart); areas and bars are given a
      // plain rectangle instead.
      if (series->type() == QAbstractSeries::SeriesTypeArea || series->type() == QAbstractSeries::SeriesTypeBar) {
        marker->setShape(QLegend::MarkerShapeRectangle);
      }
    }
  }
}

// The file names of the run-wide figures, in their order.
void nameFigures(std::vector<RunChart>& figures, const RunResults& results) {
  // Each list must have a name for every figure its builder can return, in the same order, because
  // names[i] is read without a bounds check. Without shuffled copies the last name of the entropy
  // and parameters lists goes unused.
  static const char* const lag[] = {"observed-r", "outside-band"};
  static const char* const entropy[] = {"entropy", "outside-copies"};
  static const char* const parameters[] = {"estimates", "model-fit", "outside-copies"};
  const char* const* names = results.procedure == Procedure::LagCorrelations      ? lag
                             : results.procedure == Procedure::ApproximateEntropy ? entropy
                                                                                      : parameters;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    // The number counts from 1, so the first lag figure is "figure-1-observed-r".
    figures[i].name = QString("figure-%1-%2").arg(i + 1).arg(names[i]);
    hideEmptyInLegend(*figures[i].chart);
  }
}

}  // namespace

std::vector<RunChart> runFigures(const RunResults& results) {
  std::vector<RunChart> figures;
  switch (results.procedure) {
    case Procedure::LagCorrelations:
      // The builders run only on results that hold series. With none, entropyFigures for example
      // would find no group and no first length. The list then stays empty, and nameFigures has
      // nothing to do.
      if (!results.lag.empty()) figures = lagFigures(results);
      break;
    case Procedure::ApproximateEntropy:
      if (!results.entropy.empty()) figures = entropyFigures(results);
      break;
    case Procedure::Parameters:
      if (!results.parameters.empty()) figures = parametersFigures(results);
      break;
  }
  nameFigures(figures, results);
  return figures;
}

int seriesWithPanels(const RunResults& results) {
  switch (results.procedure) {
    case Procedure::LagCorrelations: return static_cast<int>(results.lag.size());
    // An entropy panel shows values against the band of their shuffled copies, so a run without
    // copies has no panels, although it still has its run-wide figure.
    case Procedure::ApproximateEntropy: return results.surrogates > 0 ? static_cast<int>(results.entropy.size()) : 0;
    case Procedure::Parameters: break;
  }
  return static_cast<int>(results.parameters.size());
}

// Lists the ordinals in the order of the results. It goes through seriesWithPanels, so the list is
// empty exactly when seriesPanels would return nothing, and it can be passed there to get the
// panels of the whole run.
std::vector<long long> panelOrdinals(const RunResults& results) {
  std::vector<long long> ordinals;
  const int count = seriesWithPanels(results);
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    ordinals.push_back(results.procedure == Procedure::LagCorrelations      ? results.lag[at].labels.ordinal
                       : results.procedure == Procedure::ApproximateEntropy ? results.entropy[at].labels.ordinal
                                                                                : results.parameters[at].labels.ordinal);
  }
  return ordinals;
}

// Panels come in the order of the results, not of ordinals. A repeated ordinal does not repeat its
// panels, and one that matches no series is ignored.
std::vector<RunChart> seriesPanels(const RunResults& results, const std::vector<long long>& ordinals) {
  std::vector<RunChart> panels;
  auto chosen = [&ordinals](const SeriesLabels& labels) {
    return std::find(ordinals.begin(), ordinals.end(), labels.ordinal) != ordinals.end();
  };
  // Works on the last panel in the list, so it must be called right after each push_back and
  // before the next.
  auto named = [&panels](const SeriesLabels& labels, const char* what) {
    panels.back().name = QString("series-%1-%2").arg(labels.ordinal).arg(what);
    hideEmptyInLegend(*panels.back().chart);
  };
  if (seriesWithPanels(results) == 0) return panels;
  if (results.procedure == Procedure::LagCorrelations) {
    // Taken over all series of the run, not just the chosen ones, so a panel has the same lag axis
    // whichever others are asked for.
    int maxLag = std::max(runMaxLag(results), 1);
    for (const LagSeriesResult& series : results.lag) {
      if (!chosen(series.labels)) continue;
      panels.push_back(lagPanel(series, maxLag, results.ids));
      named(series.labels, "lags");
    }
  } else if (results.procedure == Procedure::ApproximateEntropy) {
    for (const EntropySeriesResult& series : results.entropy) {
      if (!chosen(series.labels)) continue;
      panels.push_back(entropyPanel(series, results.ids));
      named(series.labels, "entropy");
    }
  } else {
    for (const ParametersSeriesResult& series : results.parameters) {
      if (!chosen(series.labels)) continue;
      // A series of this procedure yields three panels in a row, where the other procedures yield
      // one, so the number of panels is not the number of chosen series.
      panels.push_back(modelPanel(series, false, results.ids));
      named(series.labels, "autocorrelations");
      panels.push_back(modelPanel(series, true, results.ids));
      named(series.labels, "runs");
      panels.push_back(rmsdPanel(series, results.ids));
      named(series.labels, "rmsd");
    }
  }
  return panels;
}
