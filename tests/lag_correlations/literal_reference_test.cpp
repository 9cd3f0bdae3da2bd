// The permutation test against a literal one written here from its description: every copy
// shuffled one draw at a time, every correlation by its five sums, every column sorted by the
// standard library, the three rows as the whole parts of R * .025, R * .5 and R * .975. The
// test in double is held against the textbook Pearson correlation (centred sums) in long double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "lag_correlations/lag_permutation.h"
#include "lag_correlations/lag_series_result.h"
#include "lag_correlations/permutation_test.h"
#include "pipeline/series_sink.h"
#include "random/generator.h"

namespace {

namespace fs = std::filesystem;

// The correlation of (x[i], x[i + lag]) as the procedure defines it, every operation in Value:
// 0 when a part holds one value only or the product of the variances is not above 0.
template <typename Value>
Value literalCorrelation(const std::vector<Value>& x, int lag) {
  const int pairs = static_cast<int>(x.size()) - lag;
  bool leadingConstant = true;
  bool trailingConstant = true;
  for (int i = 1; i < pairs; ++i) {
    if (x[i] != x[0]) leadingConstant = false;
    if (x[i + lag] != x[lag]) trailingConstant = false;
  }
  if (leadingConstant || trailingConstant) return 0;
  Value sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (int i = 0; i < pairs; ++i) {
    sx = sx + x[i];
    sy = sy + x[i + lag];
    sxx = sxx + x[i] * x[i];
    syy = syy + x[i + lag] * x[i + lag];
    sxy = sxy + x[i] * x[i + lag];
  }
  const Value m = static_cast<Value>(pairs);
  const Value mx = sx / m;
  const Value my = sy / m;
  const Value cov = sxy / m - mx * my;
  const Value p = (sxx / m - mx * mx) * (syy / m - my * my);
  if (!(p > 0)) return 0;
  return cov / std::sqrt(p);
}

// The textbook Pearson correlation of the pairs in long double: the sum of the products of the
// deviations from each part's mean over the root of the product of the sums of their squares.
long double textbookPearson(const std::vector<double>& x, int lag) {
  const int pairs = static_cast<int>(x.size()) - lag;
  long double meanX = 0.0L, meanY = 0.0L;
  for (int i = 0; i < pairs; ++i) {
    meanX += x[i];
    meanY += x[i + lag];
  }
  meanX /= pairs;
  meanY /= pairs;
  long double cross = 0.0L, squaresX = 0.0L, squaresY = 0.0L;
  for (int i = 0; i < pairs; ++i) {
    const long double dx = x[i] - meanX;
    const long double dy = x[i + lag] - meanY;
    cross += dx * dy;
    squaresX += dx * dx;
    squaresY += dy * dy;
  }
  if (squaresX == 0.0L || squaresY == 0.0L) return 0.0L;
  return cross / std::sqrt(squaresX * squaresY);
}

struct LiteralLag {
  double r, low, mid, high, probability, deviation;
};

// One record's test, sequentially: R copies, each from the base intervals in input order with
// position k exchanged with randomBelow(n) for k = 0 .. n-1, then every lag's column sorted.
template <typename Value, typename Correlation>
std::vector<LiteralLag> literalTest(const std::vector<Value>& base, int maxLag, int replications,
                                    GeneratorState& generator, Correlation correlation) {
  const int n = static_cast<int>(base.size());
  const int highest = std::min(maxLag, n - 2);
  std::vector<std::vector<Value>> columns(static_cast<std::size_t>(std::max(highest, 0)));
  for (int q = 0; q < replications; ++q) {
    std::vector<Value> copy = base;
    for (int k = 0; k < n; ++k) std::swap(copy[k], copy[randomBelow(generator, static_cast<std::int16_t>(n))]);
    for (int lag = 1; lag <= highest; ++lag) columns[lag - 1].push_back(correlation(copy, lag));
  }
  const int low = std::max(static_cast<int>(replications * .025), 1);
  const int mid = std::max(static_cast<int>(replications * .5), 1);
  const int high = static_cast<int>(replications * .975);
  std::vector<LiteralLag> lines;
  for (int lag = 1; lag <= highest; ++lag) {
    std::vector<Value>& column = columns[lag - 1];
    std::sort(column.begin(), column.end());
    const Value r = correlation(base, lag);
    int pos = 0;
    for (int q = 0; q < replications; ++q) {
      if (!(column[q] > r)) pos = q;
    }
    const Value fromMid = r - column[mid];
    lines.push_back({static_cast<double>(r), static_cast<double>(column[low]), static_cast<double>(column[mid]),
                     static_cast<double>(column[high]),
                     static_cast<double>(static_cast<Value>(pos) / static_cast<Value>(replications)),
                     static_cast<double>(fromMid * fromMid)});
  }
  return lines;
}

// Base intervals with gaps of mean ± spread drawn by a small LCG (its own, not the generator's).
std::vector<double> jitteredGaps(int count, int mean, int spread, std::uint32_t state) {
  std::vector<double> gaps;
  for (int i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    gaps.push_back(mean + static_cast<int>((state >> 16) % (2 * spread + 1)) - spread);
  }
  return gaps;
}

std::string timesLine(int subject, const std::vector<double>& gaps) {
  std::string text = std::to_string(subject) + " 1 1 " + std::to_string(gaps.size() + 1) + " 0";
  long long t = 0;
  for (double gap : gaps) text += " " + std::to_string(t += static_cast<long long>(gap));
  return text + "\n";
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LiteralReference, PercentileRowsAreTheWholePartsOfTheThreeShares) {
  for (int replications = 2; replications <= MaxGivenReplications; ++replications) {
    const PercentileRows rows = percentileRows(replications);
    ASSERT_EQ(rows.low, std::max(static_cast<int>(replications * .025), 1)) << replications;
    ASSERT_EQ(rows.mid, std::max(static_cast<int>(replications * .5), 1)) << replications;
    ASSERT_EQ(rows.high, static_cast<int>(replications * .975)) << replications;
  }
}

// --replications 5000 and --max-lag 20 taken as given: the report, heading and every line,
// equals the literal test's printed with the report's formats, at one thread and at several.
TEST(LiteralReference, ReplicationsAndLagsAsGivenMatchTheLiteralTest) {
  const fs::path folder = fs::temp_directory_path() / ("kestrum-literal-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // 41 base intervals (lags 1 to 20), 14 (lags 1 to 12, above the classic ten), 2 (no lag).
  const std::vector<std::vector<double>> records = {jitteredGaps(41, 900, 400, 7), jitteredGaps(14, 600, 250, 8),
                                                    {700, 800}};
  std::string input;
  for (std::size_t s = 0; s < records.size(); ++s) input += timesLine(static_cast<int>(s) + 1, records[s]);
  const std::string inputPath = (folder / "input.txt").string();
  std::ofstream(inputPath) << input;

  const int replications = 5000;
  const int maxLag = 20;
  const std::int16_t seed = -4321;
  std::string expected;
  char line[160];
  expected += "         PERMUTATION STATISTIC ON LAG CORRELATION ($Revision: 2.1 $)\n"
              "         ----------------------------------------------------------\n\n";
  std::snprintf(line, sizeof line, " Lags from 1 to %d\n Number of replications per test = %6d\n", maxLag,
                replications);
  expected += line;
  expected += " Subject                            Confidence interval\n"
              " Observation Lag      r    P == .025 P = 0.500 P == .975 Probability Deviation\n"
              " -----------------------------------------------------------------------------\n";
  GeneratorState literal;
  seedGenerator(literal, seed);
  for (std::size_t s = 0; s < records.size(); ++s) {
    const std::vector<float> base(records[s].begin(), records[s].end());
    const std::vector<LiteralLag> lines =
        literalTest(base, maxLag, replications, literal, literalCorrelation<float>);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const LiteralLag& l = lines[k];
      std::snprintf(line, sizeof line, "%6d%6d%4d%10.4f%10.4f%10.4f%10.4f%10.4f%10.4f\n", static_cast<int>(s) + 1,
                    static_cast<int>(s) + 1, static_cast<int>(k) + 1, l.r, l.low, l.mid, l.high, l.probability,
                    l.deviation);
      expected += line;
    }
    expected += " \n";
  }
  ASSERT_NE(expected.find("\n     1     1  20"), std::string::npos);  // the literal test reached lag 20

  for (int threads : {1, 4}) {
    RecordRunOptions options;
    options.threads = threads;
    options.lagValuesAsGiven = true;
    const std::string report = (folder / ("report-" + std::to_string(threads) + ".txt")).string();
    GeneratorState generator;
    ASSERT_EQ(runPermutationTest(inputPath, report, maxLag, replications, generator, seed, options), 0);
    EXPECT_EQ(readWhole(report), expected) << threads << " threads";
  }
  fs::remove_all(folder);
}

// The whole test in double with the same draws: the observed r and every point agree with the
// textbook correlation in long double to 1e-12, and the probability is the same count. The
// fixtures are what responses look like: irregular gaps of hundreds of milliseconds, the worked
// example, and a series with many equal intervals.
TEST(LiteralReference, DoubleTestAgreesWithTheTextbookCorrelation) {
  struct Case {
    const char* name;
    std::vector<double> base;
    int replications;
    int maxLag;
  };
  const Case cases[] = {
      {"300 gaps of 600 to 3000 ms", jitteredGaps(300, 1800, 1200, 1), 1000, 10},
      {"the worked example", {400, 300, 450, 410, 340, 500, 250, 450, 400}, 200, 10},
      {"80 gaps of four lengths, 15 lags", jitteredGaps(80, 500, 150, 3), 400, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.base.size());
    ReplicationTableDouble table;
    ASSERT_TRUE(obtainReplicationTable(table, c.replications, std::max(c.maxLag, ReplicationColumns)));
    GeneratorState generator;
    seedGenerator(generator, 77);
    GeneratorState replay = generator;
    std::vector<double> shuffled(c.base.size());
    const RecordTest test = testLagCorrelations(c.base.data(), n, c.maxLag, generator, table, shuffled.data());
    releaseReplicationTable(table);
    const std::vector<LiteralLag> lines = literalTest(c.base, c.maxLag, c.replications, replay, textbookPearson);
    ASSERT_EQ(test.highestLag, static_cast<int>(lines.size()));
    for (int k = 0; k < test.highestLag; ++k) {
      const LagTest& got = test.lags[k];
      EXPECT_NEAR(got.observed, lines[k].r, 1e-12) << "lag " << k + 1;
      EXPECT_EQ(got.exact, got.observed) << "lag " << k + 1;
      EXPECT_NEAR(got.low, lines[k].low, 1e-12) << "lag " << k + 1;
      EXPECT_NEAR(got.mid, lines[k].mid, 1e-12) << "lag " << k + 1;
      EXPECT_NEAR(got.high, lines[k].high, 1e-12) << "lag " << k + 1;
      EXPECT_EQ(got.probability, lines[k].probability) << "lag " << k + 1;
    }
    EXPECT_EQ(std::vector<std::uint32_t>(generator.words, generator.words + 17),
              std::vector<std::uint32_t>(replay.words, replay.words + 17));
  }
}

// 300 gaps of 3000 ± 3 ms, times up to 900000: the 32-bit sums cancel, so the float r is far from
// the exact one and the run warns; the r in double (the CSV's r_exact, and the whole test under
// --precision double) stays with the textbook value. Its raw moments in double lose about
// log10(mean² / variance) ≈ 6.4 digits, so here they agree to 1e-8 rather than 1e-12.
TEST(LiteralReference, TightMetronomeWarnsAndDoubleStaysExact) {
  const std::vector<double> gaps = jitteredGaps(300, 3000, 3, 12345);
  const fs::path folder = fs::temp_directory_path() / ("kestrum-metronome-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string inputPath = (folder / "metronome.txt").string();
  std::ofstream(inputPath) << timesLine(1, gaps);

  RunDiagnostics diagnostics;
  RecordRunOptions options;
  options.diagnostics = &diagnostics;
  GeneratorState generator;
  ASSERT_EQ(runPermutationTest(inputPath, (folder / "float.txt").string(), 10, 200, generator, 1, options), 0);
  ASSERT_EQ(diagnostics.notes.size(), 1u);
  const SeriesDiagnostic& note = diagnostics.notes[0];
  EXPECT_EQ(note.problem, SeriesProblem::FloatPrecision);
  EXPECT_TRUE(note.warning);
  EXPECT_EQ(note.ordinal, 1);
  ASSERT_GE(note.value, 1);
  ASSERT_LE(note.value, 10);
  const int lag = static_cast<int>(note.value);
  EXPECT_GT(std::fabs(note.measured - note.exact), 0.01);
  EXPECT_NEAR(note.exact, static_cast<double>(textbookPearson(gaps, lag)), 1e-8);
  const std::vector<float> floats(gaps.begin(), gaps.end());
  EXPECT_EQ(note.measured, static_cast<double>(literalCorrelation(floats, lag)));

  // In double the run has nothing to warn about, and every lag is the textbook value.
  diagnostics = RunDiagnostics{};
  options.lagInDouble = true;
  std::vector<LagSeriesResult> results;
  SeriesResultSink sink;
  sink.lag = [&results](const LagSeriesResult& result) { results.push_back(result); };
  options.results = &sink;
  ASSERT_EQ(runPermutationTest(inputPath, (folder / "double.txt").string(), 10, 200, generator, 1, options), 0);
  EXPECT_TRUE(diagnostics.notes.empty());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].inDouble);
  ASSERT_EQ(results[0].test.highestLag, 10);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_NEAR(results[0].test.lags[k - 1].observed, static_cast<double>(textbookPearson(gaps, k)), 1e-8) << k;
  }
  const std::string heading = readWhole((folder / "double.txt").string());
  EXPECT_NE(heading.find(" Number of replications per test =    200\n Correlations computed in double precision\n"),
            std::string::npos);
  fs::remove_all(folder);
}

}  // namespace
