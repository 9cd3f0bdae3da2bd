#!/usr/bin/env bash
# Inside the virtual display: type over a preselected output path, browse to a generated
# 800-series input file with the file chooser, choose "Lag Correlations" with a click and an
# arrow key, run it (its notice a line in the window, not a box), and see the progress line
# change between two screenshots taken while it runs. Screenshots go to WORK_FOLDER.
set -u
kestrum=$1
work=$3
rm -rf "$work"
mkdir -p "$work"
# 800 records of 900 times each, run on one thread: long enough for two looks at the progress
# line on any machine.
awk 'BEGIN { srand(7); for (r = 1; r <= 800; ++r) { line = r " 1 1 900"; t = 0;
       for (i = 0; i < 900; ++i) { line = line " " t; t += 300 + int(rand() * 1700) } print line } }' \
  >"$work/series800.txt"
echo "1 1 1 6 0 640 1310 1350 2200 2890" >"$work/first.txt"
output="$work/report.txt"

export QT_QPA_PLATFORM=xcb
KESTRUM_THREADS=1 "$kestrum" >"$work/kestrum.log" 2>&1 &
pid=$!

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=helpers.sh
source "$here/helpers.sh"

main=$(wait_window Kestrum 30) || fail "the main window did not appear"
sleep 1

# Output File twice: the second time the stored path is selected, and typing replaces it.
choose_initialize_item 2
enter_path "Output File" "$work/first-report.txt"
choose_initialize_item 2
dialog=$(wait_window "Output File") || fail "the Output File dialog did not open again"
xdotool windowfocus --sync "$dialog"
sleep 0.3
shot output-file-preselected
xdotool type --delay 10 "$output"
xdotool key Return
wait_gone "Output File" || fail "the Output File dialog did not close on Enter"

# Input File: a first path typed, then Browse (the tab stop after the field) and the chooser,
# which starts in that path's folder, so the bare name is enough there.
choose_initialize_item 1
enter_path "Input File" "$work/first.txt"
choose_initialize_item 1
dialog=$(wait_window "Input File") || fail "the Input File dialog did not open again"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key Tab space
chooser=$(wait_window "Choose the input file") || fail "Browse did not open the file chooser"
xdotool windowfocus --sync "$chooser"
sleep 0.5
shot file-chooser
xdotool type --delay 10 "series800.txt"
xdotool key Return
wait_gone "Choose the input file" || fail "the file chooser did not close"
sleep 0.3
shot input-file-browsed
xdotool windowfocus --sync "$dialog"
xdotool key Return  # the focus is on OK after the chooser
wait_gone "Input File" || fail "the Input File dialog did not close"

# Procedure: click "Approximate Entropy", then Up moves the choice to "Lag Correlations".
# Radio buttons have no tab stop; Tab leaves them for OK. Base units 9 x 15: button 62 sits at
# dialog units 10, 20 (pixels 23, 38), 23 pixels high.
choose_initialize_item 3
dialog=$(wait_window Procedure) || fail "the Procedure dialog did not open"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool mousemove --window "$dialog" 33 49 click 1
sleep 0.2
xdotool key Up
sleep 0.2
shot procedure-dialog
xdotool key Tab Return
wait_gone Procedure || fail "the Procedure dialog did not close"
sleep 0.5
shot main-window-settings

# Finalize > Run; the notice is a line in the window, so the run starts at once.
open_initialize_menu
xdotool key Right Return
sleep 0.8
wait_window Cue 1 >/dev/null && fail "the notice before the run is a box to dismiss"
shot progress-1
sleep 1.5
shot progress-2
done_box=$(wait_window Done 90) || fail "no Done message after Run"
shot done-message
xdotool windowfocus --sync "$done_box"
sleep 0.3
xdotool key Return
wait_gone Done || fail "the Done message did not close"

# The progress line: below the settings lines, 175 pixels down the client area, which starts
# under the menu bar (about 20 pixels).
eval "$(xdotool getwindowgeometry --shell "$main")"
band="800x40+${X}+$((Y + 185))"
for n in 1 2; do convert "$work/progress-$n.png" -crop "$band" +repage "$work/progress-$n-line.png"; done
dark=$(convert "$work/progress-1-line.png" -colorspace Gray -threshold 50% -format "%[fx:mean]" info:)
awk -v m="$dark" 'BEGIN { exit !(m < 1) }' || fail "no progress line during the run"
first=$(convert "$work/progress-1-line.png" rgb:- | md5sum)
second=$(convert "$work/progress-2-line.png" rgb:- | md5sum)
[ "$first" != "$second" ] || fail "the progress line did not change during the run"

[ -s "$output" ] || fail "the report $output was not written"
[ -e "$work/first-report.txt" ] && fail "the first output path was used"
lines=$(grep -c "" "$output")
[ "$lines" -gt 2000 ] || fail "the report has only $lines lines"

exit_kestrum
echo "progress seen: report written: $output ($lines lines)"
