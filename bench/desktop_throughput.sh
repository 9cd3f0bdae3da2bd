#!/usr/bin/env bash
# The desktop program's Run beside kestrum-cli's on 2000 series of lag correlations (the
# parameters file of make_throughput_data.py: 2000 series of 500 times), at the same thread count.
#
#   bench/desktop_throughput.sh [--threads N] [--runs N]
#
# Builds Release in build-release-desktop/ (KESTRUM_BUILD_DIR to change it) with the benchmarks
# and times with hyperfine: kestrum-cli -p lag-correlations --threads N, and the desktop shell's
# Run (bench_desktop_session, the desktop's dialogs and Run over the scripted window layer) with
# KESTRUM_THREADS=N. Both write the same report; the script checks that they do.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KESTRUM_BUILD_DIR:-$root/build-release-desktop}"
threads=4
runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --threads) threads="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) echo "desktop_throughput.sh: unknown argument $1" >&2; exit 64 ;;
  esac
done
command -v hyperfine >/dev/null || { echo "desktop_throughput.sh: hyperfine is missing (bash scripts/setup.sh)" >&2; exit 1; }
python=/usr/bin/python3
[ -x "$python" ] || python="$(command -v python3)"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BENCH=ON -DKESTRUM_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target kestrum-cli bench_desktop_session >/dev/null
cli="$build/src/cli/kestrum-cli"
desktop="$build/bench/bench_desktop_session"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$python" "$root/bench/make_throughput_data.py" parameters "$work/series2000.txt"

"$cli" -q -y -p lag-correlations --seed 1 --threads "$threads" "$work/series2000.txt" "$work/cli.txt"
KESTRUM_THREADS="$threads" "$desktop" "$work/series2000.txt" "$work/desktop.txt"
cmp "$work/cli.txt" "$work/desktop.txt" || { echo "desktop_throughput.sh: the reports differ" >&2; exit 1; }

hyperfine --warmup 1 --runs "$runs" --export-markdown "$work/table.md" \
  -n "kestrum-cli --threads $threads" "$cli -q -y -p lag-correlations --seed 1 --threads $threads $work/series2000.txt $work/cli.txt" \
  -n "desktop Run, KESTRUM_THREADS=$threads" "KESTRUM_THREADS=$threads $desktop $work/series2000.txt $work/desktop.txt"
cat "$work/table.md"
