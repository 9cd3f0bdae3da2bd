#!/usr/bin/python3
"""Measures with kestrum-cli itself what its values look like for series of known kinds.

Generates series whose truth is known (independent gaps, a metronome, alternation, a cycle,
an AR(1) process) with fixed seeds, runs the built kestrum-cli on them and prints the tables of
docs/guide.md in Markdown, each after a marker line <!-- measured: NAME -->. Paste the output
into the guide after a change to the procedures; tests/docs checks that the guide holds it.

usage: /usr/bin/python3 docs/chance_levels.py KESTRUM_CLI [WORK_DIR]

The series and kestrum-cli's tables go to WORK_DIR (made when missing; files of the same names
are replaced), or to a temporary folder that is removed at the end.

Every series is drawn with numpy's RandomState, whose streams numpy keeps unchanged from
version to version, from a seed of its own, so the output is the same on every run. The gaps
are whole milliseconds of at least 150, so no interval merges and the base intervals are the
gaps drawn.
"""
import csv
import os
import shutil
import subprocess
import sys
import tempfile

import numpy

SEED = 20261226


def exponential(rng, count):
    return 200 + rng.exponential(800.0, count)


def uniform(rng, count):
    return rng.uniform(500.0, 2500.0, count)


def favourites(rng, count):
    return rng.choice([800.0, 1200.0, 1700.0], count) + rng.normal(0.0, 60.0, count)


def metronome(rng, count):
    return 1000 + rng.normal(0.0, 30.0, count)


def alternating(rng, count):
    return numpy.where(numpy.arange(count) % 2 == 0, 700.0, 1300.0) + rng.normal(0.0, 30.0, count)


def cycle(rng, count):
    return numpy.array([600.0, 1000.0, 1400.0])[numpy.arange(count) % 3] + rng.normal(0.0, 30.0, count)


def autoregressive(rng, count):
    noise = rng.normal(0.0, 200.0 * (1 - 0.7 * 0.7) ** 0.5, count + 50)
    values = numpy.zeros(count + 50)
    for i in range(1, count + 50):
        values[i] = 0.7 * values[i - 1] + noise[i]
    return 1000 + values[50:]


# (name in the tables, generator); the first four have no order: their gaps are independent
# and identically distributed.
KINDS = [
    ("independent, exponential", exponential),
    ("independent, uniform", uniform),
    ("independent, three favourites", favourites),
    ("metronome with jitter", metronome),
    ("alternating long-short", alternating),
    ("cycle of three lengths", cycle),
    ("AR(1), phi 0.7", autoregressive),
]


def gaps(kind, rng, count):
    """count whole gaps in ms, each at least 150, from the generator of KINDS[kind]."""
    return numpy.maximum(150, numpy.rint(KINDS[kind][1](rng, count))).astype(numpy.int64)


def record(labels, base):
    times = numpy.concatenate(([0], numpy.cumsum(base)))
    return " ".join(str(v) for v in list(labels) + [len(times)] + times.tolist())


