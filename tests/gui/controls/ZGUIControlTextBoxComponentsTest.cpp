// Text widgets in a real window, operated by double clicks, typed keys and clicks alone: the
// control-logic text box reads each value type's entry and refuses bad ones with a warning and
// nothing sent, shows bytes and texts in hexadecimal or as characters with its toggle, the text
// box sends its text, and the script editor stores each edit offline, waits for Submit online
// and loads and saves ".lua" files.
#include "gui/controls/ZGUIControlTextBoxComponents.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZGUIFoundationTestSupport.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "model/controls/ZCTLTextEntry.h"
#include "model/controls/ZControlTestSupport.h"
#include "model/modules/ZModulePreset.h"

#include "ZScriptedPrompter.h"

using namespace zcontrol;

namespace
{
// These IDs name the models; the widget's own ID is read from the model's guiObjectID when the
// fixture builds the pair.
constexpr ZorvanObjectID C_textBoxID = 116004;
constexpr ZorvanObjectID C_ctlTextBoxID = 116005;
constexpr ZorvanObjectID C_ctlEditorID = 116006;

juce::MemoryBlock bytesOf(std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    // append copies one byte from the address of the int, which is the low-order byte on a
    // little-endian machine, so values have to lie within 0 to 255: 0x41 adds the single byte 41.
    for (int v : values)
        block.append(&v, 1);
    return block;
}

// A widget of model class M and widget class W made by the object factory, bound offline to
// parameter 1 of the built-in gain module (a maker parameter with its definition) and shown in
// control mode.
template <class M, class W>
struct Fixture
{
    // A step that fails returns early and leaves gui null, so a test asks ready() before it uses
    // the widget. setUp changes the model before the widget is created from it, so flags such as
    // nonControllable are already in place by then.
    explicit Fixture(ZorvanObjectID id, int width, int height, std::function<void(M&)> setUp = {})
    {
        ZGUIConstant::ZinitializeConstant();
        zdsp::loadBuiltInDefinitions();
        module = zdsp::makeModule(zdsp::C_gain);
        // The cast gives null when the ID makes an object of another class, and the check below
        // then leaves the fixture not ready.
        model.reset(dynamic_cast<M*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
        if (module == nullptr || model == nullptr)
            return;
        model->width = width;
        model->height = height;
        model->fontSize = 14;
        if (!model->ZaddDSPParameter(gainParameter(0, 1, 11)))
            return;
        // The model gets a plain pointer; the fixture keeps ownership of the module and has to
        // keep it alive for as long as the model.
        model->zattachOfflineDSPModule(module.get());
        if (setUp)
            setUp(*model);
        gui.reset(dynamic_cast<W*>(ZBaseObject::ZcreateObject(model->guiObjectID, nullptr,
                                                              static_cast<ZComponent*>(model.get()))));
        if (gui == nullptr)
            return;
        // The widget is brought up in steps: mode, children, the offline value source, and last a
        // first read of the model, so a test starts with a widget that has already loaded its
        // value.
        gui->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
        gui->ZinstantiateGUIChildObject();
        gui->ZconnectOfflineDataValueMode();
        gui->ZobtainDataFromModel();
        window.canvas.addAndMakeVisible(gui.get());
        // The widget starts at (100, 100) and the focus holder ends at (70, 34), so the two never
        // overlap and a click on one cannot land on the other.
        gui->setTopLeftPosition(100, 100);
        window.canvas.addAndMakeVisible(focusHolder);
        focusHolder.setBounds(10, 10, 60, 24);
    }
    ~Fixture()
    {
        // The widget goes first because it was built on the model, then the model, which still
        // points to the module. The module and the window follow as ordinary members.
        gui.reset();
        model.reset();
    }
    bool ready() const { return gui != nullptr; }
    // The value as stored in the module offline.
    juce::var stored() const
    {
        // Reads the module directly under the key of the model's first parameter, past widget and
        // model, so a match shows that the entry really arrived there.
        juce::var v;
        module->currentValues->ZgetValue(model->parameterList[0]->ZgenerateParamKey(), v);
        return v;
    }
    void click(juce::Component& c) { window.Zclick(c, c.getLocalBounds().getCentre()); }
    void type(const juce::String& text)
    {
        // Each character is sent as a key press of its own, with the character as both key code
        // and text and no modifiers, so an editor sees separate keystrokes.
        for (auto c : text)
            window.ZkeyPress(juce::KeyPress((int) c, {}, c));
    }
    // Double-clicks the label, selects what it holds, types the entry and presses Return. The
    // editor hands Return on through the message loop, so the commit is awaited.
    void enter(juce::Label& label, const juce::String& text)
    {
        // The window holds the keyboard focus first, as it does when a person works in it.
        ASSERT_TRUE(window.ZtakeFocus(focusHolder));
        // A failed ASSERT here leaves only this helper, and the calling test carries on, so later
        // failures in a test may merely follow from this one.
        window.ZdoubleClick(label, label.getLocalBounds().getCentre());
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return label.isBeingEdited(); }, 2000));
        // The editor can exist before it has the focus, and keys go to the focused component;
        // typing earlier could lose the first characters.
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return label.getCurrentTextEditor()->hasKeyboardFocus(true); }, 2000));
        // Select all and delete empty the editor first, so the typed text replaces the old value
        // instead of being inserted into it.
        window.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        window.ZkeyPress(juce::KeyPress(juce::KeyPress::deleteKey));
        type(text);
        window.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return !label.isBeingEdited(); }, 2000));
    }
    // Online on device 11 through a recording proxy (the caller keeps a RecordingProxies alive).
    ZDSPProxy* goOnline()
    {
        // Connects the widget to device 11 and expects exactly one proxy, otherwise returns null.
        // No device answers here, so the proxy is marked online and the widget is told of it by
        // hand.
        gui->ZconnectOnlineDSPProxyMode(11, nullptr);
        if (model->ZgetDSPProxies().size() != 1)
            return nullptr;
        auto* proxy = model->ZgetDSPProxies()[0];
        proxy->ZsetProxyOnlineStatus(true);
        gui->ZcontrolComponentOnlineStatusChangedHandler(model.get(), true);
        return proxy;
    }

    // Members are destroyed in reverse order, so the window, declared first, outlives the
    // components placed on its canvas, and the module outlives the model.
    ztest::ZTestWindow window;
    juce::TextEditor focusHolder;
    std::unique_ptr<ZDSPCompilableComponent> module;
    std::unique_ptr<M> model;
    std::unique_ptr<W> gui;
};

