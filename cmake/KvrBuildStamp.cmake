# The build date the program shows (UTC, ISO 8601): the date of the commit checked out, so that
# it changes only with the sources and a second build of the same sources builds nothing. The
# configure runs again when another commit is checked out or made. Outside a git checkout it is
# the modification time of the newest of the program's source files.
function(kvr_build_stamp out)
    find_package(Git QUIET)
    set(top "")
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    set(date "")
    # A folder inside another project's checkout takes no date from that project.
    if(top AND top STREQUAL PROJECT_SOURCE_DIR)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                ${GIT_EXECUTABLE} log -1 --format=%cd --date=format-local:%Y-%m-%dT%H:%M:%SZ
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        # The files a commit, a checkout or a reset rewrites: HEAD, its log, the branch it names,
        # the packed refs.
        execute_process(COMMAND ${GIT_EXECUTABLE} symbolic-ref -q HEAD
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        set(paths --git-path HEAD --git-path logs/HEAD --git-path packed-refs)
        if(branch)
            list(APPEND paths --git-path ${branch})
        endif()
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute ${paths}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE watched OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        string(REPLACE "\n" ";" watched "${watched}")
        foreach(file IN LISTS watched)
            # A file that is not there would make every build configure again.
            if(EXISTS "${file}" AND NOT IS_DIRECTORY "${file}")
                set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
                    CMAKE_CONFIGURE_DEPENDS "${file}")
            endif()
        endforeach()
    endif()
    if(NOT date MATCHES "^[0-9]+-[0-9]+-[0-9]+T[0-9]+:[0-9]+:[0-9]+Z$")
        file(GLOB_RECURSE sources ${PROJECT_SOURCE_DIR}/src/* ${PROJECT_SOURCE_DIR}/data/*
            ${PROJECT_SOURCE_DIR}/cmake/*)
        set(newest ${PROJECT_SOURCE_DIR}/CMakeLists.txt)
        file(TIMESTAMP ${newest} newest_seconds "%s")
        foreach(file IN LISTS sources)
            file(TIMESTAMP ${file} seconds "%s")
            if(seconds GREATER newest_seconds)
                set(newest ${file})
                set(newest_seconds ${seconds})
            endif()
        endforeach()
        file(TIMESTAMP ${newest} date "%Y-%m-%dT%H:%M:%SZ" UTC)
    endif()
    set(${out} ${date} PARENT_SCOPE)
endfunction()
