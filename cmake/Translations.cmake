# The two catalogues are compiled from their translation sources at build time and linked into
# the resources as ":/language/english.qm" and ":/language/chinese.qm". Only lrelease runs here:
# the sources are maintained by hand, so no lupdate target may rewrite them.
set(LUMICHECK_TS_FILES
    ${PROJECT_SOURCE_DIR}/settings/english.ts
    ${PROJECT_SOURCE_DIR}/settings/chinese.ts)
set(LUMICHECK_QM_DIR ${PROJECT_BINARY_DIR}/resources/language)
set_source_files_properties(${LUMICHECK_TS_FILES} PROPERTIES OUTPUT_LOCATION ${LUMICHECK_QM_DIR})
qt_add_lrelease(lumicheck_settings
    TS_FILES ${LUMICHECK_TS_FILES}
    QM_FILES_OUTPUT_VARIABLE LUMICHECK_QM_FILES)
qt_add_resources(lumicheck_settings "languages"
    PREFIX "/language"
    BASE ${LUMICHECK_QM_DIR}
    FILES ${LUMICHECK_QM_FILES})