using TextBox = Fixture<ZControlTextBoxComponent, ZGUIControlTextBoxComponent>;
using CTLBox = Fixture<ZControlCTLTextBoxComponent, ZGUIControlCTLTextBoxComponent>;
using Editor = Fixture<ZControlCTLTextEditorComponent, ZGUIControlCTLTextEditorComponent>;

// Makes the setUp step for a fixture. The maximum length keeps its default of -1 in the cases that
// do not test a length limit.
std::function<void(ZControlCTLTextBoxComponent&)> boxOf(int valueType, int hexConversion, int maxAscii = -1)
{
    // Captured by copy, because the returned function runs after boxOf has ended and its arguments
    // are gone.
    return [=](ZControlCTLTextBoxComponent& m)
    {
        m.textValueType = valueType;
        m.hexConversion = hexConversion;
        m.maxAscii = maxAscii;
    };
}
} // namespace

TEST(ZGUIControlTextBoxComponentsTest, CharactersOnlyShowsUnprintableBytesAsDotsWithoutToggle)
{
    CTLBox f(C_ctlTextBoxID, 160, 30, boxOf(4, 3));
    ASSERT_TRUE(f.ready());
    setDevice(*f.model, juce::var(bytesOf({0x41, 0xFF})));
    // Setting the value does not by itself stand for a change report; the listeners are notified
    // here so that the label is up to date when it is read. 0x41 is the letter A, and 0xFF has no
    // printable character and becomes the dot.
    f.model->ZnotifyValueListeners();
    EXPECT_EQ(f.gui->label.getText(), "A.");
    EXPECT_FALSE(f.gui->toggleButton.isVisible());
    EXPECT_FALSE(f.gui->hexMode);
    // Without a toggle (0) the label takes the whole width.
    CTLBox h(C_ctlTextBoxID, 160, 30, boxOf(4, 0));
    EXPECT_EQ(h.gui->label.getWidth(), 160);
    // Conversion 3 hides the toggle but still leaves its 40 pixels free: 160 - 40 = 120.
    EXPECT_EQ(f.gui->label.getWidth(), 120);
}

