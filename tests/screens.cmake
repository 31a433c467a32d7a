# Screens and the command line
lumicheck_add_test(tst_commandline ROOM app SOURCES tst_commandline.cpp LABELS screens)
# The desktop's screen saver service during a hold, on a private session bus of the test's own.
find_package(Qt6 QUIET COMPONENTS DBus)
if(TARGET Qt6::DBus)
    lumicheck_add_test(tst_screenawake ROOM screens SOURCES tst_screenawake.cpp LABELS screens)
    target_link_libraries(tst_screenawake PRIVATE Qt6::DBus)
endif()
