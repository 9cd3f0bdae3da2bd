/*
 * Builds the HTML of one series' section by appending to a string, so the order of calls is the
 * order on the page. The lag, entropy and parameters sections send their numbers out twice: as
 * JSON in a data-plot attribute, which the page's script turns into plots, and as table cells for
 * reading. The JSON keys and the order of the models therefore have to match what the script
 * reads. The attribute stands in single quotes because JSON needs the double ones, so no text put
 * into it may hold an apostrophe. A series that was left out gets a paragraph with its reason
 * instead.
 */
#include "output/html_sections.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "output/html_text.h"
#include "output/result_words.h"

// When the header could not be read, the labels are not put into words, but the ordinal and the
// input line are still printed, so the reader can find the series in the input. The words are
// escaped because they become part of the markup.
void appendSectionHeading(std::string& out, const SeriesLabels& labels, bool headerRead, const StudyIds& ids) {
  appendFormat(out, "<h2>Series %lld: ", labels.ordinal);
  appendEscaped(out, headerRead ? labelsWords(labels, ids) : std::string("header not read"));
  appendFormat(out, " <span class=\"note\">(input line %lld)</span></h2>", labels.line);
}

namespace {

// Appends a complete table; the three result sections call it last, inside their open "tables"
// div, so it sits beside their own tables.
void appendDescriptives(std::string& out, const SeriesDescriptives& d) {
  out += "<table><tr><th colspan=\"2\" class=\"l\">The series</th></tr>";
  appendFormat(out,
               "<tr><td class=\"l\">times</td><td>%d</td></tr><tr><td class=\"l\">intervals</td><td>%d</td></tr>"
               "<tr><td class=\"l\">merged (shorter than 100)</td><td>%d</td></tr>"
               "<tr><td class=\"l\">base intervals</td><td>%d</td></tr>",
               d.times, d.intervals, d.merged, d.baseIntervals);
  // The two arrays are read by the same index, so a new row needs an entry at the same place in
  // both and a higher loop limit.
  const char* names[] = {"mean base interval", "SD of base intervals", "shortest base interval", "longest base interval"};
  double values[] = {d.meanBase, d.sdBase, d.minBase, d.maxBase};
  for (int i = 0; i < 4; ++i) {
    appendFormat(out, "<tr><td class=\"l\">%s</td>", names[i]);
    appendNumberCell(out, "%.2f", values[i]);
    out += "</tr>";
  }
  // The row exists only when there is something to warn about; the text is escaped because it is
  // free text.
  if (!d.warnings.empty()) {
    out += "<tr><td class=\"l\">warnings</td><td class=\"na\">";
    appendEscaped(out, d.warnings);
    out += "</td></tr>";
  }
  out += "</table>";
}

}  // namespace

