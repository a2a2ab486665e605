// Shared main of every test executable: a fresh HOME and XDG_CONFIG_HOME so no
// test touches the user's real data folder, JUCE's message manager, the
// start-up and shutdown of the layers the executable links (Z_TEST_STARTS_<LAYER>),
// and a data folder of the run's own, set before any test starts a service.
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
#include "core/ZSystemSetting.h"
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
#include "network/transport/ZSenderAdmission.h"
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
    ZProxy::Zinitialise(juce::SystemStats::getNumCpus());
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

#ifdef Z_TEST_STARTS_CORE
// The run's data folder: set once, as the application does at start-up, before any service's
// thread reads it. Each test finds it empty; a test that pointed the setting elsewhere (while no
// service ran) finds it pointed back once it has ended.
class DataFolder : public ::testing::EmptyTestEventListener
{
public:
    explicit DataFolder(const std::string& home) : folder(juce::File(home).getChildFile("data"))
    {
        if (!folder.createDirectory().wasOk())
            std::abort();
        ZSystemSetting::C_Singleton.dataFolder = folder.getFullPathName();
    }

    void OnTestStart(const ::testing::TestInfo&) override
    {
        for (const auto& child : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
            child.deleteRecursively();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (ZSystemSetting::C_Singleton.dataFolder != folder.getFullPathName())
            ZSystemSetting::C_Singleton.dataFolder = folder.getFullPathName();
    }

private:
    const juce::File folder;
};
#endif

#if defined(Z_TEST_STARTS_NETWORK) && !defined(Z_TEST_STARTS_PROXY)
// Below the proxy layer each test makes the services it needs, and starts as a fresh program:
// no sender heard (an address that announced many identities in an earlier test is not refused
// for them), no device confirmed; the test main's loopback environment is back once it has ended.
class FreshNetwork : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        if (auto* admission = ZSenderAdmission::ZgetInstance())
            admission->Zclear();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (!ZNetworkEnvironment::ZisTestEnvironment())
            ZNetworkEnvironment::ZsetTestEnvironment({});
    }
};
#endif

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
#ifdef Z_TEST_STARTS_CORE
        // Owned by gtest's listener list from here on.
        ::testing::UnitTest::GetInstance()->listeners().Append(new DataFolder(home));
#endif
#if defined(Z_TEST_STARTS_NETWORK) && !defined(Z_TEST_STARTS_PROXY)
        ::testing::UnitTest::GetInstance()->listeners().Append(new FreshNetwork);
#endif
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
