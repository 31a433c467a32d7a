# Colour measurement programs as the patch source
lumicheck_add_test(tst_patchmessage SOURCES tst_patchmessage.cpp LABELS measure)
lumicheck_add_test(tst_resolveclient SOURCES tst_resolveclient.cpp LABELS measure)
lumicheck_add_test(tst_webpatternclient SOURCES tst_webpatternclient.cpp LABELS measure)
lumicheck_add_test(tst_patchtestpicture SOURCES tst_patchtestpicture.cpp LABELS measure)
