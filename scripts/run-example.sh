#!/usr/bin/env bash
# Sets everything up, builds, and runs the default procedure on the bundled example data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
report="$PWD/build/example-report.txt"
./build/src/cli/kestrum-cli --yes examples/intervals.txt "$report"
echo "Report written to $report"
