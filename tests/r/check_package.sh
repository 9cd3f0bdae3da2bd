#!/usr/bin/env bash
# R CMD check on the source package that install_package.sh built in WORK, offline and without
# the PDF manual (no LaTeX here); fails on any ERROR or WARNING and shows the NOTEs that remain.
# Usage: check_package.sh R WORK [KESTRUM_CLI]
set -euo pipefail
r=$1 work=$2
cd "$work"
rm -rf kestrum.Rcheck
status=0
KESTRUM_CLI=${3:-} MAKEFLAGS=${MAKEFLAGS:--j2} _R_CHECK_FORCE_SUGGESTS_=false \
  "$r" CMD check --no-manual kestrum_*.tar.gz > check.log 2>&1 || status=$?
grep -E '^\* (checking|using)|NOTE|WARNING|ERROR' check.log | grep -E 'NOTE|WARNING|ERROR' || true
if [ "$status" -ne 0 ] || grep -q -E '^\* .*(WARNING|ERROR)$|^Status: .*(WARNING|ERROR)' check.log; then
  cat check.log
  exit 1
fi
grep '^Status:' check.log
