# A record announcing 501 times fails the conversion; kept on request, the temporary file holds the first record.
set(ARGS "--seed;0;--keep-temporary")
set(INPUT "input.txt")
set(STATUS 3)
set(LEAVES_TEMPORARY ON)
set(TEMPORARY_LINES 1)
set(MESSAGES "Error: Error in input from file 'input.txt'\nNote: series 2 (subject 2, condition 1, task 1), line 2: it has 501 times, over this procedure's limit of 500; --max-times 501 admits it\n")
