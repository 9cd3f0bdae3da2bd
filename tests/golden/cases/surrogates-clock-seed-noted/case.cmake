# Without --seed the copies' seed comes from the clock and is told, so that the run can be repeated.
set(ARGS "-p;approximate-entropy;--surrogates;5;--format;csv")
set(INPUT "@EXAMPLES@/intervals.txt")
set(OUTPUT "report.csv")
set(STATUS 0)
set(MESSAGES_MATCH "^Note: seed (-?[0-9]+) \\(repeat with --seed -?[0-9]+\\)\nDone: Analysis of file 'intervals.txt' data written in 'report.csv'\n$")
