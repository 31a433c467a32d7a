# Colour measurement programs as the patch source
lumicheck_add_test(tst_patchmessage SOURCES tst_patchmessage.cpp LABELS measure)
lumicheck_add_test(tst_resolveclient SOURCES tst_resolveclient.cpp LABELS measure)
lumicheck_add_test(tst_webpatternclient SOURCES tst_webpatternclient.cpp LABELS measure)
lumicheck_add_test(tst_patchtestpicture SOURCES tst_patchtestpicture.cpp LABELS measure)
# A session in the program as main() builds it, on an X server
lumicheck_add_test(tst_measurementsession SOURCES tst_measurementsession.cpp SCREEN 1024x768 LABELS measure)
