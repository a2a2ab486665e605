// The Lua driver script editor in a real window: typed edits follow into the driver document in
// design mode; in testing mode they wait for Apply Script, which restarts the running driver
// with the edited text, and Clear empties the driver's console log.
#include "gui/harness/ZGuiHarness.h"

#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/lists/ZLuaDriverScriptEditor.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "objects/ZNamedContainer.h"
#include "objects/ZObjectFactory.h"

namespace
{
// Given by number, so it has to be kept in step if the values of the enum change.
constexpr auto C_testingMode = (ZorvanGUIOperatingMode) 1;
// Logs a word that the edited script below does not use, so the console tells which of the two
// scripts ran.
const juce::String C_storedScript = "function LuaDriverInitialization(id) ZConsoleLog(id, 'stored') end";

// Hosts the editor as the hosting panel does, over the real driver runtime: the driver document
// runs for a device; Apply restarts it with the text, Clear empties its console log, and the
// log is shown in the editor's console.
class ZDriverHost : public ZLuaDriverScriptEditorListener
{
public:
    // Without a definition, or if registering fails, there is no processor; the host then just
    // records the calls it gets and shows an empty log.
    ZDriverHost(ZLuaDriverScriptEditor& e, ZLuaDeviceDriverDefinition* definition) : editor(e)
    {
        // The flag is static and shared with other tests. It is set before the driver starts, and
        // the destructor puts the saved value back.
        ZLuaDeviceDriverManager::C_debugMode = true;
        juce::String error;
        if (definition != nullptr && manager != nullptr &&
            manager->ZregisterLuaDeviceDriverProcessing(C_deviceIP, definition, nullptr, error))
            processor = manager->ZgetDeviceDriverProcessor(C_deviceIP);
        if (processor != nullptr)
            processor->ZwaitForStart(30000); // the start runs on the driver's thread
    }
    // Unregisters before the definition goes: the host is a local of the test, while the driver
    // document belongs to the fixture and lives longer.
    ~ZDriverHost() override
    {
        juce::String error;
        if (processor != nullptr)
            manager->ZunregisterLuaDeviceDriverProcessing(C_deviceIP, nullptr, error);
        ZLuaDeviceDriverManager::C_debugMode = savedDebugMode;
    }
    void ZscriptApplied(const juce::String& script) override
    {
        // Recorded even without a processor, so a test can tell that Apply reached the host at
        // all.
        applied.add(script);
        if (processor != nullptr)
        {
            processor->ZrestartProcessor(script);
            // The restart also runs on the driver's thread. Reading the log without this wait
            // could miss what the new script prints while starting.
            processor->ZwaitForStart(30000);
        }
        zshowLog();
    }
    void ZconsoleLogClear() override
    {
        ++clears;
        if (processor != nullptr)
            processor->ZclearConsoleLog();
        zshowLog();
    }
    // Nothing sends the log to the editor by itself, so it is copied whole after each event that
    // may have changed it.
    void zshowLog() { editor.consoleDocument.replaceAllContent(processor != nullptr ? processor->ZgetConsoleLog() : ""); }

    static constexpr const char* C_deviceIP = "127.0.0.61";
    ZLuaDriverScriptEditor& editor;
    ZLuaDeviceDriverManager* manager = ZLuaDeviceDriverManager::ZgetInstance();
    ZLuaDeviceDriverProcessor* processor = nullptr;
    // Member initialisers run before the constructor's body, so this holds the value from before
    // the body switches debug mode on.
    const bool savedDebugMode = ZLuaDeviceDriverManager::C_debugMode.load();
    juce::StringArray applied;
    int clears = 0;
};

class LuaDriverScriptEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::unique_ptr<ZBaseObject> made(
            ZObjectFactory::ZcreateObject(ZLuaDriverContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER));
        // Ownership moves in two steps. If the cast fails, the assertion returns and the first
        // pointer still deletes the object; if it succeeds, the release keeps the object from
        // being deleted twice.
        driver.reset(dynamic_cast<ZLuaDriverContainer*>(made.get()));
        ASSERT_NE(driver, nullptr);
        made.release();
        // The script is in place and the flag cleared before the editor opens, so the editor loads
        // this text and any modification seen later comes from the editor.
        driver->driverDefinition.script = C_storedScript;
        driver->modified = false;
        open(driver.get());
    }

    void TearDown() override { editor.reset(); }

    // The editor on the container, as the factory makes it, in the window's canvas slot.
    void open(ZBaseContainer* container)
    {
        std::unique_ptr<ZBaseObject> made(ZObjectFactory::ZcreateObject(ZLuaDriverContainer::C_scriptEditorObjectID,
                                                                        nullptr, container, Z_OBJECT_KIND_EDITOR));
        editor.reset(dynamic_cast<ZLuaDriverScriptEditor*>(made.get()));
        ASSERT_NE(editor, nullptr);
        made.release();
        window.ZsetSlot(window.canvas, *editor);
        ztest::ZpumpFor(20);
    }

    bool showing(const juce::String& text) { return ztest::ZUser::ZfindText(text) != nullptr; }

    // Clicks into the script and types, one key a character.
    void typeIntoScript(const juce::String& text, bool replaceAll = false)
    {
        auto& view = *editor->scriptView;
        // A click near the lower right corner lies below the short script and puts the caret at
        // its end, so typed text is appended: the stored script followed by " -- a".
        window.Zclick(view, {view.getWidth() - 20, view.getHeight() - 20});
        ASSERT_TRUE(window.ZtakeFocus(view));
        if (replaceAll)
            window.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        // Sent as single keys, so each character is an edit of its own, as it would be for a user.
        for (auto c : text)
            window.ZkeyPress(juce::KeyPress((int) c, {}, c));
    }

    void click(juce::Component& c) { window.Zclick(c, c.getLocalBounds().getCentre()); }

    // Destroyed from the bottom up, so the editor goes before the driver it edits and the window
    // that shows it.
    ztest::ZTestWindow window;
    std::unique_ptr<ZLuaDriverContainer> driver;
    std::unique_ptr<ZLuaDriverScriptEditor> editor;
};
} // namespace

