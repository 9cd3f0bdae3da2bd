# --yes answers the overwrite question OK; the report replaces the old file.
set(ARGS "-p;approximate-entropy;--yes")
set(INPUT "@EXAMPLES@/intervals.txt")
set(EXISTING_OUTPUT "old report\n")
set(STATUS 0)
set(EXPECTED "../entropy-examples/report.txt")
set(MESSAGES "Warning: File 'report.txt' does exist and will be overwritten\n\nDone: Analysis of file 'intervals.txt' data written in 'report.txt'\n")
