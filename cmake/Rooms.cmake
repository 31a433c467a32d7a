# The product is built as one static library per room. A room links only the rooms below it, so a
# call into a room above fails to link as an include from one fails scripts/layering.sh.

# What every room compiles with: the project's root on the include path (headers are named
# "room/File.h") and the toolkit's settings.
add_library(lumicheck_options INTERFACE)
target_include_directories(lumicheck_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(lumicheck_options INTERFACE QT_NO_KEYWORDS QT_DISABLE_DEPRECATED_BEFORE=0x060400)

# lumicheck_add_room(<room> SOURCES <files...> [ROOMS <rooms below>] [LIBRARIES <libraries...>])
# A source that only one family of systems can build is named after it: "...Posix.cpp" or
# "...Windows.cpp".
function(lumicheck_add_room room)
    cmake_parse_arguments(R "" "" "SOURCES;ROOMS;LIBRARIES" ${ARGN})
    set(sources)
    foreach(source IN LISTS R_SOURCES)
        if(WIN32 AND source MATCHES "Posix\\.cpp$")
            continue()
        endif()
        if(NOT WIN32 AND source MATCHES "Windows\\.cpp$")
            continue()
        endif()
        list(APPEND sources ${source})
    endforeach()
    add_library(lumicheck_${room} STATIC ${sources})
    target_link_libraries(lumicheck_${room} PUBLIC lumicheck_options ${R_LIBRARIES})
    foreach(below IN LISTS R_ROOMS)
        target_link_libraries(lumicheck_${room} PUBLIC lumicheck_${below})
    endforeach()
endfunction()