def analyse(cli, work, name, records, arguments):
    """Runs kestrum-cli on the records with --format csv; returns the CSV's rows."""
    data = os.path.join(work, name + ".txt")
    with open(data, "w") as out:
        out.write("\n".join(records) + "\n")
    table = os.path.join(work, name + ".csv")
    result = subprocess.run([cli, "-y", "-q", "--format", "csv"] + arguments + [data, table],
                            stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if result.returncode not in (0, 6):
        sys.exit(f"kestrum-cli {' '.join(arguments)} {name}: exit {result.returncode}\n{result.stderr}")
    with open(table, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def mean(values):
    return sum(values) / len(values)


def sd(values):
    centre = mean(values)
    return (sum((v - centre) * (v - centre) for v in values) / (len(values) - 1)) ** 0.5


def markdown(name, heading, rows):
    lines = [f"<!-- measured: {name} -->", "| " + " | ".join(heading) + " |",
             "|" + "---|" * len(heading)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def entropy_by_length(cli, work):
    """Approximate entropy, m = 1 and 2, mean ± SD over 200 series of each kind and length."""
    lengths = [50, 100, 200, 500, 1000]
    series = 200
    records = []
    for kind in range(len(KINDS)):
        for place, times in enumerate(lengths):
            rng = numpy.random.RandomState(SEED + 100 * kind + place)
            for copy in range(series):
                records.append(record((kind + 1, place + 1, copy + 1), gaps(kind, rng, times - 1)))
    values = {}
    for row in analyse(cli, work, "entropy", records, ["-p", "approximate-entropy"]):
        key = (int(row["subject"]) - 1, int(row["condition"]) - 1, int(row["m"]))
        values.setdefault(key, []).append(float(row["apen"]))
    rows = []
    for kind in range(len(KINDS)):
        for m in (1, 2):
            cells = [f"{mean(values[(kind, place, m)]):.3f} ± {sd(values[(kind, place, m)]):.3f}"
                     for place in range(len(lengths))]
            rows.append([KINDS[kind][0], str(m)] + cells)
    return markdown("entropy-by-length", ["Series", "m"] + [f"{n} times" for n in lengths], rows)


def entropy_against_shuffles(cli, work):
    """Approximate entropy of 100 series of 200 times per kind against 19 shuffled copies each."""
    series, copies, times = 100, 19, 200
    records = []
    for kind in range(len(KINDS)):
        rng = numpy.random.RandomState(SEED + 1000 + kind)
        for number in range(series):
            base = gaps(kind, rng, times - 1)
            records.append(record((kind + 1, number + 1, 0), base))
            for copy in range(copies):
                records.append(record((kind + 1, number + 1, copy + 1), rng.permutation(base)))
    values = {}
    for row in analyse(cli, work, "shuffled", records, ["-p", "approximate-entropy"]):
        key = (int(row["subject"]) - 1, int(row["condition"]) - 1, int(row["m"]))
        values.setdefault(key, []).append(float(row["apen"]))  # the series first, then its copies
    rows = []
    for kind in range(len(KINDS)):
        cells = []
        for m in (1, 2):
            own = [values[(kind, number, m)] for number in range(series)]
            below = sum(1 for v in own if v[0] < min(v[1:]))
            above = sum(1 for v in own if v[0] > max(v[1:]))
            cells += [f"{mean([v[0] for v in own]):.3f}", f"{mean([c for v in own for c in v[1:]]):.3f}",
                      f"{100 * below / series:.0f} % / {100 * above / series:.0f} %"]
        rows.append([KINDS[kind][0]] + cells)
    heading = ["Series (199 gaps)", "m = 1", "shuffled", "below / above all 19", "m = 2", "shuffled",
               "below / above all 19"]
    return markdown("entropy-against-shuffles", heading, rows)


def best_models(rows):
    """How many of the rows each model, or each set of tied models, fits best.

    Models whose RMSD TOTALs are equal tie; with alpha = 0 Model 2 is Model 1, so the two tie
    whatever the last digits of their RMSD TOTALs say."""
    counts = {}
    for row in rows:
        totals = {model: float(row["rmsd_total_" + model])
                  for model in ("random", "perseveration", "alternation")}
        if float(row["alpha"]) == 0:
            totals["perseveration"] = totals["random"]
        lowest = min(totals.values())
        best = "=".join(model for model, total in totals.items() if total == lowest)
        counts[best] = counts.get(best, 0) + 1
    order = sorted(counts, key=lambda best: (-counts[best], best))
    return ", ".join(f"{best} {counts[best]}" for best in order)


def models(cli, work):
    """The third procedure on 200 series of 300 times per kind, and on a shuffled copy of each."""
    series, times = 200, 300
    records = []
    for kind in range(len(KINDS)):
        rng = numpy.random.RandomState(SEED + 2000 + kind)
        for number in range(series):
            base = gaps(kind, rng, times - 1)
            records.append(record((kind + 1, 0, number + 1), base))
            records.append(record((kind + 1, 1, number + 1), rng.permutation(base)))
    results = analyse(cli, work, "parameters", records, ["--keep-going"])
    rows = []
    for kind in range(len(KINDS)):
        mine = [row for row in results if int(row["subject"]) == kind + 1]
        done = [row for row in mine if row["condition"] == "0" and row["status"] == "0"]
        copies = [row for row in mine if row["condition"] == "1" and row["status"] == "0"]
        if not done or not copies:
            sys.exit(f"{KINDS[kind][0]}: the third procedure left every series out")

        def average(column):
            return f"{mean([float(row[column]) for row in done]):.3f}"

        widths = sorted(int(row["bin_width"]) for row in done)
        no_alpha = sum(1 for row in done if float(row["alpha"]) == 0)
        rows.append([KINDS[kind][0], f"{len(done)} of {series}", str(widths[len(widths) // 2]),
                     average("pi"), f"{100 * no_alpha / len(done):.0f} %",
                     average("beta"), average("rmsd_total_random"),
                     average("rmsd_total_perseveration"), average("rmsd_total_alternation"),
                     best_models(done), best_models(copies)])
    heading = ["Series (299 gaps)", "analysed", "width (median)", "pi", "alpha = 0", "beta",
               "RMSD TOTAL random", "perseveration", "alternation", "best fit (series)",
               "best fit, shuffled copies"]
    return markdown("models", heading, rows)


def lag_probabilities(cli, work):
    """The lag test on 200 series of 200 times per kind, seed 1."""
    series, times = 200, 200
    records = []
    for kind in range(len(KINDS)):
        rng = numpy.random.RandomState(SEED + 3000 + kind)
        for number in range(series):
            records.append(record((kind + 1, 1, number + 1), gaps(kind, rng, times - 1)))
    results = analyse(cli, work, "lag", records, ["-p", "lag-correlations", "--seed", "1"])
    rows = []
    for kind in range(len(KINDS)):
        cells = []
        for lag in (1, 2, 3):
            chosen = [row for row in results if int(row["subject"]) == kind + 1 and int(row["lag"]) == lag]
            low = sum(1 for row in chosen if float(row["probability"]) < 0.025)
            high = sum(1 for row in chosen if float(row["probability"]) > 0.975)
            cells += [f"{mean([float(row['r']) for row in chosen]):.3f}",
                      f"{100 * low / len(chosen):.1f} % / {100 * high / len(chosen):.1f} %"]
        outside = {row["series"] for row in results if int(row["subject"]) == kind + 1
                   and not 0.025 <= float(row["probability"]) <= 0.975}
        rows.append([KINDS[kind][0]] + cells + [f"{100 * len(outside) / series:.1f} %"])
    heading = ["Series (199 gaps)", "r(1)", "P < .025 / > .975", "r(2)", "P < .025 / > .975",
               "r(3)", "P < .025 / > .975", "some lag 1-10 outside"]
    return markdown("lag-probabilities", heading, rows)


def base_intervals(times, threshold=100):
    """The base intervals of cumulative times: a gap below threshold joins the one before."""
    base = [times[1] - times[0]]
    for before, after in zip(times[1:], times[2:]):
        if after - before >= threshold:
            base.append(after - before)
        else:
            base[-1] += after - before
    return numpy.array(base, dtype=numpy.int64)


def shuffled(rng, base, threshold=100):
    """A shuffled copy of base intervals that keeps them all: a first one below the threshold
    (the only one that can be) stays first, where it does not merge."""
    if base[0] < threshold:
        return numpy.concatenate((base[:1], rng.permutation(base[1:])))
    return rng.permutation(base)


def example_against_shuffles(cli, work, example):
    """Approximate entropy of each series of the example against 199 shuffled copies of it."""
    copies = 199
    rng = numpy.random.RandomState(SEED + 4000)
    records = []
    labels = []
    with open(example) as f:
        for line in f:
            fields = [int(v) for v in line.split()]
            labels.append(fields[:3])
            base = base_intervals(fields[4:])
            records.append(record(fields[:3], base))
            records += [record(fields[:3], shuffled(rng, base)) for _ in range(copies)]
    values = {}
    for row in analyse(cli, work, "example", records, ["-p", "approximate-entropy"]):
        values.setdefault((int(row["series"]) - 1) // (copies + 1), {}).setdefault(
            int(row["m"]), []).append(float(row["apen"]))
    rows = []
    for number, label in enumerate(labels):
        cells = [" ".join(str(v) for v in label)]
        for m in (1, 2):
            observed, *others = values[number][m]
            others.sort()
            below = sum(1 for v in others if v < observed)
            cells += [f"{observed:.4f}", f"{mean(others):.4f}",
                      f"{others[copies * 25 // 1000]:.4f} to {others[copies * 975 // 1000]:.4f}",
                      f"{below}"]
        rows.append(cells)
    heading = ["Series", "m = 1", "shuffled: mean", "2.5 % to 97.5 %", "copies below",
               "m = 2", "shuffled: mean", "2.5 % to 97.5 %", "copies below"]
    return markdown("example-against-shuffles", heading, rows)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    cli = os.path.abspath(sys.argv[1])
    work = sys.argv[2] if len(sys.argv) == 3 else tempfile.mkdtemp(prefix="kestrum-chance-")
    os.makedirs(work, exist_ok=True)
    example = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "intervals.txt")
    tables = [entropy_by_length(cli, work), entropy_against_shuffles(cli, work),
              example_against_shuffles(cli, work, example), models(cli, work),
              lag_probabilities(cli, work)]
    print("\n\n".join(tables))
    if len(sys.argv) == 2:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
