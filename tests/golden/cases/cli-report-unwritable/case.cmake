# A report in a folder that does not exist: status 2 and its message.
set(ARGS "-p;approximate-entropy")
set(INPUT "@EXAMPLES@/intervals.txt")
set(OUTPUT "no-such-folder/report.txt")
set(STATUS 2)
set(MESSAGES "Error: Cannot open temporary file\nNote: the folder 'no-such-folder' does not exist\n")
