# Ends the program as main() runs it (TRIAL) with the file FILE loaded, once by each way of
# ending: the quit item, the main window's close box, SIGTERM and SIGHUP. Each end must exit 0
# within a minute and say nothing of a sanitizer's finding. ROOT is a folder of its own for the
# program's folders, given the preferences of a start before (the language file LANGUAGE), so
# that the language chooser does not show.
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${ROOT}")
file(MAKE_DIRECTORY "${ROOT}/Preferences/KVR")
file(COPY_FILE "${LANGUAGE}" "${ROOT}/Preferences/KVR/language.txt")
file(WRITE "${ROOT}/Preferences/KVR/KVR.pref" "25.05.2004\n")

foreach(by quit closebox sigterm sighup)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env KVR_END_STATE=opened KVR_END_BY=${by} KVR_END_ROOT=${ROOT}
            "${TRIAL}" "${FILE}"
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(NOT result EQUAL 0 OR err MATCHES "runtime error|Sanitizer")
        message(FATAL_ERROR "ended by ${by}: ${result}\n${out}${err}")
    endif()
endforeach()
file(REMOVE_RECURSE "${ROOT}")
