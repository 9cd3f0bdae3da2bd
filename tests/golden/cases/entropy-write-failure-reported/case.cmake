# A report that cannot be written (a full device) ends with status 2, not with "Done".
set(ARGS "-p;approximate-entropy;-y")
set(INPUT "input.txt")
set(OUTPUT "/dev/full")
set(STATUS 2)
