#!/usr/bin/env bash
# kestrum-cli --plot DIR/ and --plot-series through the plot module: the files of a folder, the
# series chosen, and a pick that matches no series (exit 64 and one line: before the run for a
# file; after it, with the report written and no picture, for standard input).
set -u
cli="$1"
examples="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
cp "$examples" intervals.txt
"$cli" -q -y --seed 1 -p lag-correlations intervals.txt plain.txt || fail "run without pictures"

mkdir figures
"$cli" -q -y --seed 1 -p lag-correlations --plot figures/ --plot-series '1/2/*,12' intervals.txt report.txt ||
  fail "--plot figures/"
cmp -s plain.txt report.txt || fail "pictures changed the report"
# Subject 1, condition 2 holds series 3 and 4 of the examples.
listed="$(cd figures && ls | tr '\n' ' ')"
[ "$listed" = "figure-1-observed-r.png figure-1-observed-r.svg figure-2-outside-band.png figure-2-outside-band.svg series-12-lags.png series-12-lags.svg series-3-lags.png series-3-lags.svg series-4-lags.png series-4-lags.svg " ] ||
  fail "figures/ holds $listed"

# By the study's ids beside the input: subject S02 holds series 5 to 8.
mkdir byid
cp intervals.txt ided.txt
printf 'column,id,number\nsubject,S01,1\nsubject,S02,2\nsubject,S03,3\n' > ided.txt.ids.csv
"$cli" -q -y --seed 1 -p lag-correlations --plot byid/ --plot-series 'S02/*/2' ided.txt ided.report ||
  fail "--plot-series by id"
listed="$(cd byid && ls series-* | tr '\n' ' ')"
[ "$listed" = "series-6-lags.png series-6-lags.svg series-8-lags.png series-8-lags.svg " ] || fail "byid/ holds $listed"
"$cli" -y --seed 1 -p lag-correlations --plot byid/ --plot-series 'S09/*/*' ided.txt ided.report 2> messages.txt
[ $? -eq 64 ] && grep -qx "kestrum-cli: --plot-series: 'S09/\*/\*' matches none of the 12 series of 'ided.txt'; nothing was run" messages.txt ||
  fail "an unknown id: $(cat messages.txt)"

# A pick that matches no series of a file: refused before the run, nothing written.
rm -f report.txt
"$cli" -y --seed 1 -p lag-correlations --plot chosen.pdf --plot-series 2,40 intervals.txt report.txt 2> messages.txt
status=$?
[ "$status" -eq 64 ] || fail "an unknown series gives $status"
[ "$(cat messages.txt)" = "kestrum-cli: --plot-series: '40' matches none of the 12 series of 'intervals.txt'; nothing was run" ] ||
  fail "message: $(cat messages.txt)"
[ ! -e chosen.pdf ] && [ ! -e report.txt ] || fail "a refused run wrote a file"
# From standard input the series are known only once the run has read them: the report is
# written, the pictures are not.
"$cli" -y --seed 1 -p lag-correlations --plot chosen.pdf --plot-series '2,9/*/*' - report.txt < intervals.txt 2> messages.txt
status=$?
[ "$status" -eq 64 ] || fail "an unknown series from standard input gives $status"
tail -n 1 messages.txt | grep -qx "kestrum-cli: --plot-series: '9/\*/\*' matches no series of '-'; no picture was written" ||
  fail "message: $(cat messages.txt)"
[ ! -e chosen.pdf ] || fail "the plot file was written"
cmp -s plain.txt report.txt || fail "the report differs from a run without pictures"
echo "plot options: all checks passed"
