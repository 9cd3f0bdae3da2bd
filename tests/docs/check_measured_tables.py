#!/usr/bin/python3
"""Checks that the guide's measured tables are what docs/chance_levels.py prints now.

Runs the script with the built kestrum-cli; each table it prints begins with a marker line
<!-- measured: NAME --> and must stand in the guide line for line after the same marker, and
every such marker of the guide must be one the script prints (no table left from an old run).

usage: check_measured_tables.py PYTHON CHANCE_LEVELS KESTRUM_CLI GUIDE WORK_DIR
"""
import re
import subprocess
import sys

MARKER = re.compile(r"<!-- measured: ([a-z-]+) -->")


def tables(text):
    """{name: [lines]} for every marker line and the table rows right after it."""
    found = {}
    lines = text.splitlines()
    for i, line in enumerate(lines):
        match = MARKER.fullmatch(line.strip())
        if not match:
            continue
        rows = []
        for row in lines[i + 1:]:
            if not row.startswith("|"):
                break
            rows.append(row)
        if match.group(1) in found:
            sys.exit(f"the marker of table '{match.group(1)}' stands twice")
        found[match.group(1)] = rows
    return found


def main():
    python, script, cli, guide, work = sys.argv[1:6]
    result = subprocess.run([python, script, cli, work], stdin=subprocess.DEVNULL,
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{script}: exit {result.returncode}\n{result.stderr}")
    measured = tables(result.stdout)
    documented = tables(open(guide, encoding="utf-8").read())
    failures = []
    if not measured:
        failures.append(f"{script} printed no table")
    for name, rows in measured.items():
        if name not in documented:
            failures.append(f"the guide lacks the table '{name}' (<!-- measured: {name} -->)")
            continue
        if documented[name] != rows:
            pairs = list(zip(rows, documented[name]))
            first = next((i for i, (a, b) in enumerate(pairs) if a != b), len(pairs))
            failures.append(f"table '{name}', row {first + 1}: measured\n  "
                            + (rows[first] if first < len(rows) else "(no row)")
                            + "\nthe guide has\n  "
                            + (documented[name][first] if first < len(documented[name]) else "(no row)"))
    for name in documented.keys() - measured.keys():
        failures.append(f"the guide's table '{name}' is not one the script measures")
    if failures:
        sys.exit("\n".join(failures) + f"\n(paste the output of {script} into the guide)")
    print(f"the guide's {len(measured)} measured tables match {script}")


if __name__ == "__main__":
    main()
