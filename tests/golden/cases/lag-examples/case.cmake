# The sample file with a fixed seed: every column of every record, byte for byte.
set(ARGS "-p;lag-correlations;--seed;1987")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
