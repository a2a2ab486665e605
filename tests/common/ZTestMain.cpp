// Shared main of every test executable: a fresh HOME and XDG_CONFIG_HOME so no
// test touches the user's real data folder, and JUCE's message manager.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "ZTestSupport.h"

namespace
{
std::string makeTempHome()
{
    char pattern[] = "/tmp/ztest-home-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    if (dir == nullptr)
        std::abort();
    return dir;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string home = makeTempHome();
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInit;
        result = RUN_ALL_TESTS();
    }
    juce::File(home).deleteRecursively();
    return result;
}
