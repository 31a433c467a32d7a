#!/bin/sh
# Starts the Windows build's lumicheck.exe under Wine with the arguments given, in place of the
# program: the black-box tests of the Windows build take this for LUMICHECK_BINARY.
# LUMICHECK_WINE_PROGRAM names the exe; Wine's own settings come from the environment.
exec /usr/lib/wine/wine64 "${LUMICHECK_WINE_PROGRAM:?names lumicheck.exe}" "$@"
