# Precompiled headers. JUCE's module headers (and GoogleTest's in the tests) cost
# more to parse than most of our files do to compile, so they are parsed once per
# build: zpch precompiles them and every layer, benchmark and fuzzer reuses that;
# ztestpch does the same for the test executables. Our own headers stay out, so
# editing one never rebuilds every file and each file still needs its includes.
option(Z_PCH "Precompile the JUCE and GoogleTest headers" ON)

set(Z_PCH_HEADERS <juce_core/juce_core.h>)

find_program(Z_ENV_PROGRAM env)
if(Z_PCH AND Z_ENV_PROGRAM AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    # ccache caches files built with a precompiled header only with this.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${Z_ENV_PROGRAM} CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# Also for ccache: gcc names the precompiled header it uses in its preprocessed
# output, clang leaves the time stamp out of the header it writes.
set(Z_PCH_FLAGS
    $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>
    "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")

# Options for our own code only (the layers and everything sharing their precompiled headers:
# fuzzers, benchmarks): the sanitizer build puts UndefinedBehaviorSanitizer's checks and the
# fuzzers' coverage here, not on JUCE or the tests, whose compile time they made half as long again.
set(Z_PRODUCT_COMPILE_OPTIONS "" CACHE STRING "Compile options for the layers, fuzzers and benchmarks only")

# z_use_pch(target [FROM host]): target uses the headers host precompiled
# (zpch unless given). target needs host's compiler flags and every define
# host has; gcc silently ignores the header otherwise (-Winvalid-pch warns).
function(z_use_pch target)
    cmake_parse_arguments(P "" "FROM" "" ${ARGN})
    if(NOT P_FROM)
        set(P_FROM zpch)
    endif()
    if(P_FROM MATCHES "^z(gui)?pch$")
        target_compile_options(${target} PRIVATE ${Z_PRODUCT_COMPILE_OPTIONS})
    endif()
    if(Z_PCH)
        target_precompile_headers(${target} REUSE_FROM ${P_FROM})
        target_compile_options(${target} PRIVATE ${Z_PCH_FLAGS})
    endif()
endfunction()

# z_precompile(target headers...): target precompiles headers for itself and
# for the targets that name it in z_use_pch.
function(z_precompile target)
    if(Z_PCH)
        target_precompile_headers(${target} PRIVATE ${ARGN})
        target_compile_options(${target} PRIVATE ${Z_PCH_FLAGS})
    endif()
endfunction()

# The GUI layers and their tests also take the window modules' headers precompiled
# (zguipch; ztestguipch in the tests): each of their files includes them.
set(Z_GUI_PCH_HEADERS <juce_gui_extra/juce_gui_extra.h>)

if(Z_PCH)
    add_library(zpch OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(zpch PRIVATE zjuce)
    target_compile_options(zpch PRIVATE ${Z_PRODUCT_COMPILE_OPTIONS})
    z_precompile(zpch ${Z_PCH_HEADERS})
    if(Z_WITH_GUI)
        add_library(zguipch OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
        target_link_libraries(zguipch PRIVATE zjuce)
        target_compile_options(zguipch PRIVATE ${Z_PRODUCT_COMPILE_OPTIONS})
        z_precompile(zguipch ${Z_PCH_HEADERS} ${Z_GUI_PCH_HEADERS})
    endif()
endif()
