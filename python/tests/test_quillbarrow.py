"""The installed package against the programs' digits, its errors, and its
batches against its own single calls."""

import math
import os
import struct
import unittest
import warnings

import numpy

import quillbarrow


def bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


class Digits(unittest.TestCase):
    # Entries as typed, through the reader, and the digits the programs print.
    CASES = [
        ("alcohol", ["1.050", "1.010"], [(2, "5.25"), (2, "4.20")]),
        ("alcohol", ["1.030", "1.010"], [(2, "2.62"), (2, "2.10")]),
        ("alcohol", ["1.040", "1.050"], [(2, "-1.31"), (2, "-1.05")]),
        ("final_gravity", ["1.050", "5"], [(3, "1.012")]),
        ("final_gravity", ["1.010", "-5"], [(3, "1.048")]),
        ("bitterness", ["5", "2", "6.5", "45"], [(2, "46.57")]),
        ("bitterness", ["5", "1", "5", "60.000001"], [(2, "20.15")]),
        ("hop_weight", ["40", "5", "4.5", "30"], [(2, "4.25")]),
        ("hop_weight", ["0", "5", "5", "60"], [(2, "0.00")]),
    ]

    def test_the_programs_digits(self):
        for function, entries, printed in self.CASES:
            with self.subTest(function=function, entries=entries):
                values = [quillbarrow.read_number(e)[0] for e in entries]
                results = getattr(quillbarrow, function)(*values)
                if not isinstance(results, tuple):
                    results = (results,)
                self.assertEqual(
                    [quillbarrow.format(r, d) for r, (d, _) in
                     zip(results, printed)], [p for _, p in printed])

    def test_keywords_are_named_as_in_c(self):
        self.assertEqual(
            quillbarrow.hop_weight(boil_minutes=30, alpha=4.5, gallons=5,
                                   ibu=40),
            quillbarrow.hop_weight(40, 5, 4.5, 30))
        self.assertEqual(
            quillbarrow.final_gravity(starting_gravity=1.05,
                                      desired_by_volume=5),
            quillbarrow.final_gravity(1.05, 5))


class Errors(unittest.TestCase):
    CASES = [
        (ZeroDivisionError, quillbarrow.DIVIDE_BY_ZERO,
         lambda: quillbarrow.bitterness(0, 1, 5, 60)),
        (FloatingPointError, quillbarrow.DOMAIN,
         lambda: quillbarrow.bitterness(0, 0, 5, 60)),
        (OverflowError, quillbarrow.OVERFLOW,
         lambda: quillbarrow.hop_weight(3e38, 3e38, 1e-30, 60)),
        (ValueError, quillbarrow.BOIL_TIME,
         lambda: quillbarrow.bitterness(5, 1, 5, 61)),
        (ValueError, quillbarrow.OUT_OF_RANGE,
         lambda: quillbarrow.alcohol(math.nan, 1.01)),
        (ValueError, quillbarrow.OUT_OF_RANGE,
         lambda: quillbarrow.final_gravity(1.05, -math.inf)),
        # Beyond single precision once rounded, as a double or an int.
        (ValueError, quillbarrow.OUT_OF_RANGE,
         lambda: quillbarrow.alcohol(3.5e38, 1.01)),
        (ValueError, quillbarrow.OUT_OF_RANGE,
         lambda: quillbarrow.alcohol(10 ** 400, 1.01)),
        (ValueError, quillbarrow.NOT_A_NUMBER,
         lambda: quillbarrow.read_number("  x1")),
        (ValueError, quillbarrow.OUT_OF_RANGE,
         lambda: quillbarrow.read_number("1e39")),
        (ValueError, quillbarrow.BAD_ARGUMENT,
         lambda: quillbarrow.format(1.0, 10)),
    ]

    def test_each_status_raises_its_exception_with_the_programs_words(self):
        for error, status, call in self.CASES:
            with self.subTest(status=status):
                with self.assertRaises(error) as raised:
                    call()
                self.assertEqual(raised.exception.code, status)
                self.assertEqual(str(raised.exception),
                                 quillbarrow.status_text(status))

    def test_a_text_with_no_utf8_is_refused_as_python_refuses_it(self):
        with self.assertRaises(UnicodeEncodeError):
            quillbarrow.read_number("1\ud800")

    def test_wrong_types_are_type_errors(self):
        for call in (lambda: quillbarrow.alcohol("1.05", 1.01),
                     lambda: quillbarrow.read_number(1.05)):
            with self.assertRaises(TypeError):
                call()


