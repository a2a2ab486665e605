# One static library per source folder under src/, with every sub-folder in it.
# Sources are picked up by glob so adding a file or a folder needs no edit.
# gcc warns of a class using a type of an unnamed namespace in every file but the first of a
# batch; within one file that is what an unnamed namespace is for.
set(Z_WARNINGS -Wall -Wextra -Wno-unused-parameter $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
include(${CMAKE_CURRENT_LIST_DIR}/ZPch.cmake)

function(z_add_layer name)
    cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER srcs EXCLUDE REGEX "/Main\\.cpp$")
    add_library(z${name} STATIC ${srcs})
    target_include_directories(z${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(z${name} PUBLIC ${L_DEPS})
    target_compile_options(z${name} PRIVATE ${Z_WARNINGS})
    if(name MATCHES "^(gui|app)$")
        z_use_pch(z${name} FROM zguipch)
    else()
        z_use_pch(z${name})
    endif()
    if(NOT srcs)
        target_sources(z${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    z_unity(z${name})
endfunction()

# One test executable per layer: every *.cpp in tests/<folder> and its sub-folders (the folder's
# own files first, then each sub-folder's in name order), linked with z<layer>. A new test folder
# needs no edit. PROGRAMS names sub-folders holding helper programs of their own, not tests.
# STARTS names the layers whose start-up and shutdown the test main runs, lowest first.
# ALONE names gtest patterns of suites that tear down process-wide services: they run in a
# process of their own (test <layer>_alone), after which no other test runs.
function(z_add_layer_tests layer folder)
    cmake_parse_arguments(T "" "ALONE" "STARTS;PROGRAMS" ${ARGN})
    if(NOT Z_BUILD_LAYER_TESTS AND NOT layer MATCHES "^(gui|app)$")
        return()
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(program IN LISTS T_PROGRAMS)
        list(FILTER srcs EXCLUDE REGEX "/${folder}/${program}/")
    endforeach()
    if(NOT srcs)
        return()
    endif()
    add_executable(test_${layer} ${srcs})
    target_link_libraries(test_${layer} PRIVATE z${layer} ztestmain)
    target_compile_options(test_${layer} PRIVATE ${Z_WARNINGS} ${Z_TEST_COMPILE_OPTIONS})
    foreach(started IN LISTS T_STARTS)
        string(TOUPPER ${started} started)
        target_compile_definitions(test_${layer} PRIVATE Z_TEST_STARTS_${started})
    endforeach()
    if(layer MATCHES "^(gui|app)$")
        z_use_pch(test_${layer} FROM ztestguipch)
    else()
        z_use_pch(test_${layer} FROM ztestpch)
    endif()
    if(T_ALONE)
        add_test(NAME ${layer} COMMAND test_${layer} --gtest_brief=1 --gtest_filter=-${T_ALONE})
        add_test(NAME ${layer}_alone COMMAND test_${layer} --gtest_brief=1 --gtest_filter=${T_ALONE})
        set_tests_properties(${layer}_alone PROPERTIES ENVIRONMENT "Z_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    else()
        add_test(NAME ${layer} COMMAND test_${layer} --gtest_brief=1)
    endif()
    set_tests_properties(${layer} PROPERTIES ENVIRONMENT "Z_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    if(layer MATCHES "^(gui|app)$")
        # One display serves every test program: two programs showing windows at once take
        # the keyboard focus from each other.
        set_property(TEST ${layer} APPEND PROPERTY RESOURCE_LOCK display)
    endif()
endfunction()
