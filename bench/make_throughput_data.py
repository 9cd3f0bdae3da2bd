#!/usr/bin/env python3
"""Writes the interval data files that bench/throughput.sh times.

    make_throughput_data.py lag|entropy|parameters OUTPUT

lag: 200 series of 949 times; entropy: 500 series of 1000 times; parameters: 2000 series
of 500 times. The times are in milliseconds, as people produce them when asked to respond
at random: a few favourite interval lengths with some spread, and now and then a double
response within 100 ms. A fixed linear congruential generator makes every run write the
same file.
"""
import sys

SHAPES = {"lag": (200, 949), "entropy": (500, 1000), "parameters": (2000, 500)}


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def uniform(self):
        """Next value of a 31-bit linear congruential generator, scaled to [0, 1)."""
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 2147483648


def series(rng, length, favourites, spread):
    times = [int(rng.uniform() * 1000)]
    while len(times) < length:
        if rng.uniform() < 0.03:
            times.append(times[-1] + 20 + int(rng.uniform() * 70))  # a double response
            continue
        base = favourites[int(rng.uniform() * len(favourites))]
        times.append(times[-1] + max(120, base + int((rng.uniform() - 0.5) * 2 * spread)))
    return times


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in SHAPES:
        sys.exit("usage: make_throughput_data.py lag|entropy|parameters OUTPUT")
    records, length = SHAPES[sys.argv[1]]
    rng = Lcg(19870401 + len(sys.argv[1]))
    lines = []
    for index in range(records):
        subject = 1 + index // 4
        condition = 1 + (index // 2) % 2
        task = 1 + index % 2
        first = 200 + int(rng.uniform() * 150)
        second = first + 150 + int(rng.uniform() * 150)
        favourites = [first, second, second + 150 + int(rng.uniform() * 150)]
        times = series(rng, length, favourites, 20 + int(rng.uniform() * 60))
        lines.append(" ".join(str(f) for f in [subject, condition, task, len(times)] + times))
    with open(sys.argv[2], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
