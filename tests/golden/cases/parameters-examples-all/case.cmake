# All Output: every section, 105 fields per line.
set(ARGS "--layout;all")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
