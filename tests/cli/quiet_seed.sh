#!/usr/bin/env bash
# Quiet keeps the clock's seed where the classic lag report cannot hold it, and drops it where
# the CSV rows carry it or another procedure runs; with --seed there is nothing to tell.
set -u
cli="$1"
example="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$cli" -q -p lag-correlations --replications 20 "$example" report.txt 2> messages.txt || fail "the run failed"
grep -Eqx 'Note: seed -?[0-9]+ \(repeat with --seed -?[0-9]+\)' messages.txt || fail "no seed: $(cat messages.txt)"
[ "$(wc -l < messages.txt)" -eq 1 ] || fail "quiet said more than the seed: $(cat messages.txt)"

"$cli" -q -p lag-correlations --replications 20 --format csv "$example" report.csv 2> messages.txt || fail "csv failed"
[ ! -s messages.txt ] || fail "quiet CSV run said: $(cat messages.txt)"

"$cli" -q -p lag-correlations --replications 20 --seed 5 -y "$example" report.txt 2> messages.txt || fail "seeded run"
[ ! -s messages.txt ] || fail "quiet seeded run said: $(cat messages.txt)"

"$cli" -p lag-correlations --replications 20 -y "$example" report.txt 2> messages.txt || fail "loud run failed"
grep -Eqx 'Note: seed -?[0-9]+ \(repeat with --seed -?[0-9]+\)' messages.txt || fail "no seed aloud: $(cat messages.txt)"
echo "quiet seed: ok"
