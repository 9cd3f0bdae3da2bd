#!/usr/bin/env bash
# Runs the desktop program in a virtual X display and drives it from outside, as a user would.
# Usage: run_session.sh KESTRUM EXAMPLE_FILE WORK_FOLDER [DRIVER]
# DRIVER is the session script beside this one (drive_session.sh unless given).
# Exit status 77 (skipped) when xvfb-run or xdotool is missing.
set -u
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
here=$(cd "$(dirname "$0")" && pwd)
# The whole session must end well within the test's own time limit (KESTRUM_SESSION_SECONDS, 100 unless set).
driver=${4:-drive_session.sh}
# xvfb-run -a takes the first free display from its start; two test runs at once on one machine
# can both take it, so each starts its search at a display number of its own.
exec timeout --kill-after=5 "${KESTRUM_SESSION_SECONDS:-100}" xvfb-run -a -n $((100 + RANDOM % 5000)) -s "-screen 0 1280x800x24" bash "$here/$driver" "$1" "$2" "$3"
