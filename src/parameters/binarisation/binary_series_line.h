// BinarySeriesLine: one converted record as written to the binary-series file, and its writer.
// Every field starts with a blank, so the line always reads back as whitespace-separated numbers.
#pragma once

#include <cstdint>

#include "parameters/binarisation/binarisation.h"
#include "io/report_file.h"

struct BinarySeriesLine {
  std::int16_t subject = 0;
  std::int16_t condition = 0;
  std::int16_t task = 0;
  std::int64_t interval = 0;       // the bin width W
  int count = 0;                   // the number of bins
  double recuperation = 0.0;
  const BinValue* bins = nullptr;  // count values, 0 or 1
};

// Writes "%6d%6d%6d%6d%6d%6.3lf", "%2d" per bin and "\n". A field whose text would fill its whole
// width (labels of six characters, widths of 100000 and more) gets one blank before it.
void writeBinarySeriesLine(ReportFile& file, const BinarySeriesLine& line);
