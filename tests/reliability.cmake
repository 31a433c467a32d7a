# Reliability: what the operator types and what a hand-edited settings file holds must never
# crash or stall the program. Runs on a large screen, where the finest grid costs the most.
lumicheck_add_test(tst_badinput ROOM settings SOURCES tst_badinput.cpp SCREEN 1920x1080 LABELS reliability)

# The soak and crash-safety tests drive the built program from outside; they live with the other
# black-box tests and are registered here until that folder includes per-area lists itself.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/e2e/soak.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/e2e/soak.cmake)
endif()
