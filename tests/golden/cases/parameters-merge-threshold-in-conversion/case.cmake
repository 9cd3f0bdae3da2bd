# --merge-threshold reaches the conversion: at 1000 the record keeps a single base interval, so
# the conversion fails with status 3, as the classic two stages would, and the old report stays
# as it was (no report heading is written).
set(ARGS "--merge-threshold;1000;--yes")
set(INPUT "input.txt")
set(EXISTING_OUTPUT "old report\n")
set(STATUS 3)
set(EXPECTED "existing.txt")
set(MESSAGES "Warning: File 'report.txt' does exist and will be overwritten\n\nError: Error in input from file 'input.txt'\nNote: series 1 (subject 1, condition 1, task 1), line 1: it has fewer than two base intervals (3 times, whose intervals shorter than the merge threshold of 1000 merge into the one before); the bin-width search needs at least two\n")
