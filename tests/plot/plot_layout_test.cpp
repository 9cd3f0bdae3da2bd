// Every chart of the plot files laid out as they are drawn, at a journal column's size and at the
// HTML figures' size, on fixtures of tiny and huge values and of thousands of lags: every text
// stays whole (never cut to "...", never dropped) inside its panel, the tick labels of each axis
// differ, the axes follow the data, and each colour keeps one meaning across a run's figures.
#include <gtest/gtest.h>

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "output/html_results_fixture.h"
#include "output/result_words.h"
#include "plot/axis_scale.h"
#include "plot/chart_render.h"
#include "plot/palette.h"
#include "plot/plot_application.h"
#include "plot/plot_test_support.h"
#include "plot/run_charts.h"

namespace {

SurrogateSummary bandAround(double value, double half) {
  SurrogateSummary band;
  band.used = 50;
  band.low = value - half;
  band.median = value;
  band.high = value + half;
  return band;
}

// Made-up results whose every value is times factor, with lags lags per lag series and shuffled
// copies for the other two procedures; a third of the values stand outside their bands.
RunResults scaledResults(Procedure procedure, double factor, int lags, bool ids = false) {
  RunResults results = madeUpRunResults(procedure, 20);
  if (ids) {
    // Subjects 1 to 4, conditions 1 to 3 and tasks 1 and 2 of the made-up series, by a study's ids.
    results.ids.given = true;
    results.ids.numbered = {true, true, true};
    for (std::int16_t s = 1; s <= 4; ++s) results.ids.ids[0][s] = "participant_0" + std::to_string(s);
    results.ids.ids[1] = {{1, "baseline"}, {2, "dual_task"}, {3, "single_task"}};
    results.ids.ids[2] = {{1, "block_a"}, {2, "block_b"}};
  }
  results.surrogates = procedure == Procedure::LagCorrelations ? 0 : 50;
  int turn = 0;
  auto offset = [&turn]() { return (++turn % 3) - 1; };  // -1, 0, 1: below, inside, above
  for (LagSeriesResult& series : results.lag) {
    series.maxLag = lags;
    series.test.highestLag = lags;
    series.test.lags.resize(static_cast<std::size_t>(lags));
    for (int k = 0; k < lags; ++k) {
      LagTest& lag = series.test.lags[static_cast<std::size_t>(k)];
      lag.mid = factor * 0.01 * (k % 7 - 3);
      lag.low = lag.mid - factor * 0.15;
      lag.high = lag.mid + factor * 0.15;
      lag.observed = lag.mid + factor * 0.2 * offset();
    }
  }
  for (EntropySeriesResult& series : results.entropy) {
    series.surrogateCount = 50;
    for (int k = 0; k < series.line.valueCount; ++k) {
      series.line.values[k] *= factor;
      series.surrogates[k] = bandAround(series.line.values[k] - factor * 0.1 * offset(), factor * 0.05);
    }
  }
  for (ParametersSeriesResult& series : results.parameters) {
    series.surrogateCount = 50;
    for (int k = 0; k < LagCount; ++k) {
      double& r = series.observed.observedAutocorrelation[k];
      r *= factor;
      series.surrogates.autocorrelation[k] = bandAround(r - factor * 0.02 * offset(), factor * 0.01);
      if (factor < 1.0) series.observed.observedRun[k] *= factor;
    }
    DependencyResult& models = series.models;
    if (factor < 1.0) {
      for (double* p : {&models.pi, &models.alpha, &models.alternationPi, &models.beta}) *p *= factor;
    }
    for (ModelFit& fit : models.model) {
      for (int k = 0; k < LagCount; ++k) {
        fit.expectedAutocorrelation[k] *= factor;
        if (factor < 1.0) fit.expectedRun[k] *= factor;
      }
      fit.rmsdC *= factor;
      fit.rmsdU *= factor;
      fit.rmsdTotal *= factor;
    }
    for (int model = 0; model < ModelCount; ++model) {
      series.surrogates.rmsdTotal[model] = bandAround(models.model[model].rmsdTotal, factor * 0.001);
    }
  }
  return results;
}

std::vector<RunChart> everyChart(const RunResults& results) {
  std::vector<RunChart> charts = runFigures(results);
  for (RunChart& panel : seriesPanels(results, panelOrdinals(results))) charts.push_back(std::move(panel));
  return charts;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every text whole, shown and inside the chart; the texts of each holder (an axis's labels) differ.
void expectReadable(RunChart& chart, const QSizeF& layout) {
  SCOPED_TRACE(chart.name.toStdString() + " at " + std::to_string(static_cast<int>(layout.width())));
  const std::vector<PlacedText> texts = placedTexts(*chart.chart, layout);
  ASSERT_FALSE(texts.empty());
  const QRectF panel = QRectF(QPointF(0, 0), layout).adjusted(-0.5, -0.5, 0.5, 0.5);
  std::map<const void*, std::vector<std::string>> byHolder;
  for (const PlacedText& text : texts) {
    EXPECT_TRUE(text.visible) << "'" << text.text << "' is dropped";
    EXPECT_FALSE(endsWith(text.text, "...") || endsWith(text.text, "\u2026")) << "'" << text.text << "' is cut";
    EXPECT_TRUE(panel.contains(text.rect)) << "'" << text.text << "' lies outside the panel: " << text.rect.left()
                                           << ", " << text.rect.top() << " to " << text.rect.right() << ", "
                                           << text.rect.bottom();
    if (text.visible) byHolder[text.holder].push_back(text.text);
  }
  for (const auto& [holder, labels] : byHolder) {
    const std::set<std::string> distinct(labels.begin(), labels.end());
    EXPECT_EQ(distinct.size(), labels.size()) << "labels repeat, the first '" << labels.front() << "'";
  }
  // Each value axis has at least three ticks, each label naming its tick's value to within half a
  // step (a category axis keeps only the first of labels that repeat, so repeats show here).
  for (QAbstractAxis* axis : chart.chart->axes(Qt::Vertical)) {
    auto* ticks = qobject_cast<QCategoryAxis*>(axis);
    ASSERT_NE(ticks, nullptr);
    const QStringList labels = ticks->categoriesLabels();
    // (A count of at most one series has the two ticks 0 and 1.)
    EXPECT_GE(labels.size(), ticks->titleText().contains("(count)") ? 2 : 3) << labels.join(' ').toStdString();
    const double step = labels.size() > 1 ? ticks->endValue(labels[1]) - ticks->endValue(labels[0]) : 1.0;
    for (const QString& label : labels) {
      EXPECT_NEAR(label.toDouble(), ticks->endValue(label), step / 2) << label.toStdString();
      EXPECT_FALSE(label.startsWith("-") && label.toDouble() == 0.0) << label.toStdString();
    }
  }
}

struct Fixture {
  const char* what;
  Procedure procedure;
  double factor;
  int lags;
  bool ids = false;
};

const Fixture Fixtures[] = {
    {"lag, tiny r", Procedure::LagCorrelations, 1e-6, 10},
    {"lag, huge r", Procedure::LagCorrelations, 1e6, 10},
    {"lag, 2000 lags", Procedure::LagCorrelations, 1.0, 2000},
    {"lag, 37 lags", Procedure::LagCorrelations, 1.0, 37},
    {"entropy, tiny", Procedure::ApproximateEntropy, 1e-6, 0},
    {"entropy, huge", Procedure::ApproximateEntropy, 1e6, 0},
    {"parameters, tiny", Procedure::Parameters, 1e-6, 0},
    {"parameters, huge", Procedure::Parameters, 1e6, 0},
    {"lag, the study's ids", Procedure::LagCorrelations, 1.0, 10, true},
    {"entropy, the study's ids", Procedure::ApproximateEntropy, 1.0, 0, true},
    {"parameters, the study's ids", Procedure::Parameters, 1.0, 0, true},
};

TEST(ChartLayout, EveryTextIsWholeInsideItsPanelAndTickLabelsDiffer) {
  ASSERT_TRUE(ensurePlotApplication());
  for (const Fixture& fixture : Fixtures) {
    SCOPED_TRACE(fixture.what);
    std::vector<RunChart> charts = everyChart(scaledResults(fixture.procedure, fixture.factor, fixture.lags, fixture.ids));
    ASSERT_FALSE(charts.empty());
    for (RunChart& chart : charts) {
      expectReadable(chart, chart.wide ? WideLayout : ColumnLayout);
      expectReadable(chart, QSizeF(900, 480));
    }
  }
  for (Procedure procedure :
       {Procedure::LagCorrelations, Procedure::ApproximateEntropy, Procedure::Parameters}) {
    for (RunChart& chart : everyChart(exampleRunResults(procedure))) expectReadable(chart, ColumnLayout);
  }
}

// The scales alone: 0 inside, no room past 0 on a side without values, probabilities not past 1,
// a range near the data's own, and three to eight ticks whose labels differ.
TEST(AxisScale, RangesFollowTheDataWithLabelsThatDiffer) {
  struct Case {
    double lo, hi;
    AxisKind kind;
  } cases[] = {
      {-0.01, 0.012, AxisKind::Value},  {0.001, 0.0013, AxisKind::Value}, {-3e-7, 1e-7, AxisKind::Value},
      {0.0, 0.15, AxisKind::Probability}, {0.2, 0.9, AxisKind::Probability}, {0.0, 1.0, AxisKind::Probability},
      {1e6, 1.000003e6, AxisKind::Value}, {-5.0, -5.0, AxisKind::Value},   {0.0, 0.0, AxisKind::Value},
      {NAN, NAN, AxisKind::Value},      {0.0, 1.0, AxisKind::Count},       {0.0, 37.0, AxisKind::Count},
      {0.0, 100000.0, AxisKind::Count}, {-0.25, 0.3, AxisKind::Value},     {1e-300, 3e-300, AxisKind::Value},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + " to " + std::to_string(c.hi));
    const AxisScale scale = axisScale(c.lo, c.hi, c.kind);
    const double lo = std::isfinite(c.lo) ? std::min(c.lo, 0.0) : 0.0;
    const double hi = std::isfinite(c.hi) ? std::max(c.hi, 0.0) : 0.0;
    EXPECT_LE(scale.min, lo);
    EXPECT_GE(scale.max, hi);
    if (lo >= 0.0) {
      EXPECT_EQ(scale.min, 0.0);
    }
    if (hi <= 0.0 && lo < 0.0) {
      EXPECT_EQ(scale.max, 0.0);
    }
    if (c.kind == AxisKind::Probability) {
      EXPECT_LE(scale.max, 1.0);
    }
    if (hi > lo) {
      EXPECT_LE(scale.max - scale.min, 2.0 * (hi - lo) + 1e-300);
    }
    const int ticks = tickCount(scale);
    EXPECT_GE(ticks, c.kind == AxisKind::Count ? 2 : 3);
    EXPECT_LE(ticks, 8);
    std::set<std::string> labels;
    for (int k = 0; k < ticks; ++k) {
      const std::string label = tickLabel(scale, k);
      labels.insert(label);
      EXPECT_NEAR(std::stod(label), scale.min + k * scale.step, scale.step / 2) << label;
      EXPECT_LE(label.size(), 10u) << label;
      if (std::llround(scale.min / scale.step) + k == 0) {
        EXPECT_NE(label[0], '-') << label;
      }
    }
    EXPECT_EQ(static_cast<int>(labels.size()), ticks) << "decimals " << scale.decimals;
    if (c.kind == AxisKind::Count) {
      EXPECT_EQ(scale.decimals, 0);
    }
  }
}

QValueAxis* verticalAxis(RunChart& chart) {
  const QList<QAbstractAxis*> axes = chart.chart->axes(Qt::Vertical);
  return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front());
}

// The axes span the data: estimates below 0.15 are not drawn on 0 to 1, autocorrelations that are
// all at least 0 get no room below 0, and small values get their own decimals.
TEST(ChartLayout, AxesFollowTheDataFromZero) {
  ASSERT_TRUE(ensurePlotApplication());
  RunResults results = exampleRunResults(Procedure::Parameters);
  for (ParametersSeriesResult& series : results.parameters) {
    series.models.pi = 0.12;
    series.models.alpha = 0.03;
    series.models.alternationPi = 0.1;
    series.models.beta = 0.15;
    for (int k = 0; k < LagCount; ++k) {
      series.observed.observedAutocorrelation[k] = 0.001 + 0.0003 * k;
      for (ModelFit& fit : series.models.model) fit.expectedAutocorrelation[k] = 0.002;
    }
  }
  std::vector<RunChart> figures = runFigures(results);
  QValueAxis* estimates = verticalAxis(figures.at(0));
  ASSERT_NE(estimates, nullptr);
  EXPECT_EQ(estimates->min(), 0.0);
  EXPECT_GE(estimates->max(), 0.15);
  EXPECT_LE(estimates->max(), 0.2);
  std::vector<RunChart> panels = seriesPanels(results, {1});
  ASSERT_EQ(panels.size(), 3u);
  QValueAxis* autocorrelations = verticalAxis(panels[0]);
  ASSERT_NE(autocorrelations, nullptr);
  EXPECT_EQ(autocorrelations->min(), 0.0);
  EXPECT_GE(autocorrelations->max(), 0.0037);
  EXPECT_LE(autocorrelations->max(), 0.005);
  expectReadable(panels[0], ColumnLayout);
}

// Below the band is vermillion and above it purple in every figure of a run, and neither colour
// means anything else; the models keep their colours.
TEST(ChartLayout, EachColourKeepsOneMeaning) {
  ASSERT_TRUE(ensurePlotApplication());
  for (const Fixture& fixture : Fixtures) {
    SCOPED_TRACE(fixture.what);
    for (RunChart& chart : everyChart(scaledResults(fixture.procedure, fixture.factor, fixture.lags, fixture.ids))) {
      SCOPED_TRACE(chart.name.toStdString());
      auto expectMeaning = [](const QString& name, const QColor& colour) {
        const bool below = name.contains("below");
        const bool above = name.contains("above");
        EXPECT_EQ(colour == meaning::Below, below) << name.toStdString();
        EXPECT_EQ(colour == meaning::Above, above) << name.toStdString();
        for (int model = 0; model < ModelCount; ++model) {
          if (name.startsWith(modelName(model))) {
            EXPECT_EQ(colour, modelColour(model)) << name.toStdString();
          }
        }
      };
      for (QAbstractSeries* series : chart.chart->series()) {
        if (auto* points = qobject_cast<QScatterSeries*>(series)) expectMeaning(points->name(), points->color());
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
          for (QBarSet* set : bars->barSets()) expectMeaning(set->label(), set->color());
        }
      }
    }
  }
}

}  // namespace
