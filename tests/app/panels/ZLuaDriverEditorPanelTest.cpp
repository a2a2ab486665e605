// The Lua driver editor panel's console path and its pure rules: updates from the driver's
// thread collapse into one display of the latest text, a growing log is appended, the console
// keeps its last 256 KiB; the online ID of an address; the UI object names of the driver's
// pages and when they are rebuilt; a panel destroyed while its driver keeps logging.
#include "app/panels/ZLuaDriverEditorPanel.h"
#include "gui/foundation/ZTitleBar.h"
#include "gui/harness/ZGuiHarness.h"

#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZObjectFactory.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
std::unique_ptr<ZLuaDriverContainer> newDriver()
{
    std::unique_ptr<ZBaseObject> made(
        ZObjectFactory::ZcreateObject(ZLuaDriverContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER));
    std::unique_ptr<ZLuaDriverContainer> driver(dynamic_cast<ZLuaDriverContainer*>(made.get()));
    if (driver != nullptr)
        made.release();
    return driver;
}

// A driver document and its panel in a real window.
struct Opened
{
    Opened()
    {
        driver = newDriver();
        driver->ZcreateDefaultChild(); // one control page
        panel = std::make_unique<ZLuaDriverEditorPanel>();
        ZorvanEditingPanelType kind = ZORVAN_EDITING_PANEL_EDITOR;
        juce::Array<ZBaseObject*> editors;
        driver->ZcreateObjectEditor(nullptr, kind, editors);
        panel->ZsetLuaDriverEditors(editors, driver.get());
        window.ZsetSlot(window.canvas, *panel);
        ztest::ZpumpFor(20);
    }
    ~Opened() { panel.reset(); }

    juce::String shown() const { return panel->scriptEditor->consoleDocument.getAllContent(); }
    // Hands the text over as the driver's thread does.
    void handOver(juce::String text)
    {
        std::thread([&] { panel->ZLuaDeviceDriverConsoleLogUpdated(text); }).join();
    }

    ztest::ZTestWindow window;
    std::unique_ptr<ZLuaDriverContainer> driver;
    std::unique_ptr<ZLuaDriverEditorPanel> panel;
};

// Records every text put into a document.
struct Inserts : juce::CodeDocument::Listener
{
    void codeDocumentTextInserted(const juce::String& text, int) override { texts.add(text); }
    void codeDocumentTextDeleted(int, int) override {}
    juce::StringArray texts;
};
} // namespace

TEST(ZLuaDriverEditorPanel, ConsoleUpdatesCollapseGrowByAppendingAndKeepTheLast256KiB)
{
    Opened o;
    ASSERT_NE(o.panel->scriptEditor, nullptr);
    Inserts inserts;
    o.panel->scriptEditor->consoleDocument.addListener(&inserts);

    // Two updates 2 ms apart: only the second is shown, once.
    o.handOver("first\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    o.handOver("second\n");
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return o.shown() == "second\n"; }, 2000)) << o.shown();
    EXPECT_FALSE(inserts.texts.contains("first\n"));

    // A log that grows gets only its new part added.
    inserts.texts.clear();
    o.handOver("second\nthird\n");
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return o.shown() == "second\nthird\n"; }, 2000));
    EXPECT_EQ(inserts.texts, juce::StringArray({"third\n"}));

    // A log trimmed at its front is shown as handed over.
    o.handOver("third\nfourth\n");
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return o.shown() == "third\nfourth\n"; }, 2000));

    // Past 256 KiB only the last 256 KiB stay, also while the log keeps growing.
    const juce::String line = juce::String::repeatedString("x", 99) + "\n";
    juce::String big = juce::String::repeatedString(line, 3000); // 300 000 characters
    o.handOver(big);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !o.shown().startsWith("third"); }, 2000));
    EXPECT_EQ(o.shown().length(), ZLuaDriverEditorPanel::C_consoleKeep);
    big << "end\n";
    o.handOver(big);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return o.shown().endsWith("end\n"); }, 2000));
    EXPECT_EQ(o.shown(), big.getLastCharacters(ZLuaDriverEditorPanel::C_consoleKeep));

    // Cleared by the driver: empty.
    o.handOver({});
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return o.shown().isEmpty(); }, 2000));
    o.panel->scriptEditor->consoleDocument.removeListener(&inserts);
}

TEST(ZLuaDriverEditorPanel, AnAddressGivesTheOnlineIDOfALuaDrivenDevice)
{
    const auto id = (juce::uint64) ZLuaDriverEditorPanel::ZdeviceIDForAddress(0xC0A80114u); // 192.168.1.20
    EXPECT_EQ(id >> 56, 15u);
    EXPECT_EQ(id & 0xFFFFFFFFu, 0xC0A80114u);
    EXPECT_EQ((id >> 32) & 0xFFFFFFu, 0u);
}

namespace
{
// A control on the page: its kind and its first parameter's first key (a text, or a number
// when the text is empty); no parameter at all when noParameter.
void addControl(ZControlPanelLuaContainer& page, int kind, const juce::String& key, bool noParameter = false)
{
    auto* control = dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(112000, &page, nullptr));
    ASSERT_TRUE(control != nullptr && page.ZaddChild(std::unique_ptr<ZBaseObject>(control)));
    control->ZsetControlType(kind);
    if (noParameter)
        return;
    auto* parameter = new ZDSPGenericParameterID();
    if (key.isNotEmpty())
        parameter->ZaddKeyAttr(key);
    else
        parameter->ZaddKeyAttr(7u);
    control->parameterList.add(parameter);
}
} // namespace

