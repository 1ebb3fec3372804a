# cmake --install of the build BUILD into a fresh prefix PREFIX: the program, its icons and a
# desktop entry that desktop-file-validate accepts, names the GEDCOM type and starts the
# installed program on a file (%f). The program the entry names then starts offscreen on FILE,
# with a home folder of its own: it must still run after a few seconds, when the test ends it.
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
require_line("Exec=\"${PREFIX}/bin/kalvora\" %f")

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
message(STATUS "installed into ${PREFIX}; the program ran on ${FILE} until the test ended it")
