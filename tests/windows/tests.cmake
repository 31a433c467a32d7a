# The unit tests that the Windows build runs. Left out: those that use Linux's own calls (file
# modes and owners, mounts, signals, /proc), those of the remote control and the video file, which
# the Windows build does not have, and those that need an X server of their own.
set(LUMICHECK_WINDOWS_TESTS
    # config
    tst_configcatalogue tst_language tst_settingstable tst_settingsoverrides
    # control
    tst_testpicturecontrol tst_patternnames tst_testmodetable tst_agingprogram
    # pictures
    tst_testpicture tst_graytestpicture tst_pointtestpicture tst_movinglinetestpicture
    tst_checkertestpicture tst_colorbartestpicture tst_lowgraytestpicture tst_bordertestpicture
    tst_tenbitlevels tst_hdrsteps tst_alignedimage tst_walllayout
    # measure
    tst_patchmessage tst_resolveclient tst_patchtestpicture
    # panel
    tst_settingwindow tst_settingwindowcommands tst_localisation tst_settingsrules tst_walllayoutsettings
    # export and the rest
    tst_videoplanes tst_exportprogress tst_commandline tst_customstyle tst_screenscale)
foreach(test IN LISTS LUMICHECK_WINDOWS_TESTS)
    lumicheck_add_test(${test} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${test}.cpp LABELS windows)
endforeach()
lumicheck_add_test(tst_windowsplatform SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/windows/tst_windowsplatform.cpp
                   LABELS windows)
# The Chinese panel's glyphs on the windows platform itself, on the stage's X server.
add_test(NAME tst_windowsplatform_glyphs COMMAND tst_windowsplatform chineseGlyphs)
set_tests_properties(tst_windowsplatform_glyphs PROPERTIES
    ENVIRONMENT "WINEQT_QPA_PLATFORM=windows"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    LABELS "windows"
    TIMEOUT 300)
