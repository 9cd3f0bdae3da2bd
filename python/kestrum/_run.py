"""The three procedures: options checked, data prepared, one engine run, its CSV read by pandas."""

from __future__ import annotations

import io
import os
import re
import warnings
from typing import Any, Dict, Iterable, Optional, Tuple, Union

import pandas as pd

from . import _engine
from . import _options as opt
from ._data import KEYS, Prepared, prepare
from ._errors import InputError, KestrumWarning, Note

# The one option the engine's notes name that OptionNames does not: the import's unit, which a
# DataFrame or array gives with unit=.
_IMPORT_UNIT = re.compile(r"kestrum-cli import --time-unit (s|ms|us)\b")


def keyword_words(text: str) -> str:
    return _IMPORT_UNIT.sub(r"unit='\1'", text)


def _data_frame(text: str) -> pd.DataFrame:
    return pd.read_csv(io.StringIO(text))


def _id_of(ids: Optional[Dict[str, Any]], column: int, number: int) -> str:
    if ids is None:
        return str(number)
    return ids["ids"][column].get(number, str(number))


def _note(record: Dict[str, Any], ids: Optional[Dict[str, Any]], from_file: bool) -> Note:
    labels = (record["subject"], record["condition"], record["task"]) if record["labels_read"] else None
    options = {}
    if record["needed_times"] > 0:
        options["max_times"] = record["needed_times"]
    if record["needed_bins"] > 0:
        options["max_bins"] = record["needed_bins"]
    position = (record["line"], record["field"]) if from_file and record["line"] > 0 else None
    return Note(
        message=keyword_words(record["message"]),
        series=record["ordinal"],
        labels=labels,
        ids=None if labels is None or ids is None else tuple(_id_of(ids, k, n) for k, n in enumerate(labels)),
        position=position,
        cause=record["cause"],
        warning=record["warning"],
        options=options,
    )


def _study_ids(prepared: Prepared, ids_path: str) -> Optional[Dict[str, Any]]:
    """The study's ids of the run, as kestrum-cli takes them: the file ids= names, or else the
    input's INPUT.ids.csv (a DataFrame's comes from its import), or the names of a mapping."""
    if ids_path or prepared.path:
        table, refusal = _engine.load_ids(prepared.path, ids_path)
        if refusal:
            message = refusal.strip().removeprefix("kestrum-cli: ")
            raise ValueError(message.replace("--ids FILE names another", "ids= names another"))
        return table
    if prepared.ids:
        return {
            "given": True,
            "ids": [dict(enumerate(prepared.ids.get(key, []), start=1)) for key in KEYS],
        }
    return None


def run(
    procedure: str,
    data: Any,
    names: Dict[str, Optional[str]],
    unit: str,
    request: Dict[str, Any],
    details: bool = False,
) -> Union[pd.DataFrame, Tuple[pd.DataFrame, pd.DataFrame]]:
    seed = request["seed"]
    from_clock = seed is None
    if from_clock:
        seed = _engine.clock_seed()
    request = dict(request, seed=seed, seed_from_clock=from_clock, details=details)
    prepared = prepare(data, names, unit)
    # Only the caller's own file has lines to point at (a DataFrame's is the module's scratch file).
    from_file = bool(prepared.path) and prepared.scratch is None
    try:
        ids = _study_ids(prepared, request["ids_path"])
        request["ids"] = ids
        if ids is not None and not request["ids_path"] and prepared.path:
            request["ids_path"] = prepared.path + ".ids.csv"
        for line in _engine.adjusted_value_notes(procedure, request):
            warnings.warn(keyword_words(line), KestrumWarning, stacklevel=3)
        # The seed decides the lag correlations and the shuffled copies; only they announce a clock's.
        if from_clock and (procedure == "lag-correlations" or request.get("surrogates", 0) > 0):
            warnings.warn(f"seed {seed} (repeat with seed={seed})", KestrumWarning, stacklevel=3)
        request["details"] = details
        series = None if prepared.series is None else [(s.subject, s.condition, s.task, s.times) for s in prepared.series]
        outcome = _engine.analyse(procedure, prepared.path, series, request)
    finally:
        prepared.close()
    notes = [_note(record, ids, from_file) for record in outcome["notes"]]
    status = outcome["status"]
    if status in (0, 6):
        for note in notes:
            warnings.warn(note.message, KestrumWarning, stacklevel=3)
        for closing in (outcome["summary"], outcome["unnamed_ids"]):
            if closing:
                warnings.warn(keyword_words(closing), KestrumWarning, stacklevel=3)
        table = _data_frame(outcome["csv"])
        table.attrs["seed"] = seed
        table.attrs["notes"] = notes
        if details:
            long_table = _data_frame(outcome["details"])
            long_table.attrs["seed"] = seed
            return table, long_table
        return table
    failure = [n for n in notes if not n.warning]
    message = "; ".join(n.message for n in failure) if failure else f"the run ended with status {status}"
    if outcome["table_advice"]:
        message += "; " + outcome["table_advice"]
    if status == 1:
        raise OSError(f"cannot open the file '{prepared.path}' for reading" + (f": {message}" if failure else ""))
    if status == 2:
        written = f"the report '{request['report']}' or " if request["report"] else ""
        raise OSError(f"{written}the temporary file cannot be written" + (f": {message}" if failure else ""))
    raise InputError(message, notes)


