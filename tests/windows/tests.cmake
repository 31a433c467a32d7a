# The unit tests that the Windows build runs. Left out: those that use Linux's own calls (file
# modes and owners, mounts, signals, /proc), those of the remote control and the video file, which
# the Windows build does not have, and those that need an X server of their own.
# One list per room, bottom up: each test links its room, as in the Linux lists.
set(LUMICHECK_WINDOWS_TESTS_config tst_configcatalogue tst_language tst_settingsoverrides)
set(LUMICHECK_WINDOWS_TESTS_style tst_customstyle)
set(LUMICHECK_WINDOWS_TESTS_pictures
    tst_testpicture tst_graytestpicture tst_pointtestpicture tst_movinglinetestpicture
    tst_checkertestpicture tst_colorbartestpicture tst_lowgraytestpicture tst_bordertestpicture
    tst_tenbitlevels tst_hdrsteps tst_walllayout tst_patchtestpicture)
set(LUMICHECK_WINDOWS_TESTS_control tst_testpicturecontrol tst_patternnames tst_testmodetable)
set(LUMICHECK_WINDOWS_TESTS_export tst_videoplanes tst_exportprogress)
set(LUMICHECK_WINDOWS_TESTS_measure tst_patchmessage tst_resolveclient)
set(LUMICHECK_WINDOWS_TESTS_settings
    tst_settingstable tst_agingprogram tst_settingwindow tst_settingwindowcommands tst_localisation
    tst_settingsrules tst_walllayoutsettings tst_screenscale)
set(LUMICHECK_WINDOWS_TESTS_app tst_alignedimage tst_commandline)
foreach(room IN ITEMS config style pictures control export measure settings app)
    foreach(test IN LISTS LUMICHECK_WINDOWS_TESTS_${room})
        lumicheck_add_test(${test} ROOM ${room} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${test}.cpp LABELS windows)
    endforeach()
endforeach()
# Its main() makes the widgets' application object, which no room below the panel brings.
target_link_libraries(tst_settingsoverrides PRIVATE Qt6::Widgets)
lumicheck_add_test(tst_windowsplatform ROOM app SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/windows/tst_windowsplatform.cpp
                   LABELS windows)
# The Chinese panel's glyphs on the windows platform itself, on the stage's X server.
add_test(NAME tst_windowsplatform_glyphs COMMAND tst_windowsplatform chineseGlyphs)
set_tests_properties(tst_windowsplatform_glyphs PROPERTIES
    ENVIRONMENT "WINEQT_QPA_PLATFORM=windows"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    LABELS "windows"
    TIMEOUT 300)
