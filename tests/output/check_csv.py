"""Checks kestrum-cli's CSV against the classic reports of the same runs: the columns and their
types, every value rounded to the report's decimals giving the report's digits, and that
Python's csv module and pandas (where installed) read the files with no options.

usage: check_csv.py KESTRUM_CLI INTERVAL_FILE WORK_DIR
"""
import csv
import math
import os
import subprocess
import sys

cli, intervals, work = sys.argv[1], sys.argv[2], sys.argv[3]
os.makedirs(work, exist_ok=True)
failures = []

HEAD = ["subject", "condition", "task", "series"]
TAIL = ["times", "intervals", "merged", "base_intervals", "base_mean", "base_sd", "base_min", "base_max",
        "warnings", "status", "reason"]
COLUMNS = {
    "lag": HEAD + ["lag", "n", "pairs", "r", "r_exact", "p025", "p500", "p975", "probability", "deviation",
                   "replications", "seed", "precision"] + TAIL,
    "entropy": HEAD + ["m", "n", "tolerance", "tolerance_units", "apen", "apen_plain"] + TAIL,
    "parameters": HEAD + ["bin_width", "bins", "ones", "recuperation", "bins_capped", "pi", "alpha",
                          "alternation_pi", "beta",
                          "run_rows", "a_index", "rmsd_c_random", "rmsd_u_random", "rmsd_total_random",
                          "rmsd_c_perseveration", "rmsd_u_perseveration", "rmsd_total_perseveration",
                          "rmsd_c_alternation", "rmsd_u_alternation", "rmsd_total_alternation",
                          "best_model"] + TAIL,
    "details": HEAD + ["statistic", "k", "model", "observed", "expected", "deviation", "in_fit"],
}
TEXT = {"warnings", "reason", "statistic", "model", "in_fit", "precision", "bins_capped", "best_model"}
INTEGER = {"subject", "condition", "task", "series", "lag", "n", "pairs", "replications", "seed", "times",
           "intervals", "merged", "base_intervals", "status", "m", "bin_width", "bins", "ones", "run_rows", "k"}


def run(*arguments):
    result = subprocess.run([cli, "-q", "-y", *arguments], capture_output=True, text=True)
    if result.returncode != 0:
        failures.append(f"{arguments}: exit {result.returncode}: {result.stderr}")
    return result


def read_rows(path, kind):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    with open(path, newline="", encoding="utf-8") as f:
        header = next(csv.reader(f))
    if header != COLUMNS[kind]:
        failures.append(f"{kind}: columns {header}")
    for number, row in enumerate(rows, 2):
        for column, value in row.items():
            if column in TEXT or value == "NA":
                continue
            try:
                if column in INTEGER:
                    int(value)
                else:
                    float(value)
            except ValueError:
                failures.append(f"{kind} line {number}: {column} = {value!r} is not a number")
    return rows


def same_digits(value, decimals, printed, where):
    if value == "NA":
        return
    text = "%.*f" % (decimals, float(value))
    if text != printed:
        failures.append(f"{where}: CSV {value} gives {text}, the report {printed}")


def check_lag():
    report = os.path.join(work, "lag.txt")
    table = os.path.join(work, "lag.csv")
    run("-p", "lag-correlations", "--seed", "1", intervals, report)
    run("-p", "lag-correlations", "--seed", "1", "--format", "csv", intervals, table)
    lines = {}
    for line in open(report):
        fields = line.split()
        if len(fields) == 9:
            lines[(fields[1], fields[2])] = fields
    rows = read_rows(table, "lag")
    for row in rows:
        fields = lines.get((row["series"], row["lag"]))
        if fields is None:
            if row["r"] != "NA" and row["p025"] != "NA":
                failures.append(f"lag: series {row['series']} lag {row['lag']} has no report line")
            continue
        for column, index in (("r", 3), ("p025", 4), ("p500", 5), ("p975", 6), ("probability", 7),
                              ("deviation", 8)):
            same_digits(row[column], 4, fields[index], f"lag series {row['series']} lag {row['lag']} {column}")
        # The examples are irregular enough for 32-bit sums: r lies close to its value in double.
        if row["r"] != "NA" and abs(float(row["r"]) - float(row["r_exact"])) > 1e-3:
            failures.append(f"lag series {row['series']} lag {row['lag']}: r {row['r']}, r_exact {row['r_exact']}")
        if row["precision"] != "float":
            failures.append(f"lag series {row['series']}: precision {row['precision']}, not float")
    return table


