// The Lua driver editor panel's console path and its pure rules: updates from the driver's
// thread collapse into one display of the latest text, a growing log is appended, the console
// keeps its last 256 KiB; the online ID of an address.
#include "app/panels/ZLuaDriverEditorPanel.h"
#include "gui/harness/ZGuiHarness.h"

#include "model/containers/ZLuaDriverContainer.h"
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
