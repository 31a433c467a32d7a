# Colour measurement programs as the patch source
lumicheck_add_test(tst_patchmessage SOURCES tst_patchmessage.cpp LABELS measure)