_DATA_DOC = """
    data
        Any of: the path of an interval data file; a long pandas DataFrame, one row per
        response, whose key and time columns are named by subject=, condition=, task= and
        time= (a key named None is 1 for every row), with times in unit=; a mapping of labels
        to arrays of cumulative times, the labels a subject number, a (subject, condition,
        task) tuple of whole numbers, or names, which are numbered 1, 2, 3 ... as subjects;
        or one 1-D array (one series, subject 1, condition 1, task 1). A DataFrame goes
        through kestrum-cli import (exact decimal times, text ids numbered in order of first
        appearance), and its ids come back as kestrum-cli gives them for the import's ids
        file: in the columns subject_id, condition_id and task_id after series (so do a
        mapping's names, and the ids of an INPUT.ids.csv beside a path; see ids=).
    subject, condition, task, time : str or None
        The DataFrame's column names (defaults "subject", "condition", "task", "time").
    unit : {"s", "ms", "us"}
        The unit of the times of a DataFrame or array (default "ms"); times are converted to
        whole milliseconds by the import's rules, half away from zero. A path's file is read
        in its own unit.
"""

_COMMON_DOC = """
    max_times : int, 1 to 32767, optional
        The longest series (default {max_times}); a series that fits the default gives the same
        result at any higher limit; 32767 admits every series.
    merge_threshold : int, 1 to 1000000
        Intervals shorter than this (in ms) merge into the one before (default 100).
    keep_going : bool
        Leave out a series that cannot be analysed (it keeps a row with its status and reason,
        and a KestrumWarning names it) instead of raising InputError (default False).
    threads : int, 1 to 1024, optional
        Threads that compute series (default: every CPU the process may use); the numbers
        are the same at every count.
    report : path, optional
        Also write kestrum-cli's classic report to this file.
    ids : path, optional
        The study's ids file (column,id,number, as kestrum-cli import writes it) whose ids the
        table's subject_id, condition_id and task_id columns and the notes carry (default: the
        input's INPUT.ids.csv when it exists, as kestrum-cli takes it; a DataFrame's from its
        import; a mapping's names).

    Returns
    -------
    pandas.DataFrame
        The columns, dtypes and values of pandas.read_csv of kestrum-cli's --format csv table
        for the same series and options. df.attrs["seed"] is the seed used, df.attrs["notes"]
        the run's notes (kestrum.Note).

    Raises
    ------
    kestrum.InputError (a ValueError)
        A series cannot be analysed and keep_going is False; .notes holds the notes (series,
        labels, position, cause, the options that admit it).
    ValueError, TypeError
        An option out of its range or of the wrong kind (the message names the keyword), or
        data that cannot be used (NaN or infinite times, a series over 32767 times, labels
        out of range); the message names the series and the cause.
    OSError
        A file cannot be read or written.
    KeyboardInterrupt
        Ctrl-C: the run stops at the next series boundary.

    Warns
    -----
    kestrum.KestrumWarning
        kestrum-cli's notes of a run that gave results: decreasing times, most intervals
        merged, a 32-bit r off its double value, series left out, a clock seed, a value
        used otherwise than given.
"""


