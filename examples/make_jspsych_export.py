#!/usr/bin/env python3
"""Writes examples/jspsych_export.csv: a small raw export as an online experiment gives it.

Four participants (P01 to P04) in two conditions (baseline, dual_task), one block each, asked
to press the space bar at random moments. Each block starts with two instruction rows that
have no time; each key press has its moment in time_elapsed, in seconds since the session
started. P03's baseline block was recorded in two sessions, so its times start again from
near zero in session 2. One press lost its time (an empty field) and one reads "undefined",
as browsers write it. The numbers come from a fixed linear congruential generator, so every
run writes the same file.

Import it with
    kestrum-cli import --columns subject=participant,task=block+session,time=time_elapsed \
        --time-unit s --where trial_type=html-keyboard-response --skip-missing \
        examples/jspsych_export.csv presses.txt
"""
import os

state = 20261226


def uniform():
    """Next value of a 31-bit linear congruential generator, scaled to [0, 1)."""
    global state
    state = (state * 1103515245 + 12345) % 2147483648
    return state / 2147483648


def presses(count, start_ms, favourites):
    times = [start_ms]
    while len(times) < count:
        base = favourites[int(uniform() * len(favourites))]
        times.append(times[-1] + base + int((uniform() - 0.5) * 240))
    return times


def seconds(ms):
    return f"{ms // 1000}.{ms % 1000:03d}"


def main():
    header = ["participant", "session", "condition", "block", "trial_index", "trial_type", "stimulus",
              "response", "rt", "time_elapsed"]
    rows = []
    # (participant, session, condition, number of presses)
    blocks = [("P01", 1, "baseline", 46), ("P01", 1, "dual_task", 44),
              ("P02", 1, "baseline", 45), ("P02", 1, "dual_task", 47),
              ("P03", 1, "baseline", 24), ("P03", 2, "baseline", 22), ("P03", 2, "dual_task", 45),
              ("P04", 1, "baseline", 43), ("P04", 1, "dual_task", 46)]
    clock = {}
    index = {}
    for number, (participant, session, condition, count) in enumerate(blocks):
        key = (participant, session)
        at = clock.get(key, 300 + int(uniform() * 400))
        trial = index.get(key, 0)
        for text in ("welcome", "press the space bar at random moments"):
            rows.append([participant, session, condition, 1, trial, "instructions", text, "", "", ""])
            trial += 1
        favourites = [650 + 90 * number, 900 + 60 * (number % 3), 1300]
        times = presses(count, at + 8000 + int(uniform() * 3000), favourites)
        for t in times:
            rt = 200 + int(uniform() * 700)
            rows.append([participant, session, condition, 1, trial, "html-keyboard-response", "+", "space", rt,
                         seconds(t)])
            trial += 1
        clock[key] = times[-1] + 5000
        index[key] = trial
    # Two presses whose time was lost.
    rows[20][9] = ""
    rows[131][9] = "undefined"
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "jspsych_export.csv")
    with open(path, "w", newline="") as out:
        out.write(",".join(header) + "\r\n")
        for row in rows:
            out.write(",".join(str(field) for field in row) + "\r\n")


if __name__ == "__main__":
    main()
