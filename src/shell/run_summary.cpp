/*
 * Condenses a run's result records into a few lines of text. runSummaryLines writes the opening
 * line, takes the headline numbers from headlineLines, which picks one helper by procedure, and
 * ends with the notes. The helpers append to a shared list of lines and add nothing when no series
 * can be counted, which also keeps their means from dividing by zero.
 */
#include "shell/run_summary.h"

#include <cstdio>

#include "output/result_words.h"
#include "parameters/dependency/best_model.h"

namespace {

// The buffer holds 31 characters; snprintf cuts a longer number short and does not write past the
// end.
std::string fourDecimals(double value) {
  char text[32];
  (void)std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// A probability this far into either tail puts r outside the middle 95 % of its shuffled copies.
constexpr double TailShare = 0.025;

// Takes lags 1 and 2 in turn, each with its own mean and count. Two series with r 0.1 and 0.3 at
// lag 1, one of them in a tail, give "mean r 0.2000" and "in 1 of 2 series".
void lagHeadlines(const RunResults& results, std::vector<std::string>& lines) {
  for (int lag = 1; lag <= 2; ++lag) {
    double sum = 0.0;
    long long tested = 0;
    long long outside = 0;
    for (const LagSeriesResult& series : results.lag) {
      // lags[0] holds lag 1, so both the stated highest lag and the vector's size must reach lag
      // before it is indexed.
      if (series.test.highestLag < lag || static_cast<int>(series.test.lags.size()) < lag) continue;
      const LagTest& test = series.test.lags[static_cast<std::size_t>(lag - 1)];
      // An undefined test is left out of the mean and of the series counted.
      if (!test.defined) continue;
      sum += test.observed;
      ++tested;
      // Two-sided: probabilities of 0.01 and 0.99 both count as outside, 0.5 does not. The
      // comparisons are strict, so a probability equal to a limit counts as inside.
      if (test.probability < TailShare || test.probability > 1.0 - TailShare) ++outside;
    }
    if (tested == 0) continue;
    lines.push_back("Lag " + std::to_string(lag) + ": mean r " + fourDecimals(sum / static_cast<double>(tested)) +
                    "; r outside the middle 95 % of its shuffled copies in " + std::to_string(outside) + " of " +
                    std::to_string(tested) + " series");
  }
}

void entropyHeadlines(const RunResults& results, std::vector<std::string>& lines) {
  if (results.entropy.empty()) return;
  // The first series' starting length labels the values of all of them, which relies on the series
  // of one run sharing firstLength. Value k then belongs to length first + k.
  const int first = results.entropy.front().firstLength;
  std::string means;
  for (int k = 0; k < MaxEmbeddingLength; ++k) {
    double sum = 0.0;
    long long counted = 0;
    double lowest = 0.0;
    double highest = 0.0;
    for (const EntropySeriesResult& series : results.entropy) {
      // Series may hold different numbers of values, so each length keeps its own count and the
      // mean divides by that.
      if (k >= series.line.valueCount) continue;
      const double value = series.line.values[k];
      // The first value counted sets both bounds, so their starting 0.0 has no effect: 0.5 and 0.7
      // give "0.5000 to 0.7000".
      lowest = counted == 0 || value < lowest ? value : lowest;
      highest = counted == 0 || value > highest ? value : highest;
      sum += value;
      ++counted;
    }
    if (counted == 0) continue;
    means += (means.empty() ? "" : "; ") + std::string("length ") + std::to_string(first + k) + " " +
             fourDecimals(sum / static_cast<double>(counted)) + " (" + fourDecimals(lowest) + " to " +
             fourDecimals(highest) + ", " + std::to_string(counted) + " series)";
  }
  if (!means.empty()) lines.push_back("Mean approximate entropy: " + means);
}

void parametersHeadlines(const RunResults& results, std::vector<std::string>& lines) {
  if (results.parameters.empty()) return;
  long long best[ModelCount] = {};
  double aIndex = 0.0;
  double pi = 0.0;
  for (const ParametersSeriesResult& series : results.parameters) {
    // bestModels gives a set because models can tie, and each tied model gains one. Three series
    // with one two-way tie add up to 4, so the three counts may exceed the number of series.
    const ModelSet set = bestModels(series.models);
    for (int model = 0; model < ModelCount; ++model) {
      if (holdsModel(set, model)) ++best[model];
    }
    aIndex += series.observed.observedAIndex;
    pi += series.models.pi;
  }
  // Not 0, thanks to the early return for an empty list.
  const auto count = static_cast<double>(results.parameters.size());
  const std::string of = " of " + std::to_string(results.parameters.size()) + " series";
  lines.push_back("Best model: " + std::string(modelName(RandomModel)) + " in " + std::to_string(best[RandomModel]) +
                  ", " + modelName(PerseverationModel) + " in " + std::to_string(best[PerseverationModel]) + ", " +
                  modelName(AlternationModel) + " in " + std::to_string(best[AlternationModel]) + of +
                  " (a tie counts for each)");
  lines.push_back("Mean A-index " + fourDecimals(aIndex / count) + ", mean pi of the Random and Perseveration models " +
                  fourDecimals(pi / count));
}

long long analysedSeries(const RunResults& results) {
  switch (results.procedure) {
    case Procedure::LagCorrelations: return static_cast<long long>(results.lag.size());
    case Procedure::ApproximateEntropy: return static_cast<long long>(results.entropy.size());
    // Leaves the switch for the return below, so the function also returns a value after the
    // switch.
    case Procedure::Parameters: break;
  }
  return static_cast<long long>(results.parameters.size());
}

}  // namespace

std::vector<std::string> headlineLines(const RunResults& results) {
  std::vector<std::string> lines;
  switch (results.procedure) {
    case Procedure::LagCorrelations: lagHeadlines(results, lines); break;
    case Procedure::ApproximateEntropy: entropyHeadlines(results, lines); break;
    case Procedure::Parameters: parametersHeadlines(results, lines); break;
  }
  return lines;
}

std::vector<std::string> runSummaryLines(const RunResults& results, const RunDiagnostics& diagnostics,
                                         const RunSummaryFacts& facts) {
  std::vector<std::string> lines;
  // A stop takes precedence over completed, so a stopped run is labelled "Stopped: " whatever
  // completed says.
  std::string first = std::string(facts.stopped ? "Stopped: " : facts.completed ? "Last run: " : "Failed: ") +
                      procedureTitle(results.procedure) + ", " + std::to_string(analysedSeries(results)) +
                      " series analysed";
  if (diagnostics.seriesLeftOut > 0) first += ", " + std::to_string(diagnostics.seriesLeftOut) + " left out";
  first += ", " + std::to_string(diagnostics.seriesRead) + " read";
  if (facts.showSeed) first += ", seed " + std::to_string(results.seed) + (results.seedFromClock ? " (the clock's)" : "");
  lines.push_back(first);
  // The loop keeps the returned vector alive until it ends, so its strings can be moved out
  // instead of copied.
  for (std::string& line : headlineLines(results)) lines.push_back(std::move(line));
  std::size_t start = 0;
  int shown = 0;
  int more = 0;
  // Splits the notes at line breaks. A final line break adds no empty note, but a blank line in
  // the middle counts as one. With eight notes, six are shown and the last line reports 2 more.
  while (start < facts.notes.size()) {
    std::size_t end = facts.notes.find('\n', start);
    if (end == std::string::npos) end = facts.notes.size();
    if (shown < SummaryNoteLines) {
      lines.push_back("Note: " + facts.notes.substr(start, end - start));
      ++shown;
    } else {
      ++more;
    }
    // Steps over the line break. After the last note this may be one past the size, which ends the
    // loop.
    start = end + 1;
  }
  if (more > 0) lines.push_back("... and " + std::to_string(more) + " more notes (in the message's details)");
  return lines;
}
