#!/usr/bin/env bash
# Inside the virtual display: start kestrum, choose the files through the menu and the dialogs,
# look at the Options dialog, run the default procedure ("Parameters and Statistics"), dismiss
# "Done", leave through Exit, and check that the report was written. Screenshots go to WORK_FOLDER.
set -u
kestrum=$1
example=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cp "$example" "$work/intervals.txt"
input="$work/intervals.txt"
output="$work/report.txt"

export QT_QPA_PLATFORM=xcb
"$kestrum" >"$work/kestrum.log" 2>&1 &
pid=$!

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=helpers.sh
source "$here/helpers.sh"

main=$(wait_window Kestrum 30) || fail "the main window did not appear"
sleep 1
shot main-window

choose_initialize_item 1
enter_path "Input File" "$input"
choose_initialize_item 2
enter_path "Output File" "$output"

# Options: looked at and left with its Cancel button (the last tab stop, reached backwards).
choose_initialize_item 4
options=$(wait_window Options) || fail "the Options dialog did not open"
xdotool windowfocus --sync "$options"
sleep 0.5
shot options-dialog
xdotool key Escape  # does nothing: only the dialog's own buttons close it
sleep 0.3
wait_window Options 1 >/dev/null || fail "Escape closed the Options dialog"
xdotool key shift+Tab space
wait_gone Options || fail "the Options dialog did not close on Cancel"

# Finalize > Run: the next menu to the right opens with its first item, Run, active.
open_initialize_menu
xdotool key Right Return
done_box=$(wait_window Done 60) || fail "no Done message after Run"
shot done-message
xdotool windowfocus --sync "$done_box"
sleep 0.3
xdotool key Return
wait_gone Done || fail "the Done message did not close"

[ -s "$output" ] || fail "the report $output was not written"
ls "$work"/*.tmp >/dev/null 2>&1 && fail "a temporary file was left behind"

# Finalize > Exit.
exit_kestrum
echo "report written: $output ($(wc -l <"$output") lines)"
