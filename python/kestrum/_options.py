"""The options of the three procedures, checked as kestrum-cli checks its own.

Every range and default is kestrum-cli's; a value out of range raises ValueError naming the
keyword, a value of the wrong kind TypeError.
"""

from __future__ import annotations

import numbers
import os
from typing import Any, Iterable, Optional, Sequence, Tuple, Union

import numpy as np

SECTIONS = (
    "autocorrelations",
    "runs",
    "a-index",
    "parameters",
    "models",
    "fit",
    "deviations-random",
    "deviations-perseveration",
    "deviations-alternation",
)
LAYOUTS = ("beautified", "all", "selected")
PRECISIONS = ("float", "double")
UNITS = ("s", "ms", "us")

# kestrum-cli's limits.
HIGHEST_MAX_TIMES = 32767
HIGHEST_MAX_BINS = 1 << 26


def whole(name: str, value: Any, lowest: int, highest: int) -> int:
    """value as an int within [lowest, highest]; name is the keyword the errors name."""
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"{name}= takes a whole number from {lowest} to {highest}, not {value!r}")
    value = int(value)
    if not lowest <= value <= highest:
        raise ValueError(f"{name}= takes a whole number from {lowest} to {highest}, not {value}")
    return value


def optional_whole(name: str, value: Any, lowest: int, highest: int) -> int:
    """whole() for an option whose None means "not given" (0 for the engine)."""
    return 0 if value is None else whole(name, value, lowest, highest)


def flag(name: str, value: Any) -> bool:
    if not isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{name}= takes True or False, not {value!r}")
    return bool(value)


def choice(name: str, value: Any, choices: Sequence[str]) -> str:
    if not isinstance(value, str) or value not in choices:
        raise ValueError(f"{name}= takes one of {', '.join(repr(c) for c in choices)}, not {value!r}")
    return value


def seed(value: Any) -> Optional[int]:
    return None if value is None else whole("seed", value, -32768, 32767)


def threads(value: Any) -> int:
    """None: every CPU the process may use (0 for the engine)."""
    return 0 if value is None else whole("threads", value, 1, 1024)


def lengths(value: Any) -> Tuple[int, int]:
    """(first, last) embedding length, 1 <= first <= last <= 10; one number is one length."""
    message = f"lengths= takes (A, B) with whole numbers 1 <= A <= B <= 10, or one of them, not {value!r}"
    if isinstance(value, numbers.Integral) and not isinstance(value, bool):
        pair = (value, value)
    elif isinstance(value, (tuple, list)) and len(value) == 2:
        pair = tuple(value)
    else:
        raise TypeError(message)
    for item in pair:
        if isinstance(item, bool) or not isinstance(item, numbers.Integral):
            raise TypeError(message)
    first, last = int(pair[0]), int(pair[1])
    if not 1 <= first <= last <= 10:
        raise ValueError(message)
    return first, last


def tolerance(value: Any) -> float:
    message = f"tolerance= takes a number from 0 to 10, not {value!r}"
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(message)
    value = float(value)
    if not 0.0 <= value <= 10.0:  # also refuses NaN
        raise ValueError(message)
    return value


def sections(value: Union[None, str, Iterable[str]]) -> Optional[Tuple[str, ...]]:
    """The sections of the selected layout: a comma list or an iterable of names; None: none."""
    if value is None:
        return None
    items = value.split(",") if isinstance(value, str) else list(value)
    chosen = []
    for item in items:
        if not isinstance(item, str):
            raise TypeError(f"sections= takes names of sections, not {item!r}")
        if item == "":
            continue  # empty items are ignored, as in kestrum-cli's comma list
        if item not in SECTIONS:
            raise ValueError(f"sections= takes names among {', '.join(SECTIONS)}, not {item!r}")
        chosen.append(item)
    return tuple(chosen)


def path_or_none(name: str, value: Any) -> str:
    """A file path option: '' when None."""
    if value is None:
        return ""
    if not isinstance(value, (str, os.PathLike)):
        raise TypeError(f"{name}= takes a file path, not {value!r}")
    text = os.fspath(value)
    if text == "":
        raise ValueError(f"{name}= takes a file path, not an empty one")
    return text
