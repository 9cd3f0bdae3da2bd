#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Kestrum need.
# Safe to run again: it installs only what is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev
          libbenchmark-dev libcli11-dev qt6-base-dev xvfb xauth xdotool x11-apps
          imagemagick python3 libtbb-dev fonts-dejavu-core libcsv-dev help2man python3-pandas
          qt6-charts-dev libqt6opengl6-dev qt6-svg-dev chromium poppler-utils hyperfine python3-numpy)
missing=()
# Fuzzing (clang's libFuzzer), static analysis, and the memory figures of the large-input bench.
packages+=(clang-14 libclang-rt-14-dev clang-tidy-14 time)
# The Python module (pybind11, built for Debian's /usr/bin/python3), its tests, the Dask example
# on a local cluster, the worked example's plot, and pip install into a venv.
packages+=(python3-dev python3-pybind11 pybind11-dev python3-pytest python3-dask python3-distributed python3-matplotlib python3-venv python3-setuptools python3-pip)
# The R package (r/kestrum): R with its headers, Rcpp, and testthat and callr for its tests.
packages+=(r-base-dev r-cran-rcpp r-cran-testthat r-cran-callr)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
