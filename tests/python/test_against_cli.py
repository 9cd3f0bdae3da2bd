"""Each procedure's DataFrame against pandas.read_csv of kestrum-cli's CSV for the same series and
options, exactly: from the file's path, and from the same series held in memory."""

import warnings

import numpy as np
import pytest

import kestrum
from conftest import EXAMPLE, assert_same_table, cli_tables, steady, write_interval_file

# Series of every shape one run meets: ordinary ones, the shortest that work and those that do
# not, ones at the limits of 950 and 500 times and over them, times that decrease, times in
# seconds read as ms (most intervals merge), a metronome (its 32-bit r is off its double value).
MIXED = [
    (1, 1, 1, steady(120)),
    (1, 2, 1, steady(3)),
    (1, 2, 2, steady(2)),
    (2, 1, 1, steady(950, step=450)),
    (2, 1, 2, steady(951, step=450)),
    (2, 2, 1, [0, 900, 1700, 1500, 2600, 3300, 4100, 4000, 5200, 6000, 6900, 7700]),
    (3, 1, 1, [i * 3 for i in range(300)]),
    (3, 1, 2, [i * 1000 + i % 3 * 2 for i in range(200)]),
    (3, 2, 1, steady(520, step=900)),
    (3, 2, 2, steady(500, step=900)),
]

# (name, procedure, the module's options, kestrum-cli's, the series: None for the example file)
CASES = [
    ("lag example", "lag-correlations", dict(seed=5), ["--seed", "5"], None),
    ("lag values as given", "lag-correlations", dict(seed=-7, replications=40, max_lag=12),
     ["--seed", "-7", "--replications", "40", "--max-lag", "12"], None),
    ("lag in double", "lag-correlations", dict(seed=2, precision="double"), ["--seed", "2", "--precision", "double"],
     None),
    ("lag mixed, keep going", "lag-correlations", dict(seed=9, replications=30, keep_going=True),
     ["--seed", "9", "--replications", "30", "--keep-going"], MIXED),
    ("lag mixed, limits raised", "lag-correlations",
     dict(seed=9, replications=30, keep_going=True, max_times=32767, merge_threshold=2),
     ["--seed", "9", "--replications", "30", "--keep-going", "--max-times", "32767", "--merge-threshold", "2"], MIXED),
    ("entropy example", "approximate-entropy", {}, [], None),
    ("entropy lengths and tolerance", "approximate-entropy", dict(lengths=(1, 3), tolerance=0.5),
     ["--lengths", "1-3", "--tolerance", "0.5"], None),
    ("entropy one length, tolerance 0", "approximate-entropy", dict(lengths=2, tolerance=0),
     ["--lengths", "2", "--tolerance", "0"], None),
    ("entropy surrogates", "approximate-entropy", dict(surrogates=15, seed=4), ["--surrogates", "15", "--seed", "4"],
     None),
    ("entropy mixed, keep going", "approximate-entropy", dict(keep_going=True, lengths=(2, 4), max_times=600),
     ["--keep-going", "--lengths", "2-4", "--max-times", "600"], MIXED),
    ("parameters example", "parameters", {}, [], None),
    ("parameters mixed, keep going", "parameters", dict(keep_going=True), ["--keep-going"], MIXED),
    ("parameters limits raised", "parameters", dict(keep_going=True, max_times=1000, max_bins=20000),
     ["--keep-going", "--max-times", "1000", "--max-bins", "20000"], MIXED),
    ("parameters bin limit low", "parameters", dict(keep_going=True, max_bins=400), ["--keep-going", "--max-bins", "400"],
     MIXED),
    ("parameters surrogates", "parameters", dict(surrogates=8, seed=11, keep_going=True),
     ["--surrogates", "8", "--seed", "11", "--keep-going"], MIXED),
]


def run_module(procedure, data, options):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", kestrum.KestrumWarning)
        return getattr(kestrum, procedure.replace("-", "_"))(data, **options)


def in_memory(path):
    """The file's series as a mapping of (subject, condition, task) to arrays."""
    frame = kestrum.read_intervals(path)
    return {key: group["time"].to_numpy() for key, group in frame.groupby(["subject", "condition", "task"], sort=False)}


