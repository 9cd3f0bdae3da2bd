// --plot-series LIST: which series get panels in the plot files, by place in the file (3, 5-9)
// or by labels (SUBJECT/CONDITION/TASK, each a number, a study's id or * for any), or all of them.
#pragma once

#include <string>
#include <vector>

#include "io/study_ids.h"
#include "output/series_results.h"

struct SeriesPick {
  std::string text;               // the item as given, for messages
  long long first = 0;            // places first..last in the file, when byLabels is false
  long long last = 0;
  bool byLabels = false;
  bool anyLabel[3] = {false, false, false};  // subject, condition, task: * given
  bool byId[3] = {false, false, false};      // a study's id given, not a number
  long long label[3] = {0, 0, 0};
  std::string id[3];
};

struct PlotSeriesChoice {
  bool all = false;               // "all": every series with panels
  std::vector<SeriesPick> picks;
};

// Reads the comma list: "all", or items N, A-B (1 <= A <= B) and S/C/T (each a whole number from
// -32768 to 32767, *, or other text: a study's id); empty items are passed over. False with the
// first unusable item in badItem (an empty list gives an empty badItem).
bool readPlotSeries(const std::string& list, PlotSeriesChoice& choice, std::string& badItem);

// The labels of the series of results, analysed or left out (those whose labels were read), in
// file order.
std::vector<SeriesLabels> seriesLabelsOf(const RunResults& results);

// The ordinals of the series that the choice picks, in file order, each once; an id picks the
// series whose number ids gives that id. False with the first pick that matches none in unknown.
bool chooseSeries(const PlotSeriesChoice& choice, const std::vector<SeriesLabels>& series, const StudyIds& ids,
                  std::vector<long long>& ordinals, std::string& unknown);
