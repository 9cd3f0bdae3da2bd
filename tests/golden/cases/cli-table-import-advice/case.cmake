# A CSV export fed to the analysis fails at its header row, and one more note gives the import
# command that fits it: decimals suggest seconds, and the column it lacks is to be named.
set(ARGS "-p;parameters")
set(INPUT "export.csv")
set(STATUS 3)
set(MESSAGES "Error: Error in input from file 'export.csv'\nNote: series 1, line 1, field 1: 'participant,condition,ta...' is not a number (a header row?)\nNote: it looks like a table (a header row, commas, decimals): kestrum-cli import --time-unit s --columns subject=NAME 'export.csv' 'export.txt' turns a long table (a header row, then a row per response with its subject, condition, task and time) into an interval data file\n")