def check_entropy():
    report = os.path.join(work, "entropy.txt")
    table = os.path.join(work, "entropy.csv")
    run("-p", "approximate-entropy", intervals, report)
    run("-p", "approximate-entropy", "--format", "csv", intervals, table)
    lines = [line.split() for line in open(report)]
    rows = read_rows(table, "entropy")
    for row in rows:
        fields = lines[int(row["series"]) - 1]
        same_digits(row["apen"], 4, fields[3 + int(row["m"]) - 1], f"entropy series {row['series']} m {row['m']}")
        # The plain value is the normalised one times ln(n - m).
        plain = float(row["apen"]) * math.log(int(row["n"]) - int(row["m"]))
        if abs(plain - float(row["apen_plain"])) > 1e-12:
            failures.append(f"entropy series {row['series']}: plain value {row['apen_plain']}")
    return table


def check_parameters():
    report = os.path.join(work, "parameters.txt")
    table = os.path.join(work, "parameters.csv")
    details = os.path.join(work, "details.csv")
    run("--layout", "all", intervals, report)
    run("--format", "csv", "--details", details, intervals, table)
    lines = [line.rstrip("\n") for line in open(report)]
    rows = read_rows(table, "parameters")
    detail_rows = read_rows(details, "details")
    by_series = {}
    for row in detail_rows:
        by_series.setdefault(row["series"], []).append(row)
    models = ["random", "perseveration", "alternation"]
    for row in rows:
        line = lines[int(row["series"]) - 1]
        values = [line[len(line) - 700 + 7 * i:len(line) - 700 + 7 * (i + 1)].strip() for i in range(100)]
        recuperation = line[len(line) - 706:len(line) - 700].strip()
        where = f"parameters series {row['series']}"
        same_digits(row["recuperation"], 3, recuperation, where + " recuperation")
        detail = by_series[row["series"]]
        get = lambda statistic, k, model, column: next(
            d[column] for d in detail if d["statistic"] == statistic and d["k"] == k and d["model"] == model)
        expected = []
        expected += [get("autocorrelation", str(k), "random", "observed") for k in range(1, 11)]
        expected += [get("run", str(k), "random", "observed") for k in range(1, 11)]
        expected += [get("a_index", "NA", "random", "observed")]
        for model in models:
            expected += [get("autocorrelation", str(k), model, "deviation") for k in range(1, 11)]
            expected += [get("run", str(k), model, "deviation") for k in range(1, 11)]
            expected += [get("a_index", "NA", model, "deviation")]
        expected += [row["rmsd_c_" + model] for model in models]
        expected += [row["rmsd_u_" + model] for model in models]
        expected += [get("a_index", "NA", model, "deviation") for model in models]
        expected += [row[name] for name in ("pi", "alpha", "alternation_pi", "beta")]
        expected += [row["rmsd_total_" + model] for model in models]
        if row["a_index"] != get("a_index", "NA", "random", "observed"):
            failures.append(where + ": a_index differs between the tables")
        for index, (value, printed) in enumerate(zip(expected, values)):
            same_digits(value, 3, printed, f"{where} field {index + 6}")
    return [table, details]


tables = [check_lag(), check_entropy()] + check_parameters()

try:
    import pandas
except ImportError:
    pandas = None
if pandas is not None:
    for path in tables:
        frame = pandas.read_csv(path)
        for column in frame.columns:
            if column in TEXT:
                continue
            if frame[column].isna().all():
                continue
            if not pandas.api.types.is_numeric_dtype(frame[column]):
                failures.append(f"pandas reads {os.path.basename(path)} column {column} as {frame[column].dtype}")
        if list(frame.columns) != next(csv.reader(open(path))):
            failures.append(f"pandas reads other columns from {path}")
else:
    print("pandas is not installed: its check is skipped")

if failures:
    print("\n".join(failures[:40]))
    print(f"{len(failures)} failures")
    sys.exit(1)
print("csv: all checks passed")
