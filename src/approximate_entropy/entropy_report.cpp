/*
 * Formats one entropy line as fixed-width text: labels 1, 2, 3 and value 0.5 give "  1  2     3
 * 0.5000".
 */
#include "approximate_entropy/entropy_report.h"

void writeEntropyLine(ReportFile& report, const EntropyLine& line) {
  writeReport(report, "%3d%3d%6d", line.subject, line.condition, line.task);
  for (int i = 0; i < line.valueCount; ++i) writeReport(report, "%8.4lf", line.values[i]);
  if (line.status == StatusSuccess) writeReport(report, "\n");
}
