#include "parameters/binarisation/binary_series_line.h"

#include <cstdio>

namespace {

constexpr int FieldWidth = 6;

// Text of FieldWidth characters or more would run into the field before it.
bool fillsField(long long value) { return value >= 100000 || value <= -10000; }

void writeIntegerField(ReportFile& file, long long value) {
  if (fillsField(value)) writeReport(file, " ");
  writeReport(file, "%6lld", value);
}

void writeRecuperationField(ReportFile& file, double recuperation) {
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
  // Each bin as "%2d" would print it; a bin holds 0 or 1, so two bytes each, written at once.
  char pairs[2 * 512];
  for (int first = 0; first < line.count; first += 512) {
    const int last = first + 512 < line.count ? first + 512 : line.count;
    std::size_t used = 0;
    for (int bin = first; bin < last; ++bin) {
      const int value = line.bins[bin];
      if (value == 0 || value == 1) {
        pairs[used++] = ' ';
        pairs[used++] = static_cast<char>('0' + value);
      } else {
        writeReportBytes(file, pairs, used);
        used = 0;
        writeReport(file, "%2d", value);
      }
    }
    writeReportBytes(file, pairs, used);
  }
  writeReport(file, "\n");
}
