# Records too short for some or all lags: no lag lines below three base intervals, one lag line
# with three, short intervals merged before counting; a constant record gives zeros and 0.9990.
set(ARGS "-p;lag-correlations;--seed;-12345")
set(INPUT "input.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
