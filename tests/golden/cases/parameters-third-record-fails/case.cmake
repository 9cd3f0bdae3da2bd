# A fraction in the third record fails the conversion there; no report is written.
set(ARGS "--seed;0")
set(INPUT "input.txt")
set(STATUS 3)
set(LEAVES_TEMPORARY ON)
set(TEMPORARY_LINES 2)
set(MESSAGES "Error: Error in input from file 'input.txt'\n")
