# One static library per code folder. Every source below the folder belongs to it.
set(PARK_WARNINGS -Wall -Wextra -Werror)

set(PARK_OWN_LIBRARIES engine packages shell ui promo services game tools)

# Our own libraries are always linked whole (see park_link), third-party ones as usual; a library
# must be linked the same way everywhere it appears.
function(park_link_form out library)
    if(library IN_LIST PARK_OWN_LIBRARIES)
        get_target_property(kind ${library} TYPE)
        if(kind STREQUAL "STATIC_LIBRARY")
            set(${out} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>" PARENT_SCOPE)
            return()
        endif()
    endif()
    set(${out} ${library} PARENT_SCOPE)
endfunction()

function(park_library name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    if(NOT sources)
        add_library(${name} INTERFACE)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${PARK_WARNINGS})
    foreach(library ${ARGN})
        park_link_form(form ${library})
        target_link_libraries(${name} PUBLIC ${form})
    endforeach()
endfunction()

# Components register themselves from static initialisers, and many of them are reached only by
# their type name in scene files; linking the whole archive keeps every registration.
# The libraries are given lowest layer first; they are linked highest first, so that each comes
# before the layers it uses. Otherwise the linker line would name a lower layer again after a
# higher one, and a whole archive linked twice defines everything twice.
function(park_link target)
    set(libraries ${ARGN})
    list(REVERSE libraries)
    foreach(library ${libraries})
        park_link_form(form ${library})
        target_link_libraries(${target} PRIVATE ${form})
    endforeach()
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
    include(GoogleTest)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# One benchmark program per file in bench/<folder>.
function(park_benchmarks folder)
    file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    foreach(source ${sources})
        get_filename_component(stem ${source} NAME_WE)
        add_executable(${stem} ${source})
        target_include_directories(${stem} PRIVATE ${PROJECT_SOURCE_DIR})
        target_compile_options(${stem} PRIVATE ${PARK_WARNINGS})
        park_link(${stem} ${ARGN})
        target_link_libraries(${stem} PRIVATE benchmark::benchmark)
        target_compile_definitions(${stem} PRIVATE PARK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    endforeach()
endfunction()
