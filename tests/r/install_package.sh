#!/usr/bin/env bash
# Builds the R package's source package from the tree (R CMD build follows src/kestrum, the link to
# the tree's src/, and so collects the engine's sources) and installs it into WORK/library.
# Usage: install_package.sh R PACKAGE_DIR WORK
set -euo pipefail
r=$1 package=$2 work=$3
cd "$work"
rm -rf library kestrum_*.tar.gz
mkdir -p library
"$r" CMD build --no-build-vignettes "$package" > build.log 2>&1 || { cat build.log; exit 1; }
MAKEFLAGS=-j4 "$r" CMD INSTALL -l library kestrum_*.tar.gz > install.log 2>&1 || { cat install.log; exit 1; }
echo "installed $(ls kestrum_*.tar.gz) into $work/library"
