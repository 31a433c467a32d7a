# The wall layout of the module test: path orders, ports, path, marks and the cross's readout on
# the picture; its settings through the picture control and the panel's page.
lumicheck_add_test(tst_walllayout ROOM pictures SOURCES tst_walllayout.cpp)
lumicheck_add_test(tst_walllayoutsettings ROOM settings SOURCES tst_walllayoutsettings.cpp)
