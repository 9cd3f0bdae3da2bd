"""The forms data may take, brought to what the engine reads: an interval data file, or series in
memory (labels and cumulative times as 32-bit integers in ms).

A long DataFrame goes through kestrum-cli's import itself (its decimal times, its numbering of
text ids, its grouping by first appearance), so that it gives what import + kestrum-cli give. The
caller's data is never modified: every conversion works on copies.
"""

from __future__ import annotations

import numbers
import os
import re
import tempfile
import warnings
from dataclasses import dataclass, field
from typing import Any, Dict, List, Mapping, Optional, Tuple

import numpy as np
import pandas as pd

from . import _engine
from ._errors import InputError, KestrumWarning, Note
from ._options import UNITS, choice

KEYS = ("subject", "condition", "task")
LABEL_LOWEST, LABEL_HIGHEST = -32768, 32767
MAX_SERIES_TIMES = 32767

# The import's notes name its own options; the module's keywords stand for them.
_IMPORT_OPTION_WORDS = ((re.compile(r"--time-unit (s|ms|us)\b"), r"unit='\1'"), (re.compile(r"--time-unit"), "unit="))


@dataclass
class Series:
    subject: int
    condition: int
    task: int
    times: np.ndarray  # int32, contiguous: the engine reads it in place


@dataclass
class Prepared:
    """Data ready for a run: a path, or series in memory; ids[key][n - 1] is the text of id n."""

    path: str = ""
    series: Optional[List[Series]] = None
    ids: Dict[str, List[str]] = field(default_factory=dict)
    scratch: Optional[tempfile.TemporaryDirectory] = None

    def close(self) -> None:
        if self.scratch is not None:
            self.scratch.cleanup()
            self.scratch = None


def _labels_text(subject: Any, condition: Any, task: Any) -> str:
    return f"subject {subject}, condition {condition}, task {task}"


def times_in_ms(values: Any, unit: str, where: str) -> np.ndarray:
    """One series' cumulative times as int32 ms; where names the series in errors.

    Whole numbers in ms are used as they are; any other time is converted by the import's
    decimal rules from the shortest text of its value (the text pandas would write), rounded
    half away from zero.
    """
    array = np.asarray(values)
    if array.ndim != 1:
        raise ValueError(f"{where}: the times must be one-dimensional, not of shape {array.shape}")
    if array.dtype == bool or array.dtype.kind not in "iuf":
        if array.dtype.kind == "O":
            try:
                array = array.astype(np.float64)
            except (TypeError, ValueError):
                raise TypeError(f"{where}: the times must be numbers") from None
        else:
            raise TypeError(f"{where}: the times must be numbers, not of dtype {array.dtype}")
    if len(array) > MAX_SERIES_TIMES:
        raise ValueError(f"{where}: it holds {len(array)} times; a series holds at most {MAX_SERIES_TIMES}")
    if array.dtype.kind == "f":
        bad = np.flatnonzero(~np.isfinite(array))
        if len(bad) > 0:
            raise ValueError(f"{where}: time {bad[0]} is {array[bad[0]]}, not a finite number")
    if array.dtype.kind in "iu" and unit == "ms":
        if len(array) > 0 and (array.min() < -(2**31) or array.max() > 2**31 - 1):
            position = int(np.flatnonzero((array < -(2**31)) | (array > 2**31 - 1))[0])
            raise ValueError(f"{where}: time {position} is {array[position]}, beyond the 32-bit range")
        return np.ascontiguousarray(array, dtype=np.int32)
    times, position, cause, text = _engine.convert_times(array, unit)
    if times is None:
        reason = "beyond the 32-bit range in ms" if cause == "out of range" else cause
        raise ValueError(f"{where}: time {position} ({array[position]} {unit}) is {reason}")
    return times


def _label(name: str, value: Any, where: str) -> int:
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"{where}: the {name} must be a whole number, not {value!r}")
    if not LABEL_LOWEST <= int(value) <= LABEL_HIGHEST:
        raise ValueError(f"{where}: the {name} {value} is outside {LABEL_LOWEST} to {LABEL_HIGHEST}")
    return int(value)


def _whole_labels(key: Any) -> Optional[Tuple[int, int, int]]:
    """A mapping's key as labels: a whole number (the subject) or three; None for any other."""
    if isinstance(key, numbers.Integral) and not isinstance(key, bool):
        return (key, 1, 1)
    if isinstance(key, tuple) and len(key) == 3 and all(
        isinstance(k, numbers.Integral) and not isinstance(k, bool) for k in key
    ):
        return key
    return None


