"""Kestrum: randomness statistics of response-time series, with kestrum-cli's numbers.

    lag_correlations(data, ...)     the lag-correlation permutation test
    approximate_entropy(data, ...)  normalised approximate entropy
    parameters(data, ...)           binary series and the three models of sequential dependency
    read_intervals(path)            an interval data file as a long DataFrame
    write_intervals(data, path)     data as an interval data file

Each procedure returns the DataFrame that pandas.read_csv gives for kestrum-cli's CSV of the same
series and options, exactly. help(kestrum.parameters) lists the options, their ranges and
defaults; they are kestrum-cli's, in snake case.
"""

from __future__ import annotations

import os
from typing import Any, Optional, Union

import pandas as pd

from . import _data
from ._errors import InputError, KestrumWarning, Note
from ._run import approximate_entropy, lag_correlations, parameters

__all__ = [
    "lag_correlations",
    "approximate_entropy",
    "parameters",
    "read_intervals",
    "write_intervals",
    "InputError",
    "KestrumWarning",
    "Note",
]


def read_intervals(path: Union[str, "os.PathLike[str]"]) -> pd.DataFrame:
    """An interval data file as a long DataFrame: columns subject, condition, task and time
    (int64), one row per time, the records in file order and each record's times in order.

    Raises FileNotFoundError when the file cannot be read, and kestrum.InputError (its note
    names the record, line, field and cause) when a record is malformed.
    """
    return _data.read_intervals(os.fspath(path))


def write_intervals(
    data: Any,
    path: Union[str, "os.PathLike[str]"],
    *,
    subject: Optional[str] = "subject",
    condition: Optional[str] = "condition",
    task: Optional[str] = "task",
    time: str = "time",
    unit: str = "ms",
) -> None:
    """Writes data as an interval data file at path (one record a line), replacing it whole.

    data is a long DataFrame (columns named by subject=, condition=, task=, time=, times in
    unit=), a mapping of labels to arrays or one 1-D array, as the procedures take it. A
    DataFrame goes through kestrum-cli import, which also writes PATH.ids.csv (column, id,
    number) for the text ids it numbered; the file then equals the import's output exactly.
    Times are written in whole milliseconds.
    """
    path = os.fspath(path)
    names = {"subject": subject, "condition": condition, "task": task, "time": time}
    if isinstance(data, pd.DataFrame):
        _data.import_frame(data, path, names, unit)
        return
    prepared = _data.prepare(data, names, unit)
    try:
        if prepared.series is None:
            raise TypeError("write_intervals takes a DataFrame, a mapping of labels to arrays or one array")
        _data.write_records(prepared.series, path)
    finally:
        prepared.close()
