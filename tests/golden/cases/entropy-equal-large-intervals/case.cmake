# Five equal base intervals of 53798225: their variance rounds to -0.4 in double and is taken as 0,
# so the series gives 0.0000 like any series of equal intervals instead of stopping with status 5.
set(ARGS "-p;approximate-entropy")
set(INPUT "input.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
