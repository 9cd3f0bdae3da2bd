# The HTML report of the third procedure on the examples with 200 shuffled copies: the
# autocorrelations and RMSD totals drawn and tabled against their bands; the classic report
# beside it is the classic one.
set(ARGS "--seed;1;--surrogates;200;--html;report.html")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
set(PICTURE_FILES "report.html;report.html")
