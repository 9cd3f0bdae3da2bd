# Subject 1, condition 2, task 3: base intervals 400 300 450 410 340 500 250 450 400, sd 74.6018.
set(ARGS "-p;approximate-entropy")
set(INPUT "input.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
