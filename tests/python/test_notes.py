"""Options out of range, data that cannot be used, and the notes a run gives: as exceptions that
name the keyword or the series and cause, and as warnings."""

import warnings

import numpy as np
import pandas as pd
import pytest

import kestrum
from conftest import steady, write_interval_file

SERIES = np.array(steady(150))


@pytest.mark.parametrize("procedure, options, error, words", [
    ("lag_correlations", dict(max_lag=0), ValueError, r"max_lag= takes a whole number from 1 to 32767, not 0"),
    ("lag_correlations", dict(replications=32768), ValueError, r"replications= .* 1 to 32767"),
    ("lag_correlations", dict(seed=40000), ValueError, r"seed= takes a whole number from -32768 to 32767"),
    ("lag_correlations", dict(seed=1.5), TypeError, r"seed= takes a whole number"),
    ("lag_correlations", dict(precision="half"), ValueError, r"precision= takes one of 'float', 'double'"),
    ("lag_correlations", dict(threads=0), ValueError, r"threads= takes a whole number from 1 to 1024"),
    ("lag_correlations", dict(max_times=True), TypeError, r"max_times="),
    ("lag_correlations", dict(replications=32767, max_lag=20000, max_times=32767), ValueError,
     r"32767 replications of lags up to 20000 need \d+ MiB per series, above the most of 1024 MiB; "
     r"lower replications=, max_lag= or max_times="),
    ("approximate_entropy", dict(lengths=(3, 2)), ValueError, r"lengths= takes \(A, B\)"),
    ("approximate_entropy", dict(lengths=11), ValueError, r"lengths="),
    ("approximate_entropy", dict(tolerance=float("nan")), ValueError, r"tolerance= takes a number from 0 to 10"),
    ("approximate_entropy", dict(tolerance="0.2"), TypeError, r"tolerance="),
    ("approximate_entropy", dict(surrogates=0), ValueError, r"surrogates= takes a whole number from 1 to 100000"),
    ("approximate_entropy", dict(max_times=32768), ValueError, r"max_times= takes a whole number from 1 to 32767"),
    ("parameters", dict(max_bins=1), ValueError, r"max_bins= takes a whole number from 2 to 67108864"),
    ("parameters", dict(merge_threshold=1000001), ValueError, r"merge_threshold= takes a whole number from 1 to 1000000"),
    ("parameters", dict(layout="pretty"), ValueError, r"layout= takes one of"),
    ("parameters", dict(sections="runs,speed"), ValueError, r"sections= takes names among"),
    ("parameters", dict(keep_going="yes"), TypeError, r"keep_going= takes True or False"),
    ("parameters", dict(unit="min"), ValueError, r"unit= takes one of 's', 'ms', 'us'"),
    ("parameters", dict(report=""), ValueError, r"report= takes a file path"),
])
def test_an_option_out_of_range_names_its_keyword(procedure, options, error, words):
    with pytest.raises(error, match=words):
        getattr(kestrum, procedure)(SERIES, **options)


@pytest.mark.parametrize("data, error, words", [
    (np.array([0.0, 700.0, np.nan, 2100.0]), ValueError, r"the series: time 2 is nan, not a finite number"),
    ({(1, 2, 3): [0, 800, np.inf]}, ValueError, r"series \(1, 2, 3\): time 2 is inf"),
    ({7: SERIES, (7, 1, 1): SERIES}, ValueError, r"the keys 7 and \(7, 1, 1\) both give subject 7, condition 1, task 1"),
    ({(1, 40000, 1): SERIES}, ValueError, r"the condition 40000 is outside -32768 to 32767"),
    ({1: np.array(["a", "b"])}, TypeError, r"series 1: the times must be numbers"),
    ({1: np.zeros((3, 2))}, ValueError, r"series 1: the times must be one-dimensional"),
    ({1: np.arange(40000)}, ValueError, r"it holds 40000 times; a series holds at most 32767"),
    (np.array([0, 2**31]), ValueError, r"time 1 is 2147483648, beyond the 32-bit range"),
    (np.array([0.0, 3e6]), ValueError, r"time 1 \(3000000.0 s\) is beyond the 32-bit range in ms"),
    ([0, 700, 1400], TypeError, r"data is a path .* not list"),
    ("no/such/file.txt", FileNotFoundError, r"no/such/file.txt"),
])
def test_unusable_data_names_the_series_and_cause(data, error, words):
    unit = "s" if isinstance(data, np.ndarray) and data.dtype.kind == "f" and data[-1] == 3e6 else "ms"
    before = {k: np.array(v, copy=True) for k, v in data.items()} if isinstance(data, dict) else None
    with pytest.raises(error, match=words):
        kestrum.approximate_entropy(data, unit=unit)
    if before is not None:
        for key, value in before.items():
            np.testing.assert_array_equal(data[key], value)


