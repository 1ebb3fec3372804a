# Source layout: every folder of src/ holds logic files (kvrcore) and, in any ui/ folder below
# it, its windows (kvrui). A folder that holds several parts shows them as sub-folders.
set(KVR_SOURCE_FOLDERS app core i18n gedcom checks analysis search views settings tools help)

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

# Precompiled headers: the Qt and standard headers that most files of a target include, parsed
# once per target instead of once per file. KIND is core (QtCore), ui (with QtWidgets), test
# (QtTest on QtCore) or test-ui (QtTest with QtWidgets).
set(kvr_pch_core <QString> <QStringList> <QStringView> <QList> <QHash> <QByteArray> <QObject>
    <QDir> <QFile> <QFileInfo> <QTimer> <QPointer> <algorithm> <array> <atomic> <functional>
    <memory> <mutex> <optional> <vector>)
set(kvr_pch_widgets <QApplication> <QWidget> <QLabel> <QPushButton> <QPainter> <QMessageBox>
    <QCloseEvent> <QKeyEvent> <QMouseEvent> <QHeaderView> <QPlainTextEdit> <QLineEdit>
    <QCheckBox> <QTableView>)
function(kvr_precompile_headers target kind)
    set(headers ${kvr_pch_core})
    if(kind MATCHES "^test")
        list(APPEND headers <QtTest> <QTemporaryDir>)
    endif()
    if(kind MATCHES "ui$")
        list(APPEND headers ${kvr_pch_widgets})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
