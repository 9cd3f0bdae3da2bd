#!/usr/bin/env bash
# Static analysis: clang-tidy with the checks of .clang-tidy over every .cpp file of src/ and
# python/src/ (the Python binding), and the R package's own sources, using
# build/compile_commands.json. The Qt backend's files take about 15 s each for Qt's headers
# (the others a few seconds); LINT_SKIP_QT=1 leaves src/platform/qt and src/plot out. Exit status 0 when clean.
# Usage: scripts/lint.sh [BUILD_DIR]   (default build; configured first when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  cmake --preset default >/dev/null
fi
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
[ -n "$tidy" ] || { echo "lint: clang-tidy is not installed (bash scripts/setup.sh)"; exit 1; }
skip=()
[ "${LINT_SKIP_QT:-0}" = 1 ] && skip=(-not -path 'src/platform/qt/*' -not -path 'src/plot/*')
mapfile -t files < <(find src python/src -name '*.cpp' "${skip[@]}" | sort)
jobs=$(nproc)
[ "$jobs" -le 4 ] || jobs=4
printf '%s\n' "${files[@]}" |
  xargs -P "$jobs" -n 4 "$tidy" -p "$build" --quiet 2>/dev/null >"$build/clang-tidy.log" || true
# The R package's own sources (built by R, not CMake): with R's and Rcpp's headers, where R is.
if command -v Rscript >/dev/null 2>&1; then
  r_flags=(-std=c++20 -Isrc -Ir/kestrum/src $(R CMD config --cppflags)
           "-I$(Rscript -e 'cat(system.file("include", package = "Rcpp"))')")
  for file in r/kestrum/src/bridge.cpp r/kestrum/src/import.cpp r/kestrum/src/glue.cpp; do
    "$tidy" --quiet "$file" -- "${r_flags[@]}" 2>/dev/null >>"$build/clang-tidy.log" || true
    files+=("$file")
  done
fi
if grep -qE "(warning|error):" "$build/clang-tidy.log"; then
  grep -E "(warning|error):" "$build/clang-tidy.log" | sort -u
  echo "lint: clang-tidy found the problems above (full output in $build/clang-tidy.log)"
  exit 1
fi
echo "lint: clang-tidy clean on ${#files[@]} files"
