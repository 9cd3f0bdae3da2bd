// Plot files of each procedure in each format, read back by independent readers: SVG by
// python3's XML parser, PNG by Qt's image reader, PDF rendered page by page with pdftoppm.
// The test program makes no Qt application of its own: the library must make one offscreen.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "output/html_results_fixture.h"
#include "plot/plot_file.h"
#include "plot/run_charts.h"
#include "plot/plot_test_support.h"
#include "support/temporary_directory.h"

namespace {

const char* pictureStem(Procedure procedure) {
  switch (procedure) {
    case Procedure::LagCorrelations: return "lag";
    case Procedure::ApproximateEntropy: return "entropy";
    case Procedure::Parameters: break;
  }
  return "parameters";
}

std::string keptPath(Procedure procedure, const char* extension) {
  return pictureFolder() + "plot-" + pictureStem(procedure) + "." + extension;
}

class PlotFileOfEachProcedure : public testing::TestWithParam<Procedure> {};

TEST_P(PlotFileOfEachProcedure, SvgParsesAsXmlWithAxisTitlesAndLegend) {
  std::string path = keptPath(GetParam(), "svg");
  ASSERT_EQ(writePlotFile(exampleRunResults(GetParam()), path), StatusSuccess);
  if (!haveProgram("python3")) GTEST_SKIP() << "python3 is not installed";
  // Prints the root's tag and every text of the figure, one a line.
  std::string output;
  int status = runCommand("python3 -c \"import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); "
                          "print(r.tag); [print(t.text.strip()) for t in r.iter() if t.tag.endswith('text') and t.text]\" '" +
                              path + "'",
                          &output);
  ASSERT_EQ(status, 0) << output;
  EXPECT_EQ(output.rfind("{http://www.w3.org/2000/svg}svg\n", 0), 0u) << output.substr(0, 200);
  std::vector<std::string> expected;
  switch (GetParam()) {
    case Procedure::LagCorrelations:
      expected = {"Lag (base intervals)", "Correlation r", "median", "r inside", "r above", "Series (count)"};
      break;
    case Procedure::ApproximateEntropy:
      expected = {"Condition and task", "m = 1", "m = 2", "C1 T1"};
      break;
    case Procedure::Parameters:
      expected = {"Estimate (probability)", "RMSD total (dimensionless)", "Run value (proportion)", "Perseveration",
                  "observed"};
      break;
  }
  for (const std::string& text : expected) EXPECT_NE(output.find(text + "\n"), std::string::npos) << text;
}

// The sheet: two columns of 85 mm at 150 dpi.
TEST_P(PlotFileOfEachProcedure, PngIsAnImageWithContent) {
  std::string path = keptPath(GetParam(), "png");
  ASSERT_EQ(writePlotFile(exampleRunResults(GetParam()), path), StatusSuccess);
  QImage image(QString::fromStdString(path), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 1004);
  EXPECT_EQ(image.dotsPerMeterX(), 5906);
  EXPECT_GE(image.height(), 413);  // a heading and a row of figures 70 mm high
  EXPECT_TRUE(imageHasContent(image, 20));
}

TEST_P(PlotFileOfEachProcedure, PdfPagesRenderWithPoppler) {
  std::string path = keptPath(GetParam(), "pdf");
  RunResults results = exampleRunResults(GetParam());
  ASSERT_EQ(writePlotFile(results, path), StatusSuccess);
  EXPECT_EQ(fileBytes(path).rfind("%PDF-", 0), 0u);
  if (!haveProgram("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  TemporaryDirectory pages;
  // At 100 dpi, as printed: A4 landscape is 1169 x 827 pixels.
  ASSERT_EQ(runCommand("pdftoppm -r 100 -png '" + path + "' '" + pages.file("page") + "' 2>&1"), 0);
  // One page per run-wide figure and per panel.
  size_t figures = GetParam() == Procedure::ApproximateEntropy ? 1 : 2;
  size_t panels = GetParam() == Procedure::LagCorrelations ? results.lag.size()
                  : GetParam() == Procedure::Parameters    ? 3 * results.parameters.size()
                                                               : 0;
  size_t expectedPages = figures + panels;
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(pages.path)) {
    ++count;
    QImage page(QString::fromStdString(entry.path().string()), "PNG");
    EXPECT_NEAR(page.width(), 1169, 1) << "A4 landscape";
    EXPECT_NEAR(page.height(), 827, 1) << "A4 landscape";
    EXPECT_TRUE(imageHasContent(page, 8)) << entry.path();
    if (entry.path().filename() == "page-01.png" || entry.path().filename() == "page-1.png") {
      std::filesystem::copy_file(entry.path(), keptPath(GetParam(), "pdf-page-1.png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  EXPECT_EQ(count, expectedPages);
}

INSTANTIATE_TEST_SUITE_P(Procedures, PlotFileOfEachProcedure,
                         testing::Values(Procedure::LagCorrelations, Procedure::ApproximateEntropy,
                                         Procedure::Parameters));

TEST(PlotFile, TheExtensionChoosesTheFormatAndAnUnknownOneWritesNothing) {
  struct Case {
    const char* path;
    PlotFormat format;
  } cases[] = {{"a.svg", PlotFormat::Svg}, {"dir.x/a.PNG", PlotFormat::Png}, {"a.b.Pdf", PlotFormat::Pdf},
               {"a.html", PlotFormat::Unknown}, {"svg", PlotFormat::Unknown}, {"a.svg/plot", PlotFormat::Unknown},
               {"figures/", PlotFormat::Folder}, {"a.pdf/", PlotFormat::Folder},
               {"a.", PlotFormat::Unknown}};
  for (const Case& c : cases) EXPECT_EQ(plotFormatOf(c.path), c.format) << c.path;
  TemporaryDirectory directory;
  std::string path = directory.file("plot.jpeg");
  EXPECT_EQ(writePlotFile(exampleRunResults(Procedure::Parameters), path), StatusPlotFormatUnknown);
  EXPECT_FALSE(std::filesystem::exists(path));
}

std::vector<std::string> filesIn(const TemporaryDirectory& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A folder gets each figure as an SVG 85 x 70 mm and a PNG of it at 600 dpi, named by what it
// shows: the run-wide figures in order, the panels by their series' place in the file.
TEST(PlotFolder, OneSvgAndOnePngPerFigureNamedByWhatItShows) {
  struct Case {
    Procedure procedure;
    bool chosen;
    std::vector<long long> series;
    std::vector<std::string> stems;
  } cases[] = {
      // Series 2 was left out of the run: it has no panel.
      {Procedure::LagCorrelations, true, {1, 2, 5},
       {"figure-1-observed-r", "figure-2-outside-band", "series-1-lags", "series-5-lags"}},
      {Procedure::Parameters, true, {3},
       {"figure-1-estimates", "figure-2-model-fit", "series-3-autocorrelations", "series-3-rmsd", "series-3-runs"}},
      {Procedure::Parameters, true, {}, {"figure-1-estimates", "figure-2-model-fit"}},
      {Procedure::ApproximateEntropy, false, {}, {"figure-1-entropy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stems.back());
    RunResults results = exampleRunResults(c.procedure);
    results.plotSeriesChosen = c.chosen;
    results.plotSeries = c.series;
    TemporaryDirectory directory;
    ASSERT_EQ(writePlotFile(results, directory.path.string() + "/"), StatusSuccess);
    std::vector<std::string> expected;
    for (const std::string& stem : c.stems) {
      expected.push_back(stem + ".png");
      expected.push_back(stem + ".svg");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(directory), expected);
    const std::string svg = fileBytes(directory.file(c.stems.back() + ".svg"));
    EXPECT_NE(svg.find("width=\"85mm\" height=\"70mm\""), std::string::npos) << svg.substr(0, 400);
    QImage image(QString::fromStdString(directory.file(c.stems.back() + ".png")), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(2008, 1654));
    EXPECT_EQ(image.dotsPerMeterX(), 23622);
    EXPECT_TRUE(imageHasContent(image, 8));
  }
}

// Approximate entropy's figure of more than four groups of condition and task is two columns wide.
TEST(PlotFolder, AFigureOfManyGroupsIsTwoColumnsWide) {
  RunResults results = madeUpRunResults(Procedure::ApproximateEntropy, 20);  // 3 conditions, 2 tasks
  TemporaryDirectory directory;
  ASSERT_EQ(writePlotFile(results, directory.path.string() + "/"), StatusSuccess);
  EXPECT_NE(fileBytes(directory.file("figure-1-entropy.svg")).find("width=\"170mm\" height=\"70mm\""), std::string::npos);
  QImage image(QString::fromStdString(directory.file("figure-1-entropy.png")), "PNG");
  EXPECT_EQ(image.size(), QSize(4016, 1654));
}

TEST(PlotFolder, ARunWithoutSeriesSaysSoAndAMissingFolderGivesStatus2) {
  TemporaryDirectory directory;
  RunResults results;
  results.procedure = Procedure::Parameters;
  results.inputPath = "empty.txt";
  ASSERT_EQ(writePlotFile(results, directory.path.string() + "/"), StatusSuccess);
  EXPECT_EQ(filesIn(directory), (std::vector<std::string>{"figure-1-no-series.png", "figure-1-no-series.svg"}));
  EXPECT_NE(fileBytes(directory.file("figure-1-no-series.svg")).find("no series to plot"), std::string::npos);
  EXPECT_EQ(writePlotFile(exampleRunResults(Procedure::LagCorrelations), directory.file("missing") + "/"),
            StatusOutputUnwritable);
}

TEST(PlotFile, APathThatCannotBeWrittenGivesStatus2) {
  TemporaryDirectory directory;
  RunResults results = exampleRunResults(Procedure::ApproximateEntropy);
  for (const char* extension : {"svg", "png", "pdf"}) {
    EXPECT_EQ(writePlotFile(results, directory.file(std::string("missing/plot.") + extension)), StatusOutputUnwritable)
        << extension;
  }
}

TEST(PlotFile, ARunWithoutSeriesStillGivesAFigure) {
  TemporaryDirectory directory;
  RunResults results;
  results.procedure = Procedure::LagCorrelations;
  results.inputPath = "empty.txt";
  std::string path = directory.file("empty.png");
  ASSERT_EQ(writePlotFile(results, path), StatusSuccess);
  QImage image(QString::fromStdString(path), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(imageHasContent(image, 2));
}

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Lags above the classic ten (as given) and a test in double: the panels and the run-wide
// figures reach the highest lag tested, and the panel says the test ran in double.
TEST(PlotFile, MoreThanTenLagsAndDoublePrecisionAreDrawnAndSaid) {
  TemporaryDirectory directory;
  RunResults results = madeUpRunResults(Procedure::LagCorrelations, 3);
  LagSeriesResult& wide = results.lag[0];
  wide.maxLag = 40;
  wide.inDouble = true;
  wide.test.highestLag = 40;
  wide.test.lags.resize(40);
  for (int k = 0; k < 40; ++k) wide.test.lags[k] = {0.005 * k, -0.15, 0.0, 0.15, 0.5, 0.0};
  std::string path = directory.file("wide.svg");
  ASSERT_EQ(writePlotFile(results, path), StatusSuccess);
  std::string svg = fileBytes(path);
  // The counts by lag in groups of ten lags (at most six groups fit a column), each group named;
  // the panel's lag axis to 40.
  EXPECT_NE(svg.find(">1\u201310<"), std::string::npos);
  EXPECT_NE(svg.find(">31\u201340<"), std::string::npos);
  EXPECT_NE(svg.find(">36<"), std::string::npos);
  // Only the series tested in double says so, on its axis of r.
  EXPECT_EQ(countOf(svg, ">Correlation r (double)<"), 1u);
}

// A long input path makes the sheet's heading smaller instead of cutting it at the sheet's edge:
// its letters stand fewer rows high than those of a short path's heading.
TEST(PlotFile, TheHeadingOfALongPathIsSmallerNotCut) {
  auto headingInkRows = [](const std::string& inputPath) {
    TemporaryDirectory directory;
    RunResults results = exampleRunResults(Procedure::ApproximateEntropy);
    results.inputPath = inputPath;
    const std::string path = directory.file("sheet.png");
    if (writePlotFile(results, path) != StatusSuccess) return -1;
    QImage image(QString::fromStdString(path), "PNG");
    const int headingRows = image.width() * 36 / 760;  // the heading line: units 6 to 36 of the sheet's 760
    int rows = 0;
    for (int y = 0; y < headingRows; ++y) {
      bool inked = false;
      for (int x = 0; x < image.width() / 3 && !inked; ++x) inked = qGray(image.pixel(x, y)) < 128;
      rows += inked ? 1 : 0;
    }
    return rows;
  };
  const int shortRows = headingInkRows("s.txt");
  const int longRows = headingInkRows("/a/folder/" + std::string(120, 'n') + "/intervals.txt");
  EXPECT_GT(shortRows, 0);
  EXPECT_GT(longRows, 0);
  EXPECT_LT(longRows, shortRows * 3 / 4);
}

TEST(PlotFile, ManySeriesDrawTheFirstPanelsAndSaySo) {
  TemporaryDirectory directory;
  RunResults results = madeUpRunResults(Procedure::LagCorrelations, 200);
  std::string path = directory.file("many.svg");
  ASSERT_EQ(writePlotFile(results, path), StatusSuccess);
  std::string svg = fileBytes(path);
  EXPECT_NE(svg.find("panels of 16 of " + std::to_string(results.lag.size()) + " series (the HTML report shows every"),
            std::string::npos);
  EXPECT_NE(svg.find("Series 16: subject"), std::string::npos);
  EXPECT_EQ(svg.find("Series 17: subject"), std::string::npos);
}

// The study's ids stand in the panels' titles and the entropy figure's groups; a number without
// an id keeps its number.
TEST(PlotFile, TheStudysIdsLabelPanelsAndGroups) {
  StudyIds ids;
  ids.given = true;
  ids.numbered = {true, true, false};
  ids.ids[0] = {{1, "P01"}};
  ids.ids[1] = {{1, "baseline"}, {2, "dual_task"}};
  TemporaryDirectory directory;
  RunResults parameters = exampleRunResults(Procedure::Parameters);
  parameters.ids = ids;
  ASSERT_EQ(writePlotFile(parameters, directory.file("parameters.svg")), StatusSuccess);
  std::vector<RunChart> charts = seriesPanels(parameters, panelOrdinals(parameters));
  const std::string panels = drawnText(charts);
  EXPECT_NE(panels.find("|Series 1: subject P01, condition baseline, task 1: "), std::string::npos) << panels;
  EXPECT_NE(panels.find(": subject 2, condition baseline, task 1: "), std::string::npos);
  EXPECT_EQ(panels.find("subject 1,"), std::string::npos);

  RunResults entropy = exampleRunResults(Procedure::ApproximateEntropy);
  entropy.ids = ids;
  ASSERT_EQ(writePlotFile(entropy, directory.file("entropy.svg")), StatusSuccess);
  std::vector<RunChart> figures = runFigures(entropy);
  const std::string groups = drawnText(figures);
  for (const char* group : {"|baseline T1|", "|baseline T2|", "|dual_task T1|", "|dual_task T2|"}) {
    EXPECT_NE(groups.find(group), std::string::npos) << group << " in " << groups;
  }
  EXPECT_EQ(groups.find("|C1 T1|"), std::string::npos);
}

// With shuffled copies the figure gains the count of series outside their bands, and entropy a
// panel per series with its band.
TEST(PlotFile, CopiesAddTheBandsAndTheSeriesOutsideThem) {
  auto bandAround = [](double value, double low, double high) {
    SurrogateSummary band;
    band.used = 10;
    band.low = low;
    band.median = value;
    band.high = high;
    return band;
  };
  struct Case {
    Procedure procedure;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {Procedure::ApproximateEntropy,
       {"Series outside the band of their shuffled copies|", "below the band|", "Embedding length m|",
        "Series 1: subject 1, condition 1, task 1|", "copies' band|"}},
      {Procedure::Parameters, {"Series outside the band of their shuffled copies|", "r10|", "M3|", "copies' band|"}},
  };
  for (const Case& c : cases) {
    RunResults results = exampleRunResults(c.procedure);
    results.surrogates = 10;
    for (EntropySeriesResult& series : results.entropy) {
      series.surrogateCount = 10;
      for (int k = 0; k < series.line.valueCount; ++k) {
        series.surrogates[k] = bandAround(series.line.values[k], series.line.values[k] + 0.1, series.line.values[k] + 0.2);
      }
    }
    for (ParametersSeriesResult& series : results.parameters) {
      series.surrogateCount = 10;
      for (int k = 0; k < LagCount; ++k) {
        const double r = series.observed.observedAutocorrelation[k];
        series.surrogates.autocorrelation[k] = bandAround(r, r - 0.1, r + 0.1);
      }
      for (int model = 0; model < ModelCount; ++model) {
        const double total = series.models.model[model].rmsdTotal;
        series.surrogates.rmsdTotal[model] = bandAround(total, total - 0.1, total + 0.1);
      }
    }
    EXPECT_EQ(seriesWithPanels(results), c.procedure == Procedure::ApproximateEntropy
                                             ? static_cast<int>(results.entropy.size())
                                             : static_cast<int>(results.parameters.size()));
    TemporaryDirectory directory;
    ASSERT_EQ(writePlotFile(results, directory.file("bands.svg")), StatusSuccess);
    std::vector<RunChart> charts = runFigures(results);
    for (RunChart& panel : seriesPanels(results, {1, 2})) charts.push_back(std::move(panel));
    const std::string drawn = drawnText(charts);
    for (const std::string& text : c.texts) EXPECT_NE(drawn.find(text), std::string::npos) << text;
    // Without copies entropy has no panels, as before.
    results.surrogates = 0;
    if (c.procedure == Procedure::ApproximateEntropy) {
      EXPECT_EQ(seriesWithPanels(results), 0);
    }
  }
}

// Ties are counted as ties: a series whose best models tie names no single model in its panel's
// title, and the axis of the fits counts each model's series alone apart from its ties.
TEST(PlotFile, TiesAreCountedAsTies) {
  TemporaryDirectory directory;
  RunResults results = exampleRunResults(Procedure::Parameters);
  ASSERT_GE(results.parameters.size(), 3u);
  results.parameters.resize(3);
  const double totals[3][3] = {{0.3, 0.2, 0.1}, {0.2, 0.2, 0.3}, {0.1, 0.2, 0.3}};
  for (int s = 0; s < 3; ++s) {
    DependencyResult& models = results.parameters[static_cast<std::size_t>(s)].models;
    models.alpha = s == 1 ? 0.0 : 0.4;
    for (int m = 0; m < 3; ++m) models.model[m].rmsdTotal = totals[s][m];
  }
  ASSERT_EQ(writePlotFile(results, directory.file("ties.svg")), StatusSuccess);
  std::vector<RunChart> charts = runFigures(results);
  for (RunChart& panel : seriesPanels(results, {1, 2, 3})) charts.push_back(std::move(panel));
  const std::string drawn = drawnText(charts);
  EXPECT_NE(drawn.find("|Random best for 1 tied for 1|"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("|Perseveration best for 0 tied for 1|"), std::string::npos);
  EXPECT_NE(drawn.find("|Alternation best for 1|"), std::string::npos);
  EXPECT_NE(drawn.find(": a tie for best fit|"), std::string::npos);
  EXPECT_NE(drawn.find(": best fit Alternation|"), std::string::npos);
}

}  // namespace
