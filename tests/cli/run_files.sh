#!/usr/bin/env bash
# Every file a run writes gets the overwrite question, answered by --yes or Cancel when standard
# input is not a terminal; and after a series' failure the CSV, the details and the HTML report
# stand as far as the run came, the failing series' row last, in place of earlier files.
# Usage: run_files.sh CLI pictures|no-pictures
set -u
cli="$1"
pictures="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

# Four series; the third fails in the named way, the fourth would be fine.
python3 - <<'PY'
import random
random.seed(5)
def record(s, times): return f"{s} 1 1 {len(times)} " + " ".join(map(str, times)) + "\n"
def good():
    t, times = 0, []
    for _ in range(60):
        times.append(t); t += random.randint(300, 1500)
    return times
failing = {"long": list(range(0, 1100 * 500, 500)), "two": [100, 900], "flat": [100] * 50}
for name, bad in failing.items():
    with open(f"{name}.txt", "w") as f:
        f.write(record(1, good()) + record(2, good()) + record(3, bad) + record(4, good()))
with open("fine.txt", "w") as f:
    f.write(record(1, good()) + record(2, good()))
PY

# --- One overwrite rule. Each case: the option, the file it writes that exists beforehand.
cases=("--details details.csv|details.csv" "--html report.html|report.html" "--plot plot.svg|plot.svg"
       "--plot figures/|figures/figure-1-estimates.svg")
mkdir figures
printf 'not ours\n' > figures/notes.svg
for case in "${cases[@]}"; do
  option="${case%%|*}"
  file="${case##*|}"
  [ "$pictures" = pictures ] || [ "${option%% *}" = --details ] || continue
  for answer in non-terminal yes; do
    rm -f out.csv
    printf 'earlier\n' > "$file"
    flags=(--seed 1 -p parameters --format csv)
    [ "$answer" = yes ] && flags+=(-y -q)
    # shellcheck disable=SC2086
    "$cli" "${flags[@]}" $option fine.txt out.csv < /dev/null > run.out 2> run.err
    status=$?
    if [ "$answer" = yes ]; then
      [ "$status" -eq 0 ] || fail "$option with --yes: exit $status: $(cat run.err)"
      [ "$(cat "$file")" != earlier ] || fail "$option with --yes left '$file' as it was"
      [ -s out.csv ] || fail "$option with --yes wrote no CSV"
    else
      expected="Warning: File '$file' does exist and will be overwritten

Note: standard input is not a terminal, so the answer is Cancel; --yes overwrites
Cue: To continue, specify a new output file"
      [ "$status" -eq 65 ] || fail "$option declined: exit $status"
      [ "$(cat run.err)" = "$expected" ] || fail "$option declined said: $(cat run.err)"
      [ "$(cat "$file")" = earlier ] || fail "$option declined changed '$file'"
      [ -e out.csv ] && fail "$option declined still ran"
    fi
  done
done
[ "$(cat figures/notes.svg)" = "not ours" ] || fail "a file the plots do not write was replaced"

# --- After a failure. Each case: procedure, fixture, rows a series gives, the run's exit status.
failures=("lag-correlations long 10 4" "approximate-entropy long 2 4" "approximate-entropy two 2 4"
          "parameters long 1 3" "parameters two 1 3" "parameters flat 1 3")
for case in "${failures[@]}"; do
  read -r procedure input rows expected <<< "$case"
  what="$procedure on $input.txt"
  extra=()
  [ "$procedure" = lag-correlations ] && extra=(--replications 20)
  # The classic report keeps its behaviour and gives the status the CSV run must keep.
  printf 'earlier\n' > report.txt
  "$cli" -q -y --seed 1 -p "$procedure" "${extra[@]}" "$input.txt" report.txt 2> /dev/null
  classic=$?
  [ "$classic" -eq "$expected" ] || fail "$what: the report's run exits $classic, expected $expected"
  if [ "$procedure" = parameters ]; then
    [ "$(cat report.txt)" = earlier ] || fail "$what: the failed third procedure replaced the earlier report"
  fi
  flags=(-q -y --seed 1 -p "$procedure" "${extra[@]}" --format csv)
  [ "$procedure" = parameters ] && flags+=(--details details.csv)
  [ "$pictures" = pictures ] && flags+=(--html report.html)
  printf 'earlier\n' | tee out.csv details.csv report.html > /dev/null
  "$cli" "${flags[@]}" "$input.txt" out.csv 2> /dev/null
  status=$?
  [ "$status" -eq "$classic" ] || fail "$what: the CSV run exits $status, the report's $classic"
  # The header, the rows of series 1 and 2, then series 3's row with its status and reason.
  lines=$(wc -l < out.csv)
  [ "$lines" -eq $((1 + 2 * rows + 1)) ] || fail "$what: $lines lines: $(cat out.csv)"
  cut -d, -f4 out.csv | tail -n +2 | tr -d '\r' | uniq | tr '\n' ' ' | grep -qx '1 2 3 ' ||
    fail "$what: series $(cut -d, -f4 out.csv | tail -n +2 | uniq | tr '\n' ' ')"
  if [ "$procedure" = parameters ]; then
    [ "$(cat details.csv)" != earlier ] || fail "$what: the earlier details stayed"
    cut -d, -f4 details.csv | tail -n +2 | sort -u | tr '\n' ' ' | grep -qx '1 2 ' || fail "$what: details $(head -3 details.csv)"
  fi
  if [ "$pictures" = pictures ]; then
    grep -q "The run stopped at series 3 (status $status): the series after it were not analysed." report.html ||
      fail "$what: the HTML report does not say where the run stopped"
  fi
  # The failing row is the one --keep-going gives the series it leaves out.
  "$cli" "${flags[@]}" --keep-going "$input.txt" kept.csv 2> /dev/null
  failing=$(tail -n 1 out.csv)
  grep -qxF "$failing" kept.csv || fail "$what: the failing row '$failing' is not the row --keep-going gives"
  case "$failing" in *",$status,"*) ;; *) fail "$what: the failing row has no status $status: $failing" ;; esac
done

echo "run files: all checks passed"