TEST(ZGUIControlTextBoxComponentsTest, AnInertBoxIsNotEditedAndCommandClicksOnItsLabelAreNotPassedOn)
{
    CTLBox f(C_ctlTextBoxID, 160, 30, [](ZControlCTLTextBoxComponent& m) { m.nonControllable = true; });
    ASSERT_TRUE(f.ready());
    ASSERT_TRUE(f.gui->inert);
    f.window.ZdoubleClick(f.gui->label, f.gui->label.getLocalBounds().getCentre());
    // An editor that wrongly opened might do so through the message loop, so the loop gets some
    // time before its absence is checked.
    ztest::ZpumpFor(50);
    ztest::pumpMessages();
    EXPECT_EQ(f.gui->label.getCurrentTextEditor(), nullptr);

    ztest::RecordingHost host;
    f.gui->ZaddGUIComponentListener(&host);
    f.window.Zclick(f.gui->label, {5, 5}, juce::ModifierKeys::commandModifier);
    EXPECT_TRUE(host.log.isEmpty()) << host.ZtakeLog();

    // Operable: a Command-click on the label selects the widget as a click on its cover does.
    CTLBox g(C_ctlTextBoxID, 160, 30);
    ztest::RecordingHost other;
    g.gui->ZaddGUIComponentListener(&other);
    g.window.Zclick(g.gui->label, {5, 5}, juce::ModifierKeys::commandModifier);
    EXPECT_FALSE(other.log.isEmpty());
}

TEST(ZGUIControlTextBoxComponentsTest, TheScriptEditorStoresEachEditOfflineAndWaitsForSubmitOnline)
{
    Editor f(C_ctlEditorID, 420, 240);
    ASSERT_TRUE(f.ready());
    auto& editor = *f.gui->codeEditor;
    // The editor keeps a margin of 2 at the sides and the bottom: 2 + 416 + 2 = 420 and 37 + 201 +
    // 2 = 240. The button row above it ends at 32.
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(2, 37, 416, 201));
    EXPECT_EQ(f.gui->submitButton.getBounds(), juce::Rectangle<int>(5, 2, 130, 30));
    EXPECT_FALSE(f.gui->submitButton.isEnabled());

    // Offline: every keystroke stores the whole script, carriage returns as backslash-r.
    f.window.Zclick(editor, {40, 20});
    ASSERT_TRUE(f.window.ZtakeFocus(editor));
    f.type("a=1");
    EXPECT_EQ(f.stored(), juce::var("a=1"));
    f.window.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    f.type("b");
    EXPECT_EQ(f.stored().toString(), f.gui->ZgetEscapedScript());
    // The stored text holds two characters, a backslash and an r, where the document has a
    // carriage return.
    EXPECT_TRUE(f.stored().toString().contains("\\r"));
    EXPECT_FALSE(f.gui->submitButton.isEnabled());

    // Online: the first keystroke enables the pink Submit; nothing is sent until it is clicked.
    f.model->ZsetDataValueMode(1);
    // Read after the switch to online, so both sides of the later comparison come from the same
    // value mode.
    const juce::var before = f.model->ZgetValue().ZgetDevice();
    f.type("c");
    EXPECT_TRUE(f.gui->pending);
    EXPECT_TRUE(f.gui->submitButton.isEnabled());
    EXPECT_EQ(f.gui->submitButton.findColour(juce::TextButton::buttonColourId), juce::Colours::pink);
    EXPECT_EQ(f.model->ZgetValue().ZgetDevice(), before);
    f.click(f.gui->submitButton);
    EXPECT_FALSE(f.gui->pending);
    EXPECT_FALSE(f.gui->submitButton.isEnabled());
    EXPECT_EQ(f.model->ZgetValue().ZgetDevice().toString(), f.gui->ZgetEscapedScript());
    // The b was typed offline and the c online, so this ending also shows that going online
    // neither replaced the script nor moved the caret.
    EXPECT_TRUE(f.model->ZgetValue().ZgetDevice().toString().endsWith("bc"));

    // A refresh from the model drops a pending edit and shows the model's script.
    ASSERT_TRUE(f.window.ZtakeFocus(editor));
    // Submit cleared the pending state, so this keystroke has to set it again before the refresh
    // can be seen to drop it.
    f.type("d");
    EXPECT_TRUE(f.gui->submitButton.isEnabled());
    f.gui->ZobtainDataFromModel();
    EXPECT_FALSE(f.gui->submitButton.isEnabled());
    EXPECT_EQ(f.gui->ZgetEscapedScript(), f.model->ZgetValue().ZgetDevice().toString());
}