TEST_F(LuaDriverScriptEditor, DesignModeCopiesEveryEditIntoTheDocument)
{
    EXPECT_TRUE(showing("Lua Script Editor"));
    EXPECT_TRUE(showing("Lua Script Body : "));
    for (const char* hidden : {"Apply Script", "Clear", "Console Log : "})
        EXPECT_FALSE(showing(hidden)) << hidden;
    EXPECT_FALSE(editor->consoleView->isShowing());
    EXPECT_EQ(editor->scriptDocument.getAllContent(), C_storedScript);
    EXPECT_FALSE(driver->modified) << "loading is no edit";
    // With no console the script view starts at 55 and is 800 - 30 - 35 = 735 high. It ends at 790
    // and leaves the same 10 at the bottom as at the sides.
    EXPECT_EQ(editor->scriptView->getBounds(), juce::Rectangle<int>(10, 55, editor->getWidth() - 20, 800 - 30 - 35));

    typeIntoScript(" -- a");
    EXPECT_EQ(driver->driverDefinition.script, C_storedScript + " -- a");
    EXPECT_TRUE(driver->modified);
    window.ZkeyPress(juce::KeyPress(juce::KeyPress::backspaceKey));
    // Backspace removes only the "a". A deletion reaches the document at once, just as typing
    // does, so there is nothing left to apply.
    EXPECT_EQ(driver->driverDefinition.script, C_storedScript + " -- ");
    EXPECT_FALSE(editor->ZisApplyPending());

    // A reload shows the document's script and is not taken for an edit.
    driver->driverDefinition.script = "x = 1";
    driver->modified = false;
    editor->ZupdateUIWithContainer();
    EXPECT_EQ(editor->scriptDocument.getAllContent(), "x = 1");
    EXPECT_FALSE(driver->modified);

    const auto image = ztest::ZTestWindow::Zsnapshot(*editor);
    // The first point lies in the script view far below its single line of text, the second in the
    // 10 pixel border outside it, so no letter can change either colour.
    ztest::ZexpectPixel(image, {editor->getWidth() / 2, 700}, juce::Colours::white, 2, "LuaScriptViewBackground");
    ztest::ZexpectPixel(image, {5, 5}, ZGUIConstant::C_editorColour, 2, "LuaScriptEditorBackground");
}

