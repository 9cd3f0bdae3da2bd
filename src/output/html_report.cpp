/*
 * Builds the report of a finished run as one HTML page, with style and script inline, and writes
 * it to a file. The page grows in a single string that the append functions extend in page order:
 * summary, figures across series, contents, series sections, script. Computed and left-out series
 * lie in separate lists, so sectionOrder first merges them into one sequence of indices, which
 * both the contents and the sections follow. The entries point into the results by index, so the
 * results must not change while the page is built. Links and sections meet through ids made of s
 * and the series' ordinal.
 */
#include "output/html_report.h"

#include <algorithm>
#include <cstdio>

#include "io/report_file.h"
#include "output/html_report_script.h"
#include "output/html_sections.h"
#include "output/html_text.h"
#include "output/result_words.h"

namespace {

// One entry of the page's series order: a computed series or a left-out one.
struct SectionEntry {
  // A copy of the series' ordinal, kept here as the sort key.
  long long ordinal = 0;
  bool leftOut = false;
  // Position in results.leftOut when leftOut is set, otherwise in the list of the run's procedure;
  // it means nothing without that flag.
  size_t index = 0;
};

template <typename Result>
const SeriesLabels& labelsOf(const Result& result) {
  return result.labels;
}

// Merges the two lists by ordinal: computed series 1, 3 and 4 with left-out series 2 give 1, 2, 3,
// 4.
std::vector<SectionEntry> sectionOrder(const RunResults& results) {
  std::vector<SectionEntry> order;
  auto add = [&order](const auto& list) {
    for (size_t i = 0; i < list.size(); ++i) order.push_back({labelsOf(list[i]).ordinal, false, i});
  };
  switch (results.procedure) {
    case Procedure::LagCorrelations: add(results.lag); break;
    case Procedure::ApproximateEntropy: add(results.entropy); break;
    case Procedure::Parameters: add(results.parameters); break;
  }
  for (size_t i = 0; i < results.leftOut.size(); ++i) order.push_back({results.leftOut[i].labels.ordinal, true, i});
  // The sort is stable and computed series were added first, so with equal ordinals a computed
  // series comes before a left-out one.
  std::stable_sort(order.begin(), order.end(),
                   [](const SectionEntry& a, const SectionEntry& b) { return a.ordinal < b.ordinal; });
  return order;
}

// Finds the labels through the same choice of list that sectionOrder made; the reference points
// into results.
const SeriesLabels& entryLabels(const RunResults& results, const SectionEntry& entry) {
  if (entry.leftOut) return results.leftOut[entry.index].labels;
  switch (results.procedure) {
    case Procedure::LagCorrelations: return results.lag[entry.index].labels;
    case Procedure::ApproximateEntropy: return results.entropy[entry.index].labels;
    case Procedure::Parameters: break;
  }
  return results.parameters[entry.index].labels;
}

size_t computedCount(const RunResults& results) {
  switch (results.procedure) {
    case Procedure::LagCorrelations: return results.lag.size();
    case Procedure::ApproximateEntropy: return results.entropy.size();
    case Procedure::Parameters: break;
  }
  return results.parameters.size();
}

void appendSummary(std::string& out, const RunResults& results) {
  out += "<section id=\"summary\"><h2>Summary</h2><table class=\"kv\">";
  out += "<tr><th class=\"l\">Input file</th><td>";
  appendEscaped(out, results.inputPath);
  out += "</td></tr><tr><th class=\"l\">Procedure</th><td>";
  out += procedureTitle(results.procedure);
  out += "</td></tr><tr><th class=\"l\">Settings</th><td>";
  // Paths, settings and reasons are free text and go through appendEscaped; the procedure's title
  // is inserted as it stands.
  appendEscaped(out, results.settings.empty() ? std::string("(none given)") : results.settings);
  out += "</td></tr>";
  // Approximate entropy shows a seed only when shuffled copies were drawn; the other procedures
  // show theirs in every run.
  if (results.procedure != Procedure::ApproximateEntropy || results.surrogates > 0) {
    appendFormat(out, "<tr><th class=\"l\">Seed</th><td>%d%s</td></tr>", results.seed,
                 results.seedFromClock ? " (from the clock)" : " (given)");
  }
  appendFormat(out,
               "<tr><th class=\"l\">Series read</th><td>%lld</td></tr>"
               "<tr><th class=\"l\">Series reported</th><td>%zu</td></tr>"
               "<tr><th class=\"l\">Series left out</th><td>%zu</td></tr></table>",
               results.seriesRead, computedCount(results), results.leftOut.size());
  out += "<h3>Series left out</h3>";
  if (results.leftOut.empty()) {
    out += "<p class=\"note\">None.</p>";
  } else {
    out += "<table><tr><th>Series</th><th>Line</th><th class=\"l\">Labels</th><th>Status</th>"
           "<th class=\"l\">Reason</th></tr>";
    for (const LeftOutSeries& left : results.leftOut) {
      // The link leads to the section that appendSections opens with the same ordinal in its id.
      appendFormat(out, "<tr><td><a href=\"#s%lld\">%lld</a></td><td>%lld</td><td class=\"l\">", left.labels.ordinal,
                   left.labels.ordinal, left.labels.line);
      appendEscaped(out, left.labelsRead ? labelsWords(left.labels, results.ids) : std::string("header not read"));
      appendFormat(out, "</td><td>%d</td><td class=\"l\">", left.status);
      appendEscaped(out, left.reason);
      out += "</td></tr>";
    }
    out += "</table>";
  }
  // The last left-out series is taken as the one that stopped the run, so a stopped run must have
  // at least one entry in leftOut.
  if (results.stopped) {
    appendFormat(out,
                 "<p class=\"note\">The run stopped at series %lld (status %d): the series after it were not "
                 "analysed.</p>",
                 results.leftOut.back().labels.ordinal, results.stopStatus);
  }
  out += "</section>";
}

// The series counted by their best models: each model alone, then each tie that occurs.
void appendBestModelCounts(std::string& out, const RunResults& results) {
  if (results.procedure != Procedure::Parameters || results.parameters.empty()) return;
  // A ModelSet has one bit per model, so three models give 8 possible sets, and the set itself
  // serves as the index into counts.
  constexpr ModelSet Sets = 1U << ModelCount;
  long long counts[Sets] = {};
  for (const ParametersSeriesResult& series : results.parameters) ++counts[bestModels(series.models)];
  std::vector<ModelSet> shown;
  shown.reserve(Sets);
  // Single models get a column even when their count is zero; ties are added only if they occur.
  for (int model = 0; model < ModelCount; ++model) shown.push_back(1U << model);
  for (ModelSet set = 1; set < Sets; ++set) {
    // set & (set - 1) clears the lowest bit, so what remains is nonzero only for two or more
    // models: 3 & 2 = 2 is a tie, while 4 & 3 = 0 is a single model already listed.
    if ((set & (set - 1)) != 0 && counts[set] > 0) shown.push_back(set);
  }
  out += "<h3>Best-fitting model (smallest RMSD total; a tie counts for the tie)</h3><table><tr>";
  for (ModelSet set : shown) appendFormat(out, "<th>%s</th>", modelSetTitle(set).c_str());
  out += "</tr><tr>";
  for (ModelSet set : shown) appendFormat(out, "<td>%lld</td>", counts[set]);
  out += "</tr></table>";
}

void appendOverview(std::string& out, const RunResults& results, const std::vector<HtmlFigure>& figures) {
  out += "<section id=\"overview\"><h2>Across series</h2>";
  appendBestModelCounts(out, results);
  if (figures.empty()) out += "<p class=\"note\">No run-wide figures were drawn.</p>";
  for (const HtmlFigure& figure : figures) {
    out += "<figure><img alt=\"";
    appendEscaped(out, figure.title);
    out += "\" src=\"";
    appendEscaped(out, figure.imageDataUri);
    out += "\"><figcaption><b>";
    appendEscaped(out, figure.title);
    out += ".</b> ";
    appendEscaped(out, figure.caption);
    out += "</figcaption></figure>";
  }
  out += "</section>";
}

void appendContents(std::string& out, const RunResults& results, const std::vector<SectionEntry>& order) {
  // The list starts open for up to 200 series and folded from 201 on.
  appendFormat(out, "<nav id=\"contents\"><h2>Contents</h2><details%s><summary>%zu series</summary><ol class=\"toc\">",
               order.size() <= 200 ? " open" : "", order.size());
  for (const SectionEntry& entry : order) {
    const SeriesLabels& labels = entryLabels(results, entry);
    // The index refers to leftOut only for a left-out entry, so that flag has to be tested before
    // labelsRead is looked up.
    bool headerRead = !entry.leftOut || results.leftOut[entry.index].labelsRead;
    appendFormat(out, "<li%s><a href=\"#s%lld\">%lld: ", entry.leftOut ? " class=\"left\"" : "", labels.ordinal,
                 labels.ordinal);
    appendEscaped(out, headerRead ? labelsShortWords(labels, results.ids) : std::string("header not read"));
    out += entry.leftOut ? " (left out)</a></li>" : "</a></li>";
  }
  out += "</ol></details></nav>";
}

// The highest lag tested in any series, or 0 when the run has no lag results. Every lag section
// receives this same number besides its own result.
int runMaxLag(const RunResults& results) {
  int highest = 0;
  for (const LagSeriesResult& series : results.lag) highest = std::max(highest, series.test.highestLag);
  return highest;
}

void appendSections(std::string& out, const RunResults& results, const std::vector<SectionEntry>& order) {
  int maxLag = runMaxLag(results);
  for (const SectionEntry& entry : order) {
    const SeriesLabels& labels = entryLabels(results, entry);
    appendFormat(out, "<section class=\"series%s\" id=\"s%lld\">", entry.leftOut ? " left" : "", labels.ordinal);
    if (entry.leftOut) {
      const LeftOutSeries& left = results.leftOut[entry.index];
      appendSectionHeading(out, labels, left.labelsRead, results.ids);
      appendLeftOutSection(out, left);
    } else {
      appendSectionHeading(out, labels, true, results.ids);
      switch (results.procedure) {
        case Procedure::LagCorrelations: appendLagSection(out, results.lag[entry.index], maxLag); break;
        case Procedure::ApproximateEntropy: appendEntropySection(out, results.entropy[entry.index]); break;
        case Procedure::Parameters: appendParametersSection(out, results.parameters[entry.index]); break;
      }
    }
    out += "</section>\n";
  }
}

}  // namespace

