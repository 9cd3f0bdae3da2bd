#!/usr/bin/env bash
# A report takes the place of an earlier one only when it is whole: a run killed midway leaves
# the earlier report as it was, and two runs writing one output at once each leave a whole report.
set -u
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

# A file long enough that the lag correlations take a few seconds on one thread.
python3 - <<'PY'
import random
random.seed(3)
with open("long.txt", "w") as f:
    for s in range(800):
        t, times = 0, []
        for i in range(900):
            times.append(t); t += random.randint(300, 1500)
        f.write(f"{s % 50 + 1} 1 1 {len(times)} " + " ".join(map(str, times)) + "\n")
PY
head -n 3 long.txt > short.txt

printf 'the earlier report\n' > report.txt
"$cli" -q -y --threads 1 --seed 1 -p lag-correlations long.txt report.txt &
pid=$!
sleep 0.5
kill -9 "$pid" 2>/dev/null || fail "the run ended before it could be killed"
wait "$pid" 2>/dev/null
[ "$(cat report.txt)" = "the earlier report" ] || fail "a killed run changed the earlier report"

# SIGINT and SIGTERM stop the run at a series boundary: it says so, leaves the earlier report
# and no new file, and exits with 128 plus the signal.
for signal in INT TERM; do
  printf 'the earlier report\n' > stopped.txt
  "$cli" -q -y --threads 2 --seed 1 -p lag-correlations long.txt stopped.txt 2> stopped.err &
  pid=$!
  sleep 0.5
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  expected=130; [ "$signal" = TERM ] && expected=143
  [ "$status" -eq "$expected" ] || fail "SIG$signal: exit $status, expected $expected"
  grep -q "^Error: Interrupted; the run stopped at a series boundary and 'stopped.txt' was left as it was$" stopped.err ||
    fail "SIG$signal: $(cat stopped.err)"
  [ "$(cat stopped.txt)" = "the earlier report" ] || fail "SIG$signal changed the earlier report"
  ls -A | grep -q '^\.stopped\.txt\.kestrum-' && fail "SIG$signal left its new file"
  rm -f stopped.txt stopped.err
done

# Two runs to one output: each report is whole; the one renamed last stands.
"$cli" -q -y --seed 1 -p lag-correlations short.txt one.txt || fail "reference run"
"$cli" -q -y --seed 2 -p lag-correlations short.txt two.txt || fail "reference run"
for round in 1 2 3; do
  "$cli" -q -y --seed 1 -p lag-correlations short.txt shared.txt & first=$!
  "$cli" -q -y --seed 2 -p lag-correlations short.txt shared.txt & second=$!
  wait "$first" || fail "first concurrent run failed"
  wait "$second" || fail "second concurrent run failed"
  cmp -s shared.txt one.txt || cmp -s shared.txt two.txt || fail "concurrent runs left a mixed report"
done

# A report written to standard output, and one read from standard input, are the file's bytes.
"$cli" -q --seed 1 -p lag-correlations - - < short.txt > piped.txt || fail "standard streams"
cmp -s piped.txt one.txt || fail "standard output differs from the report file"
"$cli" -q -y --max-times 1000 --max-bins 50000 short.txt params.txt || fail "third procedure"
"$cli" -q --max-times 1000 --max-bins 50000 - - < short.txt > piped-params.txt || fail "third procedure on streams"
cmp -s piped-params.txt params.txt || fail "third procedure's standard output differs"
# A failed conversion leaves the earlier report as it was; a failure in the statistics leaves
# the report of the series before it, as it always has.
printf 'kept\n' > held.txt
printf '1 1 1 4 0 300 600 900\n2 1 1 3 0 300 x\n' > bad.txt
"$cli" -q -y bad.txt held.txt; [ $? -eq 3 ] || fail "a failed conversion should give status 3"
[ "$(cat held.txt)" = "kept" ] || fail "a failed conversion changed the earlier report"
printf '1 1 1 12 0 300 600 900 1200 1500 1800 2100 2400 2700 3000 3300\n2 1 1 3 0 100 200\n' > late.txt
"$cli" -q -y late.txt held.txt; [ $? -eq 3 ] || fail "a failure in the statistics should give status 3"
grep -q 'Subject 1 -- Condition 1' held.txt || fail "the first series' block is missing from the partial report"
rm -f held.txt bad.txt late.txt

# Nothing but the reports is left in the folder, and the new file of the killed run.
leftovers=$(ls -A | grep -v -E '^(long|short|report|one|two|shared|piped|params|piped-params)\.txt$' |
            grep -v -E '^\.report\.txt\.kestrum-' || true)
[ -z "$leftovers" ] || fail "files left: $leftovers"
echo "report replacement: all checks passed"
