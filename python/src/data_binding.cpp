#include "data_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/import_command.h"
#include "importer/decimal_time.h"
#include "io/interval_series.h"
#include "io/number_reader.h"
#include "io/series_diagnostic.h"
#include "shell/wording/notes.h"

namespace py = pybind11;

namespace {

bool unitFromName(const std::string& name, TimeUnit& unit) {
  if (name == "s") {
    unit = TimeUnit::Seconds;
  } else if (name == "ms") {
    unit = TimeUnit::Milliseconds;
  } else if (name == "us") {
    unit = TimeUnit::Microseconds;
  } else {
    return false;
  }
  return true;
}

const char* conversionCause(TimeConversion conversion) {
  switch (conversion) {
    case TimeConversion::Empty: return "empty";
    case TimeConversion::NotNumeric: return "not a number";
    case TimeConversion::OutOfRange: return "out of range";
    case TimeConversion::Converted: break;
  }
  return "";
}

// The shortest text that reads back as the same number, as a table written by pandas holds it,
// so that an array of seconds converts as the same column imported from a CSV table would.
template <typename Real>
std::string shortestText(Real value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// Converts every value to whole milliseconds with the import's decimal rules. Returns the times
// and, for the first value that does not convert, its position and cause (position -1: all did).
template <typename Value>
py::tuple convertArray(py::array_t<Value, py::array::c_style | py::array::forcecast> values, TimeUnit from) {
  const py::ssize_t count = values.size();
  py::array_t<std::int32_t> times(count);
  auto in = values.template unchecked<1>();
  auto out = times.template mutable_unchecked<1>();
  for (py::ssize_t i = 0; i < count; ++i) {
    std::string text;
    if constexpr (std::is_floating_point_v<Value>) {
      text = shortestText(in(i));
    } else {
      text = std::to_string(in(i));
    }
    std::int32_t value = 0;
    const TimeConversion conversion = convertTime(text, from, TimeUnit::Milliseconds, value);
    if (conversion != TimeConversion::Converted) {
      return py::make_tuple(py::none(), i, conversionCause(conversion), text);
    }
    out(i) = value;
  }
  return py::make_tuple(times, -1, "", "");
}

py::tuple convertTimes(const py::array& values, const std::string& unitName) {
  TimeUnit unit = TimeUnit::Milliseconds;
  if (!unitFromName(unitName, unit)) throw py::value_error("unknown unit '" + unitName + "'");
  if (values.ndim() != 1) throw py::value_error("times must be one-dimensional");
  const char kind = values.dtype().kind();
  if (kind == 'f' && values.dtype().itemsize() == 4) return convertArray<float>(values, unit);
  if (kind == 'f') return convertArray<double>(values, unit);
  if (kind == 'i' || kind == 'u') return convertArray<std::int64_t>(values, unit);
  throw py::type_error("times must be numbers, not of dtype " + std::string(py::str(values.dtype())));
}

// Runs the import command on a CSV table; returns its exit status and what it printed.
py::tuple importTable(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream errors;
  int status = 0;
  {
    py::gil_scoped_release release;
    status = runImport(arguments, out, errors);
  }
  return py::make_tuple(status, errors.str());
}

// Reads every record of an interval data file: (status, [(subject, condition, task, times)],
// the note of a record that could not be read, or "").
py::tuple readIntervals(const std::string& path) {
  auto reader = std::make_unique<NumberReader>();
  py::list records;
  if (!openNumberReader(*reader, path)) return py::make_tuple(1, records, "");
  IntervalSeries series;
  series.times.resize(HighestSeriesTimes);
  long long ordinal = 0;
  std::string note;
  int status = 0;
  for (;;) {
    SeriesDiagnostic diagnostic;
    const SeriesRead read =
        readIntervalSeries(*reader, series, HighestSeriesTimes, OverLimit::RefuseAfterHeader, &diagnostic);
    if (read == SeriesRead::EndOfInput) break;
    ++ordinal;
    if (read != SeriesRead::Read) {
      diagnostic.ordinal = ordinal;
      note = describeNote(diagnostic);
      status = statusForSeriesRead(read);
      break;
    }
    py::array_t<std::int32_t> times(series.count);
    std::copy(series.times.begin(), series.times.begin() + series.count, times.mutable_data());
    records.append(py::make_tuple(series.subject, series.condition, series.task, times));
  }
  closeNumberReader(*reader);
  return py::make_tuple(status, records, note);
}

}  // namespace

void bindData(py::module_& module) {
  module.def("convert_times", &convertTimes, py::arg("values"), py::arg("unit"),
             "Times in unit as whole ms by the import's decimal rules: (times, bad position, cause, text).");
  module.def("import_table", &importTable, py::arg("arguments"),
             "kestrum-cli import with these arguments: (exit status, its notes and messages).");
  module.def("read_intervals", &readIntervals, py::arg("path"),
             "Every record of an interval data file: (status, records, note).");
}
