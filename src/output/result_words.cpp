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
    if (!holdsModel(set, model)) continue;
    if (!title.empty()) title += " = ";
    title += modelName(model);
  }
  return title;
}

int requestedEntropyLengths(const EntropySeriesResult& series) {
  if (series.lastLength <= 0) return 1;
  return std::max(series.lastLength - series.firstLength + 1, 0);
}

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