def from_mapping(data: Mapping[Any, Any], unit: str) -> Prepared:
    keys = list(data.keys())
    labelled = [_whole_labels(k) for k in keys]
    prepared = Prepared(series=[])
    if all(labels is not None for labels in labelled):
        seen: Dict[Tuple[int, int, int], Any] = {}
        for key, labels in zip(keys, labelled):
            where = f"series {key!r}"
            labels = tuple(_label(n, v, where) for n, v in zip(KEYS, labels))
            if labels in seen:
                raise ValueError(
                    f"series {key!r}: the keys {seen[labels]!r} and {key!r} both give "
                    f"{_labels_text(*labels)}; each series needs labels of its own"
                )
            seen[labels] = key
            prepared.series.append(Series(*labels, times_in_ms(data[key], unit, where)))
    else:
        # Keys that are not labels (names such as "P01") are subjects numbered 1, 2, 3 ... in
        # order, as the import numbers text ids; the names are kept for the results.
        if len(keys) > LABEL_HIGHEST:
            raise ValueError(f"the mapping has {len(keys)} keys; at most {LABEL_HIGHEST} can be numbered")
        prepared.ids["subject"] = [str(k) for k in keys]
        for number, key in enumerate(keys, start=1):
            prepared.series.append(Series(number, 1, 1, times_in_ms(data[key], unit, f"series {key!r}")))
    return prepared


def _column(frame: pd.DataFrame, keyword: str, name: Optional[str]) -> Optional[pd.Series]:
    if name is None:
        return None
    if name not in frame.columns:
        raise KeyError(f"the DataFrame has no column {name!r} ({keyword}={name!r}); its columns: {list(frame.columns)}")
    column = frame[name]
    if isinstance(column, pd.DataFrame):
        raise ValueError(f"the DataFrame has more than one column named {name!r} ({keyword}=)")
    return column


def _warn_scattered(frame: pd.DataFrame) -> None:
    """Warns of series whose rows are not together: the import gathers them in row order, which
    is right for a table sorted by time within series but hides rows that were misplaced."""
    if len(frame) == 0:
        return
    codes = frame.groupby(list(KEYS), sort=False, dropna=False).ngroup().to_numpy()
    starts = np.flatnonzero(np.r_[True, codes[1:] != codes[:-1]])
    runs = codes[starts]
    _, counts = np.unique(runs, return_counts=True)
    if (counts > 1).any():
        first = int(runs[np.flatnonzero(counts[runs] > 1)[0]])
        rows = np.flatnonzero(codes == first)
        gap = int(np.flatnonzero(np.diff(rows) > 1)[0])
        labels = frame.iloc[rows[0]]
        others = int((counts > 1).sum()) - 1
        warnings.warn(
            f"the rows of series ({_labels_text(labels['subject'], labels['condition'], labels['task'])}) "
            f"are not together (rows {rows[gap]} and {rows[gap + 1]} lie apart, at positions from 0)"
            + (f", nor those of {others} other series" if others else "")
            + "; each series takes its times in the order of its rows, as kestrum-cli import does",
            KestrumWarning,
            stacklevel=4,
        )


def _import_notes(text: str) -> List[str]:
    notes = []
    for line in text.splitlines():
        if line.startswith("Note: "):
            line = line[len("Note: ") :]
            for pattern, words in _IMPORT_OPTION_WORDS:
                line = pattern.sub(words, line)
            notes.append(line)
    return notes


