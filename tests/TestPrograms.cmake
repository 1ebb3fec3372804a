# Two Qt Test executables per folder of src/: kvr_test_FOLDER for the logic (kvrcore only, under
# a QCoreApplication, so a call from logic into a window fails to link) and kvr_test_FOLDER_ui
# for the tests below any ui/ sub-folder (kvrui, under a QApplication). The helpers of a
# folder's logic tests (its sources not named *Test.cpp) serve its window tests too. Every test
# class is one CTest test, FOLDER.CLASS or FOLDER.ui.CLASS. A test program whose tests skipped
# for want of the corpus folder, and failed none, ends with this code.
set(KVR_SKIP_EXIT_CODE 77)
# The test programs' own code is built without optimisation: it is most of the build's compile
# time, while the code it tests (kvrcore, kvrui) keeps the build type's optimisation.
set(kvr_test_compile_options -O0)
set(kvr_test_definitions
    KVR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KVR_CORPUS_DIR="${KVR_CORPUS_DIR}"
    KVR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KVR_SKIP_EXIT_CODE=${KVR_SKIP_EXIT_CODE})
add_library(kvrtestrunner STATIC support/TestRunner.cpp support/KvrTest.h
    support/ThreadStarts.cpp support/RefusedQtThreadStarts.h support/ThreadStarts.h)
