"""What the module's tests share: kestrum-cli's own tables to compare with, and small interval
files written from lists of times. KESTRUM_CLI names the built kestrum-cli; the kestrum package
is the one on PYTHONPATH (the build tree's, from CTest)."""

import os
import subprocess

import pandas as pd
import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLE = os.path.join(ROOT, "examples", "intervals.txt")


def cli_path():
    path = os.environ.get("KESTRUM_CLI", os.path.join(ROOT, "build", "src", "cli", "kestrum-cli"))
    if not os.path.exists(path):
        pytest.skip(f"kestrum-cli is not built at {path}")
    return path


def run_cli(arguments, check=True):
    """kestrum-cli with arguments: (exit status, standard error)."""
    answer = [] if arguments[0] == "import" else ["-y"]
    done = subprocess.run([cli_path(), *answer, *arguments], capture_output=True, text=True)
    if check and done.returncode not in (0, 6):
        raise AssertionError(f"kestrum-cli {' '.join(arguments)} ended {done.returncode}: {done.stderr}")
    return done.returncode, done.stderr


def cli_tables(folder, procedure, input_path, options=(), details=False):
    """pandas.read_csv of kestrum-cli's CSV (and of its details) for input_path."""
    table = os.path.join(folder, "cli.csv")
    arguments = ["-p", procedure, "--format", "csv", *options]
    if details:
        arguments += ["--details", os.path.join(folder, "cli-details.csv")]
    status, errors = run_cli([*arguments, input_path, table])
    frame = pd.read_csv(table)
    if details:
        return frame, pd.read_csv(os.path.join(folder, "cli-details.csv"))
    return frame


def write_interval_file(path, series):
    """series: [(subject, condition, task, times)], written one record a line."""
    with open(path, "w") as file:
        for subject, condition, task, times in series:
            file.write(" ".join(str(v) for v in (subject, condition, task, len(times), *times)) + "\n")
    return path


def steady(count, start=0, step=700, wobble=(0, 130, 40, 260, 90)):
    """count cumulative times in ms with uneven intervals of about step."""
    times = [start]
    for i in range(1, count):
        times.append(times[-1] + step + wobble[i % len(wobble)])
    return times


def assert_same_table(ours, theirs):
    pd.testing.assert_frame_equal(ours, theirs, check_exact=True)
