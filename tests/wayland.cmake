# Black-box tests on a real Wayland compositor: a private headless sway per test, started by
# scripts/with-sway.sh with the outputs of one of scripts/sway/*.config. Label "wayland".
find_program(LUMICHECK_SWAY sway)
find_program(LUMICHECK_GRIM grim)
find_program(LUMICHECK_WTYPE wtype)
if(LUMICHECK_SWAY AND LUMICHECK_GRIM AND LUMICHECK_WTYPE)
    add_executable(tst_wayland wayland/tst_wayland.cpp support/CompositorProgram.cpp support/CompositorProgram.h)
    # The expected screens come with the black-box harness.
    target_link_libraries(tst_wayland PRIVATE lumicheck_e2e_harness)
    add_dependencies(tst_wayland lumicheck)

    # lumicheck_add_wayland(<scale> <test functions...>)
    function(lumicheck_add_wayland scale)
        add_test(NAME wayland_scale_${scale}
                 COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-sway.sh ${PROJECT_SOURCE_DIR}/scripts/sway/scale-${scale}.config
                         $<TARGET_FILE:tst_wayland> ${ARGN})
        set_tests_properties(wayland_scale_${scale} PROPERTIES
            ENVIRONMENT "LUMICHECK_BINARY=$<TARGET_FILE:lumicheck>"
            WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
            LABELS "wayland;e2e"
            TIMEOUT 1200)
    endfunction()
    lumicheck_add_wayland(1 PatternsInOutputPixels ExactScaleIsQuiet OutputUnplugged PanelWhereOperatorWorks
                          IdleInhibitedDuringAging TenBitsAreRounded)
    lumicheck_add_wayland(2 PatternsInOutputPixels ExactScaleIsQuiet)
    lumicheck_add_wayland(3 PatternsInOutputPixels ExactScaleIsQuiet)
    lumicheck_add_wayland(1.5 FractionalScaleWarns)
else()
    message(STATUS "sway, grim or wtype missing: the Wayland tests are left out")
endif()

# An output unplugged while the program runs, for real: sway 1.7's headless outputs cannot be
# disabled, so this runs on weston's x11 backend (scripts/with-weston.sh), whose outputs go away
# when their X window is closed. Label "wayland".
find_program(LUMICHECK_WESTON weston)
find_program(LUMICHECK_WESTON_SCREENSHOOTER weston-screenshooter)
find_program(LUMICHECK_XVFB Xvfb)
find_program(LUMICHECK_XDOTOOL xdotool)
find_program(LUMICHECK_XWININFO xwininfo)
find_package(X11 QUIET)
if(LUMICHECK_WESTON AND LUMICHECK_WESTON_SCREENSHOOTER AND LUMICHECK_XVFB AND LUMICHECK_XDOTOOL
   AND LUMICHECK_XWININFO AND X11_xcb_FOUND)
    add_executable(tst_weston wayland/tst_weston.cpp support/CompositorProgram.cpp support/CompositorProgram.h)
    # The expected screens come with the black-box harness.
    target_link_libraries(tst_weston PRIVATE lumicheck_e2e_harness X11::xcb)
    add_dependencies(tst_weston lumicheck)
    add_test(NAME wayland_output_unplugged
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-weston.sh $<TARGET_FILE:tst_weston>)
    set_tests_properties(wayland_output_unplugged PROPERTIES
        ENVIRONMENT "LUMICHECK_BINARY=$<TARGET_FILE:lumicheck>"
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        LABELS "wayland;e2e"
        TIMEOUT 1200)
else()
    message(STATUS "weston, weston-screenshooter, Xvfb, xdotool, xwininfo or xcb missing: the unplug test on weston is left out")
endif()
