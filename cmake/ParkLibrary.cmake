# One static library per code folder. Every source below the folder belongs to it.
set(PARK_WARNINGS -Wall -Wextra -Werror -Wsuggest-override)
# GCC 12 and later see overlapping copies in std::string's inlined appends at -O3 that cannot happen
# (GCC bug 105329); the warning is silenced for that compiler only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    list(APPEND PARK_WARNINGS -Wno-restrict)
endif()

# The third-party headers that nearly every file reads (the engine's vectors and rotations), compiled once by
# the engine library; every library, test and benchmark program reuses that header, as they share its flags.
# The standard library stays out: GCC 12 loses the system-header standing of what a precompiled header holds,
# and raises its false -Warray-bounds and -Wstringop-overread on std::string's inlined copies. A shared ccache
# needs CCACHE_SLOPPINESS=pch_defines,time_macros to cache what uses the header (scripts/build sets it).
option(PARK_PRECOMPILE "Compile the common third-party headers once" ON)
set(PARK_PRECOMPILED_HEADERS <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(park_precompile target)
    if(NOT PARK_PRECOMPILE)
        return()
    endif()
    if(target STREQUAL "engine")
        target_precompile_headers(engine PRIVATE ${PARK_PRECOMPILED_HEADERS})
    else()
        target_precompile_headers(${target} REUSE_FROM engine)
    endif()
endfunction()

# Each code folder is an object library. Components register themselves from static initialisers,
# and many are reached only by their type name in data files, so every program takes all the objects
# of the libraries it links: a program names each library it needs directly.
function(park_library name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    if(NOT sources)
        add_library(${name} INTERFACE)
        return()
    endif()
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${PARK_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARGN})
    park_precompile(${name})
endfunction()

function(park_link target)
    target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# One test binary per library, from tests/<folder>.
function(park_tests name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${PARK_WARNINGS})
    park_link(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE PARK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    park_precompile(${name})
    include(GoogleTest)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# One benchmark program per file in bench/<folder>.
function(park_benchmarks folder)
    file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    file(GLOB support CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/bench/support/*.cpp")
    foreach(source ${sources})
        get_filename_component(stem ${source} NAME_WE)
        add_executable(${stem} ${source} ${support})
        target_include_directories(${stem} PRIVATE ${PROJECT_SOURCE_DIR})
        target_compile_options(${stem} PRIVATE ${PARK_WARNINGS})
        park_link(${stem} ${ARGN})
        target_link_libraries(${stem} PRIVATE benchmark::benchmark)
        target_compile_definitions(${stem} PRIVATE PARK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
        park_precompile(${stem})
    endforeach()
endfunction()
