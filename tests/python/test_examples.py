"""The examples in examples/python/: the Dask script on a LocalCluster of two workers gives each
file's kestrum-cli table, and the guide's worked example runs to its plot."""

import os
import shutil
import subprocess
import sys

import pandas as pd

from conftest import EXAMPLE, ROOT, assert_same_table, cli_tables, steady, write_interval_file

EXAMPLES = os.path.join(ROOT, "examples", "python")


def test_dask_on_two_local_workers_gives_the_cli_table_of_each_file(tmp_path):
    folder = tmp_path / "data"
    folder.mkdir()
    shutil.copy(EXAMPLE, folder / "example.txt")
    write_interval_file(str(folder / "generated.txt"), [(k, 1, 1, steady(300, step=600 + 7 * k)) for k in range(1, 30)])
    write_interval_file(str(folder / "short.txt"), [(1, 1, 1, steady(40))])
    out = tmp_path / "out"
    done = subprocess.run(
        [sys.executable, os.path.join(EXAMPLES, "dask_files.py"), "--procedure", "lag-correlations", "--seed", "3",
         "--workers", "2", str(folder), str(out)],
        capture_output=True, text=True, timeout=120,
    )
    assert done.returncode == 0, done.stderr
    for name in ("example", "generated", "short"):
        expected = cli_tables(str(tmp_path), "lag-correlations", str(folder / f"{name}.txt"), ["--seed", "3"])
        assert_same_table(pd.read_csv(out / f"{name}.csv"), expected)


def test_the_worked_example_runs_to_its_plot(tmp_path):
    plot = tmp_path / "entropy.png"
    done = subprocess.run([sys.executable, os.path.join(EXAMPLES, "worked_example.py"), str(plot)],
                          capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    assert "best model of each series" in done.stdout and "P01" in done.stdout
    assert plot.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
