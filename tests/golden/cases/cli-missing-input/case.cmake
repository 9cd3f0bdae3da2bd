# A missing input: its message, then the not-ready message; nothing runs.
set(ARGS "")
set(INPUT "missing.txt")
set(STATUS 65)
set(MESSAGES "Error: File 'missing.txt' does not exist\nError: Not ready to run now\nSpecify files first\n")
