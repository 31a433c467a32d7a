# The fast drawing of the pictures against their plain painter drawing. Pictures take the screen's
# size: the offscreen platform's 800x800, a full-HD screen, and a small screen of odd size.
foreach(test tst_referencepatterns tst_referencemodule)
    lumicheck_add_test(${test} ROOM pictures SOURCES ${test}.cpp LABELS perf)
    lumicheck_add_test(${test} ROOM pictures SOURCES ${test}.cpp SCREEN 1920x1080 LABELS perf)
    lumicheck_add_test(${test} ROOM pictures SOURCES ${test}.cpp SCREEN 333x217 LABELS perf)
endforeach()
# The display window skips unchanged pictures; what it shows must stay what the picture renders.
lumicheck_add_test(tst_referencewindow ROOM app SOURCES tst_referencewindow.cpp LABELS perf)
lumicheck_add_test(tst_referencewindow ROOM app SOURCES tst_referencewindow.cpp SCREEN 1024x768 LABELS perf)
