// The HTML report as text: a section per series in file order, the summary and the left-out
// series, missing values shown with their reasons, nothing fetched from outside the file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>

#include "output/html_report.h"
#include "output/result_words.h"
#include "output/html_results_fixture.h"
#include "support/temporary_directory.h"

namespace {

// Counts matches that do not overlap, since the search goes on behind the whole of the last match.
// The part must not be empty: an empty one matches where the search stands, and the loop would not
// end.
size_t countOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The text of the section with the given id, up to its end.
std::string sectionText(const std::string& page, long long ordinal) {
  // The closing quote and bracket belong to the pattern: without them the search for s1 would also
  // match s10 to s15.
  std::string start = "id=\"s" + std::to_string(ordinal) + "\">";
  size_t at = page.find(start);
  // A missing section gives an empty text, which fails a check that something is there but passes
  // a check that something is not.
  if (at == std::string::npos) return std::string();
  return page.substr(at, page.find("</section>", at) - at);
}

size_t seriesCount(const RunResults& results) {
  return results.lag.size() + results.entropy.size() + results.parameters.size();
}

class HtmlReportOfEachProcedure : public testing::TestWithParam<Procedure> {};

TEST_P(HtmlReportOfEachProcedure, HasOneSectionPerSeriesInFileOrderAndTheSummaryFirst) {
  RunResults results = exampleRunResults(GetParam());
  // Twelve series of the example file and the short one inserted by the fixture make 13; the two
  // left out bring the ordinals to 15. The counts below mean nothing with other data, so the test
  // stops here if these differ.
  ASSERT_EQ(seriesCount(results), 13u);
  ASSERT_EQ(results.leftOut.size(), 2u);
  std::string page = htmlReportText(results, {});
  // The pattern stops before the closing quote of the class, so it also matches the left-out
  // sections: 13 + 2 = 15.
  EXPECT_EQ(countOf(page, "<section class=\"series"), 15u);
  EXPECT_EQ(countOf(page, "<section class=\"series left\""), 2u);
  // Ordinals 1 to 15 in order, each with its contents entry.
  size_t previous = 0;
  for (long long ordinal = 1; ordinal <= 15; ++ordinal) {
    // The fixture leaves out ordinals 2 and 6, so these two must carry the extra class. Class and
    // id are searched as one string, which ties the class to its own ordinal.
    size_t at = page.find("<section class=\"series" + std::string(ordinal == 2 || ordinal == 6 ? " left" : "") +
                          "\" id=\"s" + std::to_string(ordinal) + "\">");
    ASSERT_NE(at, std::string::npos) << ordinal;
    EXPECT_GT(at, previous);
    previous = at;
    EXPECT_NE(page.find("<a href=\"#s" + std::to_string(ordinal) + "\">"), std::string::npos) << ordinal;
  }
  // The two comparisons also catch a missing part: find gives npos, the largest size_t, for an
  // absent summary or contents, and that cannot be the smaller side.
  size_t summary = page.find("id=\"summary\"");
  EXPECT_LT(summary, page.find("id=\"contents\""));
  EXPECT_LT(page.find("id=\"contents\""), page.find("class=\"series"));
  EXPECT_NE(page.find(procedureTitle(GetParam())), std::string::npos);
  EXPECT_NE(page.find("the series has more than 950 times"), std::string::npos);
  EXPECT_NE(page.find("header not read"), std::string::npos);
  // The header-not-read reason holds markup characters, which the page escapes.
  EXPECT_NE(page.find("&lt;at line 11&gt;"), std::string::npos);
  EXPECT_EQ(page.find("<at line 11>"), std::string::npos);
  EXPECT_NE(sectionText(page, 2).find("every value is missing"), std::string::npos);
}

TEST_P(HtmlReportOfEachProcedure, LoadsNothingFromOutsideTheFile) {
  RunResults results = exampleRunResults(GetParam());
  std::string page = htmlReportText(results, {{"A figure", "Its caption", "data:image/png;base64,iVBORw0KGgo="}});
  // Matches a loading attribute in any letter case, with or without a quote, whose value starts
  // with http:, https:, file: or two slashes, the form that takes over the page's own scheme.
  // Inline data values do not match.
  std::regex external(R"((src|href|action|poster|data)\s*=\s*["']?\s*(https?:|//|file:))", std::regex::icase);
  EXPECT_FALSE(std::regex_search(page, external));
  EXPECT_EQ(page.find("url("), std::string::npos);
  EXPECT_EQ(page.find("@import"), std::string::npos);
  EXPECT_EQ(countOf(page, "<script"), 1u);
  EXPECT_EQ(page.find("<script src"), std::string::npos);
  EXPECT_NE(page.find("src=\"data:image/png;base64,iVBORw0KGgo=\""), std::string::npos);
  // Every source is inline data and every link a place in the page.
  for (const char* attribute : {" src=\"", " href=\""}) {
    std::string name = attribute;
    for (size_t at = page.find(name); at != std::string::npos; at = page.find(name, at + 1)) {
      // Six characters are enough, as the longer of the two allowed beginnings, data:, has five.
      // rfind with position 0 tries the start of the value alone, so it tests for a prefix.
      std::string value = page.substr(at + name.size(), 6);
      EXPECT_TRUE(value.rfind("data:", 0) == 0 || value.rfind("#", 0) == 0) << name << value;
    }
  }
}

TEST_P(HtmlReportOfEachProcedure, NamesTheSeriesByTheStudysIdsEscaped) {
  RunResults results = exampleRunResults(GetParam());
  results.ids.given = true;
  // The flags and the id tables go by subject, condition and task. Tasks get no ids here, so the
  // texts below expect the plain task number beside the ids of the other two.
  results.ids.numbered = {true, true, false};
  results.ids.ids[0] = {{1, "P<1>"}, {7, "P&7"}};  // subjects 2 and 3 have no id
  results.ids.ids[1] = {{1, "base line"}, {2, "dual"}};
  std::string page = htmlReportText(results, {});
  EXPECT_NE(sectionText(page, 1).find("<h2>Series 1: subject P&lt;1&gt;, condition base line, task 1 "),
            std::string::npos);
  EXPECT_EQ(page.find("P<1>"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"#s1\">1: P&lt;1&gt; base line T1</a>"), std::string::npos) << "the contents";
  // The series left out with its labels read: in its section, the contents and the summary's table.
  EXPECT_NE(sectionText(page, 2).find("subject P&amp;7, condition base line, task 2"), std::string::npos);
  EXPECT_NE(page.find("2: P&amp;7 base line T2 (left out)"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"l\">subject P&amp;7, condition base line, task 2</td>"), std::string::npos);
  // A number the table gives no id keeps the number.
  bool unnamedShown = false;
  for (long long ordinal = 1; ordinal <= 15; ++ordinal) {
    // One heading with the bare number 3 is enough; an ordinal without it does not undo an earlier
    // hit.
    unnamedShown = unnamedShown || sectionText(page, ordinal).find(": subject 3, condition ") != std::string::npos;
  }
  EXPECT_TRUE(unnamedShown);
}

INSTANTIATE_TEST_SUITE_P(Procedures, HtmlReportOfEachProcedure,
                         testing::Values(Procedure::LagCorrelations, Procedure::ApproximateEntropy,
                                         Procedure::Parameters));

TEST(HtmlReportLag, LagsBeyondTheHighestLagAreMissingWithTheirReasonNeverZero) {
  RunResults results = exampleRunResults(Procedure::LagCorrelations);
  // The fixture inserts the short series at index 3, and left-out series are not in this list, so
  // index 3 still finds it, although its ordinal is 5: ordinal 2 went to a left-out series.
  const LagSeriesResult& shortSeries = results.lag[3];
  ASSERT_EQ(shortSeries.labels.subject, 9);
  ASSERT_EQ(shortSeries.test.highestLag, 1);
  std::string section = sectionText(htmlReportText(results, {}), shortSeries.labels.ordinal);
  EXPECT_EQ(countOf(section, "<tr class=\"na\"><td>"), 9u);
  EXPECT_NE(section.find("<td>10</td><td>NA</td><td colspan=\"6\">not computed: the series has 3 base intervals, so "
                         "its highest lag is 1</td>"),
            std::string::npos);
  // The plot data keep the full range of lags in x while n counts the tested ones, here 1 of 10.
  EXPECT_NE(section.find("\"x\":10,\"n\":1,"), std::string::npos);
}

TEST(HtmlReportLag, MarksTheLagsOutsideTheBand) {
  RunResults results = exampleRunResults(Procedure::LagCorrelations);
  LagSeriesResult& series = results.lag[0];
  // The numbers are the observed value, the low, middle and high of the band, the probability and
  // the squared deviation from the middle: 0.5 squared is 0.25. Observed 0.5 lies above 0.2, -0.5
  // below -0.2 and 0.1 between them, so the third row stays unmarked.
  series.test.lags[0] = {0.5f, -0.2f, 0.0f, 0.2f, 0.999f, 0.25f};
  series.test.lags[1] = {-0.5f, -0.2f, 0.0f, 0.2f, 0.0f, 0.25f};
  series.test.lags[2] = {0.1f, -0.2f, 0.0f, 0.2f, 0.6f, 0.01f};
  std::string section = sectionText(htmlReportText(results, {}), series.labels.ordinal);
  EXPECT_NE(section.find("<tr class=\"out\"><td>1</td><td class=\"r\">0.5000</td>"), std::string::npos);
  EXPECT_NE(section.find("<td class=\"l\">above</td>"), std::string::npos);
  EXPECT_NE(section.find("<tr class=\"out\"><td>2</td><td class=\"r\">-0.5000</td>"), std::string::npos);
  EXPECT_NE(section.find("<td class=\"l\">below</td>"), std::string::npos);
  EXPECT_NE(section.find("<tr><td>3</td><td class=\"r\">0.1000</td>"), std::string::npos);
}

TEST(HtmlReportLag, ANumberThatIsNotFiniteShowsAsNaInTheTableAndNullInThePlotData) {
  RunResults results = exampleRunResults(Procedure::LagCorrelations);
  // A NaN compares false with both ends of the band, so its row is expected without the mark for
  // lying outside. The plot data take null in its place because JSON cannot write NaN.
  results.lag[0].test.lags[0].observed = std::numeric_limits<float>::quiet_NaN();
  std::string section = sectionText(htmlReportText(results, {}), results.lag[0].labels.ordinal);
  EXPECT_NE(section.find("<tr><td>1</td><td class=\"na\" title=\"not a number\">NA</td>"), std::string::npos);
  EXPECT_NE(section.find("\"r\":[null,"), std::string::npos);
}

// A run with lags above the classic ten (as given): every tested lag has its row and its point,
// and the lags a short series cannot reach share one row instead of one each.
TEST(HtmlReportLag, MoreThanTenLagsHaveTheirRowsAndTheUnreachedOnesShareOne) {
  RunResults results = exampleRunResults(Procedure::LagCorrelations);
  LagSeriesResult& wide = results.lag[0];
  // The first series alone gets the larger maximum, yet the short series below is expected to show
  // lags up to 25 as well: the range of lags is one for the whole page.
  wide.maxLag = 25;
  wide.test.highestLag = 25;
  wide.test.lags.resize(25);
  // Index k holds lag k + 1: index 14 is lag 15 with 0.01 * 14 = 0.14, inside the band from -0.2
  // to 0.2. The last number is the square of the first, as the middle is 0.
  for (int k = 0; k < 25; ++k) wide.test.lags[k] = {0.01 * k, -0.2, 0.0, 0.2, 0.5, 0.0001 * k * k};
  wide.test.lags[24].observed = 0.7;  // above the band at lag 25
  const std::string page = htmlReportText(results, {});
  const std::string section = sectionText(page, wide.labels.ordinal);
  EXPECT_NE(section.find("\"x\":25,\"n\":25,"), std::string::npos);
  EXPECT_NE(section.find("<tr><td>15</td><td class=\"r\">0.1400</td>"), std::string::npos);
  EXPECT_NE(section.find("<tr class=\"out\"><td>25</td><td class=\"r\">0.7000</td>"), std::string::npos);
  EXPECT_EQ(countOf(section, "<tr class=\"na\">"), 0u);

  const LagSeriesResult& shortSeries = results.lag[3];
  ASSERT_EQ(shortSeries.test.highestLag, 1);
  const std::string shortSection = sectionText(page, shortSeries.labels.ordinal);
  EXPECT_EQ(countOf(shortSection, "<tr class=\"na\">"), 1u);
  // The shared row starts one above the highest lag, at 2, and ends at the page's largest, 25; the
  // character code is the dash between them.
  EXPECT_NE(shortSection.find("<tr class=\"na\"><td>2&#8211;25</td><td>NA</td><td colspan=\"6\">not computed: the "
                              "series has 3 base intervals, so its highest lag is 1</td></tr>"),
            std::string::npos);
  EXPECT_NE(shortSection.find("\"x\":25,\"n\":1,"), std::string::npos);
}

// The note of a series says when its test ran in double, and only then.
TEST(HtmlReportLag, SaysWhenTheTestRanInDouble) {
  RunResults results = exampleRunResults(Procedure::LagCorrelations);
  results.lag[1].inDouble = true;
  const std::string page = htmlReportText(results, {});
  const std::string classic = sectionText(page, results.lag[0].labels.ordinal);
  const std::string inDouble = sectionText(page, results.lag[1].labels.ordinal);
  // The full stop directly after the seed leaves no room for a remark on precision.
  EXPECT_NE(classic.find("1000 replications; seed " + std::to_string(results.lag[0].seed) + ". A lag is marked"),
            std::string::npos);
  EXPECT_EQ(classic.find("double precision"), std::string::npos);
  EXPECT_NE(inDouble.find("; correlations in double precision. A lag is marked"), std::string::npos);
}

TEST(HtmlReportEntropy, AFailedLengthIsMissingWithItsReason) {
  RunResults results = exampleRunResults(Procedure::ApproximateEntropy);
  const EntropySeriesResult& shortSeries = results.entropy[3];
  ASSERT_EQ(shortSeries.labels.subject, 9);
  ASSERT_EQ(shortSeries.line.valueCount, 1);
  ASSERT_EQ(shortSeries.line.status, StatusTooLong);
  std::string section = sectionText(htmlReportText(results, {}), shortSeries.labels.ordinal);
  EXPECT_NE(section.find("<tr class=\"na\"><td>2</td><td>NA</td><td>failed at length 2: 3 base intervals give fewer "
                         "than two templates</td>"),
            std::string::npos);
  EXPECT_EQ(countOf(section, "<td>NA</td>"), 1u);
}

TEST(HtmlReportEntropy, MissingReasons) {
  EntropySeriesResult series;
  series.firstLength = 1;
  series.lastLength = 4;
  series.descriptives.baseIntervals = 4;
  // Index k stands for length firstLength + k. With two values from length 1 on, k = 0 and 1 are
  // present, k = 2 is length 3, the one that failed, and k = 3 is length 4, not tried.
  series.line.valueCount = 2;
  series.line.status = StatusTooLong;
  struct Case {
    int k;
    StatusCode status;
    const char* reason;
  } cases[] = {
      {1, StatusTooLong, ""},
      {2, StatusTooLong, "failed at length 3: 4 base intervals give fewer than two templates"},
      {3, StatusTooLong, "not computed: the series stopped at length 3"},
      {2, StatusNoMatch, "failed at length 3: a template matched nothing (a negative tolerance)"},
  };
  for (const Case& c : cases) {
    series.line.status = c.status;
    EXPECT_EQ(missingEntropyReason(series, c.k), c.reason) << c.k;
  }
  // Length 10 is still within the limit and fails for want of data; length 11 is over it and gets
  // a reason of its own, though the status is the same.
  series.firstLength = 10;
  series.lastLength = 10;
  series.line.valueCount = 0;
  series.line.status = StatusTooLong;
  EXPECT_EQ(missingEntropyReason(series, 0), "failed at length 10: 4 base intervals give fewer than two templates");
  series.firstLength = 11;
  EXPECT_EQ(missingEntropyReason(series, 0), "failed: length 11 is above 10");
  // From 11 to 10 is an empty range, so no length was requested. A last length of 0 is not read as
  // a range: it counts as one length.
  EXPECT_EQ(requestedEntropyLengths(series), 0);
  series.lastLength = 0;
  EXPECT_EQ(requestedEntropyLengths(series), 1);
}

TEST(HtmlReportParameters, NamesTheBestModelAndShowsTheRunRowsOfTheSeries) {
  RunResults results = exampleRunResults(Procedure::Parameters);
  std::string page = htmlReportText(results, {});
  for (const ParametersSeriesResult& series : results.parameters) {
    std::string section = sectionText(page, series.labels.ordinal);
    const ModelSet best = bestModels(series.models);
    // Taking one away flips the lowest set bit and the zeros below it, so the AND drops that bit:
    // 010 gives 000, one model, while 011 gives 010, a tie.
    const bool tie = (best & (best - 1)) != 0;
    EXPECT_NE(section.find("(smallest RMSD total): <b>" + modelSetTitle(best) + "</b>"), std::string::npos);
    std::string listed;
    for (int model = 0; model < ModelCount; ++model) {
      if (!holdsModel(best, model)) continue;
      EXPECT_NE(section.find(std::string("<tr class=\"best\"><td class=\"l\">") + modelName(model) +
                             (tie ? " (tied best)</td>" : " (best)</td>")),
                std::string::npos);
      listed += (listed.empty() ? "" : ",") + std::to_string(model);
    }
    EXPECT_NE(section.find("\"b\":[" + listed + "]}"), std::string::npos);
    // Autocorrelations at lags 1..10 and runs at lengths 1..L: their row numbers appear twice up to L.
    std::string runs = section.substr(section.find("Runs and A-index"));
    // The text was cut at the heading of the runs because the autocorrelation rows before it have
    // the same form and could match too. The last row must be runRows, and the next number must be
    // absent.
    EXPECT_NE(runs.find("<tr><td>" + std::to_string(series.observed.runRows) + "</td>"), std::string::npos);
    EXPECT_EQ(runs.find("<tr><td>" + std::to_string(series.observed.runRows + 1) + "</td>"), std::string::npos);
  }
  EXPECT_NE(page.find("Best-fitting model (smallest RMSD total)"), std::string::npos);
}

TEST(HtmlReportParameters, TheOverviewCountsEachTieAsATie) {
  RunResults results = exampleRunResults(Procedure::Parameters);
  ASSERT_GE(results.parameters.size(), 3u);
  // One series alone for Alternation, one Random = Perseveration (alpha 0) and one three-way tie.
  const double totals[3][3] = {{0.3, 0.2, 0.1}, {0.2, 0.2 + 1e-17, 0.3}, {0.1, 0.1, 0.1}};
  // Writes over the fitted totals. 0.2 + 1e-17 rounds to 0.2, as neighbouring doubles there are
  // about 2.8e-17 apart, so the second series ties exactly.
  for (int s = 0; s < 3; ++s) {
    DependencyResult& models = results.parameters[static_cast<std::size_t>(s)].models;
    models.alpha = s == 1 ? 0.0 : 0.5;
    for (int m = 0; m < 3; ++m) models.model[m].rmsdTotal = totals[s][m];
  }
  // Drops the other series, so that the counts in the overview cover just these three and add up
  // to 3.
  results.parameters.resize(3);
  const std::string page = htmlReportText(results, {});
  // A tie has a column of its own and adds nothing to the models in it: Random and Perseveration
  // stay at 0 although both take part in two ties. A combination without a series, Random =
  // Alternation, gets no column.
  EXPECT_NE(page.find("<tr><th>Random</th><th>Perseveration</th><th>Alternation</th><th>Random = Perseveration</th>"
                      "<th>Random = Perseveration = Alternation</th></tr><tr><td>0</td><td>0</td><td>1</td><td>1</td>"
                      "<td>1</td></tr>"),
            std::string::npos);
  EXPECT_EQ(modelSetTitle(bestModels(results.parameters[1].models)), "Random = Perseveration");
}

TEST(HtmlReportFile, WritesThePageAndSaysWhenThePathCannotBeWritten) {
  TemporaryDirectory directory;
  RunResults results = exampleRunResults(Procedure::Parameters);
  std::string path = directory.file("report.html");
  EXPECT_EQ(writeHtmlReport(results, {}, path), StatusSuccess);
  // The page is made a second time for the comparison, so it must not hold anything that changes
  // from call to call, such as the time of writing.
  EXPECT_EQ(readWholeFile(path), htmlReportText(results, {}));
  // The parent directory does not exist, so the file cannot be opened. /dev/full is different: on
  // Linux it opens and then refuses the data for lack of space, perhaps not before a flush, so the
  // writer has to check more than the opening.
  EXPECT_EQ(writeHtmlReport(results, {}, directory.file("missing/report.html")), StatusOutputUnwritable);
  EXPECT_EQ(writeHtmlReport(results, {}, "/dev/full"), StatusOutputUnwritable);
}

TEST(HtmlReportFile, AnEmptyRunStillHasItsSummary) {
  RunResults results;
  results.procedure = Procedure::ApproximateEntropy;
  results.inputPath = "empty.txt";
  std::string page = htmlReportText(results, {});
  EXPECT_EQ(countOf(page, "<section class=\"series"), 0u);
  EXPECT_NE(page.find("<td>empty.txt</td>"), std::string::npos);
  EXPECT_NE(page.find("<p class=\"note\">None.</p>"), std::string::npos);
}

}  // namespace

namespace {

// Takes the values that the checks look at. The mean repeats the median, and sd and percentile are
// fixed, so no check should rest on them.
SurrogateSummary band(int used, double low, double median, double high, double z) {
  SurrogateSummary summary;
  summary.used = used;
  summary.mean = median;
  summary.sd = 0.01;
  summary.low = low;
  summary.median = median;
  summary.high = high;
  summary.percentile = 50.0;
  summary.z = z;
  return summary;
}

// With copies: each value tabled against its band and marked when outside, the copies that
// could not be used counted, a missing z shown as NA, the bands in the plot data, and the seed
// in the summary even for approximate entropy.
TEST(HtmlReportSurrogates, EntropyValuesStandAgainstTheirBands) {
  RunResults results = exampleRunResults(Procedure::ApproximateEntropy);
  results.surrogates = 50;
  results.seed = 12;
  EntropySeriesResult& series = results.entropy[0];
  // The run's number of copies does not give a series its bands: the series needs its own count
  // too, and the parameters test below expects no bands for a series without one.
  series.surrogateCount = 50;
  series.line.values[0] = 0.36;
  series.line.values[1] = 0.18;
  // 0.36 is above 0.32, so length 1 is marked; 0.18 lies within 0.15 to 0.21, so length 2 is not.
  // The z is shown as handed in: 3.0, not the (0.36 - 0.30) / 0.01 = 6 that the other numbers
  // would give.
  series.surrogates[0] = band(50, 0.28, 0.30, 0.32, 3.0);
  series.surrogates[1] = band(48, 0.15, 0.18, 0.21, std::numeric_limits<double>::quiet_NaN());
  const std::string page = htmlReportText(results, {});
  EXPECT_NE(page.find("<th class=\"l\">Seed</th><td>12 (given)</td>"), std::string::npos);
  const std::string section = sectionText(page, series.labels.ordinal);
  EXPECT_NE(section.find("against 50 shuffled copies"), std::string::npos);
  EXPECT_NE(section.find("<tr class=\"out\"><td class=\"l\">m = 1</td><td class=\"r\">0.3600</td>"), std::string::npos);
  EXPECT_NE(section.find("<td>3.00</td><td class=\"l\">above</td>"), std::string::npos);
  EXPECT_NE(section.find("<tr><td class=\"l\">m = 2</td>"), std::string::npos);
  EXPECT_NE(section.find("<td class=\"na\" title=\"not a number\">NA</td><td class=\"l\">inside (48 of 50 copies "
                         "usable)</td>"),
            std::string::npos);
  EXPECT_NE(section.find("\"r\":[0.36,0.18],\"lo\":[0.28,0.15],\"md\":[0.3,0.18],\"hi\":[0.32,0.21]"), std::string::npos);
  // The band plot's script comes with the bands, and only with them.
  EXPECT_NE(page.find("function bandPlot("), std::string::npos);
  // A page without copies must not hold the name at all, neither the function nor a call to it.
  EXPECT_EQ(htmlReportText(exampleRunResults(Procedure::ApproximateEntropy), {}).find("bandPlot"),
            std::string::npos);
}

TEST(HtmlReportSurrogates, ParametersShowTheAutocorrelationsAndRmsdTotalsAgainstTheirBands) {
  RunResults results = exampleRunResults(Procedure::Parameters);
  results.surrogates = 20;
  ParametersSeriesResult& series = results.parameters[0];
  series.surrogateCount = 20;
  // Centres the bands on the observed values with 0.01 to either side, so no lag is marked yet.
  // The band of r1 has to be replaced after this loop, which would otherwise write over it.
  for (int k = 0; k < LagCount; ++k) {
    const double r = series.observed.observedAutocorrelation[k];
    series.surrogates.autocorrelation[k] = band(20, r - 0.01, r, r + 0.01, 0.0);
  }
  series.surrogates.autocorrelation[0] = band(20, 0.5, 0.6, 0.7, -30.0);  // r1 lies below
  for (int model = 0; model < ModelCount; ++model) {
    const double total = series.models.model[model].rmsdTotal;
    series.surrogates.rmsdTotal[model] = band(20, total - 0.001, total, total + 0.001, 0.0);
  }
  const std::string section = sectionText(htmlReportText(results, {}), series.labels.ordinal);
  EXPECT_NE(section.find("Autocorrelations and RMSD totals against 20 shuffled copies"), std::string::npos);
  EXPECT_NE(section.find("<tr class=\"out\"><td class=\"l\">r1</td>"), std::string::npos);
  EXPECT_NE(section.find("<td class=\"l\">below</td>"), std::string::npos);
  for (const char* row : {"r10", "RMSD total, Random", "RMSD total, Perseveration", "RMSD total, Alternation"}) {
    EXPECT_NE(section.find(std::string("<tr><td class=\"l\">") + row + "</td>"), std::string::npos) << row;
  }
  EXPECT_EQ(countOf(section, "\"ti\":"), 2u);
  EXPECT_NE(section.find("\"xn\":[\"Random\",\"Perseveration\",\"Alternation\"]"), std::string::npos);
  // The other series of the run drew no copies here: they show no band.
  EXPECT_EQ(sectionText(htmlReportText(results, {}), results.parameters[1].labels.ordinal).find("shuffled copies"),
            std::string::npos);
}

}  // namespace
