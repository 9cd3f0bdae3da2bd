/*
 * Reads the picks of a list and matches them with series. readPlotSeries splits the list and
 * readPick turns an item into a range of places or three labels, which needs no input file.
 * Whether a pick matches is settled later in chooseSeries, which needs the labels and the study's
 * ids. seriesLabelsOf supplies labels from finished results, sorted by ordinal because
 * chooseSeries drops repeats by looking at the last ordinal only.
 */
#include "cli/plot_series.h"

#include <algorithm>

#include "cli/argument_text.h"

namespace {

bool wholeNumber(const std::string& text, long long lowest, long long highest, long long& value) {
  // At most 12 characters keeps the value below 10^12, so the sum in the loop cannot overflow.
  if (text.empty() || text.size() > 12) return false;
  std::size_t at = text[0] == '-' ? 1 : 0;
  if (at == text.size()) return false;
  value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return false;
    value = value * 10 + (text[at] - '0');
  }
  if (text[0] == '-') value = -value;
  // value is written even when the range test fails, so callers must go by the result and not by
  // value.
  return value >= lowest && value <= highest;
}

bool readPick(const std::string& item, SeriesPick& pick) {
  pick.text = item;
  const std::size_t slash = item.find('/');
  if (slash != std::string::npos) {
    const std::size_t second = item.find('/', slash + 1);
    // Exactly two slashes are needed: "1/2" and "1/2/3/4" are both refused.
    if (second == std::string::npos || item.find('/', second + 1) != std::string::npos) return false;
    const std::string parts[3] = {item.substr(0, slash), item.substr(slash + 1, second - slash - 1),
                                  item.substr(second + 1)};
    pick.byLabels = true;
    for (int k = 0; k < 3; ++k) {
      if (parts[k].empty()) return false;
      pick.anyLabel[k] = parts[k] == "*";
      if (pick.anyLabel[k] || wholeNumber(parts[k], -32768, 32767, pick.label[k])) continue;
      // Digits alone out of range are a mistake, not an id.
      if (parts[k].find_first_not_of("-0123456789") == std::string::npos) return false;
      pick.byId[k] = true;
      pick.id[k] = parts[k];
    }
    return true;
  }
  // The search starts at 1 so that a leading minus is not taken for a range: "-3" is read as one
  // number and refused as below 1, while "5-9" splits into 5 and 9.
  const std::size_t dash = item.find('-', 1);
  const long long highest = 1000000000000LL;
  if (dash == std::string::npos) {
    if (!wholeNumber(item, 1, highest, pick.first)) return false;
    pick.last = pick.first;
    return true;
  }
  return wholeNumber(item.substr(0, dash), 1, highest, pick.first) &&
         wholeNumber(item.substr(dash + 1), 1, highest, pick.last) && pick.first <= pick.last;
}

bool picks(const SeriesPick& pick, const SeriesLabels& labels, const StudyIds& ids) {
  if (!pick.byLabels) return labels.ordinal >= pick.first && labels.ordinal <= pick.last;
  for (int k = 0; k < 3; ++k) {
    const std::int16_t number = labelNumber(labels, k);
    if (pick.anyLabel[k]) continue;
    if (!pick.byId[k] && pick.label[k] != number) return false;
    std::string id;
    // The series' number is turned into its id and the texts are compared; without an ids file a
    // pick by id matches nothing.
    if (pick.byId[k] && !(ids.given && findStudyId(ids, k, number, id) && id == pick.id[k])) return false;
  }
  return true;
}

}  // namespace

bool readPlotSeries(const std::string& list, PlotSeriesChoice& choice, std::string& badItem) {
  choice = PlotSeriesChoice{};
  badItem.clear();
  const std::vector<std::string> items = listItems(list);
  if (items.empty()) return false;
  for (const std::string& item : items) {
    // Items beside "all" are still read, and chooseSeries still demands a match for each of them.
    if (item == "all") {
      choice.all = true;
      continue;
    }
    SeriesPick pick;
    if (!readPick(item, pick)) {
      badItem = item;
      return false;
    }
    choice.picks.push_back(pick);
  }
  return true;
}

std::vector<SeriesLabels> seriesLabelsOf(const RunResults& results) {
  std::vector<SeriesLabels> series;
  for (const LagSeriesResult& result : results.lag) series.push_back(result.labels);
  for (const EntropySeriesResult& result : results.entropy) series.push_back(result.labels);
  for (const ParametersSeriesResult& result : results.parameters) series.push_back(result.labels);
  for (const LeftOutSeries& left : results.leftOut) {
    if (left.labelsRead) series.push_back(left.labels);
  }
  std::sort(series.begin(), series.end(),
            [](const SeriesLabels& a, const SeriesLabels& b) { return a.ordinal < b.ordinal; });
  return series;
}

bool chooseSeries(const PlotSeriesChoice& choice, const std::vector<SeriesLabels>& series, const StudyIds& ids,
                  std::vector<long long>& ordinals, std::string& unknown) {
  ordinals.clear();
  // Every pick is tested before an ordinal is stored, so a refusal leaves ordinals empty.
  for (const SeriesPick& pick : choice.picks) {
    if (std::none_of(series.begin(), series.end(),
                     [&pick, &ids](const SeriesLabels& labels) { return picks(pick, labels, ids); })) {
      unknown = pick.text;
      return false;
    }
  }
  for (const SeriesLabels& labels : series) {
    const bool chosen = choice.all || std::any_of(choice.picks.begin(), choice.picks.end(), [&](const SeriesPick& pick) {
                          return picks(pick, labels, ids);
                        });
    // Looping over series, not picks, gives file order: picks 3 and 2-4 yield 2, 3, 4. Comparing
    // with the last ordinal catches a series listed twice only when its entries are neighbours, so
    // series must be sorted.
    if (chosen && (ordinals.empty() || ordinals.back() != labels.ordinal)) ordinals.push_back(labels.ordinal);
  }
  return true;
}
