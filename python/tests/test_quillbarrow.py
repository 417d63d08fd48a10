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

    def test_wrong_types_are_type_errors(self):
        for call in (lambda: quillbarrow.alcohol("1.05", 1.01),
                     lambda: quillbarrow.read_number(1.05)):
            with self.assertRaises(TypeError):
                call()


class Reading(unittest.TestCase):
    def test_taken_counts_the_white_space_before_the_number(self):
        for text, value, taken in [("  1.05 rest", "1.05", 6),
                                   (b"\t-5e1x", "-50", 5),
                                   ("7", "7", 1)]:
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


def load_vectors(path):
    """The shared vectors: one dict a row."""
    import csv

    with open(path, newline="") as rows:
        return list(csv.DictReader(rows, delimiter="\t"))


@unittest.skipUnless(os.environ.get("QUILLBARROW_VECTORS"),
                     "QUILLBARROW_VECTORS names no vector file")
class SharedVectors(unittest.TestCase):
    def test_every_row_agrees(self):
        for row in load_vectors(os.environ["QUILLBARROW_VECTORS"]):
            with self.subTest(row=row):
                self.fail("the vectors' columns are not read yet")


if __name__ == "__main__":
    unittest.main()
