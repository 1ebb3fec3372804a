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
# Within the quotes of an Exec argument \ " ` $ take a backslash; the entry's string escape then
# doubles every backslash, and a % is written %%.
string(REPLACE "\\" "\\\\" kvr_quoted "${kvr_program}")
string(REPLACE "\"" "\\\"" kvr_quoted "${kvr_quoted}")
string(REPLACE "`" "\\`" kvr_quoted "${kvr_quoted}")
string(REPLACE "$" "\\$" kvr_quoted "${kvr_quoted}")
string(REPLACE "\\" "\\\\" kvr_quoted "${kvr_quoted}")
string(REPLACE "%" "%%" kvr_quoted "${kvr_quoted}")
set(KVR_DESKTOP_EXEC "\"${kvr_quoted}\"")

file(READ "${KVR_DESKTOP_TEMPLATE}" kvr_template)
string(CONFIGURE "${kvr_template}" kvr_entry @ONLY)
set(kvr_target "$ENV{DESTDIR}${kvr_DATADIR}/applications/kalvora.desktop")
message(STATUS "Installing: ${kvr_target}")
file(WRITE "${kvr_target}" "${kvr_entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${kvr_target}")
