#!/usr/bin/env python3
"""Checks the column maps of docs/guide.md against the reports kestrum-cli writes.

Each map is the Markdown table after a marker line such as <!-- numeric-columns:runs -->; its
first cell numbers the fields ("3" or "11–20"). For the numeric dependency layout the number of
fields of every section must equal the width written by --layout selected --sections S, and
the map of --layout all must list the sections in the order and at the places written. The
lag-correlation and approximate-entropy maps must match the fields of their lines.

usage: check_guide.py KESTRUM_CLI GUIDE EXAMPLES_INTERVALS WORK_DIR
"""
import os
import re
import shutil
import subprocess
import sys

SECTIONS = ["autocorrelations", "runs", "a-index", "parameters", "models", "fit",
            "deviations-random", "deviations-perseveration", "deviations-alternation"]
LABELS = 5

failures = []


def fail(text):
    failures.append(text)


def column_maps(guide_text):
    """{marker: [(first, last, row cells)]} for every marker followed by a table."""
    maps = {}
    lines = guide_text.splitlines()
    i = 0
    while i < len(lines):
        markers = []
        while i < len(lines) and re.fullmatch(r"<!-- ([a-z-]+:[a-z-]+) -->", lines[i].strip()):
            markers.append(re.fullmatch(r"<!-- ([a-z-]+:[a-z-]+) -->", lines[i].strip()).group(1))
            i += 1
        if not markers:
            i += 1
            continue
        rows = []
        while i < len(lines) and lines[i].startswith("|"):
            cells = [c.strip() for c in lines[i].strip().strip("|").split("|")]
            match = re.fullmatch(r"(\d+)(?:\s*[–-]\s*(\d+))?", cells[0])
            if match:
                first = int(match.group(1))
                rows.append((first, int(match.group(2) or first), cells))
            i += 1
        if not rows:
            fail(f"markers {markers}: no table of numbered fields follows")
        for marker in markers:
            maps[marker] = rows
    return maps


def width(rows):
    return sum(last - first + 1 for first, last, _ in rows)


