# Writes OUT: one CTest test FOLDER.CLASS for each test class that the test program EXE lists.
execute_process(COMMAND "${EXE}" --kvr-list OUTPUT_VARIABLE classes RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXE} --kvr-list ended with ${result}")
endif()
string(REPLACE "\n" ";" classes "${classes}")
set(tests "")
foreach(class IN LISTS classes)
    if(class STREQUAL "")
        continue()
    endif()
    string(APPEND tests
        "add_test(${FOLDER}.${class} \"${EXE}\" --kvr-class ${class} --kvr-folder ${FOLDER})\n"
        "set_tests_properties(${FOLDER}.${class} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen "
        "SKIP_RETURN_CODE ${SKIP_CODE} TIMEOUT 900)\n")
endforeach()
file(WRITE "${OUT}.new" "${tests}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
