# -q drops Done and the warnings of series that were analysed, and keeps every note of a series
# left out, the warning that explains it, and the closing count.
set(ARGS "-p;approximate-entropy;-q;--keep-going")
set(INPUT "input.txt")
set(STATUS 6)
set(MESSAGES "Note: series 2 (subject 2, condition 1, task 1), line 3: warning: 4 of its 5 intervals (80.0 %) are shorter than the merge threshold of 100 and merge into the one before; if its times are in seconds, convert them with kestrum-cli import --time-unit s, or else choose --merge-threshold\nNote: series 2 (subject 2, condition 1, task 1), line 3: its 1 base intervals are too few for embedding length 1 (it needs at least 3)\nNote: series 3 (subject 3, condition 1, task 1), line 4, field 8: '9x0' is not a number\nNote: 2 of 4 series left out\n")