TEST(ZGUIControlTextBoxComponentsTest, ScriptsLoadFromAndSaveToLuaFiles)
{
    juce::TemporaryFile folderHolder;
    // Only the unique path of the temporary file is used, as the name of a folder.
    const juce::File folder = folderHolder.getFile();
    ASSERT_TRUE(folder.createDirectory());
    const juce::File script = folder.getChildFile("gate.lua");
    ASSERT_TRUE(script.replaceWithText("x = 1\r\ny = 2"));
    const juce::File empty = folder.getChildFile("empty.lua");
    ASSERT_TRUE(empty.create());

    Editor f(C_ctlEditorID, 420, 240);
    ASSERT_TRUE(f.ready());
    EXPECT_TRUE(f.gui->loadButton.isVisible());
    {
        ztest::ZScriptedPrompter prompter;
        // The answer is queued before the click, since the chooser opens while the click is
        // handled. Each block has its own prompter, so seen counts the prompts of that one click.
        prompter.ZexpectFile(ZPromptKind::fileOpen, script);
        f.click(f.gui->loadButton);
        ASSERT_EQ(prompter.seen.size(), 1u);
        EXPECT_EQ(prompter.seen[0].title, "Select Lua Script file");
    }
    EXPECT_EQ(f.gui->document.getAllContent(), "x = 1\r\ny = 2");
    // Only the carriage return is escaped; the line feed stays a real one, while the document
    // above keeps both characters as they were in the file.
    EXPECT_EQ(f.stored(), juce::var("x = 1\\r\ny = 2")) << "loaded offline: stored at once";
    EXPECT_EQ(ZSystemSetting::C_Singleton.lastUsedFolder, folder);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileOpen, empty);
        f.click(f.gui->loadButton);
    }
    EXPECT_EQ(f.gui->document.getAllContent(), "x = 1\r\ny = 2") << "an empty file leaves the script";

    const juce::File saved = folder.getChildFile("out.lua");
    // The target already exists with other content, so the final comparison also proves that
    // saving replaces a file rather than adding to it.
    ASSERT_TRUE(saved.replaceWithText("old"));
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileSave, saved);
        f.click(f.gui->saveButton);
        ASSERT_EQ(prompter.seen.size(), 1u);
        EXPECT_EQ(prompter.seen[0].title, "Save script to file...") << "a save title, not the diagnostic report's";
    }
    // The file gets the raw script with real carriage returns, not the escaped form that is stored
    // in the module.
    EXPECT_EQ(saved.loadFileAsString(), "x = 1\r\ny = 2");

    // Without the file flag only Submit stays, in its place.
    Editor n(C_ctlEditorID, 420, 240, [](ZControlCTLTextEditorComponent& m) { m.supportLoadFromFile = false; });
    EXPECT_FALSE(n.gui->loadButton.isVisible());
    EXPECT_FALSE(n.gui->saveButton.isVisible());
    EXPECT_TRUE(n.gui->submitButton.isVisible());
    EXPECT_EQ(n.gui->submitButton.getBounds(), juce::Rectangle<int>(5, 2, 130, 30));
}