class Reading(unittest.TestCase):
    def test_taken_counts_the_white_space_before_the_number(self):
        for text, value, taken in [("  1.05 rest", "1.05", 6),
                                   (b"\t-5e1x", "-50", 5),
                                   (bytearray(b"7"), "7", 1),
                                   ("2\u00e9", "2", 1)]:
            with self.subTest(text=text):
                read = quillbarrow.read_number(text)
                self.assertEqual(read, (float(numpy.float32(value)), taken))

    def test_format_takes_the_float_nearest_a_python_float(self):
        self.assertEqual(quillbarrow.format(2.625, 2), "2.62")
        self.assertEqual(quillbarrow.format(-0.0, 1), "-0.0")
        self.assertEqual(quillbarrow.format(1e-45, 9), "0.000000000")


class Batches(unittest.TestCase):
    # Mixed rows: good ones, a division by 0, a refused boil time.
    GALLONS = numpy.array([5, 0, 5, 2], dtype=numpy.float32)
    MINUTES = [60, 60, 61, 30]

    def test_rows_match_single_calls_and_failures_are_nan(self):
        with numpy.errstate(all="ignore"):
            ibu, statuses = quillbarrow.bitterness(
                self.GALLONS, 1, 5, self.MINUTES, statuses=True)
        self.assertEqual(ibu.dtype, numpy.float32)
        self.assertEqual(statuses.tolist(), [
            quillbarrow.OK, quillbarrow.DIVIDE_BY_ZERO,
            quillbarrow.BOIL_TIME, quillbarrow.OK])
        for row in (0, 3):
            self.assertEqual(
                bits(ibu[row]),
                bits(quillbarrow.bitterness(float(self.GALLONS[row]), 1, 5,
                                            self.MINUTES[row])))
        self.assertTrue(numpy.isnan(ibu[[1, 2]]).all())

    def test_failures_are_told_as_numpy_errstate_says(self):
        with warnings.catch_warnings(record=True) as told:
            warnings.simplefilter("always")
            quillbarrow.bitterness(self.GALLONS, 1, 5, self.MINUTES)
        self.assertEqual(
            sorted(str(w.message) for w in told),
            sorted(quillbarrow.status_text(status) +
                   " in 1 of 4 rows of bitterness"
                   for status in (quillbarrow.DIVIDE_BY_ZERO,
                                  quillbarrow.BOIL_TIME)))
        self.assertTrue(all(w.category is RuntimeWarning for w in told))
        with numpy.errstate(divide="raise", invalid="ignore"):
            with self.assertRaises(FloatingPointError):
                quillbarrow.bitterness(self.GALLONS, 1, 5, self.MINUTES)
        with numpy.errstate(divide="ignore", invalid="raise"):
            with self.assertRaises(FloatingPointError):
                quillbarrow.bitterness(self.GALLONS, 1, 5, self.MINUTES)

    def test_arguments_broadcast_and_keep_their_shape(self):
        starting = numpy.array([[1.050], [1.030]])
        final = [1.010, 1.020, 1.050]
        by_volume, by_weight = quillbarrow.alcohol(starting, final)
        self.assertEqual(by_volume.shape, (2, 3))
        self.assertEqual(quillbarrow.format(by_volume[1, 0], 2), "2.62")
        self.assertEqual(quillbarrow.format(by_weight[0, 0], 2), "4.20")
        self.assertEqual(quillbarrow.final_gravity([], []).shape, (0,))


