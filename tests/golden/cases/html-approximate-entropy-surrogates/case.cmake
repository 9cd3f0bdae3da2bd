# The HTML report of the approximate entropies of the examples with 200 shuffled copies: each
# value drawn and tabled against its band; the classic report beside it is the classic one.
set(ARGS "-p;approximate-entropy;--seed;1;--surrogates;200;--html;report.html")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
set(PICTURE_FILES "report.html;report.html")
