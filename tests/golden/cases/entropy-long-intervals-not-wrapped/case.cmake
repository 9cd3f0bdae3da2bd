# An interval of 65600 is kept whole; reduced to 16 bits it would be 64, merge into the 400 before
# it and give 0.1148 instead of 0.1524.
set(ARGS "-p;approximate-entropy")
set(INPUT "input.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
