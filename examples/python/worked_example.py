#!/usr/bin/env python3
"""The guide's worked example in Python: from a long DataFrame to a plot.

    /usr/bin/python3 examples/python/worked_example.py [PLOT.png]

It builds a long table (a row per response, text ids for the subjects, times in seconds) from
the bundled examples/intervals.txt, as an experiment program would export it; analyses it with
approximate entropy against 200 shuffled copies of each series and with the parameters
procedure; prints a summary per condition; and plots each series' entropy beside its copies'
band (PLOT.png, default worked_example.png).
"""

import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import pandas as pd  # noqa: E402

import kestrum  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
plot_path = sys.argv[1] if len(sys.argv) > 1 else "worked_example.png"

# A long table as exported: participant names, condition and block numbers, times in seconds.
responses = kestrum.read_intervals(os.path.join(here, "..", "intervals.txt"))
responses = pd.DataFrame(
    {
        "participant": "P0" + responses["subject"].astype(str),
        "cond": responses["condition"],
        "block": responses["task"],
        "t": responses["time"] / 1000,
    }
)

# The same columns named for each procedure; the seconds are converted exactly to whole ms.
columns = dict(subject="participant", condition="cond", task="block", time="t", unit="s")
entropy = kestrum.approximate_entropy(responses, lengths=2, surrogates=200, seed=7, **columns)
models = kestrum.parameters(responses, **columns)

print("approximate entropy (m = 2) against 200 shuffled copies, by condition:")
print(entropy.groupby("condition")[["apen", "surrogate_mean", "surrogate_percentile"]].mean().round(3).to_string())
print()
print("best model of each series:")
print(models[["subject_id", "condition", "task", "bin_width", "best_model"]].to_string(index=False))

# Each series' value beside the 2.5 to 97.5 % band of its shuffled copies.
figure, axes = plt.subplots(figsize=(7, 3.5))
place = range(len(entropy))
axes.vlines(place, entropy["surrogate_p025"], entropy["surrogate_p975"], color="0.7", linewidth=6,
            label="shuffled copies, 2.5 to 97.5 %")
axes.plot(place, entropy["apen"], "o", color="C0", label="the series")
axes.set_xticks(list(place))
axes.set_xticklabels([f"{s}\nc{c} t{t}" for s, c, t in zip(entropy["subject_id"], entropy["condition"], entropy["task"])],
                     fontsize=7)
axes.set_ylabel("approximate entropy, m = 2")
axes.legend(fontsize=8)
figure.tight_layout()
figure.savefig(plot_path, dpi=100)
print()
print(f"plot written to {plot_path}")
