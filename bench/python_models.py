#!/usr/bin/python3
"""A million rows of the alcohol and bitterness models through the Python
package, one call at a time and batched through numpy, each beside the
naive double formula in Python and in numpy on the same rows. Prints the
median of several runs and the ratio to the naive formula. A benchmark,
not a test: nothing fails on a figure.

usage: bench/python_models.py [rows [runs]]   (with quillbarrow importable)
"""

import random
import statistics
import sys
import time

import numpy

import quillbarrow

rows = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5

# Realistic brews: gravities and hop additions such as recipes hold.
rng = random.Random(1)
starting = [round(rng.uniform(1.030, 1.090), 3) for _ in range(rows)]
final = [round(rng.uniform(1.004, 1.020), 3) for _ in range(rows)]
gallons = [rng.choice((2.5, 5.0, 5.5, 10.0)) for _ in range(rows)]
ounces = [round(rng.uniform(0.25, 3.0), 2) for _ in range(rows)]
alpha = [round(rng.uniform(3.0, 15.0), 1) for _ in range(rows)]
minutes = [rng.choice((15, 30, 45, 60)) for _ in range(rows)]
utilization = {15: 8.0, 30: 15.0, 45: 22.0, 60: 30.0}
arrays = [numpy.array(column, dtype=numpy.float32) for column in
          (starting, final, gallons, ounces, alpha, minutes)]


def each_alcohol():
    model = quillbarrow.alcohol
    for og, fg in zip(starting, final):
        model(og, fg)


def naive_alcohol():
    for og, fg in zip(starting, final):
        ((og - fg) * 131.25, (og - fg) * 105.0)


def each_bitterness():
    model = quillbarrow.bitterness
    for g, oz, a, m in zip(gallons, ounces, alpha, minutes):
        model(g, oz, a, m)


def naive_bitterness():
    for g, oz, a, m in zip(gallons, ounces, alpha, minutes):
        oz * utilization[m] * a / (g * 1.34)


def batch_alcohol():
    quillbarrow.alcohol(arrays[0], arrays[1])


def numpy_alcohol():
    drop = arrays[0].astype(numpy.float64) - arrays[1]
    (drop * 131.25, drop * 105.0)


table = numpy.zeros(61)
table[[15, 30, 45, 60]] = [8.0, 15.0, 22.0, 30.0]


def batch_bitterness():
    quillbarrow.bitterness(*arrays[2:])


def numpy_bitterness():
    g, oz, a, m = (array.astype(numpy.float64) for array in arrays[2:])
    oz * table[m.astype(int)] * a / (g * 1.34)


def seconds(work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


print("%d rows, median of %d runs" % (rows, runs))
for label, model, naive in [
        ("alcohol, one call a row", each_alcohol, naive_alcohol),
        ("bitterness, one call a row", each_bitterness, naive_bitterness),
        ("alcohol, batched through numpy", batch_alcohol, numpy_alcohol),
        ("bitterness, batched through numpy", batch_bitterness,
         numpy_bitterness)]:
    ours, theirs = seconds(model), seconds(naive)
    print("%-36s %7.3f s   naive double %7.3f s   ratio %5.1f" % (
        label, ours, theirs, ours / theirs))
