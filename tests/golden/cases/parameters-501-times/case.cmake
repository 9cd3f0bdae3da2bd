# A record announcing 501 times fails the conversion; the temporary file keeps the first record.
set(ARGS "--seed;0")
set(INPUT "input.txt")
set(STATUS 3)
set(LEAVES_TEMPORARY ON)
set(TEMPORARY_LINES 1)
set(MESSAGES "Error: Error in input from file 'input.txt'\n")
