lumicheck_add_test(tst_testpicturecontrol ROOM control SOURCES tst_testpicturecontrol.cpp LABELS control)

# With no language stored, the main picture's banner follows the system language; run that case
# once more under an English, a Chinese and a third system language.
foreach(locale en_US zh_CN de_DE)
    add_test(NAME tst_testpicturecontrol_${locale}
             COMMAND tst_testpicturecontrol EmptyDocumentShowsMainPicture)
    set_tests_properties(tst_testpicturecontrol_${locale} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=${locale}.UTF-8;LANG=${locale}.UTF-8"
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        LABELS "unit;control"
        TIMEOUT 300)
endforeach()
lumicheck_add_test(tst_patternnames ROOM control SOURCES tst_patternnames.cpp LABELS control)
lumicheck_add_test(tst_testmodetable ROOM control SOURCES tst_testmodetable.cpp LABELS control)
lumicheck_add_test(tst_agingprogram ROOM settings SOURCES tst_agingprogram.cpp LABELS control)
