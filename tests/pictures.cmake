# Test pictures. Pictures take the primary screen's size, so whatever needs a picture wider or
# higher than the offscreen platform's 800x800 screen runs on a 1920x1080 Xvfb.
lumicheck_add_test(tst_gradienttestpicture ROOM pictures SOURCES tst_gradienttestpicture.cpp SCREEN 1920x1080)
lumicheck_add_test(tst_gridtestpicture ROOM pictures SOURCES tst_gridtestpicture.cpp SCREEN 1920x1080)
lumicheck_add_test(tst_pointtestpicture ROOM pictures SOURCES tst_pointtestpicture.cpp)
lumicheck_add_test(tst_moduletestpicture ROOM pictures SOURCES tst_moduletestpicture.cpp SCREEN 1920x1080)
lumicheck_add_test(tst_maintestpicture ROOM pictures SOURCES tst_maintestpicture.cpp SCREEN 1920x1080)
lumicheck_add_test(tst_movinglinetestpicture ROOM pictures SOURCES tst_movinglinetestpicture.cpp)
lumicheck_add_test(tst_checkertestpicture ROOM pictures SOURCES tst_checkertestpicture.cpp)
lumicheck_add_test(tst_colorbartestpicture ROOM pictures SOURCES tst_colorbartestpicture.cpp)
lumicheck_add_test(tst_lowgraytestpicture ROOM pictures SOURCES tst_lowgraytestpicture.cpp)
lumicheck_add_test(tst_bordertestpicture ROOM pictures SOURCES tst_bordertestpicture.cpp)
lumicheck_add_test(tst_movinglinewindow ROOM app SOURCES tst_movinglinewindow.cpp SCREEN 640x480)
# A move of the cross repaints only what the cross covered; the screen must still show exactly the
# picture and one cross.
lumicheck_add_test(tst_crossrepaint ROOM app SOURCES tst_crossrepaint.cpp SCREEN 1024x768 LABELS perf)
lumicheck_add_test(tst_tenbitlevels ROOM pictures SOURCES tst_tenbitlevels.cpp LABELS pictures)
lumicheck_add_test(tst_hdrsteps ROOM pictures SOURCES tst_hdrsteps.cpp LABELS pictures)
lumicheck_add_test(tst_alignedimage ROOM app SOURCES tst_alignedimage.cpp LABELS pictures)
