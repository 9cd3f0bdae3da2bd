# Selected Output with no section: the five label fields only.
set(ARGS "--layout;selected")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
