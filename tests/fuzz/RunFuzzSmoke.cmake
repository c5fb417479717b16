# Runs a fuzz target for a short while on a fresh copy of its seeds (files, or every file of a
# folder), with its dictionary; for the record reader also a record written by quarterturn-record.
# Variables: FUZZER, SEEDS, DICT, RECORD_TOOL (may be empty), RECORD_JSON, WORK_DIR, SECONDS, MAX_LEN.
file(REMOVE_RECURSE ${WORK_DIR}/corpus)
file(MAKE_DIRECTORY ${WORK_DIR}/corpus ${WORK_DIR}/artifacts)
foreach(seed ${SEEDS})
  if(IS_DIRECTORY ${seed})
    file(GLOB seed_files ${seed}/*)
    foreach(seed_file ${seed_files})
      if(NOT IS_DIRECTORY ${seed_file})
        file(COPY ${seed_file} DESTINATION ${WORK_DIR}/corpus)
      endif()
    endforeach()
  else()
    file(COPY ${seed} DESTINATION ${WORK_DIR}/corpus)
  endif()
endforeach()
if(RECORD_TOOL)
  execute_process(COMMAND ${RECORD_TOOL} write ${WORK_DIR}/corpus/user.data
                  INPUT_FILE ${RECORD_JSON} RESULT_VARIABLE written)
  if(NOT written EQUAL 0)
    message(FATAL_ERROR "quarterturn-record could not write the seed record")
  endif()
  file(REMOVE ${WORK_DIR}/corpus/user.data.bak)
endif()
execute_process(COMMAND ${FUZZER} ${WORK_DIR}/corpus -dict=${DICT} -max_total_time=${SECONDS} -max_len=${MAX_LEN}
                        -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix=${WORK_DIR}/artifacts/
                RESULT_VARIABLE fuzzed)
if(NOT fuzzed EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault; the input is in ${WORK_DIR}/artifacts")
endif()
