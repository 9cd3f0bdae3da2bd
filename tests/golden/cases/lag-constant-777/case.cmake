# Base intervals all 777 (and all 2999) give r = 0 at every lag, like any constant series, though
# in 32-bit arithmetic their variances round to small positive numbers (they once gave -1 and 1).
# One interval of 778 among the 777s keeps the ordinary arithmetic; a run of 777s with a
# different last interval has a constant leading part at lag 1 only.
set(ARGS "-p;lag-correlations;--seed;1")
set(INPUT "@DATA@/permutation/constant_777.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
