# Application core and the picture base
lumicheck_add_test(tst_testpicture ROOM pictures SOURCES tst_testpicture.cpp)
lumicheck_add_test(tst_graytestpicture ROOM pictures SOURCES tst_graytestpicture.cpp)
lumicheck_add_test(tst_testwindow ROOM app SOURCES tst_testwindow.cpp SCREEN 1024x768)
lumicheck_add_test(tst_testwindow ROOM app SOURCES tst_testwindow.cpp SCREEN 1920x1080)
lumicheck_add_test(tst_pixelscaling ROOM app SOURCES tst_pixelscaling.cpp SCREEN 1920x1080)
lumicheck_add_test(tst_wiring ROOM app SOURCES tst_wiring.cpp SCREEN 1024x768)
lumicheck_add_test(tst_wiring ROOM app SOURCES tst_wiring.cpp SCREEN 1920x1080)
lumicheck_add_test(tst_screenscale ROOM settings SOURCES tst_screenscale.cpp)
lumicheck_add_test(tst_devicepixelratio ROOM app SOURCES tst_devicepixelratio.cpp
                   ARGS -platform offscreen:configfile=${LUMICHECK_FIXTURES}/screens/scale-2.json)
