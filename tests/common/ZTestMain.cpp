// Shared main of every test executable: a fresh HOME and XDG_CONFIG_HOME so no
// test touches the user's real data folder, JUCE's message manager, and the
// start-up and shutdown of the layers the executable links (Z_TEST_STARTS_<LAYER>).
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "ZTestSupport.h"

#ifdef Z_TEST_STARTS_TEXTS
#include "texts/ZTextsLayer.h"
#endif
#ifdef Z_TEST_STARTS_CORE
#include "core/ZCoreLayer.h"
#endif
#ifdef Z_TEST_STARTS_DEFINITIONS
#include "definitions/ZDefinitionsLayer.h"
#endif
#ifdef Z_TEST_STARTS_OBJECTS
#include "objects/ZObjectsLayer.h"
#endif
#ifdef Z_TEST_STARTS_IDS
#include "ids/ZIdsLayer.h"
#endif
#ifdef Z_TEST_STARTS_NETWORK
#include "network/ZNetworkLayer.h"
#include "network/transport/ZNetworkSeams.h"
#endif
#ifdef Z_TEST_STARTS_PROXY
#include "proxy/ZProxyLayer.h"
#endif
#ifdef Z_TEST_STARTS_LUA
#include "lua/ZLuaLayer.h"
#endif
#ifdef Z_TEST_STARTS_MODEL
#include "model/ZModelLayer.h"
#endif
#ifdef Z_TEST_STARTS_GUI
#include "ZScriptedPrompter.h"
#include "core/ZThreadRules.h"
#include "ZX11Atoms.h"
#include "gui/ZGuiLayer.h"
#endif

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

void startLayers()
{
#ifdef Z_TEST_STARTS_TEXTS
    ZTexts::Zinitialise();
#endif
#ifdef Z_TEST_STARTS_CORE
    ZCore::Zinitialise();
#endif
#ifdef Z_TEST_STARTS_DEFINITIONS
    ZDefinitions::Zinitialise();
#endif
#ifdef Z_TEST_STARTS_OBJECTS
    ZObjects::Zinitialise();
#endif
#ifdef Z_TEST_STARTS_IDS
    ZIds::Zinitialise();
#endif
#ifdef Z_TEST_STARTS_NETWORK
    // Tests tick by hand, and nothing they send leaves 127.0.0.0/8.
    ZNetworkEnvironment::ZsetTestEnvironment({});
    ZNetwork::Zinitialise();
#endif
#ifdef Z_TEST_STARTS_PROXY
    ZProxy::Zinitialise();
#endif
#ifdef Z_TEST_STARTS_LUA
    ZLua::Zinitialise();
#endif
#ifdef Z_TEST_STARTS_MODEL
    ZModel::Zinitialise();
#endif
#ifdef Z_TEST_STARTS_GUI
    ZGui::Zinitialise();
#endif
}

void shutDownLayers()
{
#ifdef Z_TEST_STARTS_GUI
    ZGui::Zshutdown();
#endif
#ifdef Z_TEST_STARTS_MODEL
    ZModel::Zshutdown();
#endif
#ifdef Z_TEST_STARTS_LUA
    ZLua::Zshutdown();
#endif
#ifdef Z_TEST_STARTS_PROXY
    ZProxy::Zshutdown();
#endif
#ifdef Z_TEST_STARTS_NETWORK
    ZNetwork::Zshutdown();
#endif
#ifdef Z_TEST_STARTS_IDS
    ZIds::Zshutdown();
#endif
#ifdef Z_TEST_STARTS_OBJECTS
    ZObjects::Zshutdown();
#endif
#ifdef Z_TEST_STARTS_DEFINITIONS
    ZDefinitions::Zshutdown();
#endif
#ifdef Z_TEST_STARTS_CORE
    ZCore::Zshutdown();
#endif
#ifdef Z_TEST_STARTS_TEXTS
    ZTexts::Zshutdown();
#endif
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
#ifdef Z_TEST_STARTS_GUI
        const ztest::ZX11AtomKeeper atoms;
#endif
        juce::ScopedJuceInitialiser_GUI juceInit;
#ifdef Z_TEST_STARTS_GUI
        // The window tests break the thread rules loudly, as the sanitizer builds do.
        ZThreadRules::ZcheckAtRunTime(true);
#endif
        startLayers();
#ifdef Z_TEST_STARTS_GUI
        {
            // No box may open a window unless a test answers it: an unexpected one fails.
            ztest::ZScriptedPrompter noPromptExpected;
            result = RUN_ALL_TESTS();
        }
#else
        result = RUN_ALL_TESTS();
#endif
        shutDownLayers();
    }
    juce::File(home).deleteRecursively();
    return result;
}
