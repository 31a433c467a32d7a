# Look and feel of the control panel
lumicheck_add_test(tst_customstyle ROOM style SOURCES tst_customstyle.cpp)
