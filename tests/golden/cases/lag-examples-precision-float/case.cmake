# --precision float is the default said out loud: the classic report of the examples, byte for byte.
set(ARGS "-p;lag-correlations;--seed;1987;--precision;float")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 0)
set(EXPECTED "../lag-examples/report.txt")
