"""A long DataFrame with text ids and times in seconds gives the numbers of kestrum-cli import +
kestrum-cli; the caller's DataFrame is never changed."""

import pathlib
import warnings

import numpy as np
import pandas as pd
import pytest

import kestrum
from conftest import EXAMPLE, assert_same_table, cli_tables, run_cli


def exported(frame):
    """The example's series as an experiment program exports them: names, seconds with fractions
    of a millisecond (rounded half away from zero on import), the columns named its own way."""
    return pd.DataFrame(
        {
            "participant": "P-" + frame["subject"].map({1: "ann", 2: "bob", 3: "cy"}),
            "cond": frame["condition"],
            "block": frame["task"].map({1: "first", 2: "second"}),
            "t": (frame["time"] + 0.5) / 1000,
            "rt_other": 1.0,
        }
    )


COLUMNS = dict(subject="participant", condition="cond", task="block", time="t", unit="s")


@pytest.fixture
def table(tmp_path):
    frame = exported(kestrum.read_intervals(EXAMPLE))
    csv_path = tmp_path / "export.csv"
    frame.to_csv(csv_path, index=False)
    status, _ = run_cli(["import", "--columns", "subject=participant,condition=cond,task=block,time=t",
                         "--time-unit", "s", str(csv_path), str(tmp_path / "imported.txt")], check=False)
    assert status == 0
    return frame, str(tmp_path / "imported.txt"), pd.read_csv(str(tmp_path / "imported.txt.ids.csv"))


@pytest.mark.parametrize("procedure, options, arguments", [
    ("lag-correlations", dict(seed=3, replications=100), ["--seed", "3", "--replications", "100"]),
    ("approximate-entropy", dict(lengths=(1, 3)), ["--lengths", "1-3"]),
    ("parameters", dict(details=True), []),
])
def test_numbers_equal_import_and_cli(tmp_path, table, procedure, options, arguments):
    frame, imported, _ = table
    before = frame.copy(deep=True)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", kestrum.KestrumWarning)
        got = getattr(kestrum, procedure.replace("-", "_"))(frame, **options, **COLUMNS)
    expected = cli_tables(str(tmp_path), procedure, imported, arguments, details="details" in options)
    pd.testing.assert_frame_equal(frame, before, check_exact=True)
    tables = got if isinstance(got, tuple) else (got,)
    expected = expected if isinstance(expected, tuple) else (expected,)
    for ours, theirs in zip(tables, expected):
        assert_same_table(ours, theirs)
    # kestrum-cli takes the import's ids file beside its interval file: the text ids come back.
    assert list(tables[0]["subject_id"].unique()) == ["P-ann", "P-bob", "P-cy"]
    assert set(tables[0]["task_id"]) == {"first", "second"}


def test_write_intervals_writes_what_the_import_writes(tmp_path, table):
    frame, imported, _ = table
    with pytest.warns(kestrum.KestrumWarning, match=r"rounding to whole ms moves 3295 of 3295 times"):
        kestrum.write_intervals(frame, tmp_path / "written.txt", **COLUMNS)
    assert (tmp_path / "written.txt").read_bytes() == pathlib.Path(imported).read_bytes()
    assert (tmp_path / "written.txt.ids.csv").read_bytes() == pathlib.Path(imported + ".ids.csv").read_bytes()


def test_read_intervals_round_trips_through_write_intervals(tmp_path):
    frame = kestrum.read_intervals(EXAMPLE)
    assert list(frame.columns) == ["subject", "condition", "task", "time"]
    text = pathlib.Path(EXAMPLE).read_text()
    assert len(frame) == sum(int(line.split()[3]) for line in text.splitlines())
    kestrum.write_intervals(frame, tmp_path / "again.txt")
    assert (tmp_path / "again.txt").read_text() == text


def test_keys_named_none_are_1_and_scattered_rows_are_gathered_with_a_warning(tmp_path):
    frame = pd.DataFrame({"who": [5, 5, 6, 6, 5, 6], "ms": [0, 700, 0, 800, 1500, 1650]})
    with pytest.warns(kestrum.KestrumWarning, match=r"rows of series \(subject 5, condition 1, task 1\) are not together"):
        kestrum.write_intervals(frame, tmp_path / "gathered.txt", subject="who", condition=None, task=None, time="ms")
    assert (tmp_path / "gathered.txt").read_text() == "5 1 1 3 0 700 1500\n6 1 1 3 0 800 1650\n"


@pytest.mark.parametrize("change, error, words", [
    (lambda f: f.assign(t=f["t"].where(f.index != 7, np.nan)), ValueError,
     r"series \(subject P-ann, condition 1, task first\): the time in row 7 .* is nan, not a finite number"),
    (lambda f: f.assign(t=f["t"].where(f.index != 9, np.inf)), ValueError, r"row 9 .* is inf"),
    (lambda f: f.assign(t=f["t"].astype(object).where(f.index != 4, "soon")), kestrum.InputError,
     r"line 6, column 4 \('time'\): the time 'soon' is not a number"),
    (lambda f: f.drop(columns="block"), KeyError, r"no column 'block' \(task='block'\)"),
    (lambda f: f.assign(cond=f["cond"] + 40000), kestrum.InputError, r"column 2 \('condition'\)"),
])
def test_unusable_tables_name_the_row_and_cause(change, error, words):
    frame = change(exported(kestrum.read_intervals(EXAMPLE)))
    before = frame.copy(deep=True)
    with pytest.raises(error, match=words):
        kestrum.parameters(frame, **COLUMNS)
    pd.testing.assert_frame_equal(frame, before, check_exact=True)


def test_an_import_warning_names_the_keyword(tmp_path):
    frame = pd.DataFrame({"subject": 1, "condition": 1, "task": 1, "time": [0.0, 1.2, 2.4, 3.7, 5.1]})
    with pytest.warns(kestrum.KestrumWarning, match=r"give their unit with unit= \(unit='s'\)"):
        kestrum.write_intervals(frame, tmp_path / "seconds.txt")


def test_a_failing_series_of_a_dataframe_is_named_by_its_text_ids():
    rows = [("ann", "a", t) for t in range(0, 50 * 700, 700)] + [("bob", "b", t) for t in range(0, 600 * 700, 700)]
    frame = pd.DataFrame(rows, columns=["who", "block", "ms"])
    with pytest.raises(kestrum.InputError) as raised:
        kestrum.parameters(frame, subject="who", condition=None, task="block", time="ms")
    note = raised.value.notes[-1]
    assert (note.labels, note.ids, note.position, note.options) == ((2, 1, 2), ("bob", "1", "b"), None, {"max_times": 600})


def test_write_intervals_writes_a_mapping_one_record_a_line(tmp_path):
    data = {(3, -2, 7): np.array([0, 700, 1450]), 9: [0.0, 0.6, 1.2004], (1, 1, 1): np.array([], dtype=np.int32)}
    kestrum.write_intervals(data, tmp_path / "records.txt", unit="s")
    assert (tmp_path / "records.txt").read_text() == "3 -2 7 3 0 700000 1450000\n9 1 1 3 0 600 1200\n1 1 1 0\n"
    assert [p.name for p in tmp_path.iterdir()] == ["records.txt"]
