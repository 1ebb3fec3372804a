# Run by cmake --install: writes the desktop entry into the prefix given to the install, with
# the installed program's full path as its command, so the entry works whether or not the
# prefix's bin folder is on the PATH. Expects KVR_DESKTOP_TEMPLATE, KVR_DESKTOP_BINDIR and
# KVR_DESKTOP_DATADIR (relative to the prefix or absolute, as GNUInstallDirs gives them).
foreach(kvr_kind BINDIR DATADIR)
    if(IS_ABSOLUTE "${KVR_DESKTOP_${kvr_kind}}")
        set(kvr_${kvr_kind} "${KVR_DESKTOP_${kvr_kind}}")
    else()
        set(kvr_${kvr_kind} "${CMAKE_INSTALL_PREFIX}/${KVR_DESKTOP_${kvr_kind}}")
    endif()
endforeach()
set(kvr_program "${kvr_BINDIR}/kalvora")
# The command is quoted only when it holds a character reserved in an Exec key (a blank, a
# quote, a backslash, a shell character): some openers take the first word as it stands, quotes
# and all. Within the quotes \ " ` $ take a backslash; the entry's string escape then doubles
# every backslash and writes a line end, tab or carriage return as \n, \t, \r. A % is %%.
string(REPLACE "%" "%%" kvr_command "${kvr_program}")
if(kvr_command MATCHES "[ \t\r\n\"'\\<>~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" kvr_command "${kvr_command}")
    string(REPLACE "\"" "\\\"" kvr_command "${kvr_command}")
    string(REPLACE "`" "\\`" kvr_command "${kvr_command}")
    string(REPLACE "$" "\\$" kvr_command "${kvr_command}")
    string(REPLACE "\\" "\\\\" kvr_command "${kvr_command}")
    string(REPLACE "\n" "\\n" kvr_command "${kvr_command}")
    string(REPLACE "\t" "\\t" kvr_command "${kvr_command}")
    string(REPLACE "\r" "\\r" kvr_command "${kvr_command}")
    set(kvr_command "\"${kvr_command}\"")
endif()
set(KVR_DESKTOP_EXEC "${kvr_command}")

file(READ "${KVR_DESKTOP_TEMPLATE}" kvr_template)
string(CONFIGURE "${kvr_template}" kvr_entry @ONLY)
set(kvr_target "$ENV{DESTDIR}${kvr_DATADIR}/applications/kalvora.desktop")
message(STATUS "Installing: ${kvr_target}")
file(WRITE "${kvr_target}" "${kvr_entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${kvr_target}")
