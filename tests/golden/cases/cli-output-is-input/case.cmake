# The input named as the output is refused before the overwrite question; the input stays whole.
set(ARGS "--yes")
set(INPUT "@EXAMPLES@/intervals.txt")
set(OUTPUT "./intervals.txt")
set(STATUS 65)
set(EXPECTED "../../../../examples/intervals.txt")
set(MESSAGES "Error: File './intervals.txt' is the input file and cannot be the output\nError: Not ready to run now\nSpecify files first\n")
