# Selected Output with a few sections, written in the report's own group order.
set(ARGS "--layout;selected;--sections;models,autocorrelations,fit,a-index")
set(INPUT "@EXAMPLES@/intervals.txt")
set(STATUS 0)
set(EXPECTED "report.txt")