def run(cli, arguments, work):
    result = subprocess.run([cli, "-y"] + arguments, cwd=work, stdin=subprocess.DEVNULL,
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{arguments}: exit {result.returncode}\n{result.stderr}")


def report_lines(cli, arguments, work, name):
    run(cli, arguments + ["intervals.txt", name], work)
    with open(os.path.join(work, name)) as report:
        return [line.split() for line in report.read().splitlines()]


def same_width(lines, what):
    widths = {len(fields) for fields in lines}
    if len(widths) != 1:
        fail(f"{what}: lines of different widths {sorted(widths)}")
    return widths.pop() if widths else 0


def main():
    cli, guide, example, work = sys.argv[1:5]
    cli = os.path.abspath(cli)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    shutil.copyfile(example, os.path.join(work, "intervals.txt"))
    maps = column_maps(open(guide, encoding="utf-8").read())

    def guide_rows(marker):
        if marker not in maps:
            fail(f"the guide has no column map <!-- {marker} -->")
            return []
        rows = maps[marker]
        expected = 1
        for first, last, _ in rows:
            if first != expected or last < first:
                fail(f"{marker}: fields {first}-{last} where field {expected} is due")
            expected = last + 1
        return rows

    # Numeric layout: the labels, then each section alone.
    labels_only = report_lines(cli, ["--layout", "selected"], work, "labels.txt")
    labels = same_width(labels_only, "labels")
    if labels != LABELS or width(guide_rows("numeric-columns:labels")) != labels:
        fail(f"labels: {labels} written, {width(guide_rows('numeric-columns:labels'))} in the guide")
    written = {}
    for section in SECTIONS:
        lines = report_lines(cli, ["--layout", "selected", "--sections", section], work, f"{section}.txt")
        written[section] = [fields[labels:] for fields in lines]
        measured = same_width(lines, section) - labels
        documented = width(guide_rows(f"numeric-columns:{section}"))
        if measured != documented:
            fail(f"section {section}: {measured} fields written, {documented} in the guide")

    # --layout all: the guide's order and places against the line written.
    all_rows = guide_rows("numeric-columns:all")
    all_lines = report_lines(cli, ["--layout", "all"], work, "all.txt")
    total = same_width(all_lines, "--layout all")
    if width(all_rows) != total:
        fail(f"--layout all: {total} fields written, {width(all_rows)} in the guide")
    order = []
    for first, last, cells in all_rows:
        name = cells[1].strip("`")
        if name == "labels":
            if (first, last) != (1, labels):
                fail(f"--layout all: labels at {first}-{last}")
            continue
        if name not in written:
            fail(f"--layout all: unknown section '{name}'")
            continue
        if last - first + 1 != len(written[name][0]):
            fail(f"--layout all: {name} spans {last - first + 1} fields, {len(written[name][0])} written")
        order.append(name)
    if sorted(order) != sorted(SECTIONS):
        fail(f"--layout all: the guide lists {order}")
    else:
        for number, fields in enumerate(all_lines):
            composed = labels_only[number] + [f for name in order for f in written[name][number]]
            if fields != composed:
                fail(f"--layout all, line {number + 1}: not the sections in the guide's order")
                break

    # The lag-correlation and approximate-entropy reports.
    lag = report_lines(cli, ["-p", "lag-correlations", "--seed", "1"], work, "lag.txt")
    rule = next(i for i, fields in enumerate(lag) if fields and set(fields[0]) == {"-"} and len(fields[0]) == 77)
    lag_lines = [fields for fields in lag[rule + 1:] if fields]
    documented = width(guide_rows("report-columns:lag"))
    if same_width(lag_lines, "lag lines") != documented:
        fail(f"lag lines: {len(lag_lines[0])} fields written, {documented} in the guide")
    entropy = report_lines(cli, ["-p", "approximate-entropy"], work, "entropy.txt")
    documented = width(guide_rows("report-columns:entropy"))
    if same_width(entropy, "entropy lines") != documented:
        fail(f"entropy lines: {len(entropy[0])} fields written, {documented} in the guide")

    # The CSV tables: the guide's column names, in order, against each header row written.
    tables = {
        "lag": ["-p", "lag-correlations", "--seed", "1", "--format", "csv"],
        "entropy": ["-p", "approximate-entropy", "--format", "csv"],
        "parameters": ["--format", "csv", "--details", "details.csv"],
    }
    for name, arguments in tables.items():
        run(cli, arguments + ["intervals.txt", f"{name}.csv"], work)
        written = {name: f"{name}.csv"}
        if name == "parameters":
            written["details"] = "details.csv"
        for table, file_name in written.items():
            with open(os.path.join(work, file_name), encoding="utf-8") as f:
                header = f.readline().rstrip("\r\n").split(",")
            documented = [cells[1].strip("`") for _, _, cells in guide_rows(f"csv-columns:{table}")]
            if documented != header:
                fail(f"CSV {table}: the guide lists {documented}, the file has {header}")

    # With --surrogates: the bands' columns, each map placed before the descriptives (or last).
    banded = {
        "entropy": ["-p", "approximate-entropy", "--seed", "1", "--surrogates", "3", "--format", "csv"],
        "parameters": ["--seed", "1", "--surrogates", "3", "--format", "csv", "--details", "details-bands.csv"],
    }
    for name, arguments in banded.items():
        run(cli, arguments + ["intervals.txt", f"{name}-bands.csv"], work)
        written = {name: f"{name}-bands.csv"}
        if name == "parameters":
            written["details"] = "details-bands.csv"
        for table, file_name in written.items():
            with open(os.path.join(work, file_name), encoding="utf-8") as f:
                header = f.readline().rstrip("\r\n").split(",")
            base = [cells[1].strip("`") for _, _, cells in guide_rows(f"csv-columns:{table}")]
            extra = [cells[1].strip("`") for _, _, cells in guide_rows(f"csv-columns:{table}-surrogates")]
            at = base.index("times") if "times" in base else len(base)
            if base[:at] + extra + base[at:] != header:
                fail(f"CSV {table} with --surrogates: the guide gives {base[:at] + extra + base[at:]}, "
                     f"the file has {header}")

    if failures:
        sys.exit("\n".join(failures))
    print("the guide's column maps match the reports")


if __name__ == "__main__":
    main()
