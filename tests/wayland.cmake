# Black-box tests on a real Wayland compositor: a private headless sway per test, started by
# scripts/with-sway.sh with the outputs of one of scripts/sway/*.config. Label "wayland".
find_program(LUMICHECK_SWAY sway)
find_program(LUMICHECK_GRIM grim)
find_program(LUMICHECK_WTYPE wtype)
if(LUMICHECK_SWAY AND LUMICHECK_GRIM AND LUMICHECK_WTYPE)
    add_executable(tst_wayland wayland/tst_wayland.cpp e2e/ExpectedScreens.cpp e2e/ExpectedScreens.h)
    target_link_libraries(tst_wayland PRIVATE Qt6::Gui Qt6::Test)
    target_include_directories(tst_wayland PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
    target_compile_definitions(tst_wayland PRIVATE QT_NO_KEYWORDS QT_DISABLE_DEPRECATED_BEFORE=0x060400)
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
            TIMEOUT 300)
    endfunction()
    lumicheck_add_wayland(1 PatternsInOutputPixels ExactScaleIsQuiet OutputUnplugged)
    lumicheck_add_wayland(2 PatternsInOutputPixels ExactScaleIsQuiet)
    lumicheck_add_wayland(1.5 FractionalScaleWarns)
else()
    message(STATUS "sway, grim or wtype missing: the Wayland tests are left out")
endif()
