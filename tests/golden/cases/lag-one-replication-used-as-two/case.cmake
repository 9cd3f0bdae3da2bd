# --replications 1 is the one value of the option still changed: the test needs two shuffled
# copies for its points, the heading shows 2 and a note says which value was used.
set(ARGS "-p;lag-correlations;--seed;5;--replications;1")
set(INPUT "@DATA@/permutation/example.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
set(MESSAGES "Note: --replications 1 is used as 2 (the points need two shuffled copies)\nCue: This calculation may take some time ....\nDone: Analysis of file 'example.txt' data written in 'report.txt'\n")
