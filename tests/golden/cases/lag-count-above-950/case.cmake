# A count of 951 stops the run with status 4 before its times are read; the record before it stays.
set(ARGS "-p;lag-correlations;--seed;5")
set(INPUT "input.txt")
set(STATUS 4)
set(EXPECTED "report.txt")
