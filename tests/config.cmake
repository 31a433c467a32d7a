lumicheck_add_test(tst_configdocument SOURCES tst_configdocument.cpp LABELS config)
target_compile_definitions(tst_configdocument PRIVATE LUMICHECK_CONFIG_FIXTURES="${LUMICHECK_FIXTURES}/config")
lumicheck_add_test(tst_configcatalogue SOURCES tst_configcatalogue.cpp LABELS config)
lumicheck_add_test(tst_language SOURCES tst_language.cpp LABELS config)