def _names(subject, condition, task, time) -> Dict[str, Optional[str]]:
    names = {"subject": subject, "condition": condition, "task": task, "time": time}
    if time is None:
        raise ValueError("time= names the DataFrame's column of times; it cannot be None")
    for key, name in names.items():
        if name is not None and not isinstance(name, str):
            raise TypeError(f"{key}= takes a column name, not {name!r}")
    return names


def _common(max_times, merge_threshold, keep_going, threads, report, ids) -> Dict[str, Any]:
    return {
        "ids_path": opt.path_or_none("ids", ids),
        "max_times": opt.optional_whole("max_times", max_times, 1, opt.HIGHEST_MAX_TIMES),
        "merge_threshold": opt.whole("merge_threshold", merge_threshold, 1, 1000000),
        "keep_going": opt.flag("keep_going", keep_going),
        "threads": opt.threads(threads),
        "report": opt.path_or_none("report", report),
    }


def lag_correlations(
    data: Any,
    *,
    seed: Optional[int] = None,
    replications: int = 1000,
    max_lag: int = 10,
    precision: str = "float",
    max_times: Optional[int] = None,
    merge_threshold: int = 100,
    keep_going: bool = False,
    threads: Optional[int] = None,
    report: Union[str, "os.PathLike[str]", None] = None,
    ids: Union[str, "os.PathLike[str]", None] = None,
    subject: Optional[str] = "subject",
    condition: Optional[str] = "condition",
    task: Optional[str] = "task",
    time: str = "time",
    unit: str = "ms",
) -> pd.DataFrame:
    """The lag-correlation permutation test of every series: a row per series and lag.

    Parameters
    ----------{data}
    seed : int, -32768 to 32767, optional
        The generator's seed (default: the clock, announced in a KestrumWarning); the same
        series and seed always give the same numbers.
    replications : int, 1 to 32767
        Shuffled copies per series (default 1000); 1 is used as 2, with a warning.
    max_lag : int, 1 to 32767
        The highest lag (default 10); lags above n - 2 are not tested.
    precision : {{"float", "double"}}
        The whole test in 32-bit floats (default, kestrum-cli's classic numbers) or in double.
{common}"""
    request = _common(max_times, merge_threshold, keep_going, threads, report, ids)
    request.update(
        seed=opt.seed(seed),
        replications=opt.whole("replications", replications, 1, 32767),
        max_lag=opt.whole("max_lag", max_lag, 1, 32767),
        precision=opt.choice("precision", precision, opt.PRECISIONS),
    )
    # The defaults are kestrum-cli's when neither option is given; any other value is used as given.
    request["lag_values_as_given"] = request["replications"] != 1000 or request["max_lag"] != 10
    # Every series in flight holds a whole table of shuffled correlations: a table above the run's
    # storage is refused before the run, as kestrum-cli refuses it.
    size, used, columns, most = _engine.lag_table(
        request["max_lag"], request["replications"], request["lag_values_as_given"],
        request["precision"] == "double", request["max_times"],
    )
    if size > most:
        mebibyte = 1 << 20
        raise ValueError(
            f"{used} replications of lags up to {columns} need {(size + mebibyte - 1) // mebibyte} MiB per series, "
            f"above the most of {most // mebibyte} MiB; lower replications=, max_lag= or max_times="
        )
    return run("lag-correlations", data, _names(subject, condition, task, time), unit, request)