# The digits each model's results are printed with.
DECIMALS = {"alcohol": (2, 2), "final_gravity": (3,), "bitterness": (2,),
            "hop_weight": (2,)}
ESCAPES = {"t": "\t", "n": "\n", "r": "\r", "v": "\v", "f": "\f",
           "\\": "\\"}


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text) and text[i + 1] in ESCAPES:
            out.append(ESCAPES[text[i + 1]])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def shared_vectors():
    """The rows of the suite's shared vectors: (line, kind, entries,
    status, bits, digits, taken), the four entries as typed, empty where
    a kind takes fewer."""
    with open(os.environ["QUILLBARROW_VECTORS"], encoding="utf-8") as rows:
        for line, text in enumerate(rows, 1):
            if text.startswith("#") or not text.strip():
                continue
            field = text.rstrip("\n").split("\t")
            yield (line, field[0], field[1:5],
                   int(field[5]), [b for b in field[6:8] if b],
                   [d for d in field[8:10] if d], field[10])


def outcome(call):
    """(status, results) of a call, results a tuple."""
    try:
        results = call()
    except (ArithmeticError, ValueError) as error:
        return error.code, ()
    return 0, results if isinstance(results, tuple) else (results,)


@unittest.skipUnless(os.environ.get("QUILLBARROW_VECTORS"),
                     "QUILLBARROW_VECTORS names no vector file")
class SharedVectors(unittest.TestCase):
    def test_every_row_agrees_one_call_at_a_time(self):
        seen = set()
        for line, kind, entries, status, want_bits, digits, taken in \
                shared_vectors():
            seen.add(kind)
            if kind == "read":
                got, results = outcome(
                    lambda: quillbarrow.read_number(unescape(entries[0])))
                row = (got, [f"{bits(r):08x}" for r in results[:1]],
                       [str(r) for r in results[1:]])
                self.assertEqual(row, (status, want_bits,
                                       [taken] if taken else []),
                                 f"line {line}")
            elif kind == "format":
                value = struct.unpack("<f", bytes.fromhex(entries[0])[::-1])
                got, results = outcome(
                    lambda: quillbarrow.format(value[0], int(entries[1])))
                self.assertEqual((got, list(results)), (status, digits),
                                 f"line {line}")
            else:
                values = [quillbarrow.read_number(e)[0]
                          for e in entries if e]
                got, results = outcome(
                    lambda: getattr(quillbarrow, kind)(*values))
                row = (got, [f"{bits(r):08x}" for r in results],
                       [quillbarrow.format(r, d)
                        for r, d in zip(results, DECIMALS[kind])])
                self.assertEqual(row, (status, want_bits, digits),
                                 f"line {line}")
        self.assertEqual(seen, set(DECIMALS) | {"read", "format"})

    def test_batches_agree_with_every_model_row(self):
        rows = {}
        for line, kind, entries, status, want_bits, _, _ in shared_vectors():
            if kind in DECIMALS:
                rows.setdefault(kind, []).append(
                    ([quillbarrow.read_number(e)[0]
                      for e in entries if e],
                     status, want_bits))
        for kind, table in rows.items():
            with self.subTest(kind=kind), numpy.errstate(all="ignore"):
                columns = numpy.array([values for values, _, _ in table],
                                      dtype=numpy.float32).T
                *results, statuses = getattr(quillbarrow, kind)(
                    *columns, statuses=True)
                self.assertEqual(statuses.tolist(),
                                 [status for _, status, _ in table])
                got = [[f"{b:08x}" for b in column.view(numpy.uint32)]
                       for column in results]
                for row, (_, status, want_bits) in enumerate(table):
                    self.assertEqual(
                        [column[row] for column in got] if status == 0
                        else [], want_bits)
                    if status:
                        self.assertTrue(all(numpy.isnan(column[row])
                                            for column in results))


if __name__ == "__main__":
    unittest.main()
