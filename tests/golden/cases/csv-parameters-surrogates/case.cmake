# The third procedure on the examples against 200 shuffled copies of each series: the RMSD
# totals' bands per series, and the autocorrelations' bands in the long table.
set(ARGS "--seed;1;--surrogates;200;--format;csv;--details;details.csv")
set(INPUT "@EXAMPLES@/intervals.txt")
set(OUTPUT "report.csv")
set(STATUS 0)
set(EXPECTED "report.csv")
set(EXTRA_FILES "details.csv;details.csv")
