/*
 * Turns the run settings and a run's progress figures into the text of the main window's status
 * lines. It only builds strings: the settings lines come from one snapshot of RunSettings, the
 * progress line from two RunProgress readings and the seconds between them.
 */
#include "shell/desktop/status_lines.h"

#include <cmath>

namespace {

std::string chosenPath(std::int16_t chosen, const std::string& path) {
  // The flag decides, not the path, so a path that was chosen but is empty still reads differently
  // from no choice.
  if (chosen == 0) return "not chosen yet";
  return path.empty() ? "(an empty name)" : path;
}

// The procedure the Run command would start, tested in the Run command's order.
std::string procedureText(const RunSettings& settings) {
  // The first nonzero flag wins; with neither set, the third procedure is named.
  if (settings.procedurePermutationTest != 0) return "Lag Correlations";
  if (settings.procedureApproximateEntropy != 0) return "Approximate Entropy";
  const AnalysisOptions& options = settings.options;
  const char* layout = options.beautified != 0 ? "Beautified Output"
                       : options.allOutput != 0 ? "All Output"
                                                : "Selected Output";
  return std::string("Parameters and Statistics, layout ") + layout;
}

std::string timeLeft(double seconds) {
  // 150 s gives 2.5, rounded to "3 min"; below 120 the seconds round up, so 0.2 s left still shows
  // "1 s".
  if (seconds >= 120) return std::to_string(static_cast<long long>(std::lround(seconds / 60))) + " min";
  return std::to_string(static_cast<long long>(std::ceil(seconds))) + " s";
}

}  // namespace

std::vector<std::string> settingsLines(const RunSettings& settings) {
  return {"Input file: " + chosenPath(settings.inputChosen, settings.inputPath),
          "Output file: " + chosenPath(settings.outputChosen, settings.outputPath),
          "Procedure: " + procedureText(settings)};
}

std::string progressText(const RunProgress& progress, const RunProgress& baseline, double secondsSinceBaseline) {
  std::string text = "Running: " + std::to_string(progress.seriesDone) + " series done";
  if (progress.bytesTotal <= 0) return text;
  // Capped at the total, so the percent can't pass 100 when more bytes are counted than the
  // input's size.
  const long long read = progress.bytesRead < progress.bytesTotal ? progress.bytesRead : progress.bytesTotal;
  text += ", " + std::to_string(read * 100 / progress.bytesTotal) + "% of the input read";
  const long long readSinceBaseline = read - baseline.bytesRead;
  if (read < progress.bytesTotal && readSinceBaseline > 0 && secondsSinceBaseline > 0) {
    // With 1000 bytes in all, 100 at the baseline and 400 now after 10 s, 300 bytes took 10 s, so
    // the 600 left take about 20 s.
    const double seconds = secondsSinceBaseline * static_cast<double>(progress.bytesTotal - read) /
                           static_cast<double>(readSinceBaseline);
    text += ", about " + timeLeft(seconds) + " left";
  }
  return text;
}
