#!/usr/bin/env bash
# Inside the virtual display, the whole job as a new user does it: import the jsPsych-style CSV
# export of examples/ through Import CSV Table (Browse, the columns offered), keep going in Run
# Options, a CSV table and an HTML report in Outputs, each of the three procedures run in turn,
# then a long lag run stopped midway from the menu (the earlier report stays whole) and run again.
# Screenshots go to WORK_FOLDER.
set -u
kestrum=$1
example=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cp "$example" "$work/jspsych_session.csv"
table="$work/jspsych_session.csv"
imported="$work/jspsych_session.txt"
report="$work/report.txt"
csv="$work/results.csv"
html="$work/report.html"
# 3000 records of 900 times: at one thread long enough (some 10 s) to stop midway.
awk 'BEGIN { srand(7); for (r = 1; r <= 3000; ++r) { line = r " 1 1 900"; t = 0;
       for (i = 0; i < 900; ++i) { line = line " " t; t += 300 + int(rand() * 1700) } print line } }' \
  >"$work/series3000.txt"

export QT_QPA_PLATFORM=xcb
KESTRUM_THREADS=1 "$kestrum" >"$work/kestrum.log" 2>&1 &
pid=$!

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=helpers.sh
source "$here/helpers.sh"

main=$(wait_window Kestrum 30) || fail "the main window did not appear"
sleep 1

# Dismisses the box titled $1 with Enter (its OK), failing unless it opens within $2 seconds.
dismiss() {
  local box
  box=$(wait_window "$1" "${2:-15}") || fail "no $1 box"
  xdotool windowfocus --sync "$box"
  sleep 0.3
  [ -n "${3:-}" ] && shot "$3"
  xdotool key Return
  wait_gone "$1" || fail "the $1 box did not close"
}

# Answers OK to the overwrite questions, one box for each existing file the run writes (the
# report, the CSV table and the HTML report here, in that order), each within 15 seconds.
answer_overwrites() {
  local box count=$1 i deadline
  for ((i = 1; i <= count; ++i)); do
    box=$(wait_window Warning 15) || fail "no Warning box ($i of $count)"
    xdotool windowfocus --sync "$box"
    sleep 0.3
    xdotool key Return
    deadline=$((SECONDS + 15))
    while xdotool search --onlyvisible --name "^Warning\$" 2>/dev/null | grep -qx "$box"; do
      ((SECONDS < deadline)) || fail "the Warning box $i of $count did not close"
      sleep 0.2
    done
  done
}

# Finalize's item at position $1 (1 Run, 2 Exit, 3 Stop, 4 Open HTML Report).
choose_finalize_item() {
  open_initialize_menu
  xdotool key Right
  for _ in $(seq 2 "$1"); do xdotool key Down; done
  xdotool key Return
}

# Import CSV Table: Browse (the tab stop after the table's field), the file typed in the chooser.
choose_initialize_item 7
dialog=$(wait_window "Import CSV Table") || fail "Import CSV Table did not open"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key Tab space
chooser=$(wait_window "Choose the CSV table") || fail "Browse did not open the file chooser"
xdotool windowfocus --sync "$chooser"
sleep 0.5
xdotool type --delay 10 "$table"
xdotool key Return
wait_gone "Choose the CSV table" || fail "the file chooser did not close"
xdotool windowfocus --sync "$dialog"
sleep 0.5
shot import-dialog
xdotool key Return  # the focus is on Import after the chooser
dismiss Done 15 import-done
wait_gone "Import CSV Table" || fail "Import CSV Table did not close after the import"
[ -s "$imported" ] || fail "the import wrote no interval data file"

choose_initialize_item 2
enter_path "Output File" "$report"

# Run Options: Keep going is the first tab stop.
choose_initialize_item 5
dialog=$(wait_window "Run Options") || fail "Run Options did not open"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key space
sleep 0.3
shot run-options
xdotool key Return
wait_gone "Run Options" || fail "Run Options did not close on Enter"

# Outputs: the CSV table first, the HTML report after the details' field and two Browse buttons.
choose_initialize_item 6
dialog=$(wait_window Outputs) || fail "Outputs did not open"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 10 "$csv"
xdotool key Tab Tab Tab Tab
xdotool type --delay 10 "$html"
sleep 0.3
shot outputs
xdotool key Return
wait_gone Outputs || fail "Outputs did not close on Enter"

# Each procedure in turn: its radio button clicked (base units 9 x 15; the buttons sit at dialog
# units y 5, 20 and 35), Tab to OK, Enter; then Run.
first=1
for y in 20 49 77; do
  choose_initialize_item 3
  dialog=$(wait_window Procedure) || fail "the Procedure dialog did not open"
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
  xdotool mousemove --window "$dialog" 33 "$y" click 1
  sleep 0.2
  xdotool key Tab Return
  wait_gone Procedure || fail "the Procedure dialog did not close"
  choose_finalize_item 1
  [ "$first" = 1 ] || answer_overwrites 3
  dismiss Done 60 "done-$y"
  first=0
  sleep 0.5
  shot "summary-$y"
  for file in "$report" "$csv" "$html"; do [ -s "$file" ] || fail "the run wrote no $file"; done
done
cp "$report" "$work/parameters-report.txt"
ls "$work"/*.tmp >/dev/null 2>&1 && fail "a temporary file was left behind"

# A long lag run, stopped from the menu midway: the earlier report stays as it was.
choose_initialize_item 1
enter_path "Input File" "$work/series3000.txt"
choose_initialize_item 3
dialog=$(wait_window Procedure) || fail "the Procedure dialog did not open"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool mousemove --window "$dialog" 33 20 click 1
xdotool key Tab Return
wait_gone Procedure || fail "the Procedure dialog did not close"
choose_finalize_item 1
answer_overwrites 3
sleep 1.5
shot long-run
choose_finalize_item 3
sleep 1.5
wait_window Done 1 >/dev/null && fail "the long run ended before Stop"
shot stopped
cmp -s "$report" "$work/parameters-report.txt" || fail "the stopped run changed the earlier report"

# And again, to the end.
choose_finalize_item 1
answer_overwrites 3
dismiss Done 120
grep -q "PERMUTATION" "$report" || fail "the second long run wrote no lag report"
sleep 0.5
shot long-run-done

exit_kestrum
echo "whole job: imported $(wc -l <"$imported") series; the stopped run left the report whole"
