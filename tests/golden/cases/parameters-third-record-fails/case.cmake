# A fraction in the third record fails the conversion there; no report is written, and the
# temporary file goes, since the note names the series.
set(ARGS "--seed;0")
set(INPUT "input.txt")
set(STATUS 3)
set(MESSAGES "Error: Error in input from file 'input.txt'\nNote: series 3 (subject 1, condition 3, task 1), line 3, field 8: '1200.5' is not a whole number (times are whole units, such as milliseconds)\n")
