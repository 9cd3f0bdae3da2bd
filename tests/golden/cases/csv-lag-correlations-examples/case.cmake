# Tidy CSV of the lag correlations of the examples: a row per series and lag.
set(ARGS "-p;lag-correlations;--seed;1;--format;csv")
set(INPUT "@EXAMPLES@/intervals.txt")
set(OUTPUT "report.csv")
set(STATUS 0)
set(EXPECTED "report.csv")
