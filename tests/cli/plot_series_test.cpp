// --plot-series: the items read, and the series they pick among those of a run (analysed and
// left out), in file order and each once; a pick that matches no series is named.
#include "cli/plot_series.h"

#include <gtest/gtest.h>

namespace {

// Series 1 to 6 of subjects 1, 1, 2, 2, 3, 3, conditions 1, 2, 1, 2, 1, 2, task 1; series 4 left out.
RunResults sixSeries() {
  RunResults results;
  results.procedure = Procedure::LagCorrelations;
  for (int i = 1; i <= 6; ++i) {
    SeriesLabels labels{i, i, static_cast<std::int16_t>((i + 1) / 2), static_cast<std::int16_t>(2 - i % 2), 1};
    if (i == 4) {
      LeftOutSeries left;
      left.labels = labels;
      left.labelsRead = true;
      results.leftOut.push_back(left);
      continue;
    }
    LagSeriesResult series;
    series.labels = labels;
    results.lag.push_back(series);
  }
  return results;
}

TEST(PlotSeries, PicksByPlaceAndByLabelsInFileOrderOnce) {
  struct Case {
    const char* list;
    std::vector<long long> ordinals;
  } cases[] = {
      {"3", {3}},
      {"5,2", {2, 5}},
      {"2-4,3", {2, 3, 4}},
      {"1/*/*", {1, 2}},
      {"*/2/1", {2, 4, 6}},
      {"3/1/1,1", {1, 5}},
      {"all", {1, 2, 3, 4, 5, 6}},
      {",6,,", {6}},
      {"1-1000", {1, 2, 3, 4, 5, 6}},
  };
  const RunResults results = sixSeries();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    PlotSeriesChoice choice;
    std::string bad;
    ASSERT_TRUE(readPlotSeries(c.list, choice, bad)) << bad;
    std::vector<long long> ordinals;
    std::string unknown;
    ASSERT_TRUE(chooseSeries(choice, seriesLabelsOf(results), ordinals, unknown)) << unknown;
    EXPECT_EQ(ordinals, c.ordinals);
  }
}

TEST(PlotSeries, APickThatMatchesNoSeriesIsNamed) {
  const RunResults results = sixSeries();
  for (const char* list : {"7", "1,7-9", "4/*/*", "*/*/2", "-1/1/1"}) {
    SCOPED_TRACE(list);
    PlotSeriesChoice choice;
    std::string bad;
    ASSERT_TRUE(readPlotSeries(list, choice, bad)) << bad;
    std::vector<long long> ordinals;
    std::string unknown;
    EXPECT_FALSE(chooseSeries(choice, seriesLabelsOf(results), ordinals, unknown));
    EXPECT_EQ(unknown, std::string(list).substr(std::string(list).find(',') == std::string::npos ? 0 : 2));
  }
}

TEST(PlotSeries, UnusableItemsAreNamed) {
  struct Case {
    const char* list;
    const char* bad;
  } cases[] = {{"", ""}, {",", ""}, {"0", "0"}, {"2,-3", "-3"}, {"4-2", "4-2"}, {"1-", "1-"}, {"a", "a"},
               {"1/2", "1/2"}, {"1/2/3/", "1/2/3/"}, {"1//2", "1//2"}, {"1/32768/1", "1/32768/1"}, {"x/1/1", "x/1/1"},
               {"1.5", "1.5"}, {"All", "All"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    PlotSeriesChoice choice;
    std::string bad;
    EXPECT_FALSE(readPlotSeries(c.list, choice, bad));
    EXPECT_EQ(bad, c.bad);
  }
}

}  // namespace
