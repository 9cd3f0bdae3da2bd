# An existing report and no --yes with standard input not a terminal: the question is answered Cancel.
set(ARGS "-p;approximate-entropy")
set(INPUT "@EXAMPLES@/intervals.txt")
set(EXISTING_OUTPUT "old report\n")
set(STATUS 65)
set(EXPECTED "old-report.txt")
set(MESSAGES "Warning: File 'report.txt' does exist and will be overwritten\n\nNote: standard input is not a terminal, so the answer is Cancel; --yes overwrites\nCue: To continue, specify a new output file\n")
