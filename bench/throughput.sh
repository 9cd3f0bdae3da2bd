#!/usr/bin/env bash
# Whole-program throughput of kestrum-cli on three generated files, in ms per series:
#   lag-correlations     200 series of 949 times
#   approximate-entropy  500 series of 1000 times
#   parameters          2000 series of 500 times
# with the same work written in numpy for the first two, and the ratio against it.
#
#   bench/throughput.sh [--threads 1,2,4] [--runs N] [--numpy-runs N] [--no-numpy]
#
# Builds Release in build-release/ (KESTRUM_BUILD_DIR to change it) and times each run with
# hyperfine. --threads N is passed to the program only when its --help mentions it; the
# speed-up is against the first thread count in the list.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KESTRUM_BUILD_DIR:-$root/build-release}"
threads_list="1"
runs=3
numpy_runs=1
with_numpy=1
while [ $# -gt 0 ]; do
  case "$1" in
    --threads) threads_list="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --numpy-runs) numpy_runs="$2"; shift 2 ;;
    --no-numpy) with_numpy=0; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "throughput.sh: unknown argument $1" >&2; exit 64 ;;
  esac
done

command -v hyperfine >/dev/null || { echo "throughput.sh: hyperfine is missing (bash scripts/setup.sh)" >&2; exit 1; }
# Debian's interpreter has python3-numpy; another python3 first on PATH may not.
python=/usr/bin/python3
[ -x "$python" ] || python="$(command -v python3)"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUM_DESKTOP=OFF -DKESTRUM_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target kestrum-cli >/dev/null
cli="$build/src/cli/kestrum-cli"
threads_option=0
if "$cli" --help 2>&1 | grep -q -- '--threads'; then threads_option=1; fi

data="$build/throughput"
mkdir -p "$data"
for kind in lag entropy parameters; do
  [ -s "$data/$kind.txt" ] || "$python" "$root/bench/make_throughput_data.py" "$kind" "$data/$kind.txt"
done

# mean seconds of one command, from hyperfine's JSON export
mean_seconds() {
  local json="$1"
  "$python" -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["mean"])' "$json"
}

printf '%-20s %8s %10s %12s %9s %12s\n' procedure threads seconds "ms/series" speed-up "vs numpy"
for entry in "lag-correlations lag 200" "approximate-entropy entropy 500" "parameters parameters 2000"; do
  set -- $entry
  procedure="$1"; kind="$2"; series="$3"
  numpy_ms=""
  if [ "$with_numpy" = 1 ] && [ "$kind" != parameters ]; then
    hyperfine --runs "$numpy_runs" --export-json "$data/numpy-$kind.json" --style none \
      "$python $root/bench/numpy_reference.py $kind $data/$kind.txt" >/dev/null
    numpy_ms="$("$python" -c 'import sys; print(float(sys.argv[1]) * 1000 / int(sys.argv[2]))' \
      "$(mean_seconds "$data/numpy-$kind.json")" "$series")"
  fi
  first_ms=""
  IFS=',' read -r -a thread_counts <<< "$threads_list"
  for t in "${thread_counts[@]}"; do
    option=""
    if [ "$threads_option" = 1 ]; then option="--threads $t"; fi
    hyperfine --runs "$runs" --warmup 1 --export-json "$data/$kind-$t.json" --style none \
      "$cli --yes --seed 1 $option -p $procedure $data/$kind.txt $data/$kind-report.txt" >/dev/null
    seconds="$(mean_seconds "$data/$kind-$t.json")"
    ms="$("$python" -c 'import sys; print(float(sys.argv[1]) * 1000 / int(sys.argv[2]))' "$seconds" "$series")"
    [ -n "$first_ms" ] || first_ms="$ms"
    speedup="$("$python" -c 'import sys; print("%.2fx" % (float(sys.argv[1]) / float(sys.argv[2])))' "$first_ms" "$ms")"
    ratio="-"
    if [ -n "$numpy_ms" ]; then
      ratio="$("$python" -c 'import sys; print("%.1fx faster" % (float(sys.argv[1]) / float(sys.argv[2])))' "$numpy_ms" "$ms")"
    fi
    label="$t"
    if [ "$threads_option" = 0 ]; then label="$t (no option)"; fi
    printf '%-20s %8s %10.3f %12.3f %9s %12s\n' "$procedure" "$label" "$seconds" "$ms" "$speedup" "$ratio"
  done
  if [ -n "$numpy_ms" ]; then printf '%-20s %8s %10s %12.3f\n' "  numpy script" "" "" "$numpy_ms"; fi
done
