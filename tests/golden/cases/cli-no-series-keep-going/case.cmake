# An input without series ends well, as the classic run does, and says so after Done; with
# --keep-going the closing count is 0 of 0.
set(ARGS "-p;lag-correlations;--seed;1;--keep-going")
set(INPUT "input.txt")
set(STATUS 0)
set(MESSAGES "Cue: This calculation may take some time ....\nDone: Analysis of file 'input.txt' data written in 'report.txt'\nNote: the input holds no series\nNote: 0 of 0 series left out\n")