// Writes the note, the plot data and the table of one series' lag test. maxLag is the highest lag
// of the whole run, while the series itself may reach fewer; lags in between appear as grey area
// in the plot and as NA rows in the table. test.lags must hold at least highestLag entries.
void appendLagSection(std::string& out, const LagSeriesResult& series, int maxLag) {
  const RecordTest& test = series.test;
  // A highest lag below zero counts as no lag tested. Without the limit, -1 would turn into a huge
  // size when cast to size_t for the vectors below.
  const int tested = std::max(test.highestLag, 0);
  appendFormat(out, "<p class=\"note\">%d replications; seed %d%s. A lag is marked when r lies outside the band "
                    "from the 2.5 %% to the 97.5 %% point of the shuffled copies.</p>",
               series.replications, series.seed, series.inDouble ? "; correlations in double precision" : "");
  const std::size_t count = static_cast<std::size_t>(tested);
  std::vector<double> r(count), low(count), mid(count), high(count);
  // A lag whose leading or trailing values are all equal, or with fewer than three pairs, has no
  // correlation: the report's 0 there is shown as missing.
  std::vector<bool> defined(count);
  for (std::size_t k = 0; k < count; ++k) {
    // Index k stands for lag k + 1, which leaves baseIntervals - (k + 1) pairs. With 12 base
    // intervals lag 9 still has 3 pairs and can be defined, while lag 10 has 2 and cannot.
    defined[k] = test.lags[k].defined && series.descriptives.baseIntervals - static_cast<int>(k + 1) >= 3;
  }
  const double missing = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t k = 0; k < count; ++k) {
    // Only r is blanked for an undefined lag; its band is kept. The script draws a marker only for
    // a finite r, so such a lag shows the band without a point.
    r[k] = defined[k] ? test.lags[k].observed : missing;
    low[k] = test.lags[k].low;
    mid[k] = test.lags[k].mid;
    high[k] = test.lags[k].high;
  }
  // lagPlot() takes the width of the axis from x and the number of points from n. With x 10 and n
  // 7 it shades lags 8 to 10 as not tested. The four arrays that follow must each have n entries.
  appendFormat(out, "<div class=\"plots\" data-plot='{\"t\":\"lag\",\"x\":%d,\"n\":%d,\"r\":", maxLag, tested);
  appendJsonArray(out, r.data(), tested);
  out += ",\"lo\":";
  appendJsonArray(out, low.data(), tested);
  out += ",\"md\":";
  appendJsonArray(out, mid.data(), tested);
  out += ",\"hi\":";
  appendJsonArray(out, high.data(), tested);
  out += "}'></div><div class=\"tables\">";
  out += "<table><tr><th>Lag</th><th>r</th><th>2.5 %</th><th>median</th><th>97.5 %</th><th>Probability</th>"
         "<th>Deviation</th><th class=\"l\">Band</th></tr>";
  for (std::size_t k = 0; k < count; ++k) {
    const LagTest& lag = test.lags[k];
    // Both comparisons are strict, as in lagPlot(), so a value exactly on a bound counts as
    // inside. An undefined lag is neither below nor above.
    bool below = defined[k] && lag.observed < lag.low;
    bool above = defined[k] && lag.observed > lag.high;
    appendFormat(out, "<tr%s><td>%zu</td>", below || above ? " class=\"out\"" : "", k + 1);
    // The class "r" matters to the style sheet: in a row of class "out" it is this cell alone that
    // is set bold and coloured.
    appendNumberCell(out, "%.4f", defined[k] ? lag.observed : missing, "r");
    appendNumberCell(out, "%.4f", lag.low);
    appendNumberCell(out, "%.4f", lag.mid);
    appendNumberCell(out, "%.4f", lag.high);
    // Probability and deviation rest on r, so they are blanked together with it, while the band's
    // three cells keep their numbers.
    appendNumberCell(out, "%.4f", defined[k] ? lag.probability : missing);
    appendNumberCell(out, "%.4f", defined[k] ? lag.deviation : missing);
    // Undefined has to be asked first: such a lag has below and above both false and would
    // otherwise be reported as inside.
    out += !defined[k] ? "<td class=\"l\">undefined: a constant part or fewer than three pairs</td>"
           : below     ? "<td class=\"l\">below</td>"
           : above     ? "<td class=\"l\">above</td>"
                       : "<td class=\"l\">inside</td>";
    out += "</tr>";
  }
  // Joining needs at least two lags to join. With maxLag 50 and 20 lags tested, one row reads 21
  // to 50; with 49 tested, the other branch writes a plain row for lag 50.
  if (maxLag > MaxLag && maxLag - tested > 1) {
    // Beyond the classic ten lags the lags a series cannot reach share one row.
    appendFormat(out,
                 "<tr class=\"na\"><td>%d&#8211;%d</td><td>NA</td><td colspan=\"6\">not computed: the series has %d "
                 "base intervals, so its highest lag is %d</td></tr>",
                 tested + 1, maxLag, series.descriptives.baseIntervals, test.highestLag);
  } else {
    // One row for each lag not reached: 7 tested out of 10 gives rows 8, 9 and 10. Nothing is
    // written when the series reaches maxLag. The lag, the NA and a cell over six columns fill the
    // eight columns of the header.
    for (int k = tested; k < maxLag; ++k) {
      appendFormat(out,
                   "<tr class=\"na\"><td>%d</td><td>NA</td><td colspan=\"6\">not computed: the series has %d base "
                   "intervals, so its highest lag is %d</td></tr>",
                   k + 1, series.descriptives.baseIntervals, test.highestLag);
    }
  }
  // With maxLag 0 neither branch above writes a row, so this one explains why the table has no
  // lags.
  if (maxLag == 0) out += "<tr class=\"na\"><td colspan=\"8\">no lag tested in this run</td></tr>";
  out += "</table>";
  appendDescriptives(out, series.descriptives);
  out += "</div>";
}

