# Tidy CSV of the approximate entropies of the examples: a row per series and embedding length.
set(ARGS "-p;approximate-entropy;--format;csv")
set(INPUT "@EXAMPLES@/intervals.txt")
set(OUTPUT "report.csv")
set(STATUS 0)
set(EXPECTED "report.csv")
