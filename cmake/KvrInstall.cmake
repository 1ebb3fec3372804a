# cmake --install: the program and, on Linux and other free desktops, its icon and a desktop
# entry for GEDCOM files (application/x-gedcom), so that a file manager opens a .ged file in
# Kalvora. The texts and pictures are compiled into the program: nothing else is installed.
include(GNUInstallDirs)
install(TARGETS kalvora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    set(kvr_icon_pictures Kalvora Kalvora@2x Kalvora@3x)
    set(kvr_icon_sizes 64 128 192)
    foreach(picture size IN ZIP_LISTS kvr_icon_pictures kvr_icon_sizes)
        install(FILES ${PROJECT_SOURCE_DIR}/data/pictures/${picture}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME kalvora.png)
    endforeach()
    install(CODE "
        set(KVR_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/cmake/kalvora.desktop.in\")
        set(KVR_DESKTOP_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
        set(KVR_DESKTOP_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
        include(\"${PROJECT_SOURCE_DIR}/cmake/KvrDesktopEntry.cmake\")")
endif()