TEST(ZLuaDriverEditorPanel, UIObjectNamesAreTheLuaControlsTextKeysSortedOnce)
{
    constexpr int lua = Z_CONTROL_TYPE_LUA_DRIVER, generic = Z_CONTROL_TYPE_GENERIC;
    struct Control
    {
        int kind;
        juce::String key;
        bool noParameter = false;
    };
    struct Case
    {
        const char* what;
        std::vector<Control> controls;
        juce::String names;
    };
    const Case cases[] = {
        {"none", {}, ""},
        {"b, a, b", {{lua, "b"}, {lua, "a"}, {lua, "b"}}, "a\nb\n"},
        {"by character code, exact", {{lua, "a"}, {lua, "B"}, {lua, "A"}, {lua, "_"}}, "A\nB\n_\na\n"},
        {"other kinds left out", {{generic, "g"}, {lua, "l"}}, "l\n"},
        {"number keys and no parameter left out", {{lua, ""}, {lua, "x", true}, {lua, "t"}}, "t\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto driver = newDriver();
        ASSERT_TRUE(driver->ZcreateDefaultChild());
        auto* page = dynamic_cast<ZControlPanelLuaContainer*>(driver->children[0]);
        ASSERT_NE(page, nullptr);
        for (const auto& control : c.controls)
            addControl(*page, control.kind, control.key, control.noParameter);
        EXPECT_EQ(ZLuaDriverEditorPanel::ZcollectUIObjectNames(*driver), c.names);
    }
}

// The panel hears its own driver's changes (and no other component's): the save button shows.
TEST(ZLuaDriverEditorPanel, AChangeOfItsDriverShowsTheSaveButton)
{
    Opened o;
    auto* bar = dynamic_cast<ZLuaEditorTitleBar*>(o.panel->titleBar.get());
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->saveButton, nullptr);
    bar->saveButton->setVisible(false);
    auto other = newDriver();
    ASSERT_NE(other, nullptr);
    other->addChangeListener(o.panel.get());
    other->sendSynchronousChangeMessage();
    EXPECT_FALSE(bar->saveButton->isVisible());
    other->removeChangeListener(o.panel.get());
    o.driver->sendChangeMessage();
    ztest::ZpumpFor(20);
    EXPECT_TRUE(bar->saveButton->isVisible());
}

TEST(ZLuaDriverEditorPanel, LeavingTheControlPagesRebuildsTheNamesOnlyWhileNotTesting)
{
    Opened o;
    auto* page = dynamic_cast<ZControlPanelLuaContainer*>(o.driver->children[0]);
    ASSERT_NE(page, nullptr);
    addControl(*page, Z_CONTROL_TYPE_LUA_DRIVER, "volume");
    struct Step
    {
        bool testing;
        int from, to;
        bool rebuilt;
    };
    const Step steps[] = {
        {false, 2, 1, true},  // leaving the pages
        {true, 2, 1, false},  // the same while testing
        {false, 2, 2, true},  // the pages chosen again
        {false, 1, 0, false}, // not from the pages
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(juce::String(s.from) + " to " + juce::String(s.to) + (s.testing ? " testing" : ""));
        o.panel->ZtitleBarSelectionChanged(s.from, {});
        o.driver->availableUINames = "stale\n";
        o.panel->onlineTesting = s.testing;
        o.panel->ZtitleBarSelectionChanged(s.to, {});
        o.panel->onlineTesting = false;
        EXPECT_EQ(o.driver->availableUINames, s.rebuilt ? "volume\n" : "stale\n");
        EXPECT_EQ(o.panel->selectedTab, s.to);
    }
}

TEST(ZLuaDriverEditorPanel, APanelDestroyedWhileItsDriverLogsIsNoLongerCalled)
{
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);
    ZLuaDeviceDriverDefinition definition;
    definition.definitionID = 4500002;
    definition.script = "function LuaDriverInitialization(id, ip) end";
    const juce::String ip = "127.0.0.73";
    juce::String error;
    ASSERT_TRUE(manager->ZregisterLuaDeviceDriverProcessing(ip, &definition, nullptr, error)) << error;
    auto* processor = manager->ZgetDeviceDriverProcessor(ip);
    ASSERT_NE(processor, nullptr);

    // Counts the log calls that reach a listener still registered after the panel.
    struct Probe : ZLuaDeviceDriverListener
    {
        void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID*, juce::var&, bool, ZDSPProxy*&) override {}
        void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID*, juce::var&) override {}
        void ZLuaDeviceDriverConsoleLogUpdated(juce::String&) override { ++calls; }
        std::atomic<int> calls{0};
    } probe;
    processor->ZaddDataUpdatedListener(&probe);

    // The driver's thread logs without pause while panels come and go.
    std::atomic<bool> stop{false};
    std::thread driverThread(
        [&]
        {
            while (!stop)
            {
                const juce::ScopedLock lock(processor->luaLock);
                processor->ZConsoleLog("tick\n");
            }
        });
    for (int round = 0; round < 5; ++round)
    {
        auto o = std::make_unique<Opened>();
        o->panel->deviceIPText = ip;
        o->panel->driverProcessor = processor;
        processor->ZaddDataUpdatedListener(o->panel.get()); // as going online does
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return o->shown().contains("tick"); }, 3000));
        o.reset();
        const int before = probe.calls;
        ztest::ZpumpUntil([&] { return probe.calls > before + 20; }, 3000);
        EXPECT_GT(probe.calls, before + 20) << "the driver goes on logging";
    }
    stop = true;
    driverThread.join();
    processor->ZremoveDataUpdatedListener(&probe);
    EXPECT_TRUE(manager->ZunregisterLuaDeviceDriverProcessing(ip, nullptr, error)) << error;
}
