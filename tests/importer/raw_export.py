#!/usr/bin/env python3
"""A raw export from import to pictures, as a lab would run it.

Imports examples/jspsych_export.csv (text ids, instruction rows without a time, a lost and an
"undefined" time, one participant in two sessions) with the options its generator names and
checks every note; without the session in the key the two sessions' series gets the warning.
The same table goes through standard input and output. The interval file is then analysed: the
CSV, the HTML report and (when the plot module is built) the plot file show the study's ids,
the classic report is byte for byte the one without ids, and an ids file that cannot be used
stops the run with exit 64 before anything is written.

usage: raw_export.py KESTRUM_CLI EXPORT_CSV WORK_DIR [pictures]
"""
import csv
import os
import shutil
import subprocess
import sys

failures = []

IMPORT = ["import", "--columns", "subject=participant,task=block+session,time=time_elapsed", "--time-unit", "s",
          "--where", "trial_type=html-keyboard-response", "--skip-missing"]

NOTES = ("Note: column 10 ('time_elapsed'): 1 row left out whose time is empty, on line 22\n"
         "Note: column 10 ('time_elapsed'): 1 row left out whose time is 'undefined', on line 133\n")

TWO_SESSIONS = ("Note: line 220, column 10 ('time_elapsed'): warning: the times of subject 'P03', condition "
                "'baseline', task '1' go back on this line, from 35158 to 11238 ms (once in the series); two "
                "sessions or a clock reset? A column that tells them apart can join the key, as in --columns "
                "task=block+session\n")


def run(cli, arguments, cwd, stdin=None, expect=0):
    result = subprocess.run([cli] + arguments, cwd=cwd, input=stdin, capture_output=True)
    if result.returncode != expect:
        sys.exit(f"{' '.join(arguments)}: exit {result.returncode}, not {expect}\n{result.stderr.decode()}")
    return result.stdout, result.stderr.decode()


def check(condition, text):
    if not condition:
        failures.append(text)


def check_import(cli, work):
    _, errors = run(cli, IMPORT + ["export.csv", "presses.txt"], work)
    check(errors == "Done: 9 series from 360 of 380 rows of 'export.csv' written in 'presses.txt'; ids in "
                    "'presses.txt.ids.csv'\n" + NOTES, f"import notes:\n{errors}")
    ids = open(os.path.join(work, "presses.txt.ids.csv")).read()
    check(ids == "column,id,number\nsubject,P01,1\nsubject,P02,2\nsubject,P03,3\nsubject,P04,4\n"
                 "condition,baseline,1\ncondition,dual_task,2\ntask,1+1,1\ntask,1+2,2\n", f"ids file:\n{ids}")
    labels = [line.split()[:4] for line in open(os.path.join(work, "presses.txt"))]
    check([l[:3] for l in labels] == [["1", "1", "1"], ["1", "2", "1"], ["2", "1", "1"], ["2", "2", "1"],
                                      ["3", "1", "1"], ["3", "1", "2"], ["3", "2", "2"], ["4", "1", "1"],
                                      ["4", "2", "1"]], f"series labels {labels}")

    # Without the session the two sessions join into one series, and the warning names it.
    _, errors = run(cli, IMPORT[:2] + ["subject=participant,task=block,time=time_elapsed"] + IMPORT[3:] +
                    ["export.csv", "joined.txt"], work)
    check(errors == "Done: 8 series from 360 of 380 rows of 'export.csv' written in 'joined.txt'; ids in "
                    "'joined.txt.ids.csv'\n" + NOTES + TWO_SESSIONS, f"two sessions:\n{errors}")

    # Standard input to standard output: the same records, the ids where --ids-output says.
    table = open(os.path.join(work, "export.csv"), "rb").read()
    records, errors = run(cli, IMPORT + ["--ids-output", "streamed.ids.csv", "-", "-"], work, stdin=table)
    check(records == open(os.path.join(work, "presses.txt"), "rb").read(), "records on standard output differ")
    check(open(os.path.join(work, "streamed.ids.csv")).read() == ids, "ids of the streamed import differ")
    check(errors == "Done: 9 series from 360 of 380 rows of standard input written to standard output; ids in "
                    "'streamed.ids.csv'\n" + NOTES, f"streamed import notes:\n{errors}")
    check(not os.path.exists(os.path.join(work, "-")) and not os.path.exists(os.path.join(work, "-.ids.csv")),
          "files named - were written")
    # A refused table on standard input writes nothing, the id table neither.
    _, errors = run(cli, ["import", "--ids-output", "refused.ids.csv", "-", "-"], work, stdin=table, expect=3)
    check(errors.startswith("Error: the table on standard input cannot be imported; nothing was written\n"),
          f"refused stream:\n{errors}")
    check(not os.path.exists(os.path.join(work, "refused.ids.csv")), "a refused import wrote its id table")