target_include_directories(kvrtestrunner PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(kvrtestrunner PUBLIC kvrcore Qt6::Test ${CMAKE_DL_LIBS})
target_compile_definitions(kvrtestrunner PRIVATE ${kvr_test_definitions})
add_library(kvrtestcore STATIC support/CoreTestMain.cpp)
target_link_libraries(kvrtestcore PUBLIC kvrtestrunner)
add_library(kvrtestui STATIC support/ui/WidgetTestMain.cpp support/ui/NextQuestion.h
    support/ui/WindowClosing.h support/ui/WindowPlaced.h support/ui/TestMainWindow.h
    support/ui/EventCount.h)
target_include_directories(kvrtestui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support/ui)
target_link_libraries(kvrtestui PUBLIC kvrtestrunner kvrui)

# Adds the test program target of sources, linked with test_main, whose classes CTest lists as
# tests named PREFIX.CLASS.
function(kvr_add_test_program target prefix test_main folder_dir)
    add_executable(${target} ${ARGN})
    target_include_directories(${target} PRIVATE ${folder_dir})
    # Whole-archive keeps the self-registering test classes of every object file.
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${test_main}>")
    target_compile_options(${target} PRIVATE ${kvr_test_compile_options})
    kvr_autogen_follows_sources(${target})

    # The program lists its classes after each build; CTest reads the tests from that list, so
    # editing a test source needs no new configure.
    set(listed ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${target}> -DFOLDER=${prefix}
            -DSKIP_CODE=${KVR_SKIP_EXIT_CODE} -DOUT=${listed}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ListTests.cmake
        VERBATIM)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
    file(WRITE ${include_file}
        "if(EXISTS \"${listed}\")\n  include(\"${listed}\")\nelse()\n"
        "  add_test(${prefix}.NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

foreach(folder IN LISTS KVR_SOURCE_FOLDERS ITEMS bench)
    set(folder_dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${folder_dir}/*.cpp ${folder_dir}/*.h)
    set(core_sources)
    set(ui_sources)
    set(helper_sources)
    foreach(source IN LISTS test_sources)
        file(RELATIVE_PATH relative ${folder_dir} ${source})
        if(relative MATCHES "(^|/)ui/")
            list(APPEND ui_sources ${source})
        else()
            list(APPEND core_sources ${source})
            if(NOT relative MATCHES "Test\\.cpp$")
                list(APPEND helper_sources ${source})
            endif()
        endif()
    endforeach()
    # The logic tests' helpers serve the window tests too: with both programs they are
    # compiled once, into a library of their own.
    set(helper_objects)
    list(FILTER helper_sources INCLUDE REGEX "\\.cpp$")
    if(ui_sources AND helper_sources)
        set(helpers kvr_test_${folder}_helpers)
        add_library(${helpers} OBJECT ${helper_sources})
        target_include_directories(${helpers} PRIVATE ${folder_dir})
        target_link_libraries(${helpers} PUBLIC kvrtestrunner)
        target_compile_options(${helpers} PRIVATE ${kvr_test_compile_options})
        kvr_autogen_follows_sources(${helpers})
        list(REMOVE_ITEM core_sources ${helper_sources})
        set(helper_objects $<TARGET_OBJECTS:${helpers}>)
    endif()
    if(core_sources)
        kvr_add_test_program(kvr_test_${folder} ${folder} kvrtestcore ${folder_dir}
            ${core_sources} ${helper_objects})
        if(folder STREQUAL "bench")
            target_link_libraries(kvr_test_${folder} PRIVATE kvrbench)
        endif()
        # The analysis tests, and the anonymiser's, read broken files through the fuzz target's
        # oracle.
        if(folder STREQUAL "analysis" OR folder STREQUAL "tools")
            target_sources(kvr_test_${folder} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/BrokenFileOracle.cpp)
            target_include_directories(kvr_test_${folder} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
        endif()
    endif()
    if(ui_sources)
        kvr_add_test_program(kvr_test_${folder}_ui ${folder}.ui kvrtestui ${folder_dir}
            ${ui_sources} ${helper_objects})
    endif()
endforeach()

# The program ended in a state of the caller's choice, which the tests of its end start; its
# pthread_create refuses one of Qt's thread starts when the caller asks for it.
add_executable(kvr-end-trial support/ProgramEndTrial.cpp support/ThreadStarts.cpp)
target_include_directories(kvr-end-trial PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(kvr-end-trial PRIVATE kvrui ${CMAKE_DL_LIBS})
target_link_libraries(kvr_test_app_ui PRIVATE kvrbench)
target_compile_definitions(kvr_test_app_ui PRIVATE
    KVR_END_TRIAL="$<TARGET_FILE:kvr-end-trial>")
add_dependencies(kvr_test_app_ui kvr-end-trial)

# The benchmark runs once on a small file, untimed: it fails on a failed run or a wrong count,
# and skips when the corpus folder is missing.
add_test(NAME bench.kvr-bench
    COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:kvr-bench> -DCORPUS=${KVR_CORPUS_DIR}
        -DFILE=gedcom-5.5/pres2020.ged -P ${CMAKE_CURRENT_SOURCE_DIR}/support/BenchOnCorpus.cmake)
set_tests_properties(bench.kvr-bench PROPERTIES
    SKIP_REGULAR_EXPRESSION "corpus folder not found: "
    TIMEOUT 300)

# kvr-bench --messages gives the recorded findings over the whole corpus under both standards;
# data/corpus-findings/README.md tells how to record them anew. Skips without the corpus folder.
add_test(NAME bench.corpus-findings
    COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:kvr-bench> -DCORPUS=${KVR_CORPUS_DIR}
        -DREFERENCE=${CMAKE_CURRENT_SOURCE_DIR}/data/corpus-findings/findings.sha256
        -DOUT=${CMAKE_CURRENT_BINARY_DIR}/corpus-findings
        -P ${CMAKE_CURRENT_SOURCE_DIR}/support/CorpusFindings.cmake)
set_tests_properties(bench.corpus-findings PROPERTIES
    SKIP_REGULAR_EXPRESSION "corpus folder not found: "
    TIMEOUT 300)
# cmake --install into a prefix of the test's own: the program, its icons and a valid desktop entry
# for GEDCOM files, and the installed program starting on a file, directly and through xdg-open
# and gio open.
add_test(NAME install.DesktopEntry
    COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR}
        -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install-prefix
        -DFILE=${PROJECT_SOURCE_DIR}/data/sample.ged
        -DOPENER=${CMAKE_CURRENT_SOURCE_DIR}/support/OpenWithOpener.sh
        -P ${CMAKE_CURRENT_SOURCE_DIR}/support/InstallTest.cmake)
set_tests_properties(install.DesktopEntry PROPERTIES
    SKIP_REGULAR_EXPRESSION "opener not found, skipped: "
    TIMEOUT 240)
# The program started where no thread starts for it: it names threads and ends with code 3.
add_test(NAME program.StartWithoutThreads
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:kalvora>
        -P ${CMAKE_CURRENT_SOURCE_DIR}/support/StartWithoutThreads.cmake)
set_tests_properties(program.StartWithoutThreads PROPERTIES
    ENVIRONMENT QT_QPA_PLATFORM=offscreen
    SKIP_REGULAR_EXPRESSION "skipped: "
    TIMEOUT 120)
# No source file but the outline reads a line's level, tag or record start from its characters.
add_test(NAME src.OutlineIsTheOneReader
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-outline.sh)
# The check itself: each way of reading a line's first characters in the table, added to a reader
# in a scratch copy of the sources, makes it fail naming that line; the copy as it stands passes.
set(kvr_outline_readings ${CMAKE_CURRENT_SOURCE_DIR}/data/outline-check/readings.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kvr_outline_readings})
file(READ ${kvr_outline_readings} kvr_outline_table)
string(REGEX MATCHALL "(^|\n)[a-z-]+\\|" kvr_outline_names "${kvr_outline_table}")
foreach(name IN LISTS kvr_outline_names)
    string(REGEX REPLACE "[\n|]" "" name "${name}")
    add_test(NAME src.OutlineIsTheOneReader.${name}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/support/OutlineCheckCase.sh ${PROJECT_SOURCE_DIR}
            ${CMAKE_CURRENT_BINARY_DIR}/outline-check/${name} ${kvr_outline_readings} ${name})
endforeach()
add_test(NAME src.OutlineIsTheOneReader.unchanged
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/support/OutlineCheckCase.sh ${PROJECT_SOURCE_DIR}
        ${CMAKE_CURRENT_BINARY_DIR}/outline-check/unchanged)
# The program ended with a file loaded by each way of ending, without a fault on its way (the
# sanitizer builds see every step of the end).
add_test(NAME program.EndWithAFileLoaded
    COMMAND ${CMAKE_COMMAND} -DTRIAL=$<TARGET_FILE:kvr-end-trial>
        -DFILE=${PROJECT_SOURCE_DIR}/data/sample.ged
        -DLANGUAGE=${PROJECT_SOURCE_DIR}/data/i18n/English.txt
        -DROOT=${CMAKE_CURRENT_BINARY_DIR}/end-with-a-file-loaded
        -P ${CMAKE_CURRENT_SOURCE_DIR}/support/EndWithAFileLoaded.cmake)
set_tests_properties(program.EndWithAFileLoaded PROPERTIES
    ENVIRONMENT QT_QPA_PLATFORM=offscreen
    TIMEOUT 300)
# The folders of src/ include only folders in rows below their own, as ARCHITECTURE.md draws
# them, and core and core/ui include no other folder.
add_test(NAME src.FolderCycles
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src
        -DMAP=${PROJECT_SOURCE_DIR}/ARCHITECTURE.md
        -P ${CMAKE_CURRENT_SOURCE_DIR}/support/FolderCycles.cmake)
# The check itself on small trees, each with what it must say about the tree.
set(kvr_folder_cases
    "main-window-on-top|The 6 folders include only rows below their own"
    "joined-folders|The 3 folders include only rows below their own"
    "window-includes-main-window|search/ui includes app/ui, which is in a row above it:[\n ]+search/ui/Find.h: #include \"app/ui/Window1.h\""
    "window-includes-main-list|settings/ui includes app/mainlist/ui, which is in its own row:[\n ]+settings/ui/Colours.h: #include \"app/mainlist/ui/Rows.h\""
    "core-window-includes-texts|core depends on nothing of ours:[\n ]+core/ui/Box.h: #include \"i18n/Texts.h\""
    "lower-row-includes-higher|findings includes views, which is in a row above it:[\n ]+findings/Message.h: #include \"views/Rows.h\""
    "sub-folder-circle|analysis/run includes analysis/lines, which is in a row above it:[\n ]+analysis/run/CheckRows.h: #include \"analysis/lines/LineChecks.h\""
    "same-row-include|analysis/xref includes analysis/lines, which is in its own row:[\n ]+analysis/xref/BackLinks.h: #include \"analysis/lines/LineChecks.h\""
    "circle|search includes views, which is in its own row:[\n ]+search/Scan.h: #include \"views/Rows.h\""
    "folder-not-drawn|search/ui is in no row of the layers"
    "angle-include|findings includes views, which is in a row above it:[\n ]+findings/Message.h: #include <views/SurnameIndex.h>"
    "include-beside-file|app includes app/ui, which is in a row above it:[\n ]+app/Documents.h: #include \"ui/MainWindowLinks.h\"")
foreach(folder_case IN LISTS kvr_folder_cases)
    string(REPLACE "|" ";" folder_case "${folder_case}")
    list(POP_FRONT folder_case tree)
    list(JOIN folder_case "|" expected)
    set(tree_dir ${CMAKE_CURRENT_SOURCE_DIR}/data/folders/${tree})
    add_test(NAME src.FolderCycles.${tree}
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree_dir} -DMAP=${tree_dir}/ARCHITECTURE.md
            -P ${CMAKE_CURRENT_SOURCE_DIR}/support/FolderCycles.cmake)
    set_tests_properties(src.FolderCycles.${tree} PROPERTIES
        PASS_REGULAR_EXPRESSION "${expected}")
endforeach()
