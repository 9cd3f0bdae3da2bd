#!/usr/bin/env python3
"""Says whether a fuzz input is the one known slow shape of the conversion.

The conversion's cost grows with the span of a record's times (the bin-width scan visits about
as many widths as the base interval is long), so an interval file whose records' times span a
million units or more in all can run past the fuzzer's time limit without any fault. Exit status
0 when the file is of that shape (its records read roughly the way the interval reader reads
them, up to the first one that does not read), 1 otherwise. The parameters target passes such
inputs over by itself; this check is for a run with KESTRUM_FUZZ_KEEP_SLOW=1 or a near miss.
"""
import re
import sys

SLOW_SPAN = 1_000_000


def integers(text):
    for word in re.split(rb"[ \t\n\v\f\r]+", text):
        if not word:
            continue
        match = re.match(rb"[+-]?[0-9]+", word)
        if not match:
            return
        yield int(match.group(0))
        if match.end() != len(word):
            return


def holds_slow_record(text):
    numbers = list(integers(text))
    at = 0
    span = 0
    while at + 4 <= len(numbers) and span < SLOW_SPAN:
        count = numbers[at + 3]
        times = numbers[at + 4:at + 4 + max(count, 0)]
        if count < 0 or len(times) < count:
            break
        if len(times) >= 2:
            span += max(times) - min(times)
        at += 4 + count
    return span >= SLOW_SPAN


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as artifact:
        sys.exit(0 if holds_slow_record(artifact.read()) else 1)
