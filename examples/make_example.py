#!/usr/bin/env python3
"""Writes examples/intervals.txt: a small interval data file in milliseconds.

Three subjects, two conditions and two tasks; each series has 100 to 500 cumulative
times. Subjects tend to return to a few favourite interval lengths, as people asked to
respond at random do, and now and then press twice within 100 ms (a double response).
The numbers come from a fixed linear congruential generator, so every run writes the
same file.
"""
import os

state = 20261222


def uniform():
    """Next value of a 31-bit linear congruential generator, scaled to [0, 1)."""
    global state
    state = (state * 1103515245 + 12345) % 2147483648
    return state / 2147483648


def series(length, favourites, spread):
    times = [int(uniform() * 1000)]
    while len(times) < length:
        if uniform() < 0.03:
            times.append(times[-1] + 20 + int(uniform() * 70))  # a double response
            continue
        base = favourites[int(uniform() * len(favourites))]
        times.append(times[-1] + max(150, base + int((uniform() - 0.5) * 2 * spread)))
    return times


def main():
    lines = []
    lengths = [120, 480, 250, 100, 333, 500, 175, 410, 260, 140, 305, 222]
    index = 0
    for subject in (1, 2, 3):
        for condition in (1, 2):
            for task in (1, 2):
                favourites = [600 + 250 * subject, 900 + 300 * condition, 1400 + 200 * task]
                times = series(lengths[index], favourites, 80 + 40 * task)
                index += 1
                fields = [subject, condition, task, len(times)] + times
                lines.append(" ".join(str(f) for f in fields))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "intervals.txt")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
