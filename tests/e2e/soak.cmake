# Long-running and crash tests of the built program, on the shared black-box harness.
# Included from tests/reliability.cmake; the guard keeps a second inclusion harmless.
include_guard(GLOBAL)
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/tests/support/E2eHarness.cpp)
    return() # the black-box harness is not there yet
endif()
find_package(Qt6 REQUIRED COMPONENTS Gui Test)

set(LUMICHECK_E2E_DIR ${CMAKE_CURRENT_LIST_DIR})

# lumicheck_add_program_test(<target> <source> <WxH> <seconds of time limit> <labels> [ENVIRONMENT ...])
function(lumicheck_add_program_test target source screen timeout labels)
    cmake_parse_arguments(T "" "" "ENVIRONMENT" ${ARGN})
    add_executable(${target} ${LUMICHECK_E2E_DIR}/${source})
    target_link_libraries(${target} PRIVATE lumicheck_e2e_harness)
    add_dependencies(${target} lumicheck)
    add_test(NAME ${target}_${screen}
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-xvfb.sh ${screen} $<TARGET_FILE:${target}>)
    set_tests_properties(${target}_${screen} PROPERTIES
        ENVIRONMENT "LUMICHECK_BINARY=$<TARGET_FILE:lumicheck>;${T_ENVIRONMENT}"
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        LABELS "${labels}"
        TIMEOUT ${timeout})
endfunction()

# A minute of an operator's work on a large screen; scripts/soak.sh runs the same for an hour.
lumicheck_add_program_test(tst_soak tst_soak.cpp 1920x1080 600 "e2e;soak" ENVIRONMENT LUMICHECK_SOAK_SECONDS=60)
if(EXISTS ${LUMICHECK_E2E_DIR}/tst_crashsafety.cpp)
    lumicheck_add_program_test(tst_crashsafety tst_crashsafety.cpp 1024x768 600 "e2e;crash")
endif()

# The settings file against a second program, a killed one, signals, a full disk and a read-only
# file system, on the real program.
lumicheck_add_program_test(tst_settingsguard tst_settingsguard.cpp 1024x768 600 "e2e")
