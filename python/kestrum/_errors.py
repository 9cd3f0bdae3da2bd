"""What a run tells besides its table: notes as records, warnings, and the error of a series
that cannot be analysed."""

from __future__ import annotations

from dataclasses import dataclass, field
from typing import List, Optional, Tuple


class KestrumWarning(UserWarning):
    """A note of a run that still gave results: decreasing times, a 32-bit r off its double
    value, most intervals merged, a series left out with keep_going=True, a clock seed."""


@dataclass
class Note:
    """One note of a run, as kestrum-cli words it after "Note: " (message), and its parts.

    series: the series' place in the input, from 1 (0: none was begun); labels: its (subject,
    condition, task), when read; ids: the text ids those numbers stand for, when the data had
    any; position: (line, field) in an interval data file, or None for series in memory;
    cause: the cause's name (for example "TooManyTimes"); warning: the series was still
    analysed; options: the keywords and values that admit the series (for example
    {"max_times": 712}).
    """

    message: str
    series: int = 0
    labels: Optional[Tuple[int, int, int]] = None
    ids: Optional[Tuple[str, str, str]] = None
    position: Optional[Tuple[int, int]] = None
    cause: str = ""
    warning: bool = False
    options: dict = field(default_factory=dict)

    def __str__(self) -> str:
        return self.message


class InputError(ValueError):
    """A series that cannot be analysed (and keep_going=False), or input that cannot be read.

    notes holds every note of the run, the failure's last; its message is the failure's note."""

    def __init__(self, message: str, notes: List[Note]):
        super().__init__(message)
        self.notes = notes