def check_analysis(cli, work, pictures):
    _, errors = run(cli, ["-y", "--format", "csv", "presses.txt", "presses.csv"], work)
    rows = list(csv.DictReader(open(os.path.join(work, "presses.csv"), newline="")))
    header = open(os.path.join(work, "presses.csv")).readline().strip().split(",")
    check(header[:7] == ["subject", "condition", "task", "series", "subject_id", "condition_id", "task_id"],
          f"CSV head {header[:8]}")
    ids = [(r["subject_id"], r["condition_id"], r["task_id"]) for r in rows]
    check(ids[4:6] == [("P03", "baseline", "1+1"), ("P03", "baseline", "1+2")], f"CSV ids {ids}")
    check(len(rows) == 9 and all(r["status"] == "0" for r in rows), "CSV rows")

    # The classic report is the same with or without the ids beside the input.
    os.makedirs(os.path.join(work, "alone"), exist_ok=True)
    shutil.copyfile(os.path.join(work, "presses.txt"), os.path.join(work, "alone", "presses.txt"))
    for options in (["-p", "parameters"], ["-p", "lag-correlations", "--seed", "3"], ["-p", "approximate-entropy"]):
        run(cli, ["-y"] + options + ["presses.txt", "with.report"], work)
        run(cli, ["-y"] + options + ["alone/presses.txt", "without.report"], work)
        with_ids = open(os.path.join(work, "with.report"), "rb").read()
        check(with_ids == open(os.path.join(work, "without.report"), "rb").read(), f"{options}: reports differ")

    # Notes name the series by its ids.
    _, errors = run(cli, ["-y", "--max-times", "44", "--keep-going", "--format", "csv", "presses.txt", "left.csv"],
                    work, expect=6)
    check("Note: series 4 (subject 'P02', condition 'dual_task', task '1+1'), line 4: it has 47 times" in errors,
          f"notes:\n{errors}")

    if pictures:
        run(cli, ["-y", "--html", "presses.html", "--plot", "presses.svg", "presses.txt", "presses.report"], work)
        page = open(os.path.join(work, "presses.html"), encoding="utf-8").read()
        check("Series 6: subject P03, condition baseline, task 1+2" in page, "HTML section heading without ids")
        check("6: P03 baseline 1+2" in page, "HTML contents without ids")
        figure = open(os.path.join(work, "presses.svg"), encoding="utf-8").read()
        # Panel titles wrap to their panel's width: the line break falls after the condition.
        check("Series 6: subject P03, condition baseline," in figure and ">task 1+2: " in figure,
              "plot panel titles without ids")

    # An ids file that cannot be used stops the run before anything is written.
    with open(os.path.join(work, "broken.ids.csv"), "w") as broken:
        broken.write("column,id,number\nsubject,P01,1\nsubject,P01,2\n")
    _, errors = run(cli, ["-y", "--ids", "broken.ids.csv", "--format", "csv", "presses.txt", "never.csv"], work,
                    expect=64)
    check(errors == "kestrum-cli: the ids file 'broken.ids.csv' cannot be used: line 3, column 2: the subject id "
                    "'P01' has a number on line 2 already (one number per id)\n", f"broken ids:\n{errors}")
    check(not os.path.exists(os.path.join(work, "never.csv")), "a run with a broken ids file wrote its CSV")


def main():
    cli, export, work = sys.argv[1:4]
    pictures = len(sys.argv) > 4 and sys.argv[4] == "pictures"
    cli = os.path.abspath(cli)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    shutil.copyfile(export, os.path.join(work, "export.csv"))
    check_import(cli, work)
    check_analysis(cli, work, pictures)
    if open(os.path.join(work, "export.csv"), "rb").read() != open(export, "rb").read():
        failures.append("the export was changed")
    if failures:
        sys.exit("\n".join(failures))
    print("raw export: import notes, ids in the CSV and notes" + (", HTML and plots" if pictures else "") +
          " as expected")


if __name__ == "__main__":
    main()
