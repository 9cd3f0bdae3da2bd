#!/usr/bin/env bash
# kestrum-cli --output-dir DIR INPUT...: each file's report as from a single run, past a file that
# fails, one summary line and the worst exit status.
set -u
cli="$1"
examples="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
mkdir out
head -n 4 "$examples" > first.txt
printf '1 1 1 3 0 300 x\n' > broken.txt
tail -n 4 "$examples" > last.data

"$cli" -y -p approximate-entropy --output-dir out first.txt broken.txt last.data 2> messages.txt
status=$?
[ "$status" -eq 3 ] || fail "exit $status, expected the worst, 3"
for name in first last; do
  input=$name.txt; [ "$name" = last ] && input=last.data
  "$cli" -q -y -p approximate-entropy "$input" single.txt || fail "single run of $input"
  cmp -s "out/$name.txt" single.txt || fail "out/$name.txt differs from a single run"
done
tail -n 1 messages.txt | grep -qx 'Summary: 3 files, 2 done, 1 not (worst exit status 3)' ||
  fail "summary: $(tail -n 1 messages.txt)"
grep -q "^Error: Error in input from file 'broken.txt'$" messages.txt || fail "no message for broken.txt"

"$cli" -q -y -p approximate-entropy --format csv --output-dir out first.txt last.data || fail "csv run"
[ -s out/first.csv ] && [ -s out/last.csv ] || fail "CSV tables are named NAME.csv"

# Two inputs of one name would write one report: refused in one line naming both, nothing written;
# --name-by-path names each by its path instead, each as from a single run.
mkdir -p a b named
cp first.txt a/s.txt
cp last.data b/s.txt
"$cli" -y -p approximate-entropy --output-dir named a/s.txt b/s.txt 2> refused.txt; status=$?
[ "$status" -eq 64 ] || fail "two inputs of one name give $status"
[ "$(wc -l < refused.txt)" -eq 1 ] || fail "refusal: $(cat refused.txt)"
grep -qx "kestrum-cli: 'a/s.txt' and 'b/s.txt' would both write 'named/s.txt'; --name-by-path names each output by its INPUT's path" refused.txt ||
  fail "refusal: $(cat refused.txt)"
[ -z "$(ls named)" ] || fail "a refused batch wrote $(ls named)"
"$cli" -q -y -p approximate-entropy --output-dir named --name-by-path a/s.txt ./b/s.txt || fail "--name-by-path run"
for name in a b; do
  "$cli" -q -y -p approximate-entropy "$name/s.txt" single.txt || fail "single run of $name/s.txt"
  cmp -s "named/${name}_s.txt" single.txt || fail "named/${name}_s.txt differs from a single run"
done
cp first.txt a_s.txt
"$cli" -q -y -p approximate-entropy --output-dir named --name-by-path a_s.txt a/s.txt 2> refused.txt; status=$?
[ "$status" -eq 64 ] || fail "a clash left by --name-by-path gives $status"
grep -qx "kestrum-cli: 'a_s.txt' and 'a/s.txt' would both write 'named/a_s.txt', even with --name-by-path" refused.txt ||
  fail "refusal by path: $(cat refused.txt)"

"$cli" -q -y --output-dir missing first.txt; status=$?
[ "$status" -eq 65 ] || fail "a missing output folder gives $status"
echo "many files: all checks passed"
