# Runs the NRBF reader fuzz target for a short while on a fresh copy of the seed corpus:
# the .NET-formatter fixtures and a record written by quarterturn-record from seed-record.json.
# Variables: FUZZER, TOOL, SOURCE_DIR, WORK_DIR, SECONDS.
file(REMOVE_RECURSE ${WORK_DIR}/corpus)
file(MAKE_DIRECTORY ${WORK_DIR}/corpus ${WORK_DIR}/artifacts)
file(COPY ${SOURCE_DIR}/tests/core/data/formatter-user.data ${SOURCE_DIR}/tests/core/data/formatter-friend.data
     DESTINATION ${WORK_DIR}/corpus)
execute_process(COMMAND ${TOOL} write ${WORK_DIR}/corpus/user.data
                INPUT_FILE ${SOURCE_DIR}/tests/fuzz/seed-record.json RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "quarterturn-record could not write the seed record")
endif()
file(REMOVE ${WORK_DIR}/corpus/user.data.bak)
execute_process(COMMAND ${FUZZER} ${WORK_DIR}/corpus -max_total_time=${SECONDS} -max_len=4096 -rss_limit_mb=2048
                        -timeout=10 -print_final_stats=1 -artifact_prefix=${WORK_DIR}/artifacts/
                RESULT_VARIABLE fuzzed)
if(NOT fuzzed EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault; the input is in ${WORK_DIR}/artifacts")
endif()
