# Makes the man page: the import's help becomes a section of the include file, then help2man
# runs kestrum-cli --help and --version. Called with CLI, HELP2MAN, INCLUDE, WORK_DIR, OUTPUT.
execute_process(COMMAND "${CLI}" import --help OUTPUT_VARIABLE import_help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kestrum-cli import --help failed: ${status}")
endif()
# Shown as written (no filling); backslashes and minus signs in roff's own spelling.
string(REPLACE "\\" "\\e" import_help "${import_help}")
string(REPLACE "-" "\\-" import_help "${import_help}")
file(READ "${INCLUDE}" include_text)
set(combined "${WORK_DIR}/kestrum-cli.h2m")
file(WRITE "${combined}" "${include_text}\n[IMPORTING A CSV TABLE]\n.nf\n${import_help}.fi\n")
execute_process(COMMAND "${HELP2MAN}" --no-info --no-discard-stderr --include "${combined}"
                        --name "randomness statistics of response-time series" --output "${OUTPUT}" "${CLI}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed: ${status}")
endif()
