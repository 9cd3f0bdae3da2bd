/*
 * Writes a record as one text line of right-aligned fields followed by its bins, adding a blank
 * where a value would touch its neighbour.
 */
#include "convert/binary_series_line.h"

#include <cstdio>

namespace {

constexpr int FieldWidth = 6;

// Text of FieldWidth characters or more would run into the field before it.
bool fillsField(long long value) { return value >= 100000 || value <= -10000; }

// 12345 fits with a blank in front; 123456 fills all six places and gets an extra one.
void writeIntegerField(ReportFile& file, long long value) {
  if (fillsField(value)) writeReport(file, " ");
  writeReport(file, "%6lld", value);
}

void writeRecuperationField(ReportFile& file, double recuperation) {
  // Measures the rounded text, not the value: 9.9996 prints as "10.000", six characters, and so
  // gets the blank.
  if (std::snprintf(nullptr, 0, "%.3f", recuperation) >= FieldWidth) writeReport(file, " ");
  writeReport(file, "%6.3lf", recuperation);
}

}  // namespace

void writeBinarySeriesLine(ReportFile& file, const BinarySeriesLine& line) {
  writeIntegerField(file, line.subject);
  writeIntegerField(file, line.condition);
  writeIntegerField(file, line.task);
  writeIntegerField(file, line.interval);
  writeIntegerField(file, line.count);
  writeRecuperationField(file, line.recuperation);
  for (int bin = 0; bin < line.count; ++bin) writeReport(file, "%2d", static_cast<int>(line.bins[bin]));
  writeReport(file, "\n");
}