std::string htmlReportText(const RunResults& results, const std::vector<HtmlFigure>& figures) {
  std::vector<SectionEntry> order = sectionOrder(results);
  std::string out;
  // An estimate that spares repeated reallocation, not a limit: ten series reserve 2048 + 40960 =
  // 43008 bytes, and the string still grows if the page needs more.
  out.reserve(2048 + order.size() * 4096);
  out += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>Kestrum: ";
  out += procedureTitle(results.procedure);
  out += " of ";
  appendEscaped(out, results.inputPath);
  out += "</title><style>";
  out += HtmlReportStyle;
  out += "</style></head><body><h1>Kestrum report: ";
  out += procedureTitle(results.procedure);
  out += "</h1>\n";
  appendSummary(out, results);
  appendOverview(out, results, figures);
  appendContents(out, results, order);
  out += "\n";
  appendSections(out, results, order);
  // A copy, because the number of eager sections and the band plotting code are edited into it
  // before it goes into the page.
  std::string script = HtmlReportScript;
  const std::string placeholder = "EAGER_SECTIONS";
  // Replaces the first occurrence only. The placeholder must be in the script: a failed find
  // returns npos, and replace would throw std::out_of_range.
  script.replace(script.find(placeholder), placeholder.size(), std::to_string(EagerPlotSections));
  // Without shuffled copies the script has no band code. With them, the band functions go in just
  // before draw, and their call directly after the lag plot's call.
  if (results.surrogates > 0) {
    script.insert(script.find("function draw(h){"), HtmlBandPlotScript);
    // Must match the text in HtmlReportScript character for character, since the insertion point
    // is computed from where it is found; rewording the call there needs the same change here.
    const std::string lagCall = "if(d.t==='lag')lagPlot(h,d);";
    script.insert(script.find(lagCall) + lagCall.size(), HtmlBandPlotCall);
  }
  out += "<script>";
  out += script;
  out += "</script></body></html>\n";
  return out;
}

StatusCode writeHtmlReport(const RunResults& results, const std::vector<HtmlFigure>& figures,
                           const std::string& path) {
  // The page is complete in memory before the file is opened, so building it leaves no open report
  // behind if it throws.
  std::string text = htmlReportText(results, figures);
  ReportFile report;
  if (!openReportFile(report, path)) return StatusOutputUnwritable;
  // Written by length, without a format, so percent signs in the page stay as they are. A short
  // write is only recorded here; the file is still closed, and the result of closing decides the
  // status.
  if (std::fwrite(text.data(), 1, text.size(), report.file) != text.size()) report.failed = true;
  return closeReportFile(report) ? StatusSuccess : StatusOutputUnwritable;
}
