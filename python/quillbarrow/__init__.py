"""The brewing models of the quillbarrow calculators, with their digits.

Every entry and result is a single-precision float, worked out exactly as
the console programs work it out, so that ``format(result, 2)`` prints the
digits the program prints from the same entries.

A model called with numbers returns floats, and raises on a failure:
FloatingPointError for a Domain fault, ZeroDivisionError for a division
by 0, OverflowError for an overflow, ValueError for a refused entry (a
boil time other than 15, 30, 45 or 60 minutes, NaN, an infinity or a
number beyond single precision). Each exception's ``code`` is the C
library's status and its text the program's words.

Called with numpy arrays (or lists; they broadcast against each other and
against numbers), a model returns float32 arrays. A row that fails is NaN
in each result and the others are worked out all the same; the failures
are then told as numpy tells its own floating-point errors, which
numpy.errstate sets: Domain faults and refusals as "invalid", divisions by
0 as "divide", overflows as "over" (by default a RuntimeWarning). With
``statuses=True`` the call also returns a uint8 array of each row's status.
"""

from ._native import (
    BAD_ARGUMENT,
    BOIL_TIME,
    DIVIDE_BY_ZERO,
    DOMAIN,
    NOT_A_NUMBER,
    OK,
    OUT_OF_RANGE,
    OVERFLOW,
    alcohol,
    bitterness,
    final_gravity,
    format,
    hop_weight,
    library_version,
    read_number,
    status_text,
)

__version__ = library_version()

__all__ = [
    "alcohol", "final_gravity", "bitterness", "hop_weight", "read_number",
    "format", "status_text", "library_version",
    "OK", "DOMAIN", "DIVIDE_BY_ZERO", "OVERFLOW", "BOIL_TIME",
    "NOT_A_NUMBER", "OUT_OF_RANGE", "BAD_ARGUMENT",
]
