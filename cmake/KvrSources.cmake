# Source layout: every folder of src/ holds logic files (kvrcore) and, in any ui/ folder below
# it, its windows (kvrui). A folder that holds several parts shows them as sub-folders.
set(KVR_SOURCE_FOLDERS app core findings preferences i18n gedcom checks analysis search views
    settings tools help)

function(kvr_collect_sources out_core out_ui)
    set(core_files)
    set(ui_files)
    foreach(folder IN LISTS KVR_SOURCE_FOLDERS)
        file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS
            ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
        foreach(file IN LISTS folder_files)
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${file})
            if(relative MATCHES "(^|/)ui/")
                list(APPEND ui_files ${file})
            else()
                list(APPEND core_files ${file})
            endif()
        endforeach()
    endforeach()
    set(${out_core} ${core_files} PARENT_SCOPE)
    set(${out_ui} ${ui_files} PARENT_SCOPE)
endfunction()

# Lets the moc step of target run again when its list of sources changes: Ninja's autogen step
# notices no source file added since its last run, so a changed list drops its stamp.
function(kvr_autogen_follows_sources target)
    get_target_property(sources ${target} SOURCES)
    string(REPLACE ";" "\n" listing "${sources}")
    set(listing_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    set(previous "")
    if(EXISTS ${listing_file})
        file(READ ${listing_file} previous)
    endif()
    if(NOT previous STREQUAL listing)
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
        file(WRITE ${listing_file} "${listing}")
    endif()
endfunction()