namespace {

// Where an observed value lies against its copies' band, in words.
const char* bandPlace(double observed, const SurrogateSummary& band) {
  // Comparisons with NaN are false, so without this test a missing value or bound would fall
  // through to "inside". Values equal to a bound do count as inside.
  if (!std::isfinite(observed) || !std::isfinite(band.low) || !std::isfinite(band.high)) return "no band";
  if (observed < band.low) return "below";
  if (observed > band.high) return "above";
  return "inside";
}

// One band plot of the page's script: observed values against their copies' bands, by position.
struct BandPlot {
  // The three titles are copied as they are into JSON inside a single-quoted attribute, so they
  // must not contain quotes of either kind or backslashes.
  const char* title;
  const char* xTitle;
  const char* yTitle;
  std::vector<std::string> names;  // one per position; empty: the positions 1, 2, ...
  // observed and bands run in parallel, one entry for each position on the axis; names must have
  // the same length unless it is empty.
  std::vector<double> observed;
  std::vector<SurrogateSummary> bands;
};

// Writes one div whose data holds a list of plots, so plots passed together are drawn next to each
// other and at the same moment. Each plot's bands must be at least as many as its observed values.
void appendBandPlots(std::string& out, const std::vector<BandPlot>& plots) {
  out += "<div class=\"plots\" data-plot='{\"t\":\"bands\",\"p\":[";
  for (std::size_t p = 0; p < plots.size(); ++p) {
    const BandPlot& plot = plots[p];
    if (p > 0) out += ',';
    std::vector<double> low, mid, high;
    // The script reads each bound as an array of its own, by position, so the summaries are split
    // into three columns here.
    for (const SurrogateSummary& band : plot.bands) {
      low.push_back(band.low);
      mid.push_back(band.median);
      high.push_back(band.high);
    }
    // The number of observed values sets the length of all four arrays; a shorter list of bands
    // would be read past its end.
    const int count = static_cast<int>(plot.observed.size());
    appendFormat(out, "{\"ti\":\"%s\",\"xl\":\"%s\",\"yl\":\"%s\",\"xn\":", plot.title, plot.xTitle, plot.yTitle);
    // null makes frame() label the positions with their numbers. An empty array would not do,
    // because JavaScript treats it as true and would look up names that are not there.
    if (plot.names.empty()) {
      out += "null";
    } else {
      out += '[';
      // The names are not escaped either; the callers in this file pass only numbers as text and
      // model names.
      for (std::size_t i = 0; i < plot.names.size(); ++i) appendFormat(out, "%s\"%s\"", i > 0 ? "," : "", plot.names[i].c_str());
      out += ']';
    }
    out += ",\"r\":";
    appendJsonArray(out, plot.observed.data(), count);
    out += ",\"lo\":";
    appendJsonArray(out, low.data(), count);
    out += ",\"md\":";
    appendJsonArray(out, mid.data(), count);
    out += ",\"hi\":";
    appendJsonArray(out, high.data(), count);
    out += '}';
  }
  out += "]}'></div>";
}

// The table of the bands: a row per statistic with its observed value.
void appendBandTable(std::string& out, const char* title, const std::vector<std::string>& rows,
                     const std::vector<double>& observed, const std::vector<SurrogateSummary>& bands, int copies) {
  // The title goes in as markup, so callers can use entities such as the minus sign in "ln(n
  // &#8722; m)"; the names of the rows are escaped below instead. observed and bands need an entry
  // for each row.
  appendFormat(out,
               "<table><tr><th class=\"l\" colspan=\"10\">%s against %d shuffled copies</th></tr>"
               "<tr><th class=\"l\">Statistic</th><th>Observed</th><th>Mean</th><th>SD</th><th>2.5 %%</th>"
               "<th>median</th><th>97.5 %%</th><th>Percentile</th><th>z</th><th class=\"l\">Band</th></tr>",
               title, copies);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SurrogateSummary& band = bands[i];
    const char* place = bandPlace(observed[i], band);
    // "no band" is not outside: a row lacking a finite value or bound stays unmarked. The
    // conversion to std::string makes this a comparison of text, not of pointers.
    const bool outside = std::string(place) == "below" || std::string(place) == "above";
    appendFormat(out, "<tr%s><td class=\"l\">", outside ? " class=\"out\"" : "");
    appendEscaped(out, rows[i]);
    out += "</td>";
    appendNumberCell(out, "%.4f", observed[i], "r");
    for (double value : {band.mean, band.sd, band.low, band.median, band.high}) appendNumberCell(out, "%.4f", value);
    appendNumberCell(out, "%.1f", band.percentile);
    appendNumberCell(out, "%.2f", band.z);
    appendFormat(out, "<td class=\"l\">%s", place);
    // Copies that gave no usable value are disclosed only when there are any: 97 of 100 adds "(97
    // of 100 copies usable)", while 100 of 100 adds nothing.
    if (band.used < copies) appendFormat(out, " (%d of %d copies usable)", band.used, copies);
    out += "</td></tr>";
  }
  out += "</table>";
}

