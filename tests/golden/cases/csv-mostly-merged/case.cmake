# A series most of whose intervals merge into the one before gets a warning note naming the share
# and a "most intervals merged" in the CSV's warnings column, beside any other warning; the run
# still ends well.
set(ARGS "-p;approximate-entropy;--format;csv")
set(INPUT "input.txt")
set(OUTPUT "report.csv")
set(STATUS 0)
set(EXPECTED "report.csv")
set(MESSAGES "Done: Analysis of file 'input.txt' data written in 'report.csv'\nNote: series 2 (subject 2, condition 1, task 1), line 2: warning: 9 of its 13 intervals (69.2 %) are shorter than the merge threshold of 100 and merge into the one before; if its times are in seconds, convert them with kestrum-cli import --time-unit s, or else choose --merge-threshold\nNote: series 3 (subject 3, condition 1, task 1), line 3, field 19: warning: its time 1280 is below the time before it, 1290 (times that decrease are used as they are)\nNote: series 3 (subject 3, condition 1, task 1), line 3: warning: 10 of its 15 intervals (66.7 %) are shorter than the merge threshold of 100 and merge into the one before; if its times are in seconds, convert them with kestrum-cli import --time-unit s, or else choose --merge-threshold\n")
