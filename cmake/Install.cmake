# Desktop integration: a menu entry, the application icon in the hicolor theme and AppStream
# metadata, all under one reverse-DNS id. Included by the root CMakeLists after the program's own
# install rule, so GNUInstallDirs and LUMICHECK_ICON_SIZES are already set.
#
# Windows and macOS have no use for freedesktop files; the Windows icon travels inside the
# executable (resources/lumicheck.rc).
if(NOT UNIX OR APPLE)
    return()
endif()

set(LUMICHECK_APP_ID org.example.Lumicheck)
set(LUMICHECK_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)

install(FILES ${LUMICHECK_DESKTOP_DIR}/${LUMICHECK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LUMICHECK_DESKTOP_DIR}/${LUMICHECK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon theme looks an icon up by the id the desktop entry names, one file per size.
foreach(size IN LISTS LUMICHECK_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/lumicheck-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${LUMICHECK_APP_ID}.png)
endforeach()

# The manual page; the Debian package compresses it (scripts/package.sh).
install(FILES ${PROJECT_SOURCE_DIR}/docs/lumicheck.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
