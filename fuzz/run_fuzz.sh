#!/usr/bin/env bash
# Runs one libFuzzer target for a number of seconds over a copy of its seed corpus and the
# regression fixtures, with a time limit of 10 s per input.
# Usage: fuzz/run_fuzz.sh TARGET SECONDS [BUILD_DIR] [WORK_DIR]
# Exit status 0 when nothing was found; 1 on any finding (crash, sanitizer report, leak, broken
# promise, out of memory, or a timeout).
set -u
here=$(cd "$(dirname "$0")" && pwd)
target=$1
seconds=$2
build=${3:-$here/../build-fuzz}
work=${4:-$build/fuzz-runs/$target}
program="$build/fuzz/${target}_fuzz"
case "$target" in
  binary_series) dictionary="$here/dictionaries/binary_series.dict" ;;
  command_line) dictionary="$here/dictionaries/command_line.dict" ;;
  width_choice) dictionary="" ;;  # its bytes are a record's steps, not text
  *) dictionary="$here/dictionaries/interval_file.dict" ;;
esac
[ -x "$program" ] || { echo "$target: $program is not built"; exit 1; }

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp "$here/corpus/$target/"* "$work/corpus/"
regressions="$here/../tests/data/regressions/$target"
extra=()
[ -d "$regressions" ] && extra=("$regressions")
dictionary_option=()
[ -n "$dictionary" ] && dictionary_option=("-dict=$dictionary")

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
deadline=$((SECONDS + seconds))
round=0
while :; do
  left=$((deadline - SECONDS))
  [ "$left" -ge 1 ] || break
  round=$((round + 1))
  log="$work/fuzz-$round.log"
  "$program" -timeout=10 -timeout_exitcode=70 -error_exitcode=77 -max_total_time="$left" \
    -rss_limit_mb=2048 -print_final_stats=1 "${dictionary_option[@]}" \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "${extra[@]}" >"$log" 2>&1
  status=$?
  if [ "$status" -eq 0 ]; then
    break
  fi
  echo "$target: FINDING (libFuzzer exit status $status); log $log, artifacts in $work/artifacts"
  grep -E "ERROR|SUMMARY|broken promise|Test unit written" "$log" | head -n 20
  exit 1
done
runs=$(cat "$work"/fuzz-*.log | awk '/^stat::number_of_executed_units/ {n += $2} END {print n + 0}')
rss=$(cat "$work"/fuzz-*.log | awk '/^stat::peak_rss_mb/ {if ($2 > m) m = $2} END {print m + 0}')
cov=$(grep -ohE "cov: [0-9]+" "$work"/fuzz-*.log | tail -n 1)
echo "$target: no finding in ${seconds} s ($cov, $runs executions, peak RSS $rss MB)"
