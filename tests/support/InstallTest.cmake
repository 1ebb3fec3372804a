# cmake --install of the build BUILD into a fresh prefix PREFIX: the program, its icons and a
# desktop entry that desktop-file-validate accepts, names the GEDCOM type and starts the
# installed program on a file (%f). The program the entry names then starts offscreen on FILE,
# with a home folder of its own: it must still run after a few seconds, when the test ends it.
# Then xdg-open (as without a desktop) and gio open, with the entry as the user's default for
# FILE's type, must start the installed program on FILE (OPENER, the script that runs them).
# Without an opener the test shows as skipped once the rest has passed.
file(REMOVE_RECURSE "${PREFIX}" "${PREFIX}-home")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(entry "${PREFIX}/share/applications/kalvora.desktop")
foreach(installed bin/kalvora share/applications/kalvora.desktop
        share/icons/hicolor/64x64/apps/kalvora.png share/icons/hicolor/128x128/apps/kalvora.png
        share/icons/hicolor/192x192/apps/kalvora.png)
    if(NOT EXISTS "${PREFIX}/${installed}")
        message(FATAL_ERROR "not installed: ${installed}")
    endif()
endforeach()

find_program(validate desktop-file-validate)
if(NOT validate)
    message(FATAL_ERROR "desktop-file-validate not found (Debian package desktop-file-utils, "
        "which scripts/install-deps.sh installs)")
endif()
execute_process(COMMAND ${validate} "${entry}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "error:")
    message(FATAL_ERROR "desktop-file-validate rejects the entry:\n${output}")
endif()

file(READ "${entry}" content)
function(require_line line)
    string(FIND "\n${content}" "\n${line}\n" at)
    if(at LESS 0)
        message(FATAL_ERROR "the entry lacks the line ${line}:\n${content}")
    endif()
endfunction()
require_line("MimeType=application/x-gedcom;")
require_line("Icon=kalvora")
# A prefix without blanks, quotes and the like gives an unquoted command, which every opener
# reads.
if(NOT PREFIX MATCHES "[ \t\r\n\"'\\<>~|&;$*?#()`%]")
    require_line("Exec=${PREFIX}/bin/kalvora %f")
endif()

set(home "${PREFIX}-home")
file(MAKE_DIRECTORY "${home}")
set(ENV{HOME} "${home}")
set(ENV{XDG_CONFIG_HOME} "${home}/config")
set(ENV{XDG_DATA_HOME} "${home}/data")
set(ENV{XDG_CACHE_HOME} "${home}/cache")
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${PREFIX}/bin/kalvora" "${FILE}" TIMEOUT 5
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result MATCHES "timeout")
    message(FATAL_ERROR "the installed program ended on ${FILE} (${result}):\n${output}")
endif()

# The openers find the entry through XDG_DATA_DIRS and the user's mimeapps.list, as on a system
# without a desktop environment.
foreach(desktop XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION
        GNOME_DESKTOP_SESSION_ID WAYLAND_DISPLAY)
    unset(ENV{${desktop}})
endforeach()
# xdg-open looks for a program to open a file with only where a display is named; the program
# itself runs offscreen.
set(ENV{DISPLAY} ":kvr-test")
set(ENV{XDG_DATA_DIRS} "${PREFIX}/share:/usr/local/share:/usr/share")
set(types "application/x-gedcom")
find_program(xdg_mime xdg-mime)
find_program(gio gio)
if(xdg_mime)
    execute_process(COMMAND ${xdg_mime} query filetype "${FILE}" OUTPUT_VARIABLE type
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND types "${type}")
endif()
if(gio)
    execute_process(COMMAND ${gio} info -a standard::content-type "${FILE}"
        OUTPUT_VARIABLE info)
    if(info MATCHES "standard::content-type: ([^\n]+)")
        list(APPEND types "${CMAKE_MATCH_1}")
    endif()
endif()
list(REMOVE_DUPLICATES types)
set(defaults "[Default Applications]\n")
foreach(type IN LISTS types)
    if(type)
        string(APPEND defaults "${type}=kalvora.desktop\n")
    endif()
endforeach()
file(WRITE "${home}/config/mimeapps.list" "${defaults}")

set(missing)
foreach(opener "xdg-open" "gio open")
    separate_arguments(words UNIX_COMMAND "${opener}")
    list(POP_FRONT words command)
    find_program(path_of_${command} ${command})
    if(NOT path_of_${command})
        list(APPEND missing ${command})
        continue()
    endif()
    execute_process(COMMAND sh "${OPENER}" "${PREFIX}/bin/kalvora" "${FILE}"
        ${path_of_${command}} ${words}
        TIMEOUT 60 RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${opener} did not start the installed program (${result}):\n"
            "${output}\nmimeapps.list:\n${defaults}")
    endif()
endforeach()
message(STATUS "installed into ${PREFIX}; the program ran on ${FILE} until the test ended it, "
    "also started by the openers found")
if(missing)
    message(STATUS "opener not found, skipped: ${missing} (Debian packages xdg-utils and "
        "libglib2.0-bin, which scripts/install-deps.sh installs)")
endif()
