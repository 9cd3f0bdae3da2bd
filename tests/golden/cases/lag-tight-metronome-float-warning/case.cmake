# 300 gaps of 3000 +- 3 ms: the 32-bit sums of the classic report cancel (r = -2.1213 at lag 2,
# outside -1 to 1), so the report stays as the classic program writes it and a warning note names
# the lag, the float and the double value, and --precision double.
set(ARGS "-p;lag-correlations;--seed;1")
set(INPUT "@DATA@/permutation/tight_metronome.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
set(MESSAGES "Cue: This calculation may take some time ....\nDone: Analysis of file 'tight_metronome.txt' data written in 'report.txt'\nNote: series 1 (subject 4, condition 2, task 1), line 1: warning: in 32-bit floats r at lag 2 is -2.1213, in double -0.0347 (9 more lags differ by over 0.01); the float sums cancel for so regular a series: --precision double tests it in double\n")
