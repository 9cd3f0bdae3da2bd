# With --keep-going a series that cannot be analysed is left out, named in a note, and kept in the
# CSV as one row of NA values with its status and reason; the run ends with exit status 6.
set(ARGS "-p;approximate-entropy;--format;csv;--keep-going")
set(INPUT "input.txt")
set(OUTPUT "report.csv")
set(STATUS 6)
set(EXPECTED "report.csv")
set(MESSAGES "Done: Analysis of file 'input.txt' data written in 'report.csv'\nNote: series 4 (subject 1, condition 2, task 2), line 4, field 14: '1.5' is not a whole number (times are whole units, such as milliseconds)\nNote: series 7 (subject 2, condition 2, task 2), line 7: its 2 base intervals are too few for embedding length 1 (it needs at least 3)\nNote: 2 of 7 series left out\n")