def approximate_entropy(
    data: Any,
    *,
    lengths: Union[int, Tuple[int, int]] = (1, 2),
    tolerance: float = 0.2,
    surrogates: Optional[int] = None,
    seed: Optional[int] = None,
    max_times: Optional[int] = None,
    merge_threshold: int = 100,
    keep_going: bool = False,
    threads: Optional[int] = None,
    report: Union[str, "os.PathLike[str]", None] = None,
    ids: Union[str, "os.PathLike[str]", None] = None,
    subject: Optional[str] = "subject",
    condition: Optional[str] = "condition",
    task: Optional[str] = "task",
    time: str = "time",
    unit: str = "ms",
) -> pd.DataFrame:
    """Normalised approximate entropy of every series: a row per series and embedding length.

    Parameters
    ----------{data}
    lengths : (int, int) or int
        The first and last embedding lengths, 1 <= A <= B <= 10 (default (1, 2)); one number
        is one length.
    tolerance : float, 0 to 10
        The matching distance in standard deviations (default 0.2); 0 means 0.2, with a
        warning.
    surrogates : int, 1 to 100000, optional
        Also analyse this many shuffled copies of each series; the table gains each value's
        band among them (default none).
    seed : int, -32768 to 32767, optional
        The seed of the shuffled copies (default: the clock, announced when surrogates are
        drawn).
{common}"""
    request = _common(max_times, merge_threshold, keep_going, threads, report, ids)
    first, last = opt.lengths(lengths)
    request.update(
        seed=opt.seed(seed),
        first_length=first,
        last_length=last,
        tolerance=opt.tolerance(tolerance),
        surrogates=opt.optional_whole("surrogates", surrogates, 1, 100000),
    )
    return run("approximate-entropy", data, _names(subject, condition, task, time), unit, request)


def parameters(
    data: Any,
    *,
    details: bool = False,
    surrogates: Optional[int] = None,
    seed: Optional[int] = None,
    max_times: Optional[int] = None,
    max_bins: int = 5000,
    merge_threshold: int = 100,
    keep_going: bool = False,
    threads: Optional[int] = None,
    layout: Optional[str] = None,
    sections: Union[str, Iterable[str], None] = None,
    report: Union[str, "os.PathLike[str]", None] = None,
    ids: Union[str, "os.PathLike[str]", None] = None,
    keep_temporary: bool = False,
    subject: Optional[str] = "subject",
    condition: Optional[str] = "condition",
    task: Optional[str] = "task",
    time: str = "time",
    unit: str = "ms",
) -> Union[pd.DataFrame, Tuple[pd.DataFrame, pd.DataFrame]]:
    """Parameters and statistics of every series (its binary series and the three models of
    sequential dependency): a row per series.

    Parameters
    ----------{data}
    details : bool
        Also return the long table of every statistic by lag or run length and model
        (kestrum-cli's --details): the result is then (table, details).
    surrogates : int, 1 to 100000, optional
        Also analyse this many shuffled copies of each series, each with its own bin width;
        the table gains the RMSD totals' bands, the details the autocorrelations' (default
        none).
    seed : int, -32768 to 32767, optional
        The seed of the shuffled copies and of the temporary file's name (default: the clock,
        announced when surrogates are drawn); the numbers without surrogates do not depend
        on it.
    max_bins : int, 2 to 67108864
        The bin count that stops the width search (default 5000); 67108864 admits every
        series.
    layout : {{"beautified", "all", "selected"}}
        The layout of the classic report written to report= (default "beautified", or
        "selected" when sections= is given).
    sections : str or iterable of str, optional
        The groups of the selected layout (which it implies): autocorrelations, runs,
        a-index, parameters, models, fit, deviations-random, deviations-perseveration,
        deviations-alternation; a comma list or names.
    keep_temporary : bool
        Keep the temporary binary-series file after a failed conversion (default False).
{common}"""
    request = _common(max_times, merge_threshold, keep_going, threads, report, ids)
    chosen = opt.sections(sections)
    if layout is None:
        layout = "beautified" if chosen is None else "selected"
    request.update(
        seed=opt.seed(seed),
        surrogates=opt.optional_whole("surrogates", surrogates, 1, 100000),
        max_bins=opt.whole("max_bins", max_bins, 2, opt.HIGHEST_MAX_BINS),
        layout=opt.choice("layout", layout, opt.LAYOUTS),
        sections=chosen or (),
        keep_temporary=opt.flag("keep_temporary", keep_temporary),
    )
    return run(
        "parameters", data, _names(subject, condition, task, time), unit, request, details=opt.flag("details", details)
    )


for _function, _max_times in ((lag_correlations, 950), (approximate_entropy, 1000), (parameters, 500)):
    _function.__doc__ = _function.__doc__.format(
        data=_DATA_DOC.rstrip(), common=_COMMON_DOC.strip("\n").format(max_times=_max_times)
    )
