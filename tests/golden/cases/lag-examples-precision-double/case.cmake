# The examples with the whole test in double: the heading says so in one more line after the
# replications; the lines keep the classic formats, and the same seed gives the same draws.
set(ARGS "-p;lag-correlations;--seed;1987;--precision;double")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
