#!/usr/bin/env python3
"""Round trip of the example data through a long CSV table in seconds.

Writes examples/intervals.txt as a long table (one row per response, times in seconds with
three decimals), imports it with --time-unit s --to-unit ms, and checks that the interval file
equals the example byte for byte and that all three procedures give byte-identical reports
from both files.

usage: round_trip.py KESTRUM_CLI EXAMPLES_INTERVALS WORK_DIR
"""
import filecmp
import os
import shutil
import subprocess
import sys


def seconds(ms):
    """Exact decimal text of ms milliseconds in seconds, three decimals."""
    sign = "-" if ms < 0 else ""
    magnitude = abs(ms)
    return f"{sign}{magnitude // 1000}.{magnitude % 1000:03d}"


def write_long_table(intervals_path, csv_path):
    numbers = [int(n) for n in open(intervals_path).read().split()]
    rows = []
    at = 0
    while at < len(numbers):
        subject, condition, task, count = numbers[at:at + 4]
        times = numbers[at + 4:at + 4 + count]
        at += 4 + count
        rows.extend((subject, condition, task, t) for t in times)
    # Other columns and another column order than the interval file's, as a lab's export has.
    with open(csv_path, "w", newline="") as out:
        out.write("participant,trial,block,rt_s,cond\r\n")
        for trial, (subject, condition, task, t) in enumerate(rows, 1):
            out.write(f"{subject},{trial},{task},{seconds(t)},{condition}\r\n")
    return len(rows)


def run(cli, arguments, cwd):
    result = subprocess.run([cli] + arguments, cwd=cwd, stdin=subprocess.DEVNULL,
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(arguments)}: exit {result.returncode}\n{result.stderr}")


def main():
    cli, example, work = sys.argv[1:4]
    cli = os.path.abspath(cli)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    shutil.copyfile(example, os.path.join(work, "intervals.txt"))
    write_long_table(example, os.path.join(work, "long.csv"))
    run(cli, ["import", "--columns", "subject=participant,condition=cond,task=block,time=rt_s",
              "--time-unit", "s", "--to-unit", "ms", "long.csv", "imported.txt"], work)
    failures = []
    if not filecmp.cmp(os.path.join(work, "intervals.txt"), os.path.join(work, "imported.txt"), shallow=False):
        failures.append("the imported interval file differs from the example")
    ids = open(os.path.join(work, "imported.txt.ids.csv")).read()
    if ids != "column,id,number\n":
        failures.append(f"whole-number ids were numbered:\n{ids}")
    procedures = {
        "lag-correlations": ["-p", "lag-correlations", "--seed", "1"],
        "approximate-entropy": ["-p", "approximate-entropy"],
        "parameters": ["-p", "parameters"],
        "parameters-all": ["-p", "parameters", "--layout", "all"],
    }
    for name, options in procedures.items():
        for source in ("intervals", "imported"):
            run(cli, options + ["-y", f"{source}.txt", f"{name}-{source}.report"], work)
        if not filecmp.cmp(os.path.join(work, f"{name}-intervals.report"),
                           os.path.join(work, f"{name}-imported.report"), shallow=False):
            failures.append(f"{name}: the reports differ")
    if failures:
        sys.exit("\n".join(failures))
    print("round trip: interval file and reports identical")


if __name__ == "__main__":
    main()
