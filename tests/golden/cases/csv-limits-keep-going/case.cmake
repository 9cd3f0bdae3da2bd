# Series kept out by limits: each note names every limit its series breaks with the smallest
# value that admits it, the closing note the values that admit them all; the CSV keeps a row of
# NA for each with the note as its reason.
set(ARGS "--keep-going;--threads;3;--format;csv")
set(INPUT "input.txt")
set(OUTPUT "report.csv")
set(STATUS 6)
set(EXPECTED "report.csv")
set(MESSAGES "Done: Analysis of file 'input.txt' data written in 'report.csv'\nNote: series 1 (subject 1, condition 1, task 1), line 1: it has 600 times, over this procedure's limit of 500, and its bin-width search needs a width of 9000 bins and stops at widths of 5000 bins or more; --max-times 600 --max-bins 9001 admit it\nNote: series 2 (subject 1, condition 2, task 1), line 2: spans 739157 units, and its bin-width search needs a width of 7392 bins and stops at widths of 5000 bins or more; --max-bins 7393 admits it\nNote: series 4 (subject 2, condition 2, task 1), line 4: it has 520 times, over this procedure's limit of 500; --max-times 520 admits it\nNote: 3 of 4 series left out; --max-times 600 --max-bins 9001 admit all of them\n")
