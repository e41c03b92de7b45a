# The warnings the project's code is built with. The product's code takes
# the full list; tests and benchmarks, which index with plain ints for
# readability, leave out -Wsign-conversion. CYCLEWORK_WERROR (on in CI)
# makes any warning an error.
option(CYCLEWORK_WERROR "Treat compiler warnings as errors" OFF)

set(CYCLEWORK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual)
set(CYCLEWORK_RELAXED_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wnon-virtual-dtor -Woverloaded-virtual)

# cyclework_warnings([RELAXED]): the warning list on every target the calling
# folder defines.
function(cyclework_warnings)
    cmake_parse_arguments(ARG "RELAXED" "" "" ${ARGN})
    set(options ${CYCLEWORK_WARNINGS})
    if(ARG_RELAXED)
        set(options ${CYCLEWORK_RELAXED_WARNINGS})
    endif()
    if(CYCLEWORK_WERROR)
        list(APPEND options -Werror)
    endif()
    get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
            target_compile_options(${target} PRIVATE ${options})
        endif()
    endforeach()
endfunction()
