// kestrum._engine: the compiled part of the kestrum package. The Python files above it check
// the options and shape the data; everything computed here is the engine's, unchanged.
#include <pybind11/pybind11.h>

#include "data_binding.h"
#include "run_binding.h"

PYBIND11_MODULE(_engine, module) {
  module.doc() = "Kestrum's engine for the kestrum package (use the package, not this module).";
  bindData(module);
  bindRun(module);
}