def without_lines(tables):
    if isinstance(tables, tuple):
        return tuple(without_lines(t) for t in tables)
    if "reason" not in tables.columns or tables["reason"].dtype != object:
        return tables
    return tables.assign(reason=tables["reason"].str.replace(r", line \d+(, field \d+)?: ", ": ", regex=True))


@pytest.mark.parametrize("name, procedure, options, arguments, series", CASES, ids=[c[0] for c in CASES])
def test_tables_equal_the_cli_csv(tmp_path, name, procedure, options, arguments, series):
    path = EXAMPLE if series is None else write_interval_file(str(tmp_path / "series.txt"), series)
    details = procedure == "parameters"
    expected = cli_tables(str(tmp_path), procedure, path, arguments, details=details)
    if details:
        options = dict(options, details=True)
    for data in (path, in_memory(path)):
        got = run_module(procedure, data, options)
        if data is not path:
            # Series in memory have no lines: their reasons name the series without one.
            expected = without_lines(expected)
        if details:
            assert_same_table(got[0], expected[0])
            assert_same_table(got[1], expected[1])
        else:
            assert_same_table(got, expected)


def test_every_thread_count_gives_the_same_table(tmp_path):
    path = write_interval_file(str(tmp_path / "series.txt"), MIXED * 3)
    one = run_module("parameters", path, dict(keep_going=True, threads=1))
    assert_same_table(run_module("parameters", path, dict(keep_going=True, threads=3)), one)
    assert_same_table(run_module("parameters", path, dict(keep_going=True)), one)


def test_one_array_is_one_series_with_labels_1_1_1(tmp_path):
    times = np.array(steady(200), dtype=np.int64)
    path = write_interval_file(str(tmp_path / "one.txt"), [(1, 1, 1, times.tolist())])
    assert_same_table(run_module("approximate-entropy", times, {}), cli_tables(str(tmp_path), "approximate-entropy", path))


def test_the_study_ids_come_from_a_mapping_s_names_or_an_ids_file(tmp_path):
    data = {"P07": steady(150), "P02": steady(160, step=800), "P11": steady(170, step=650)}
    path = write_interval_file(str(tmp_path / "named.txt"), [(n, 1, 1, t) for n, t in enumerate(data.values(), 1)])
    # The ids file kestrum-cli import would write beside it; kestrum-cli takes it from there.
    ids_text = "column,id,number\nsubject,P07,1\nsubject,P02,2\nsubject,P11,3\n"
    (tmp_path / "named.txt.ids.csv").write_text(ids_text)
    expected = cli_tables(str(tmp_path), "parameters", path)
    assert list(expected["subject_id"]) == ["P07", "P02", "P11"]
    assert_same_table(run_module("parameters", data, {}), expected)
    assert_same_table(run_module("parameters", path, {}), expected)
    (tmp_path / "elsewhere.csv").write_text(ids_text)
    numbered = {n: t for n, t in enumerate(data.values(), 1)}
    assert_same_table(run_module("parameters", numbered, dict(ids=str(tmp_path / "elsewhere.csv"))), expected)


def test_an_unusable_ids_file_is_refused_naming_it(tmp_path):
    path = write_interval_file(str(tmp_path / "named.txt"), [(1, 1, 1, steady(150))])
    (tmp_path / "named.txt.ids.csv").write_text("column,id,number\nsubject,P07,1\nsubject,P08,1\n")
    with pytest.raises(ValueError, match=r"the ids file '.*named.txt.ids.csv' cannot be used: line 3.*ids= names another"):
        run_module("parameters", path, {})


def test_the_classic_report_is_written_as_kestrum_cli_writes_it(tmp_path):
    ours = tmp_path / "ours.txt"
    run_module("parameters", EXAMPLE, dict(report=str(ours), sections="runs,fit"))
    theirs = tmp_path / "theirs.txt"
    from conftest import run_cli

    run_cli(["--sections", "runs,fit", EXAMPLE, str(theirs)])
    assert ours.read_bytes() == theirs.read_bytes()
