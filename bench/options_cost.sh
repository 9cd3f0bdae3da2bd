#!/usr/bin/env bash
# What two of our options cost, whole process, with hyperfine: the lag test in double against the
# classic 32-bit test (the lag throughput file), and --surrogates 200 against no copies for
# approximate entropy and the third procedure (examples/intervals.txt), at --threads 1.
#
#   bench/options_cost.sh [--runs N]
#
# Builds Release in build-release/ (KESTRUM_BUILD_DIR to change it), as bench/throughput.sh does.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KESTRUM_BUILD_DIR:-$root/build-release}"
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "options_cost.sh: unknown argument $1" >&2; exit 64 ;;
  esac
done
command -v hyperfine >/dev/null || { echo "options_cost.sh: hyperfine is missing (bash scripts/setup.sh)" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUM_DESKTOP=OFF -DKESTRUM_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target kestrum-cli >/dev/null
cli="$build/src/cli/kestrum-cli"
data="$build/throughput"
mkdir -p "$data"
[ -s "$data/lag.txt" ] || /usr/bin/python3 "$root/bench/make_throughput_data.py" lag "$data/lag.txt"
examples="$root/examples/intervals.txt"
out="$data/options_cost.out"
run() { hyperfine --runs "$runs" --warmup 1 -N "$@"; }
run "$cli -y -q --threads 1 --seed 1 -p lag-correlations $data/lag.txt $out" \
    "$cli -y -q --threads 1 --seed 1 -p lag-correlations --precision double $data/lag.txt $out"
for procedure in approximate-entropy parameters; do
  run "$cli -y -q --threads 1 --seed 1 -p $procedure --format csv $examples $out" \
      "$cli -y -q --threads 1 --seed 1 -p $procedure --format csv --surrogates 200 $examples $out"
done
