# Test pictures. Pictures take the primary screen's size, so whatever needs a picture wider or
# higher than the offscreen platform's 800x800 screen runs on a 1920x1080 Xvfb.
lumicheck_add_test(tst_gradienttestpicture SOURCES tst_gradienttestpicture.cpp SCREEN 1920x1080)
lumicheck_add_test(tst_gridtestpicture SOURCES tst_gridtestpicture.cpp SCREEN 1920x1080)
lumicheck_add_test(tst_pointtestpicture SOURCES tst_pointtestpicture.cpp)
lumicheck_add_test(tst_moduletestpicture SOURCES tst_moduletestpicture.cpp SCREEN 1920x1080)
lumicheck_add_test(tst_maintestpicture SOURCES tst_maintestpicture.cpp SCREEN 1920x1080)
lumicheck_add_test(tst_movinglinetestpicture SOURCES tst_movinglinetestpicture.cpp)
lumicheck_add_test(tst_checkertestpicture SOURCES tst_checkertestpicture.cpp)
lumicheck_add_test(tst_colorbartestpicture SOURCES tst_colorbartestpicture.cpp)
lumicheck_add_test(tst_lowgraytestpicture SOURCES tst_lowgraytestpicture.cpp)
lumicheck_add_test(tst_bordertestpicture SOURCES tst_bordertestpicture.cpp)
lumicheck_add_test(tst_movinglinewindow SOURCES tst_movinglinewindow.cpp SCREEN 640x480)
# A move of the cross repaints only what the cross covered; the screen must still show exactly the
# picture and one cross.
lumicheck_add_test(tst_crossrepaint SOURCES tst_crossrepaint.cpp SCREEN 1024x768 LABELS perf)
lumicheck_add_test(tst_tenbitlevels SOURCES tst_tenbitlevels.cpp LABELS pictures)
lumicheck_add_test(tst_hdrsteps SOURCES tst_hdrsteps.cpp LABELS pictures)
lumicheck_add_test(tst_alignedimage SOURCES tst_alignedimage.cpp LABELS pictures)
