# The approximate entropies of the examples against 200 shuffled copies of each series: a band
# per series and embedding length in the CSV.
set(ARGS "-p;approximate-entropy;--seed;1;--surrogates;200;--format;csv")
set(INPUT "@EXAMPLES@/intervals.txt")
set(OUTPUT "report.csv")
set(STATUS 0)
set(EXPECTED "report.csv")