TEST(ZGUIControlTextBoxComponentsTest, TypedEntriesAreReadByValueTypeAndBadOnesAreRefusedWithAWarning)
{
    const juce::var abc(bytesOf({0x41, 0x42, 0x43}));
    struct Case
    {
        int valueType, hexConversion, maxAscii;
        const char* typed;
        juce::var sent;      // void: refused, nothing sent
        const char* warning; // part of the warning of a refusal
    };
    // The value types, as the rows show them: 0 text, 1 whole number, 2 decimal number, 3
    // percentage, 4 bytes, 5 IP address. Length limits are inclusive: 8 characters pass a limit of
    // 8, 9 do not. A percentage keeps one decimal, 55.55 going out as 55.5, but its range is
    // checked on the full entry, so -0.05 and 100.01 are refused although cutting them would give
    // 0.0 and 100.0.
    const Case cases[] = {
        {0, 0, 8, "12345678", "12345678", ""},
        {0, 0, 8, "123456789", {}, "Text cannot be longer than 8 Characters"},
        {0, 1, -1, "4344", "CD", ""}, // hexadecimal digits make the text
        {0, 1, -1, "4x", {}, "Hexadecimal entries"},
        {1, 0, -1, "15abc", 15, ""},
        {1, 0, -1, " -5x", -5, ""},
        {2, 0, -1, "2.5", 2.5, ""},
        {3, 0, -1, "55.55", 55.5, ""},
        {3, 0, -1, "100", 100.0, ""},
        {3, 0, -1, "100.01", {}, "Percentage value need to be within 0.0 and 100.0"},
        {3, 0, -1, "-0.05", {}, "Percentage value need to be within 0.0 and 100.0"},
        {4, 1, -1, "41 42 43", abc, ""},
        {4, 2, -1, "ABC", abc, ""}, // characters in ASCII mode
        {4, 2, 2, "ABC", {}, "Text cannot be longer than 2 Characters"},
        {4, 0, -1, "4 1", {}, "Hexadecimal entries"},
        {5, 0, -1, "10.0.0.1", "10.0.0.1", ""},
        {5, 0, -1, "192.168.1.256", {}, "Invalid IP address."},
        {5, 0, -1, "10.0.0", {}, "Invalid IP address."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.valueType) + "/" + juce::String(c.hexConversion) + ": " + c.typed);
        // Declared before the fixture so that it outlives it, as goOnline needs. Both are new for
        // each case, so the counts of writes start from nothing.
        RecordingProxies proxies;
        CTLBox f(C_ctlTextBoxID, 160, 30, boxOf(c.valueType, c.hexConversion, c.maxAscii));
        ASSERT_TRUE(f.ready());
        auto* proxy = f.goOnline();
        ASSERT_NE(proxy, nullptr);
        // Noted before typing, because a refused entry has to bring back exactly this text.
        const juce::String shown = f.gui->label.getText();
        ztest::ZScriptedPrompter prompter;
        // A warning is announced only for refusals; for accepted entries the empty list of prompts
        // is checked further down.
        if (c.sent.isVoid())
            prompter.Zexpect(ZPromptKind::warning, 0, c.warning);
        f.enter(f.gui->label, c.typed);
        if (c.sent.isVoid())
        {
            EXPECT_EQ(prompter.seen.size(), 1u);
            EXPECT_TRUE(writesOf(proxy).empty());
            EXPECT_EQ(f.gui->label.getText(), shown) << "the entry reverts";
            continue;
        }
        EXPECT_TRUE(prompter.seen.empty());
        ASSERT_EQ(writesOf(proxy).size(), 1u);
        const juce::var& sent = writesOf(proxy).back().value;
        // Decimal numbers are compared with a small tolerance. The others must match in type as
        // well, so 15 sent as the text "15" fails, and bytes are compared by content.
        if (c.sent.isDouble())
            EXPECT_DOUBLE_EQ((double) sent, (double) c.sent);
        else
            EXPECT_TRUE(sent.equalsWithSameType(c.sent) || (c.sent.isBinaryData() && sent.isBinaryData() &&
                                                             *sent.getBinaryData() == *c.sent.getBinaryData()))
                << sent.toString();
    }
}

