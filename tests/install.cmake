# Installs the build into a scratch prefix and checks the desktop integration there. Needs the
# lumicheck program to be built first, like every other test.
if(NOT DEFINED LUMICHECK_APP_ID)
    return() # no desktop integration on this platform
endif()

list(JOIN LUMICHECK_ICON_SIZES " " LUMICHECK_INSTALL_ICON_SIZES)
add_test(NAME install
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check-install.sh
                 ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}
                 ${LUMICHECK_APP_ID} "${LUMICHECK_INSTALL_ICON_SIZES}")
set_tests_properties(install PROPERTIES LABELS install TIMEOUT 120)