def import_frame(frame: pd.DataFrame, output: str, names: Dict[str, Optional[str]], unit: str) -> None:
    """Writes the long DataFrame as the interval data file output, and beside it output.ids.csv
    with the ids it numbered, with kestrum-cli import."""
    unit = choice("unit", unit, UNITS)
    columns = {}
    for key in KEYS + ("time",):
        column = _column(frame, key, names[key])
        columns[key] = 1 if column is None else column.to_numpy(copy=False)
    table = pd.DataFrame(columns, index=range(len(frame)))
    times = table["time"]
    if times.dtype.kind == "f":
        bad = np.flatnonzero(~np.isfinite(times.to_numpy()))
        if len(bad) > 0:
            row = table.iloc[bad[0]]
            raise ValueError(
                f"series ({_labels_text(row['subject'], row['condition'], row['task'])}): the time in row "
                f"{bad[0]} (at positions from 0) is {row['time']}, not a finite number"
                + (f"; {len(bad) - 1} more rows are not finite either" if len(bad) > 1 else "")
            )
    _warn_scattered(table)
    with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False, encoding="utf-8", newline="") as file:
        table.to_csv(file, index=False, lineterminator="\n")
        csv_path = file.name
    try:
        status, printed = _engine.import_table(["--time-unit", unit, csv_path, output])
    finally:
        os.unlink(csv_path)
    notes = _import_notes(printed)
    if status != 0:
        if status in (1, 2):
            raise OSError(printed.strip())
        located = "; ".join(notes) if notes else printed.strip()
        raise InputError(
            "the DataFrame cannot be imported (as a table of the columns subject, condition, task and time, "
            "whose line L is the DataFrame's row L - 2, counting rows from 0): "
            + located,
            [Note(message=n) for n in notes],
        )
    for note in notes:
        located = " (line L is the DataFrame's row L - 2)" if note.startswith("line ") else ""
        warnings.warn(note + located, KestrumWarning, stacklevel=4)


def from_frame(frame: pd.DataFrame, names: Dict[str, Optional[str]], unit: str) -> Prepared:
    scratch = tempfile.TemporaryDirectory(prefix="kestrum-")
    prepared = Prepared(path=os.path.join(scratch.name, "series.txt"), scratch=scratch)
    try:
        # The import's ids file stays beside its interval file, where the run finds it.
        import_frame(frame, prepared.path, names, unit)
    except BaseException:
        prepared.close()
        raise
    return prepared


def prepare(data: Any, names: Dict[str, Optional[str]], unit: str) -> Prepared:
    """Any accepted form of data as a Prepared input."""
    unit = choice("unit", unit, UNITS)
    if isinstance(data, (str, os.PathLike)):
        path = os.fspath(data)
        if not os.path.exists(path):
            raise FileNotFoundError(f"the input file '{path}' does not exist")
        return Prepared(path=path)
    if isinstance(data, pd.DataFrame):
        return from_frame(data, names, unit)
    if isinstance(data, Mapping):
        return from_mapping(data, unit)
    if isinstance(data, (np.ndarray, pd.Series)):
        if np.ndim(data) != 1:
            raise ValueError(f"one series is a 1-D array; this one has shape {np.shape(data)}")
        return Prepared(series=[Series(1, 1, 1, times_in_ms(data, unit, "the series"))])
    raise TypeError(
        "data is a path of an interval data file, a long pandas DataFrame, a mapping of labels to "
        f"arrays, or one 1-D numpy array; not {type(data).__name__}"
    )


def read_intervals(path: str) -> pd.DataFrame:
    records = read_records(path)
    frame = pd.DataFrame(
        {
            "subject": np.repeat([r.subject for r in records], [len(r.times) for r in records]).astype(np.int64),
            "condition": np.repeat([r.condition for r in records], [len(r.times) for r in records]).astype(np.int64),
            "task": np.repeat([r.task for r in records], [len(r.times) for r in records]).astype(np.int64),
            "time": (np.concatenate([r.times for r in records]) if records else np.zeros(0, np.int32)).astype(np.int64),
        }
    )
    return frame


def read_records(path: str) -> List[Series]:
    path = os.fspath(path)
    status, records, note = _engine.read_intervals(path)
    if status == 1:
        raise FileNotFoundError(f"the interval data file '{path}' cannot be opened or read")
    if status != 0:
        raise InputError(f"the interval data file '{path}' cannot be read: {note}", [Note(message=note)])
    return [Series(*record) for record in records]


def write_records(series: List[Series], path: str) -> None:
    """Writes the records one a line, through a temporary file renamed into place."""
    path = os.fspath(path)
    folder, name = os.path.split(os.path.abspath(path))
    written = os.path.join(folder, f".{name}.kestrum-{os.getpid()}-{os.urandom(4).hex()}")
    try:
        with open(written, "x", encoding="ascii") as file:
            for record in series:
                numbers_text = " ".join(map(str, record.times.tolist()))
                file.write(f"{record.subject} {record.condition} {record.task} {len(record.times)}")
                file.write((" " + numbers_text if len(record.times) else "") + "\n")
        os.replace(written, path)
    except BaseException:
        if os.path.exists(written):
            os.unlink(written)
        raise
