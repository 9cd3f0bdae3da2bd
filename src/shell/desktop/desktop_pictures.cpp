/*
 * Passes a run's results to the report and plot writers when the build has them, and otherwise
 * reports the output as unwritable.
 */
#include "shell/desktop/desktop_pictures.h"

#if KESTRUM_DESKTOP_PLOTS
#include "plot/plot_file.h"
#include "plot/plotted_html_report.h"
#endif

StatusCode writeHtmlPicture(const RunResults& results, const std::string& path) {
#if KESTRUM_DESKTOP_PLOTS
  // Any failure is folded into one code, so callers meet just two outcomes.
  return writeHtmlReport(results, path) == StatusSuccess ? StatusSuccess : StatusOutputUnwritable;
#else
  (void)results;
  (void)path;
  return StatusOutputUnwritable;
#endif
}

StatusCode writePlotPicture(const RunResults& results, const std::string& path) {
#if KESTRUM_DESKTOP_PLOTS
  return writePlotFile(results, path) == StatusSuccess ? StatusSuccess : StatusOutputUnwritable;
#else
  (void)results;
  (void)path;
  return StatusOutputUnwritable;
#endif
}