TEST_F(LuaDriverScriptEditor, TestingModeAppliesTheEditToTheRunningDriverWithoutStoringIt)
{
    ZDriverHost host(*editor, &driver->driverDefinition);
    ASSERT_NE(host.processor, nullptr);
    editor->ZaddScriptEditorListener(&host);

    editor->ZsetGUIContainerMode(C_testingMode);
    // The driver already ran when the host was made, so its output is waiting and only has to be
    // shown.
    host.zshowLog();
    for (const char* shown : {"Apply Script", "Clear", "Console Log : "})
        EXPECT_TRUE(showing(shown)) << shown;
    EXPECT_TRUE(editor->consoleDocument.getAllContent().contains("stored"));
    EXPECT_FALSE(editor->applyButton.isEnabled());
    EXPECT_FALSE(editor->consoleView->isEnabled());
    EXPECT_EQ(editor->consoleView->getBounds(), juce::Rectangle<int>(10, 55, editor->getWidth() - 20, 300));
    // The console takes 55 to 355. The script view moves down to 395 and is 800 - 370 - 35 = 395
    // high, so it still ends at 790.
    EXPECT_EQ(editor->scriptView->getBounds(), juce::Rectangle<int>(10, 395, editor->getWidth() - 20, 800 - 370 - 35));
    click(editor->applyButton);
    EXPECT_TRUE(host.applied.isEmpty()) << "nothing pending";

    const juce::String edited = "function LuaDriverInitialization(id) ZConsoleLog(id, 'edited') end";
    typeIntoScript(edited, true);
    EXPECT_EQ(editor->scriptDocument.getAllContent(), edited);
    EXPECT_EQ(driver->driverDefinition.script, C_storedScript);
    EXPECT_FALSE(driver->modified);
    // Two flags with different lives: one says the running driver lacks the edit and ends with
    // Apply, the other says the document lacks it and stays set until design mode returns.
    EXPECT_TRUE(editor->ZisApplyPending());
    EXPECT_TRUE(editor->ZisModifiedInTesting());
    EXPECT_TRUE(editor->applyButton.isEnabled());

    click(editor->applyButton);
    ASSERT_EQ(host.applied, juce::StringArray(edited));
    EXPECT_TRUE(editor->consoleDocument.getAllContent().contains("edited"));
    EXPECT_FALSE(editor->consoleDocument.getAllContent().contains("stored")) << "the driver ran again";
    EXPECT_FALSE(editor->applyButton.isEnabled());
    EXPECT_FALSE(editor->ZisApplyPending());
    EXPECT_TRUE(editor->ZisModifiedInTesting());
    EXPECT_EQ(driver->driverDefinition.script, C_storedScript);
    // The button is disabled again, so a second click must not restart the driver with the same
    // text.
    click(editor->applyButton);
    EXPECT_EQ(host.applied.size(), 1);

    click(editor->clearButton);
    EXPECT_EQ(host.clears, 1);
    EXPECT_TRUE(editor->consoleDocument.getAllContent().isEmpty());
    const auto image = ztest::ZTestWindow::Zsnapshot(*editor);
    // Height 300 is inside the console, which was emptied just before, so the colour is the
    // background and not text.
    ztest::ZexpectPixel(image, {editor->getWidth() / 2, 300}, ZGUIConstant::C_fieldDisabledColour, 2,
                        "LuaConsoleViewBackground");

    // The end of the test, answered Yes: the edit goes into the document.
    editor->ZapplyScriptToContainer();
    EXPECT_EQ(driver->driverDefinition.script, edited);
    EXPECT_TRUE(driver->modified);
    // Storing has to come before this switch, because the return to design mode drops the flag
    // that marks the edit as made in testing.
    editor->ZsetGUIContainerMode(Z_GUI_EDIT_MODE);
    EXPECT_FALSE(editor->ZisModifiedInTesting());
    EXPECT_FALSE(showing("Apply Script"));
    EXPECT_FALSE(showing("Console Log : "));
}

TEST_F(LuaDriverScriptEditor, TestEditsAnsweredNoAreThrownAwayAndStoreNothingAfterwards)
{
    editor->ZsetGUIContainerMode(C_testingMode);
    typeIntoScript(" -- trial");
    EXPECT_TRUE(editor->ZisModifiedInTesting());
    editor->ZupdateUIWithContainer();
    EXPECT_EQ(editor->scriptDocument.getAllContent(), C_storedScript);
    EXPECT_TRUE(editor->ZisApplyPending()) << "a reload leaves the flags";
    editor->ZsetGUIContainerMode(Z_GUI_EDIT_MODE);
    // The text already equals the stored script, so a wrong store would not show in the script
    // itself; the modified flag checked below is what would give it away.
    editor->ZapplyScriptToContainer();
    EXPECT_EQ(driver->driverDefinition.script, C_storedScript);
    EXPECT_FALSE(driver->modified);
}

TEST_F(LuaDriverScriptEditor, WithoutADriverDocumentEditsGoNowhere)
{
    // The fixture's editor is closed first, then one is opened on a container that has no driver
    // script.
    editor.reset();
    ZNamedContainer other;
    open(&other);
    ZDriverHost host(*editor, nullptr);
    editor->ZaddScriptEditorListener(&host);
    editor->ZsetGUIContainerMode(C_testingMode);
    typeIntoScript("x = 2");
    EXPECT_EQ(editor->scriptDocument.getAllContent(), "x = 2");
    // The text can be typed, but with no document behind it no edit becomes pending. Apply stays
    // without effect, and neither the reload nor the store touches the text.
    EXPECT_FALSE(editor->ZisApplyPending());
    click(editor->applyButton);
    EXPECT_TRUE(host.applied.isEmpty());
    editor->ZupdateUIWithContainer();
    editor->ZapplyScriptToContainer();
    EXPECT_EQ(editor->scriptDocument.getAllContent(), "x = 2");
    editor.reset(); // before the container goes
}
