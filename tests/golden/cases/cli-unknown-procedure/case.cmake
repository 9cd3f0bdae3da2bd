# A command line it cannot use: exit 64 with the reason and the usage.
set(ARGS "-p;everything")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 64)
