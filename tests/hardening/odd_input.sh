#!/usr/bin/env bash
# Runs kestrum-cli's three procedures on one kind of odd input and checks that each ends in its
# proper exit status with one clear message and no crash; where the odd input holds the same
# records as a plain file, the report must equal the plain file's report byte for byte.
# Usage: odd_input.sh KESTRUM_CLI WORK_FOLDER CASE
#   long-line       records on one line of several MB (runs of blanks between the fields)
#   million-digits  a time of a million digits (out of range), and one of a million leading zeros
#   nul-bytes       NUL bytes after a record, and a file of NUL bytes only
#   fifo            the input is a named pipe fed by another process
set -u
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
case_name=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Two records, long enough for every procedure.
plain_records() {
  printf '1 1 1 13 0 400 700 1150 1500 1560 1900 2400 2650 3100 3500 3810 4400\n'
  printf '2 1 1 12 100 520 900 1300 1800 2150 2500 2580 3000 3430 3900 4200\n'
}
plain_records >plain.txt

# run NAME PROCEDURE INPUT STATUS MESSAGE: one run; the report goes to NAME-PROCEDURE.txt.
run() {
  local name=$1 procedure=$2 input=$3 status=$4 message=$5
  local report="$name-$procedure.txt"
  rm -f "$report"
  timeout 60 "$cli" --seed 5 -p "$procedure" "$input" "$report" </dev/null >stdout.txt 2>stderr.txt
  local got=$?
  # The lag-correlation procedure's notice comes first; then the outcome, whose detail lines
  # (where a failure lies) follow it as notes.
  grep -v -e '^Cue: This calculation may take some time' -e '^Note: ' stderr.txt >outcome.txt
  [ "$got" -eq "$status" ] || fail "$name, $procedure: exit status $got, expected $status"
  [ "$(wc -l <outcome.txt)" -eq 1 ] || fail "$name, $procedure: expected one message, got: $(cat stderr.txt)"
  [ "$(cat outcome.txt)" = "$message" ] || fail "$name, $procedure: message '$(cat outcome.txt)', expected '$message'"
  [ -s stdout.txt ] && fail "$name, $procedure: standard output is not empty"
  return 0
}

done_message() { echo "Done: Analysis of file '$1' data written in '$2'"; }
error_message() { echo "Error: Error in input from file '$1'"; }

# same_as_plain NAME INPUT: every procedure succeeds on INPUT with the report of plain.txt.
same_as_plain() {
  local name=$1 input=$2
  for procedure in parameters lag-correlations approximate-entropy; do
    run plain "$procedure" plain.txt 0 "$(done_message plain.txt "plain-$procedure.txt")"
    # The writer's own open of the pipe is inside the time limit, so that no writer outlives the
    # test when a run never opens the pipe.
    [ -n "${feed:-}" ] && { timeout 30 bash -c 'exec "$0" >"$1"' "$feed" "$input" 2>/dev/null & }
    run "$name" "$procedure" "$input" 0 "$(done_message "$input" "$name-$procedure.txt")"
    cmp -s "plain-$procedure.txt" "$name-$procedure.txt" || fail "$name, $procedure: the report differs from the plain file's"
  done
}

# fails_everywhere NAME INPUT: every procedure stops with status 3 and the input error.
fails_everywhere() {
  local name=$1 input=$2
  for procedure in parameters lag-correlations approximate-entropy; do
    run "$name" "$procedure" "$input" 3 "$(error_message "$input")"
  done
}

case "$case_name" in
  long-line)
    python3 - <<'PY'
blanks = " " * (1 << 18)
words = open("plain.txt").read().split()
with open("long-line.txt", "w") as out:
    out.write(blanks.join(words))  # about 7 MB, without a single line end
PY
    same_as_plain long-line long-line.txt
    ;;
  million-digits)
    python3 - <<'PY'
records = open("plain.txt").read().splitlines()
first = records[0].split()
first[5] = "0" * 1000000 + first[5]
with open("leading-zeros.txt", "w") as out:
    out.write(" ".join(first) + "\n" + records[1] + "\n")
first[5] = "9" * 1000000
with open("million-digits.txt", "w") as out:
    out.write(records[1] + "\n" + " ".join(first) + "\n")
PY
    same_as_plain leading-zeros leading-zeros.txt
    fails_everywhere million-digits million-digits.txt
    ;;
  nul-bytes)
    { plain_records; printf '\0\0\0\0'; } >after-records.txt
    head -c 4096 /dev/zero >only-nul.txt
    { printf '1 1 1 3 0 400\0 700\n'; } >inside-record.txt
    fails_everywhere after-records after-records.txt
    fails_everywhere only-nul only-nul.txt
    fails_everywhere inside-record inside-record.txt
    ;;
  fifo)
    mkfifo pipe.txt
    feed="$PWD/feed.sh"
    # The Run command's check that the input is present opens and closes it once before the
    # procedure opens it; the writer keeps its end open a moment so that the data waits in the
    # pipe for the procedure, as a generating program would.
    printf '#!/usr/bin/env bash\ncat "%s"\nsleep 1\n' "$PWD/plain.txt" >"$feed"
    chmod +x "$feed"
    same_as_plain pipe pipe.txt
    wait
    ;;
  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
