// One run of a procedure from Python: the options as a dict (checked by the package), series in
// numpy arrays or an interval file, and back the CSV text, the notes worded by the shell, the status.
#pragma once

#include <pybind11/pybind11.h>

void bindRun(pybind11::module_& module);
