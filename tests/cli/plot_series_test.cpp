// --plot-series: the items read, and the series they pick among those of a run (analysed and
// left out) by place, number or the study's ids, in file order and each once; a pick that
// matches no series is named.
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

// Subjects 1 to 3 as P01 to P03, conditions 1 and 2 as baseline and dual_task; tasks by number.
StudyIds studyIds() {
  StudyIds ids;
  ids.given = true;
  ids.numbered = {true, true, false};
  ids.ids[0] = {{1, "P01"}, {2, "P02"}, {3, "P03"}};
  ids.ids[1] = {{1, "baseline"}, {2, "dual_task"}};
  return ids;
}

TEST(PlotSeries, PicksByPlaceAndByLabelsInFileOrderOnce) {
  struct Case {
    const char* list;
    std::vector<long long> ordinals;
  } cases[] = {
      {"P02/*/*", {3, 4}},
      {"*/dual_task/*", {2, 4, 6}},
      {"P01/baseline/1,3/2/1", {1, 6}},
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
    ASSERT_TRUE(chooseSeries(choice, seriesLabelsOf(results), studyIds(), ordinals, unknown)) << unknown;
    EXPECT_EQ(ordinals, c.ordinals);
  }
}

TEST(PlotSeries, APickThatMatchesNoSeriesIsNamed) {
  const RunResults results = sixSeries();
  for (const char* list : {"7", "1,7-9", "4/*/*", "*/*/2", "-1/1/1", "P04/*/*", "1,P01/dual/*", "*/*/T1"}) {
    SCOPED_TRACE(list);
    PlotSeriesChoice choice;
    std::string bad;
    ASSERT_TRUE(readPlotSeries(list, choice, bad)) << bad;
    std::vector<long long> ordinals;
    std::string unknown;
    EXPECT_FALSE(chooseSeries(choice, seriesLabelsOf(results), studyIds(), ordinals, unknown));
    EXPECT_EQ(unknown, std::string(list).substr(std::string(list).find(',') == std::string::npos ? 0 : 2));
  }
  // Without ids an id picks nothing; a number still picks by number where ids are given.
  PlotSeriesChoice choice;
  std::string bad;
  ASSERT_TRUE(readPlotSeries("P01/*/*", choice, bad));
  std::vector<long long> ordinals;
  std::string unknown;
  EXPECT_FALSE(chooseSeries(choice, seriesLabelsOf(results), StudyIds{}, ordinals, unknown));
  ASSERT_TRUE(readPlotSeries("1/*/*", choice, bad));
  EXPECT_TRUE(chooseSeries(choice, seriesLabelsOf(results), studyIds(), ordinals, unknown));
  EXPECT_EQ(ordinals, (std::vector<long long>{1, 2}));
}

TEST(PlotSeries, UnusableItemsAreNamed) {
  struct Case {
    const char* list;
    const char* bad;
  } cases[] = {{"", ""}, {",", ""}, {"0", "0"}, {"2,-3", "-3"}, {"4-2", "4-2"}, {"1-", "1-"}, {"a", "a"},
               {"1/2", "1/2"}, {"1/2/3/", "1/2/3/"}, {"1//2", "1//2"}, {"1/32768/1", "1/32768/1"}, {"1/-/1", "1/-/1"},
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
