# Runs kvr-bench (BENCH) on FILE once under --gedcom 5.5 and once under --gedcom 5.5.1, both with
# --gedcom-l 2; each run must exit 0, which also means that no error report was made. With SHAPE
# (and SCRIPT, the hostile-file script), FILE is first written by the script into OUT, a folder
# of its own that is removed again after a passing run. Without the corpus folder CORPUS, a
# corpus file prints the line that the CTest test takes as a skip.
cmake_policy(VERSION 3.25)
if(SHAPE)
    file(REMOVE_RECURSE "${OUT}")
    execute_process(COMMAND bash "${SCRIPT}" "${OUT}" "${SHAPE}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the hostile file ${SHAPE} could not be written (${result})")
    endif()
    set(FILE "${OUT}/${SHAPE}.ged")
elseif(NOT IS_DIRECTORY "${CORPUS}")
    message("corpus folder not found: ${CORPUS}")
    return()
endif()

foreach(standard 5.5 5.5.1)
    execute_process(COMMAND "${BENCH}" "${FILE}" --gedcom ${standard} --gedcom-l 2
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "kvr-bench ended with ${result} on ${FILE} (GEDCOM ${standard})\n"
            "${output}${errors}")
    endif()
endforeach()
if(SHAPE)
    file(REMOVE_RECURSE "${OUT}")
endif()
