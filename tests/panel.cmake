# Control panel
lumicheck_add_test(tst_settingwindow ROOM settings SOURCES tst_settingwindow.cpp)
lumicheck_add_test(tst_settingwindowcommands ROOM settings SOURCES tst_settingwindowcommands.cpp)
lumicheck_add_test(tst_localisation ROOM settings SOURCES tst_localisation.cpp)
lumicheck_add_test(tst_settingsrules ROOM settings SOURCES tst_settingsrules.cpp)
