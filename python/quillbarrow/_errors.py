"""How a batch's failed rows are told: as numpy tells its own errors."""

import warnings

import numpy

# A fault as numpy names its floating-point errors; every refusal (a boil
# time with no row, an argument out of range) is an invalid value, as
# numpy.sqrt(-1.0) is.
_CATEGORY = {1: "invalid", 2: "divide", 3: "over"}


def report(function, failures, rows):
    """Warns, raises, calls or passes for each kind of failure in turn,
    as numpy.seterr or numpy.errstate set it for that category."""
    from . import _native

    settings = numpy.geterr()
    for status, count in sorted(failures.items()):
        category = _CATEGORY.get(status, "invalid")
        message = "%s in %d of %d rows of %s" % (
            _native.status_text(status), count, rows, function)
        action = settings[category]
        if action == "ignore":
            continue
        if action == "raise":
            error = FloatingPointError(message)
            error.code = status
            raise error
        if action in ("call", "log"):
            handler = numpy.geterrcall()
            if action == "call" and handler is not None:
                handler(category, status)
            elif handler is not None:
                handler.write("Warning: %s\n" % message)
            continue
        if action == "print":
            print("Warning:", message)
            continue
        warnings.warn(message, RuntimeWarning, stacklevel=2)
