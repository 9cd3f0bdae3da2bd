#!/usr/bin/env python3
"""The Python module's time on the throughput files against kestrum-cli's and the numpy scripts.

    /usr/bin/python3 bench/python_throughput.py [--cli PATH] [--threads 1,15] [--runs N] [--no-numpy]

Writes the three files of bench/make_throughput_data.py into build-release/throughput (or
KESTRUM_BENCH_DATA) when missing and prints, per procedure and thread count, the seconds and ms
per series of: kestrum-cli --format csv (a whole process, as bench/throughput.sh times it);
the module on the file's path (kestrum.parameters(path) ..., the call alone, the DataFrame
included); the module on the same series held in memory; and the numpy script once. The module
is the one on PYTHONPATH (build/python after a CMake build, or an installed one); the best of
--runs runs counts.
"""

import argparse
import os
import subprocess
import sys
import time

import kestrum

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHAPES = [("lag-correlations", "lag", 200), ("approximate-entropy", "entropy", 500), ("parameters", "parameters", 2000)]


def best_of(runs, work):
    times = []
    for _ in range(runs):
        started = time.perf_counter()
        work()
        times.append(time.perf_counter() - started)
    return min(times)


def best_of_each(runs, works):
    """The best time of each work, the works taking turns so that a busy moment of the machine
    falls on all of them alike."""
    times = [[] for _ in works]
    for _ in range(runs):
        for spent, work in zip(times, works):
            started = time.perf_counter()
            work()
            spent.append(time.perf_counter() - started)
    return [min(spent) for spent in times]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", default=os.path.join(root, "build-release", "src", "cli", "kestrum-cli"))
    parser.add_argument("--threads", default="1," + str(len(os.sched_getaffinity(0))))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--no-numpy", action="store_true")
    options = parser.parse_args()
    if not os.path.exists(options.cli):
        sys.exit(f"python_throughput.py: no kestrum-cli at {options.cli} (bash bench/throughput.sh builds it)")
    data = os.environ.get("KESTRUM_BENCH_DATA", os.path.join(root, "build-release", "throughput"))
    os.makedirs(data, exist_ok=True)
    print(f"{'procedure':20} {'threads':>7} {'what':>16} {'seconds':>9} {'ms/series':>10} {'vs cli':>7}")
    for procedure, kind, count in SHAPES:
        path = os.path.join(data, kind + ".txt")
        if not os.path.exists(path):
            subprocess.run([sys.executable, os.path.join(root, "bench", "make_throughput_data.py"), kind, path], check=True)
        frame = kestrum.read_intervals(path)
        series = {k: g["time"].to_numpy() for k, g in frame.groupby(["subject", "condition", "task"], sort=False)}
        assert len(series) == count, "every series of the throughput files has labels of its own"
        run = getattr(kestrum, procedure.replace("-", "_"))
        out = os.path.join(data, kind + "-python.csv")
        for threads in [int(t) for t in options.threads.split(",")]:
            cli = [options.cli, "-y", "-q", "--seed", "1", "--threads", str(threads), "-p", procedure, "--format", "csv",
                   path, out]
            seconds = best_of_each(options.runs, [
                lambda: subprocess.run(cli, check=True, stdout=subprocess.DEVNULL),
                lambda: run(path, seed=1, threads=threads),
                lambda: run(series, seed=1, threads=threads),
            ])
            cli_seconds = seconds[0]
            rows = list(zip(("kestrum-cli", "module, path", "module, memory"), seconds))
            for what, seconds in rows:
                print(f"{procedure:20} {threads:7} {what:>16} {seconds:9.3f} {seconds * 1000 / count:10.3f} "
                      f"{seconds / cli_seconds:6.2f}x")
        if not options.no_numpy and kind != "parameters":
            script = [sys.executable, os.path.join(root, "bench", "numpy_reference.py"), kind, path]
            seconds = best_of(1, lambda: subprocess.run(script, check=True, stdout=subprocess.DEVNULL))
            print(f"{procedure:20} {'':7} {'numpy script':>16} {seconds:9.3f} {seconds * 1000 / count:10.3f}")


if __name__ == "__main__":
    main()
