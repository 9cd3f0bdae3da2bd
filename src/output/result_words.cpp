/*
 * Turns result codes, counts and label numbers into the words shown to readers. The label
 * functions walk the study's columns in order and share one lookup, which falls back to the number
 * when the table gives no id. The entropy functions work from firstLength and valueCount, so index
 * k always stands for length firstLength + k.
 */
#include "output/result_words.h"

#include <algorithm>

const char* procedureTitle(Procedure procedure) {
  switch (procedure) {
    case Procedure::LagCorrelations: return "Lag Correlations";
    case Procedure::ApproximateEntropy: return "Approximate Entropy";
    case Procedure::Parameters: break;
  }
  return "Parameters and Statistics";
}

const char* modelName(int model) {
  switch (model) {
    case RandomModel: return "Random";
    case PerseverationModel: return "Perseveration";
    default: return "Alternation";
  }
}

std::string modelSetTitle(ModelSet set) {
  std::string title;
  for (int model = 0; model < ModelCount; ++model) {
    // Going by model number fixes the order of ties, as in "Random = Alternation"; an empty set
    // gives an empty string.
    if (!holdsModel(set, model)) continue;
    if (!title.empty()) title += " = ";
    title += modelName(model);
  }
  return title;
}

int requestedEntropyLengths(const EntropySeriesResult& series) {
  // Without a positive lastLength only firstLength counts. Otherwise both ends are included: 2 to
  // 5 gives 4, and a last below the first gives 0.
  if (series.lastLength <= 0) return 1;
  return std::max(series.lastLength - series.firstLength + 1, 0);
}

// Values fill indexes 0 to valueCount - 1, and index valueCount is where the series stopped. With
// firstLength 2 and valueCount 3, k = 3 explains the failure at length 5, and k = 4 only says it
// stopped there.
std::string missingEntropyReason(const EntropySeriesResult& series, int k) {
  if (k < series.line.valueCount) return std::string();
  if (k > series.line.valueCount) {
    return "not computed: the series stopped at length " + std::to_string(series.firstLength + series.line.valueCount);
  }
  const int length = series.firstLength + k;
  if (series.line.status == StatusNoMatch) {
    return "failed at length " + std::to_string(length) + ": a template matched nothing (a negative tolerance)";
  }
  if (length > MaxEmbeddingLength) {
    return "failed: length " + std::to_string(length) + " is above " + std::to_string(MaxEmbeddingLength);
  }
  return "failed at length " + std::to_string(length) + ": " + std::to_string(series.descriptives.baseIntervals) +
         " base intervals give fewer than two templates";
}

namespace {

// The id the table gives a label, when it gives one.
bool namedLabel(const StudyIds& ids, int column, std::int16_t number, std::string& id) {
  return ids.given && ids.numbered[static_cast<std::size_t>(column)] && findStudyId(ids, column, number, id);
}

}  // namespace

std::string labelsWords(const SeriesLabels& labels, const StudyIds& ids) {
  std::string text;
  for (int column = 0; column < StudyIdColumns; ++column) {
    const std::int16_t number = labelNumber(labels, column);
    std::string id;
    if (column > 0) text += ", ";
    text += std::string(studyIdColumnName(column)) + " " + (namedLabel(ids, column, number, id) ? id : std::to_string(number));
  }
  return text;
}

std::string labelShortWord(const StudyIds& ids, int column, std::int16_t number) {
  const char letters[] = {'S', 'C', 'T'};
  std::string id;
  // Adding the char to a std::string joins them, "S3"; letters has three entries, so column must
  // be 0 to 2.
  return namedLabel(ids, column, number, id) ? id : letters[column] + std::to_string(number);
}

std::string labelsShortWords(const SeriesLabels& labels, const StudyIds& ids) {
  std::string text;
  for (int column = 0; column < StudyIdColumns; ++column) {
    if (column > 0) text += " ";
    text += labelShortWord(ids, column, labelNumber(labels, column));
  }
  return text;
}
