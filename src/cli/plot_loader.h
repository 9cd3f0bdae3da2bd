// The plot module, loaded on demand: kestrum-cli draws its HTML report and plot files through it,
// so that runs without pictures never load Qt.
#pragma once

#include <string>

#include "output/series_results.h"

// Results of asking the module to write a file.
enum class PictureWrite {
  Written,
  Unwritable,      // the path cannot be written
  NoPlotModule,    // the module cannot be found or loaded (a build without plots)
  CannotDraw,      // the module cannot draw in this process
};

PictureWrite writeHtmlThroughModule(const RunResults& results, const std::string& path);
PictureWrite writePlotThroughModule(const RunResults& results, const std::string& path);

// Whether the path names a plot file the module writes: .svg, .png or .pdf, letter case aside, or
// a folder for one file per figure (a path ending in /, "/" itself aside).
bool isPlotFileName(const std::string& path);
