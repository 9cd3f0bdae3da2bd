# The HTML report of the third procedure on the examples as it stands without shuffled copies:
# no band, and the page's script as it was.
set(ARGS "--seed;1;--html;report.html")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
set(PICTURE_FILES "report.html;report.html")
