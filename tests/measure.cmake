# Colour measurement programs as the patch source
lumicheck_add_test(tst_patchmessage ROOM measure SOURCES tst_patchmessage.cpp LABELS measure)
lumicheck_add_test(tst_resolveclient ROOM measure SOURCES tst_resolveclient.cpp LABELS measure)
lumicheck_add_test(tst_webpatternclient ROOM measure SOURCES tst_webpatternclient.cpp LABELS measure)
lumicheck_add_test(tst_patchtestpicture ROOM pictures SOURCES tst_patchtestpicture.cpp LABELS measure)
# A session in the program as main() builds it, on an X server
lumicheck_add_test(tst_measurementsession ROOM app SOURCES tst_measurementsession.cpp SCREEN 1024x768 LABELS measure)
if(LUMICHECK_SANITIZE)
    # AddressSanitizer keeps freed memory aside (256 MB by default) to catch late uses, which the
    # endless-answer test would count as the client's growth; a small quarantine keeps both.
    set_tests_properties(tst_webpatternclient PROPERTIES
        ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::quarantine_size_mb=4")
endif()
