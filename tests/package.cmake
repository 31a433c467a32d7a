# Makes the Debian package from this build and checks it, the unpacked program and its manual page
# included. Needs the program and the settings-home driver built first, like every other test.
# A package is made from a plain build only; a sanitized program is no program to ship.
if(NOT DEFINED LUMICHECK_APP_ID OR LUMICHECK_SANITIZE)
    return()
endif()

list(JOIN LUMICHECK_ICON_SIZES " " LUMICHECK_PACKAGE_ICON_SIZES)
add_test(NAME package
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package/check-package.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}
                 ${LUMICHECK_APP_ID} "${LUMICHECK_PACKAGE_ICON_SIZES}" ${PROJECT_VERSION}
                 $<TARGET_FILE:tst_settingshome_e2e>)
set_tests_properties(package PROPERTIES LABELS install TIMEOUT 120)
