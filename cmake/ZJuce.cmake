# JUCE's module sources are compiled once, into one static library that every
# target links. Without the GUI only the windowless modules are built
# (juce_graphics is among them: the model keeps colours and geometry).
set(Z_JUCE_MODULES juce_core juce_events juce_data_structures juce_cryptography juce_graphics)
if(Z_WITH_GUI)
    list(APPEND Z_JUCE_MODULES juce_gui_basics juce_gui_extra)
endif()

add_library(zjuce STATIC)
foreach(m IN LISTS Z_JUCE_MODULES)
    target_link_libraries(zjuce PRIVATE juce::${m})
endforeach()
# The build type's own flags set the optimisation: JUCE's recommended flags would put -O3 after
# every target's own options, overriding the tests' -O1 and the sanitizer builds' -O1.

target_compile_definitions(zjuce
    PUBLIC
        JUCE_STANDALONE_APPLICATION=1
        JUCE_USE_CURL=1
        JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
        DONT_SET_USING_JUCE_NAMESPACE=1
        # Boxes and prompts wait for their answer (a nested message loop).
        JUCE_MODAL_LOOPS_PERMITTED=1
    INTERFACE
        $<TARGET_PROPERTY:zjuce,COMPILE_DEFINITIONS>)
target_include_directories(zjuce INTERFACE $<TARGET_PROPERTY:zjuce,INCLUDE_DIRECTORIES>)
target_link_libraries(zjuce PUBLIC juce::pkgconfig_JUCE_CURL_LINUX_DEPS juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

if(Z_WITH_GUI)
    target_compile_definitions(zjuce PUBLIC JUCE_WEB_BROWSER=1)
    target_link_libraries(zjuce PUBLIC juce::pkgconfig_JUCE_BROWSER_LINUX_DEPS)
else()
    target_compile_definitions(zjuce PUBLIC JUCE_WEB_BROWSER=0)
endif()
set_target_properties(zjuce PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
# JUCE's own sources are not ours to warn about.
target_compile_options(zjuce PRIVATE -w)
# Under the sanitizers: JUCE copies an empty memory block with memcpy(nullptr, nullptr, 0), which
# the null-argument check reports; every other check stays on for JUCE's code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(zjuce PRIVATE -fno-sanitize=nonnull-attribute)
endif()
