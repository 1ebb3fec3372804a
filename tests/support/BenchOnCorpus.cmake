# Runs kvr-bench (BENCH) on FILE of the corpus folder CORPUS; when the folder is missing it prints
# the line that the CTest test takes as a skip.
if(NOT IS_DIRECTORY "${CORPUS}")
    message("corpus folder not found: ${CORPUS}")
    return()
endif()
execute_process(COMMAND "${BENCH}" "${CORPUS}/${FILE}" --gedcom 5.5.1 --gedcom-l 2
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "kvr-bench ended with ${result}")
endif()
