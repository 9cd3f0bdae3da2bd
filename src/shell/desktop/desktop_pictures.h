// The HTML report and the plot file of a desktop run, drawn in the program itself (it runs Qt
// already); in a build without the plot library neither can be written.
#pragma once

#include <string>

#include "io/status_code.h"
#include "output/series_results.h"

// 0 when written; 2 when the path cannot be written or nothing can be drawn in this build.
StatusCode writeHtmlPicture(const RunResults& results, const std::string& path);
StatusCode writePlotPicture(const RunResults& results, const std::string& path);