def test_a_series_that_cannot_be_analysed_raises_input_error_with_its_notes():
    data = {(1, 1, 1): steady(100), (4, 2, 9): steady(712, step=500), (5, 1, 1): steady(90)}
    with pytest.raises(kestrum.InputError) as raised:
        kestrum.parameters(data)
    assert isinstance(raised.value, ValueError)
    note = raised.value.notes[-1]
    assert (note.series, note.labels, note.position, note.cause, note.warning) == (2, (4, 2, 9), None, "TooManyTimes", False)
    assert note.options == {"max_times": 712}
    assert "series 2 (subject 4, condition 2, task 9)" in str(raised.value)
    assert "max_times=712 admits it" in str(raised.value) and "--" not in str(raised.value)


def test_an_empty_series_fails_and_an_empty_input_is_told():
    with pytest.raises(kestrum.InputError, match=r"series 1 \(subject 1, condition 1, task 1\): .*\(0 times\)"):
        kestrum.parameters({1: np.array([], dtype=np.int64)})
    with pytest.warns(kestrum.KestrumWarning, match="the input holds no series"):
        assert len(kestrum.approximate_entropy({})) == 0


def test_a_failure_in_a_file_gives_its_line_and_field(tmp_path):
    path = write_interval_file(str(tmp_path / "bad.txt"), [(1, 1, 1, steady(50)), (2, 1, 1, steady(2))])
    with pytest.raises(kestrum.InputError) as raised:
        kestrum.approximate_entropy(path)
    note = raised.value.notes[-1]
    assert (note.series, note.labels, note.cause) == (2, (2, 1, 1), "TooShortForLength")
    assert note.position[0] == 2


def test_keep_going_leaves_the_series_out_with_a_row_and_warnings():
    data = {1: steady(100), 2: steady(2), 3: steady(120)}
    with pytest.warns(kestrum.KestrumWarning) as caught:
        table = kestrum.approximate_entropy(data, keep_going=True)
    texts = [str(w.message) for w in caught]
    assert any(t.startswith("series 2 (subject 2, condition 1, task 1): ") for t in texts)
    assert any("1 of 3 series left out" in t for t in texts)
    assert list(table.loc[table["subject"] == 2, "status"]) == [4]
    assert [n.series for n in table.attrs["notes"]] == [2]


def test_warnings_of_series_that_were_analysed():
    data = {
        (1, 1, 1): [0, 900, 1700, 1500, 2600, 3300, 4100, 5000, 5900],  # a time below the one before
        (2, 1, 1): [i * 3 for i in range(300)],  # seconds read as ms: nearly every interval merges
        (3, 1, 1): [i * 1000 + i % 3 * 2 for i in range(200)],  # a metronome: the 32-bit r is off its double value
    }
    with pytest.warns(kestrum.KestrumWarning) as caught:
        table = kestrum.lag_correlations(data, seed=1, replications=20)
    causes = {n.cause for n in table.attrs["notes"]}
    assert {"DecreasingTime", "MostlyMerged", "FloatPrecision"} <= causes
    texts = " | ".join(str(w.message) for w in caught)
    assert "unit='s'" in texts and "merge_threshold=" in texts and "precision='double'" in texts
    assert "--" not in texts


def test_the_seed_used_is_in_the_result_and_a_clock_seed_is_announced():
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        table = kestrum.lag_correlations(SERIES, replications=10)
    seed = table.attrs["seed"]
    assert [str(w.message) for w in caught] == [f"seed {seed} (repeat with seed={seed})"]
    again = kestrum.lag_correlations(SERIES, replications=10, seed=seed)
    pd.testing.assert_frame_equal(again, table, check_exact=True)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert kestrum.parameters(SERIES).attrs["seed"] is not None  # no copies drawn: no announcement


def test_a_value_used_otherwise_than_given_warns_with_the_keyword():
    with pytest.warns(kestrum.KestrumWarning, match=r"replications=1 is used as 2"):
        kestrum.lag_correlations(SERIES, replications=1, seed=0)
    with pytest.warns(kestrum.KestrumWarning, match=r"tolerance=0 is used as 0.2"):
        kestrum.approximate_entropy(SERIES, tolerance=0)


def test_an_unwritable_report_is_an_os_error(tmp_path):
    with pytest.raises(OSError, match="report"):
        kestrum.parameters(SERIES, report=str(tmp_path / "missing" / "report.txt"))


def test_a_malformed_interval_file_names_its_record(tmp_path):
    path = tmp_path / "cut.txt"
    path.write_text("1 1 1 5 0 700 1400\n")
    with pytest.raises(kestrum.InputError, match=r"series 1 \(subject 1, condition 1, task 1\)"):
        kestrum.read_intervals(path)


def test_help_shows_every_option_with_its_range_and_default():
    for function, words in [
        (kestrum.lag_correlations, ["replications : int, 1 to 32767", "(default 1000)", "max_lag", "precision",
                                    "max_times : int, 1 to 32767", "(default 950)", "merge_threshold", "keep_going",
                                    "threads : int, 1 to 1024"]),
        (kestrum.approximate_entropy, ["lengths", "(default (1, 2))", "tolerance : float, 0 to 10", "surrogates",
                                       "(default 1000)"]),
        (kestrum.parameters, ["details : bool", "max_bins : int, 2 to 67108864", "(default 5000)", "layout",
                              "sections", "(default 500)"]),
    ]:
        for word in words:
            assert word in function.__doc__, (function.__name__, word)
