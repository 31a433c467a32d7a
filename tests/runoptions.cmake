# The command line and export of the built program, as a script runs it. The display is there for
# the runs that check nothing is shown and for the desktop export in two processes; the other
# exports run without one. The full-disk rows mount a small tmpfs, which needs root; without it
# they are skipped. It runs the program as a process and takes from the rooms only the 10-bit
# levels its expected pixels are computed with.
lumicheck_add_test(tst_runoptions ROOM pictures SOURCES tst_runoptions.cpp SCREEN 640x480 LABELS export)
set_property(TEST tst_runoptions_640x480 APPEND PROPERTY ENVIRONMENT "LUMICHECK_BINARY=$<TARGET_FILE:lumicheck>")
add_dependencies(tst_runoptions lumicheck)
# The planes an exported video's encoder is given, without the encoder.
lumicheck_add_test(tst_videoplanes ROOM export SOURCES tst_videoplanes.cpp LABELS export)
# What the progress line of a long export says, without an export.
lumicheck_add_test(tst_exportprogress ROOM export SOURCES tst_exportprogress.cpp LABELS export)
# The video file alone: long runs of equal frames.
lumicheck_add_test(tst_videofile ROOM export SOURCES tst_videofile.cpp LABELS export)