TEST(ZGUIControlTextBoxComponentsTest, TypedBytesAreStoredOfflineAndShownInHexOrAsCharacters)
{
    CTLBox f(C_ctlTextBoxID, 160, 30, boxOf(4, 1));
    ASSERT_TRUE(f.ready());
    EXPECT_EQ(f.gui->toggleButton.getButtonText(), "Hex");
    f.enter(f.gui->label, "41 42 43");
    ASSERT_TRUE(f.stored().isBinaryData()) << "a byte string is stored as bytes, not as its raw 0";
    EXPECT_EQ(*f.stored().getBinaryData(), bytesOf({0x41, 0x42, 0x43}));
    EXPECT_EQ(f.gui->label.getText(), "41 42 43");
    // The toggle changes only how the bytes are shown: 41 42 43 are the codes of A, B and C.
    f.click(f.gui->toggleButton);
    EXPECT_EQ(f.gui->toggleButton.getButtonText(), "ASCII");
    EXPECT_EQ(f.gui->label.getText(), "ABC");
    // Characters typed in ASCII mode are the bytes.
    f.enter(f.gui->label, "Hi");
    // H is 0x48 and i is 0x69, so the same box now reads the entry as characters, where in
    // hexadecimal mode "Hi" would not be digits.
    EXPECT_EQ(*f.stored().getBinaryData(), bytesOf({0x48, 0x69}));
    EXPECT_EQ(f.gui->label.getText(), "Hi");

    // A carriage return in the bytes refuses the switch to characters.
    f.click(f.gui->toggleButton);
    // The click before this returned the box to hexadecimal. 0d is the carriage return.
    f.enter(f.gui->label, "41 0d");
    EXPECT_EQ(f.gui->label.getText(), "41 0d");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, "cannot switch to ASCII");
        f.click(f.gui->toggleButton);
    }
    // A refused switch leaves both the mode and the shown digits as they were.
    EXPECT_EQ(f.gui->toggleButton.getButtonText(), "Hex");
    EXPECT_EQ(f.gui->label.getText(), "41 0d");
}

TEST(ZGUIControlTextBoxComponentsTest, TheTextBoxSendsItsCommittedTextAndAnInertOneIsNotEdited)
{
    TextBox f(C_textBoxID, 160, 30);
    ASSERT_TRUE(f.ready());
    f.enter(f.gui->label, "Lobby");
    EXPECT_EQ(f.stored(), juce::var("Lobby"));
    EXPECT_EQ(f.gui->label.getText(), "Lobby");
    // Escape drops an edit.
    ASSERT_TRUE(f.window.ZtakeFocus(f.focusHolder));
    f.window.ZdoubleClick(f.gui->label, f.gui->label.getLocalBounds().getCentre());
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return f.gui->label.isBeingEdited(); }, 2000));
    f.type("x");
    f.window.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
    // The end of the edit is awaited first; only then does an unchanged stored value show that the
    // x was dropped.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !f.gui->label.isBeingEdited(); }, 2000));
    EXPECT_EQ(f.stored(), juce::var("Lobby"));

    TextBox g(C_textBoxID, 160, 30, [](ZControlTextBoxComponent& m) { m.nonControllable = true; });
    ASSERT_TRUE(g.ready());
    ASSERT_TRUE(g.gui->inert);
    g.window.ZdoubleClick(g.gui->label, g.gui->label.getLocalBounds().getCentre());
    // Gives an editor the time to open, so that finding none means the double click was ignored.
    ztest::ZpumpFor(50);
    ztest::pumpMessages();
    EXPECT_FALSE(g.gui->label.isBeingEdited());
}
