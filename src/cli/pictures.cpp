/*
 * Prepares a run's pictures and checks the picks of --plot-series at two moments.
 * refuseUnknownPlotSeries reads the labels from the input beforehand, so that a mistaken pick is
 * told before any analysis. writePictures matches the picks again, now against the series in the
 * results, and stores the chosen ordinals there before the results go to the plot module.
 */
#include "cli/pictures.h"

#include <iostream>
#include <memory>
#include <sstream>

#include "cli/exit_codes.h"
#include "cli/plot_loader.h"
#include "cli/plot_series.h"
#include "cli/study_ids_file.h"
#include "io/interval_series.h"
#include "io/number_reader.h"
#include "io/series_labels.h"
#include "lag_correlations/permutation_test.h"
#include "pipeline/run_options.h"
#include "shell/run_description.h"

void describeRun(const CommandLine& line, RunResults& results) {
  describeRun(line.settings, line.inputIsStandardInput ? "-" : line.settings.inputPath, line.seedFromClock, results);
}

namespace {

// The labels of every series of the file at path; false when it cannot be read to its end.
bool readSeriesLabels(const std::string& path, std::vector<SeriesLabels>& labels) {
  auto reader = std::make_unique<NumberReader>();
  if (!openNumberReader(*reader, path)) return false;
  auto series = std::make_unique<IntervalSeries>();
  // The buffer is sized once for the same limit that each read below is given.
  series->times.resize(HighestMaxTimes);
  SeriesRead read = SeriesRead::Read;
  while ((read = readIntervalSeries(*reader, *series, HighestMaxTimes, OverLimit::RefuseAfterHeader)) == SeriesRead::Read) {
    // The size before the push plus one is the place in the file, so the first series gets 1, as
    // places are counted in the picks.
    labels.push_back(seriesLabels(static_cast<long long>(labels.size()) + 1, *series));
  }
  closeNumberReader(*reader);
  // Any other status means the list may be cut short, and a pick must not be refused for lacking a
  // series that was never reached.
  return read == SeriesRead::EndOfInput;
}

}  // namespace

int refuseUnknownPlotSeries(const CommandLine& line) {
  if (!line.plotSeriesGiven || line.inputIsStandardInput) return 0;
  std::vector<SeriesLabels> labels;
  if (!readSeriesLabels(line.settings.inputPath, labels)) return 0;
  // The study's ids as the run reads them; an ids file it refuses is the run's to say.
  CommandLine withIds = line;
  // Takes the messages of loadStudyIds and is dropped; the ids themselves go into the copy, so
  // line keeps its settings.
  std::ostringstream ignored;
  if (loadStudyIds(withIds, ignored) != 0) return 0;
  // Filled by chooseSeries but not used here: only its verdict and the unmatched pick matter
  // before the run.
  std::vector<long long> ordinals;
  std::string unknown;
  if (chooseSeries(line.plotSeries, labels, withIds.settings.ids, ordinals, unknown)) return 0;
  std::cerr << "kestrum-cli: --plot-series: '" << unknown << "' matches none of the " << labels.size()
            << " series of '" << line.settings.inputPath << "'; nothing was run\n";
  return ExitUsage;
}

int writePictures(const CommandLine& line, RunResults& results) {
  if (line.plotSeriesGiven) {
    std::string unknown;
    if (!chooseSeries(line.plotSeries, seriesLabelsOf(results), results.ids, results.plotSeries, unknown)) {
      std::cerr << "kestrum-cli: --plot-series: '" << unknown << "' matches no series of '" << results.inputPath
                << "'; no picture was written\n";
      return ExitUsage;
    }
    results.plotSeriesChosen = true;
  }
  bool ok = true;
  // Notes a failure and prints one line for it without stopping, so a failed HTML report does not
  // keep the plot file from being tried; one failure of either is enough for the error status.
  auto tell = [&ok](PictureWrite written, const char* what, const std::string& path) {
    if (written == PictureWrite::Written) return;
    ok = false;
    std::cerr << "Error: Cannot write the " << what << " '" << path << "'";
    if (written == PictureWrite::NoPlotModule) std::cerr << " (the plot module kestrum-plot.so is missing)";
    if (written == PictureWrite::CannotDraw) std::cerr << " (plots cannot be drawn in this process)";
    std::cerr << "\n";
  };
  if (!line.htmlPath.empty()) tell(writeHtmlThroughModule(results, line.htmlPath), "HTML report", line.htmlPath);
  if (!line.plotPath.empty()) tell(writePlotThroughModule(results, line.plotPath), "plot file", line.plotPath);
  return ok ? 0 : StatusOutputUnwritable;
}
