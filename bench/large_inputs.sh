#!/usr/bin/env bash
# Very large and odd inputs through kestrum-cli: generates an interval data file of SIZE bytes on
# the fly (realistic records of about 300 times; nothing is committed), runs each procedure on it
# and reports wall time and peak resident memory (/usr/bin/time -v); then a single line of
# LINE_SIZE bytes, a number of a million digits, NUL bytes and a named pipe as input.
# Usage: bench/large_inputs.sh            (after a default build: build/src/cli/kestrum-cli)
#   SIZE=1000000000  PROCEDURES="parameters approximate-entropy lag-correlations"
#   LINE_SIZE=100000000  LINE_PROCEDURES=(as PROCEDURES)  ODD_PROCEDURES=(all three)
#   WORK=build/bench-large  ODD=1 (0: the large file only)
# The lag-correlation procedure draws 1000 reorderings per record: on 1 GB it runs for over an
# hour on one core, the other two for about ten minutes each.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${CLI:-$PWD/build/src/cli/kestrum-cli}
size=${SIZE:-1000000000}
procedures=${PROCEDURES:-parameters approximate-entropy lag-correlations}
line_size=${LINE_SIZE:-100000000}
line_procedures=${LINE_PROCEDURES:-$procedures}
odd_procedures=${ODD_PROCEDURES:-parameters approximate-entropy lag-correlations}
work=${WORK:-$PWD/build/bench-large}
[ -x "$cli" ] || { echo "build kestrum-cli first (bash scripts/build.sh)"; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time; bash scripts/setup.sh)"; exit 1; }
mkdir -p "$work"
cd "$work"
${CXX:-g++} -O2 -std=c++20 -o generate_intervals "$OLDPWD/bench/generate_intervals.cpp"

# measure LABEL PROCEDURE INPUT: one run, one row: label, procedure, status, wall s, peak RSS MB.
measure() {
  local label=$1 procedure=$2 input=$3 status
  rm -f report.txt
  set +e
  /usr/bin/time -v -o time.txt "$cli" --yes --seed 1 -p "$procedure" "$input" report.txt </dev/null 2>messages.txt
  status=$?
  set -e
  local wall rss
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' time.txt)
  rss=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' time.txt)
  printf '%-28s %-20s status %-3s wall %-10s peak RSS %6s MB  %s\n' "$label" "$procedure" "$status" "$wall" "$rss" \
    "$(grep -v '^Cue:' messages.txt | head -n 1)"
}

echo "== $size bytes of records"
./generate_intervals "$size" >large.txt
echo "   file of $(stat -c %s large.txt) bytes, $(wc -l <large.txt) records"
for procedure in $procedures; do measure "$((size / 1000000)) MB file" "$procedure" large.txt; done
rm -f large.txt report.txt

[ "${ODD:-1}" = 1 ] || exit 0
echo "== odd inputs"
./generate_intervals "$line_size" | tr '\n' ' ' >one-line.txt
for procedure in $line_procedures; do measure "one line of $((line_size / 1000000)) MB" "$procedure" one-line.txt; done
rm -f one-line.txt
python3 -c "print('1 1 1 4 0 ' + '9' * 1000000 + ' 700 900')" >million-digits.txt
{ ./generate_intervals 20000; head -c 1000 /dev/zero; } >nul-bytes.txt
rm -f pipe.txt
mkfifo pipe.txt
for procedure in $odd_procedures; do
  measure "million-digit number" "$procedure" million-digits.txt
  measure "NUL bytes after records" "$procedure" nul-bytes.txt
  # The writer keeps the pipe open a moment: the Run command's presence check opens it once first.
  timeout 120 bash -c '{ ./generate_intervals 2000000; sleep 1; } >pipe.txt' &
  measure "named pipe (2 MB)" "$procedure" pipe.txt
  wait
done
rm -f million-digits.txt nul-bytes.txt pipe.txt report.txt
