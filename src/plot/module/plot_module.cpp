// The plot module: the HTML report and the plot files behind two plain entry points, so that
// kestrum-cli loads Qt only when a run asks for pictures (and otherwise stays small in memory).
#include "plot/plot_file.h"
#include "plot/plotted_html_report.h"

extern "C" __attribute__((visibility("default"))) int kestrumWriteHtmlReport(const RunResults* results,
                                                                            const char* path) {
  return writeHtmlReport(*results, path);
}

extern "C" __attribute__((visibility("default"))) int kestrumWritePlotFile(const RunResults* results, const char* path) {
  return writePlotFile(*results, path);
}
