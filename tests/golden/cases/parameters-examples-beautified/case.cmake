# The default procedure over the bundled examples, beautified layout.
set(ARGS "")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
set(MESSAGES "Done: Analysis of file 'intervals.txt' data written in 'report.txt'\n")
