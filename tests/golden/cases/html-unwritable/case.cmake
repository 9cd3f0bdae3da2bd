# An HTML path that cannot be written gives status 2 with the path named; the report is still written.
set(ARGS "-p;approximate-entropy;--html;missing-folder/report.html")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 2)
set(EXPECTED "report.txt")
set(MESSAGES "Done: Analysis of file 'intervals.txt' data written in 'report.txt'\nError: Cannot write the HTML report 'missing-folder/report.html'\n")