// Serves both the autocorrelations and the run values: runs chooses which expected values and
// deviations of each model are read, and whether the A row is added. Row k + 1 comes from index k,
// so observed and the models' arrays must hold at least as many entries as rows.
void appendModelTable(std::string& out, const char* title, const char* rowName, const double* observed,
                      const ParametersSeriesResult& series, bool runs, int rows) {
  appendFormat(out,
               "<table><tr><th class=\"l\" colspan=\"2\">%s</th><th colspan=\"2\">Random</th>"
               "<th colspan=\"2\">Perseveration</th><th colspan=\"2\">Alternation</th></tr>"
               "<tr><th>%s</th><th>Obs</th><th>Exp</th><th>Dev</th><th>Exp</th><th>Dev</th><th>Exp</th><th>Dev</th></tr>",
               title, rowName);
  for (int k = 0; k < rows; ++k) {
    appendFormat(out, "<tr><td>%d</td>", k + 1);
    appendNumberCell(out, "%.3f", observed[k]);
    // The headings above name the models in a fixed order, Random, Perseveration, Alternation, so
    // the models' indexes have to follow it.
    for (int model = 0; model < ModelCount; ++model) {
      const ModelFit& fit = series.models.model[model];
      appendNumberCell(out, "%.3f", runs ? fit.expectedRun[k] : fit.expectedAutocorrelation[k]);
      appendNumberCell(out, "%.3f", runs ? fit.runDeviation[k] : fit.autocorrelationDeviation[k]);
    }
    out += "</tr>";
  }
  // The A-index is one number per series and model, not one per length, so it gets a closing row
  // whose first cell holds its name in place of a length.
  if (runs) {
    out += "<tr><td class=\"l\">A</td>";
    appendNumberCell(out, "%.3f", series.observed.observedAIndex);
    for (int model = 0; model < ModelCount; ++model) {
      appendNumberCell(out, "%.3f", series.models.model[model].expectedAIndex);
      appendNumberCell(out, "%.3f", series.models.model[model].aIndexDeviation);
    }
    out += "</tr>";
  }
  out += "</table>";
}

}  // namespace

// Writes the band plot, if there are shuffled copies and at least one value, then the table of
// lengths, the table of bands under the same condition, the matching distance and the
// descriptives. The first valueCount lengths have values; the later ones that were requested have
// only a reason.
void appendEntropySection(std::string& out, const EntropySeriesResult& series) {
  if (series.surrogateCount > 0 && series.line.valueCount > 0) {
    BandPlot plot{"Approximate entropy against shuffled copies", "Embedding length m",
                  "Approximate entropy / ln(n \u2212 m)", {}, {}, {}};
    for (int k = 0; k < series.line.valueCount; ++k) {
      // Embedding lengths need not start at 1, so the axis gets names instead of positions: with a
      // first length of 2, position 1 is labelled 2.
      plot.names.push_back(std::to_string(series.firstLength + k));
      plot.observed.push_back(series.line.values[k]);
      plot.bands.push_back(series.surrogates[k]);
    }
    appendBandPlots(out, {plot});
  }
  // The table covers the lengths asked for, not just those computed. If 5 were requested from
  // length 1 and 3 have values, rows 1 to 3 show numbers and rows 4 and 5 show NA with the reason.
  int lengths = requestedEntropyLengths(series);
  appendFormat(out, "<div class=\"tables\"><table><tr><th>m</th><th>ApEn / ln(n &#8722; m)</th><th>ApEn</th></tr>");
  for (int k = 0; k < lengths; ++k) {
    appendFormat(out, "<tr%s><td>%d</td>", k < series.line.valueCount ? "" : " class=\"na\"", series.firstLength + k);
    // The second condition also keeps k below MaxEmbeddingLength before the two arrays are read.
    if (k < series.line.valueCount && k < MaxEmbeddingLength) {
      appendNumberCell(out, "%.4f", series.line.values[k]);
      appendNumberCell(out, "%.4f", series.plainValues[k]);
    } else {
      out += "<td>NA</td><td>";
      appendEscaped(out, missingEntropyReason(series, k));
      out += "</td>";
    }
    out += "</tr>";
  }
  out += "</table>";
  if (series.surrogateCount > 0 && series.line.valueCount > 0) {
    std::vector<std::string> rows;
    std::vector<double> observed;
    std::vector<SurrogateSummary> bands;
    for (int k = 0; k < series.line.valueCount; ++k) {
      // The rows are named "m = 2" here, whereas the plot's axis, which has its own title, carries
      // the bare number.
      rows.push_back("m = " + std::to_string(series.firstLength + k));
      observed.push_back(series.line.values[k]);
      bands.push_back(series.surrogates[k]);
    }
    appendBandTable(out, "ApEn / ln(n &#8722; m)", rows, observed, bands, series.surrogateCount);
  }
  out += "<table><tr><th colspan=\"2\" class=\"l\">Matching distance</th></tr><tr><td class=\"l\">factor of the SD</td>";
  appendNumberCell(out, "%.4f", series.tolerance);
  out += "</tr><tr><td class=\"l\">in the file's units</td>";
  appendNumberCell(out, "%.4f", series.toleranceUnits);
  out += "</tr></table>";
  appendDescriptives(out, series.descriptives);
  out += "</div>";
}

