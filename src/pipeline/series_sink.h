// SeriesResultSink: where a procedure hands each series' result record, in file order, for our own
// formats (CSV, HTML, plots). Any callback left empty is not called.
#pragma once

#include <functional>

struct LagSeriesResult;
struct EntropySeriesResult;
struct ParametersSeriesResult;
struct LeftOutSeries;

struct SeriesResultSink {
  std::function<void(const LagSeriesResult&)> lag;
  std::function<void(const EntropySeriesResult&)> entropy;
  std::function<void(const ParametersSeriesResult&)> parameters;
  std::function<void(const LeftOutSeries&)> leftOut;
};
