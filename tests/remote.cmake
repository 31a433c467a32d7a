find_package(Qt6 REQUIRED COMPONENTS WebSockets)
lumicheck_add_test(tst_remotecontrol ROOM app SOURCES tst_remotecontrol.cpp LABELS remote)
target_link_libraries(tst_remotecontrol PRIVATE Qt6::WebSockets)
