# Shared by the sessions in the virtual display: screenshots, waiting for windows by title,
# the "Initialize" menu and typing a path into a path dialog. Needs $pid and $work set.
shot() { import -window root "$work/$1.png" 2>/dev/null || true; }
fail() {
  echo "FAIL: $*"
  shot failure
  kill "$pid" 2>/dev/null
  exit 1
}

# Prints the id of the visible window with exactly this title, waiting up to $2 seconds.
wait_window() {
  local name=$1 deadline=$((SECONDS + ${2:-15})) id
  while ((SECONDS < deadline)); do
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# Waits until no visible window has this title.
wait_gone() {
  local name=$1 deadline=$((SECONDS + ${2:-15}))
  while ((SECONDS < deadline)); do
    xdotool search --onlyvisible --name "^${name}\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}

# Opens the "Initialize" menu with a click on its title, at the left end of the menu bar.
open_initialize_menu() {
  xdotool mousemove --window "$main" 25 9 click 1
  sleep 0.7
}

# In the open "Initialize" menu: the item at position $1 (1 to 4).
choose_initialize_item() {
  open_initialize_menu
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}

# Types a path into the dialog titled $1 (its field has the focus) and presses Enter (OK).
enter_path() {
  local dialog
  dialog=$(wait_window "$1") || fail "the $1 dialog did not open"
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
  xdotool type --delay 10 "$2"
  xdotool key Return
  wait_gone "$1" || fail "the $1 dialog did not close on Enter"
}


# Finalize > Exit, then waits for the program ($pid) to end and fails unless its exit code is 0.
exit_kestrum() {
  open_initialize_menu
  xdotool key Right Down Return
  local deadline=$((SECONDS + 15))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "kestrum did not end after Exit"
    sleep 0.2
  done
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "kestrum ended with exit code $status"
}
