# The two catalogues are compiled from their translation sources at build time and linked into
# the resources as ":/language/english.qm" and ":/language/chinese.qm". Only lrelease runs here:
# the sources are maintained by hand, so no lupdate target may rewrite them.
set(LUMICHECK_TS_FILES
    ${PROJECT_SOURCE_DIR}/settings/english.ts
    ${PROJECT_SOURCE_DIR}/settings/chinese.ts)
set(LUMICHECK_QM_DIR ${PROJECT_BINARY_DIR}/resources/language)
if(CMAKE_CROSSCOMPILING)
    # A Qt built for another system brings no Linguist tools: the host's lrelease compiles the
    # catalogues, which are the same files on every system.
    find_program(LUMICHECK_LRELEASE NAMES lrelease lrelease-qt6
                 PATHS ${QT_HOST_PATH}/lib/qt6/bin /usr/lib/qt6/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(LUMICHECK_QM_FILES)
    foreach(ts IN LISTS LUMICHECK_TS_FILES)
        get_filename_component(name ${ts} NAME_WE)
        set(qm ${LUMICHECK_QM_DIR}/${name}.qm)
        add_custom_command(OUTPUT ${qm}
                           COMMAND ${LUMICHECK_LRELEASE} -silent ${ts} -qm ${qm}
                           DEPENDS ${ts}
                           VERBATIM)
        list(APPEND LUMICHECK_QM_FILES ${qm})
    endforeach()
else()
    find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
    set_source_files_properties(${LUMICHECK_TS_FILES} PROPERTIES OUTPUT_LOCATION ${LUMICHECK_QM_DIR})
    qt_add_lrelease(lumicheck_settings
        TS_FILES ${LUMICHECK_TS_FILES}
        QM_FILES_OUTPUT_VARIABLE LUMICHECK_QM_FILES)
endif()
qt_add_resources(lumicheck_settings "languages"
    PREFIX "/language"
    BASE ${LUMICHECK_QM_DIR}
    FILES ${LUMICHECK_QM_FILES})
