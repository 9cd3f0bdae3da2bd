# The bundled example file, one line per series at lengths 1 and 2.
set(ARGS "-p;approximate-entropy")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
