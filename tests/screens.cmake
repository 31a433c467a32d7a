# Screens and the command line
lumicheck_add_test(tst_commandline SOURCES tst_commandline.cpp LABELS screens)
