# The values the closing note of csv-limits-keep-going gives admit every series it left out.
set(ARGS "--max-times;600;--max-bins;9001;--format;csv")
set(INPUT "input.txt")
set(OUTPUT "report.csv")
set(STATUS 0)
set(EXPECTED "report.csv")
