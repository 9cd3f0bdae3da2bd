# The second record has three base intervals: length 2 leaves one template (normaliser ln 1 = 0),
# which is refused with status 4. Its line keeps the labels and the length-1 value without a line
# end; the record after it is not read.
set(ARGS "-p;approximate-entropy")
set(INPUT "input.txt")
set(STATUS 4)
set(EXPECTED "report.txt")
