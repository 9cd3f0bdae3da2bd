# Tidy CSV of the third procedure on the examples: a row per series, and the long table of every
# statistic by lag or run length and model.
set(ARGS "--seed;1;--format;csv;--details;details.csv")
set(INPUT "@EXAMPLES@/intervals.txt")
set(OUTPUT "report.csv")
set(STATUS 0)
set(EXPECTED "report.csv")
set(EXTRA_FILES "details.csv;details.csv")
