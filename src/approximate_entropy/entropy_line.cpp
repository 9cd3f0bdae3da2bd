#include "approximate_entropy/entropy_line.h"

namespace {

// Adds the value of length m to line; false (with line.status set) when the length fails.
bool addValue(const EntropyArguments& arguments, std::int16_t m, const std::int64_t* base, int n, EntropyLine& line) {
  double value = 0.0;
  EntropyCode code = approximateEntropy(arguments.tolerance, m, base, n, value);
  if (code == EntropyCode::TemplateUnmatched) {
    line.status = StatusNoMatch;
    return false;
  }
  if (code != EntropyCode::Computed) {
    line.status = StatusTooLong;
    return false;
  }
  line.values[line.valueCount++] = value;
  return true;
}

}  // namespace

void computeEntropyLine(const EntropyArguments& arguments, std::int16_t subject, std::int16_t condition,
                        std::int16_t task, const std::int64_t* base, int n, EntropyLine& line) {
  line.subject = subject;
  line.condition = condition;
  line.task = task;
  line.valueCount = 0;
  line.status = StatusSuccess;
  if (arguments.lastLength <= 0) {
    addValue(arguments, arguments.firstLength, base, n, line);
    return;
  }
  // firstLength >= 1 and lastLength <= 10, so at most ten values.
  for (int m = arguments.firstLength; m <= arguments.lastLength; ++m) {
    if (!addValue(arguments, static_cast<std::int16_t>(m), base, n, line)) return;
  }
}
