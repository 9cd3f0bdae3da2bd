#!/usr/bin/env python3
"""The work of two Kestrum procedures written as a vectorised numpy script, to compare speeds.

    numpy_reference.py lag|entropy INPUT

lag: per series, the base intervals in float32, 1000 shuffled copies, the lag correlations at
lags 1 to 10 of every copy in float32 and the sorted columns with their three points;
entropy: per series, the approximate entropy for embedding lengths 1 and 2, all pairs compared
at once. The shuffles use numpy's own generator, so the numbers differ from Kestrum's; the
amount of work is the same. Prints nothing but a count, so that only the work is timed.
"""
import sys

import numpy as np


def records(path):
    with open(path) as handle:
        numbers = np.array(handle.read().split(), dtype=np.int64)
    at = 0
    while at < len(numbers):
        count = int(numbers[at + 3])
        yield numbers[at + 4:at + 4 + count]
        at += 4 + count


def base_intervals(times, dtype):
    if len(times) < 2:
        return np.zeros(1, dtype=dtype)
    intervals = np.diff(times)
    starts = np.concatenate(([True], intervals[1:] >= 100))
    return np.add.reduceat(intervals, np.flatnonzero(starts)).astype(dtype)


def lag_test(base, rng, replications=1000, max_lag=10):
    n = len(base)
    lags = min(max_lag, n - 2)
    if lags < 1:
        return 0
    copies = np.tile(base, (replications, 1))
    copies = rng.permuted(copies, axis=1)
    columns = np.empty((lags, replications), dtype=np.float32)
    for lag in range(1, lags + 1):
        x = copies[:, :n - lag]
        y = copies[:, lag:]
        m = np.float32(n - lag)
        mx = x.sum(axis=1, dtype=np.float32) / m
        my = y.sum(axis=1, dtype=np.float32) / m
        cov = (x * y).sum(axis=1, dtype=np.float32) / m - mx * my
        p = ((x * x).sum(axis=1, dtype=np.float32) / m - mx * mx) * ((y * y).sum(axis=1, dtype=np.float32) / m - my * my)
        with np.errstate(divide="ignore", invalid="ignore"):
            columns[lag - 1] = np.where(p > 0, cov / np.sqrt(np.maximum(p, 0)), 0)
    columns.sort(axis=1)
    return int(columns[:, replications // 2].size)


def approximate_entropy(x, m, tolerance=0.2):
    n = len(x)
    if n - m < 2:
        return None
    values = x.astype(np.float64)
    distance = np.sqrt(max((np.sum(values * values) - np.sum(values) ** 2 / n) / n, 0.0)) * tolerance
    templates = n - m
    close = np.abs(values[:, None] - values[None, :]) <= distance
    on_m = close[:templates, :templates].copy()
    for s in range(1, m):
        on_m &= close[s:s + templates, s:s + templates]
    on_next = on_m & close[m:m + templates, m:m + templates]
    ratio = on_next.sum(axis=1) / on_m.sum(axis=1)
    return float(np.mean(-np.log(ratio) / np.log(templates)))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("lag", "entropy"):
        sys.exit("usage: numpy_reference.py lag|entropy INPUT")
    done = 0
    if sys.argv[1] == "lag":
        rng = np.random.default_rng(1)
        for times in records(sys.argv[2]):
            lag_test(base_intervals(times, np.float32), rng)
            done += 1
    else:
        for times in records(sys.argv[2]):
            base = base_intervals(times, np.int64)
            approximate_entropy(base, 1)
            approximate_entropy(base, 2)
            done += 1
    print(done)


if __name__ == "__main__":
    main()
