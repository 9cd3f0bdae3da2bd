// The data forms the module converts: times in a unit to whole ms, a long table through the
// import, and the records of an interval data file read into arrays.
#pragma once

#include <pybind11/pybind11.h>

// The largest count a record may hold (its count is 16-bit).
inline constexpr int HighestSeriesTimes = 32767;

void bindData(pybind11::module_& module);
