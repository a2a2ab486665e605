# One static library per source folder under src/, with every sub-folder in it.
# Sources are picked up by glob so adding a file or a folder needs no edit.
set(Z_WARNINGS -Wall -Wextra -Wno-unused-parameter)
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
    z_use_pch(z${name})
    if(NOT srcs)
        target_sources(z${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    endif()
endfunction()

# One test executable per layer: every *.cpp in tests/<folder>, linked with z<layer>.
# STARTS names the layers whose start-up and shutdown the test main runs, lowest first.
function(z_add_layer_tests layer folder)
    cmake_parse_arguments(T "" "" "STARTS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    add_executable(test_${layer} ${srcs})
    target_link_libraries(test_${layer} PRIVATE z${layer} ztestmain)
    target_compile_options(test_${layer} PRIVATE ${Z_WARNINGS})
    foreach(started IN LISTS T_STARTS)
        string(TOUPPER ${started} started)
        target_compile_definitions(test_${layer} PRIVATE Z_TEST_STARTS_${started})
    endforeach()
    z_use_pch(test_${layer} FROM ztestpch)
    add_test(NAME ${layer} COMMAND test_${layer} --gtest_brief=1)
    set_tests_properties(${layer} PROPERTIES ENVIRONMENT "Z_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
