// writeEntropyLine: formats one EntropyLine into the approximate-entropy report.
// The labels, then each value in width 8, then the line end only when every length succeeded.
#pragma once

#include "io/report_file.h"
#include "approximate_entropy/entropy_line.h"

// Writes "%3d%3d%6d", then "%8.4lf" per value, then "\n" when line.status is 0. A failed write
// is remembered by report.
void writeEntropyLine(ReportFile& report, const EntropyLine& line);