// Writes the best model, the model plots, the band plots if copies were made, and then the tables.
// The best models are determined once and used for the sentence, the plot's outline and the marked
// table rows, so these three cannot disagree.
void appendParametersSection(std::string& out, const ParametersSeriesResult& series) {
  const DependencyResult& models = series.models;
  // Keeps the run rows within the LagCount limit and shows at least one: 0 becomes 1. The plot and
  // the table both use this count.
  int runRows = std::clamp(series.observed.runRows, 1, LagCount);
  const ModelSet best = bestModels(models);
  // The set has one bit per model, and best & (best - 1) removes the lowest one, so anything left
  // means two or more models. For 5 (models 0 and 2) 5 & 4 leaves 4, a tie; for 4 alone 4 & 3 is
  // 0.
  const bool tie = (best & (best - 1)) != 0;
  appendFormat(out,
               "<p class=\"note\">Bin width %lld, %d bins, %d ones, recuperation %.3f%s. Best-fitting model "
               "(smallest RMSD total): <b>%s</b>%s.</p>",
               static_cast<long long>(series.binWidth), series.binCount, series.ones, series.recuperation,
               series.binsCapped ? " (the width scan stopped at the bin limit)" : "", modelSetTitle(best).c_str(),
               tie ? ", a tie" : "");
  // The script finds colours and names by the model's place in "e", "ue" and "rm" and counts on
  // three models, so all three lists must be written in the same order as its own.
  out += "<div class=\"plots\" data-plot='{\"t\":\"par\",\"r\":";
  appendJsonArray(out, series.observed.observedAutocorrelation, LagCount);
  out += ",\"e\":[";
  for (int model = 0; model < ModelCount; ++model) {
    if (model > 0) out += ',';
    appendJsonArray(out, models.model[model].expectedAutocorrelation, LagCount);
  }
  out += "],\"u\":";
  appendJsonArray(out, series.observed.observedRun, runRows);
  out += ",\"ue\":[";
  for (int model = 0; model < ModelCount; ++model) {
    if (model > 0) out += ',';
    // The expected runs are cut to the same length as the observed ones, because modelPlot() takes
    // the width of the axis from the observed values alone.
    appendJsonArray(out, models.model[model].expectedRun, runRows);
  }
  out += "],\"rm\":[";
  for (int model = 0; model < ModelCount; ++model) {
    const ModelFit& fit = models.model[model];
    // The script labels the bars by this order, and it outlines the third one, the total, for the
    // best models.
    double rmsd[3] = {fit.rmsdC, fit.rmsdU, fit.rmsdTotal};
    if (model > 0) out += ',';
    appendJsonArray(out, rmsd, 3);
  }
  out += "],\"b\":[";
  // The comma cannot depend on the model's index as above, since the first model listed need not
  // be model 0: if only models 1 and 2 tie, that would give "[,1,2]", which is not valid JSON.
  bool listed = false;
  for (int model = 0; model < ModelCount; ++model) {
    if (!holdsModel(best, model)) continue;
    if (listed) out += ',';
    appendFormat(out, "%d", model);
    listed = true;
  }
  out += "]}'></div>";
  const bool bands = series.surrogateCount > 0;
  std::vector<std::string> rows;
  std::vector<double> observed;
  std::vector<SurrogateSummary> summaries;
  if (bands) {
    // The lag plot needs no names, because its positions 1, 2, ... are the lags themselves; the
    // plot of fits gets the models' names below.
    BandPlot lags{"Autocorrelations against shuffled copies", "Lag (bins)", "Autocorrelation", {}, {}, {}};
    BandPlot fits{"RMSD total against shuffled copies", "Model", "RMSD total (dimensionless)", {}, {}, {}};
    for (int k = 0; k < LagCount; ++k) {
      lags.observed.push_back(series.observed.observedAutocorrelation[k]);
      lags.bands.push_back(series.surrogates.autocorrelation[k]);
      rows.push_back("r" + std::to_string(k + 1));
    }
    for (int model = 0; model < ModelCount; ++model) {
      fits.names.push_back(modelName(model));
      fits.observed.push_back(models.model[model].rmsdTotal);
      fits.bands.push_back(series.surrogates.rmsdTotal[model]);
      rows.push_back(std::string("RMSD total, ") + modelName(model));
    }
    appendBandPlots(out, {lags, fits});
    // The values are joined in the order in which rows was filled, all lags first and then the
    // models' totals. appendBandTable() matches the three lists by index, so changing one order
    // alone would put numbers beside the wrong names.
    observed = lags.observed;
    observed.insert(observed.end(), fits.observed.begin(), fits.observed.end());
    summaries = lags.bands;
    summaries.insert(summaries.end(), fits.bands.begin(), fits.bands.end());
  }
  out += "<div class=\"tables\">";
  out += "<table><tr><th class=\"l\">Estimate</th><th>Value</th></tr><tr><td class=\"l\">pi (Models 1, 2)</td>";
  appendNumberCell(out, "%.3f", models.pi);
  out += "</tr><tr><td class=\"l\">alpha (Model 2)</td>";
  appendNumberCell(out, "%.3f", models.alpha);
  out += "</tr><tr><td class=\"l\">pi (Model 3)</td>";
  appendNumberCell(out, "%.3f", models.alternationPi);
  out += "</tr><tr><td class=\"l\">beta (Model 3)</td>";
  appendNumberCell(out, "%.3f", models.beta);
  out += "</tr></table>";
  out += "<table><tr><th class=\"l\">Model</th><th>RMSD C</th><th>RMSD U</th><th>RMSD total</th></tr>";
  for (int model = 0; model < ModelCount; ++model) {
    const ModelFit& fit = models.model[model];
    // In a tie each of the models sharing the smallest total is marked, with "(tied best)" instead
    // of "(best)".
    const bool isBest = holdsModel(best, model);
    appendFormat(out, "<tr%s><td class=\"l\">%s%s</td>", isBest ? " class=\"best\"" : "", modelName(model),
                 isBest ? (tie ? " (tied best)" : " (best)") : "");
    appendNumberCell(out, "%.3f", fit.rmsdC);
    appendNumberCell(out, "%.3f", fit.rmsdU);
    appendNumberCell(out, "%.3f", fit.rmsdTotal);
    out += "</tr>";
  }
  out += "</table>";
  appendModelTable(out, "Autocorrelations", "Lag", series.observed.observedAutocorrelation, series, false, LagCount);
  appendModelTable(out, "Runs and A-index", "Length", series.observed.observedRun, series, true, runRows);
  // Without copies the three lists are still empty, so the table is left out.
  if (bands) appendBandTable(out, "Autocorrelations and RMSD totals", rows, observed, summaries, series.surrogateCount);
  appendDescriptives(out, series.descriptives);
  out += "</div>";
}

// Stands in for a result section when a series has none. The status is printed next to the reason,
// and an empty reason is replaced by words so that the sentence stays complete.
void appendLeftOutSection(std::string& out, const LeftOutSeries& left) {
  appendFormat(out, "<p class=\"na\">Left out (status %d): ", left.status);
  appendEscaped(out, left.reason.empty() ? std::string("no reason given") : left.reason);
  out += ". No statistic of this series was computed; every value is missing.</p>";
}
