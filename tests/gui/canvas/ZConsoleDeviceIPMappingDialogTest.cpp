// The device IP mapping dialog in a real window: Cancel and the close button write nothing, the
// address rules, the rows' layout and the look, and rows typed by keys written back on Ok.
#include "gui/generic/ZConsoleDeviceIPMappingDialog.h"
#include "gui/harness/ZGuiHarness.h"
#include "gui/views/ZDeviceFamilyView.h"
#include "ZMessagePump.h"
#include "ZScriptedPrompter.h"

#include "definitions/generic/ZGenericParameterIDDescription.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/generic/ZTypedAttrEdit.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
using Dialog = ZConsoleDeviceIPMappingDialog;
using ID = ZDeviceGenericParameterID;

struct Listener : ZModalDialogResultListener
{
    Listener() { ZModalDialog::ZaddDialogResultListener(this); }
    ~Listener() override { ZModalDialog::ZremoveDialogResultListener(this); }
    void ZmodalDialogResultCallback(int id, int result) override { results.push_back({id, result}); }
    std::vector<std::pair<int, int>> results;
};

ZGenericParameterDescriptionList describe(std::initializer_list<std::pair<const char*, int>> rows)
{
    ZGenericParameterDescriptionList list;
    for (const auto& [name, type] : rows)
    {
        auto description = std::make_unique<ZGenericParameterIDDescription>();
        description->NAME = name;
        description->PARAM_ID_D_TYPE = type;
        list.push_back(std::move(description));
    }
    return list;
}

class IPMapping : public ::testing::Test
{
protected:
    IPMapping()
    {
        const unsigned char bytes[] = {0x0a, 0xff};
        caller.ZaddDeviceAttr((unsigned char) 7);
        caller.ZaddDeviceAttr(juce::String("Hall"));
        caller.ZaddDeviceAttr(bytes, 2);
        caller.ZaddDeviceAttr(true);
        caller.ZaddDeviceAttr(2.5);
    }
    void TearDown() override { ZModalDialog::ZabandonDialog(Dialog::ZgetInstance()); }

    Dialog& open(const juce::String& address, const ZGenericParameterDescriptionList* list)
    {
        auto* dialog = Dialog::ZgetInstance();
        dialog->ZsetupDialog(address, &caller, list);
        const auto size = Dialog::ZdialogSize(list != nullptr ? (int) list->size() : 0);
        dialog->setSize(size.getWidth(), size.getHeight());
        ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(640), true, true, 100);
        EXPECT_TRUE(ztest::ZpumpUntil([dialog] { return dialog->isShowing(); }));
        return *dialog;
    }
    // Clicks into the editor (again, after the double-click time, while it lacks the focus),
    // replaces its text by keys and presses the last key (none when invalid). Nothing runs
    // between the click that takes the focus and the keys, as with a quick typist.
    void typeInto(juce::TextEditor& editor, const juce::String& text,
                  const juce::KeyPress& last = juce::KeyPress(juce::KeyPress::returnKey))
    {
        user.ZclickCentre(editor);
        for (int attempt = 0; attempt < 4 && !editor.hasKeyboardFocus(true); ++attempt)
        {
            ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 50);
            user.ZclickCentre(editor);
            ztest::ZpumpUntil([&] { return editor.hasKeyboardFocus(true); }, 500);
        }
        EXPECT_TRUE(editor.hasKeyboardFocus(true)) << "the editor did not take the focus";
        user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::backspaceKey));
        user.Ztype(text);
        if (last.isValid())
            user.ZkeyPress(last);
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
    }
    bool closed(Dialog& dialog)
    {
        return ztest::ZpumpUntil([&dialog]
                                 { return dialog.findParentComponentOfClass<juce::DialogWindow>() == nullptr; });
    }

    ID caller;
    ztest::ZUser user;
};
} // namespace

TEST_F(IPMapping, CancelAndTheCloseButtonWriteNothing)
{
    const auto list = describe({{"Level", ID::ZATTR_UINT8}});
    for (bool closeButton : {false, true})
    {
        Listener listener;
        auto& dialog = open("10.0.0.5", &list);
        typeInto(*Dialog::C_genericScreen->valueEditors[0], "9");
        typeInto(dialog.ipEditor, "10.0.0.6");
        if (closeButton)
            dialog.findParentComponentOfClass<juce::DialogWindow>()->closeButtonPressed();
        else
            user.ZclickCentre(dialog.cancelButton);
        ASSERT_TRUE(closed(dialog));
        EXPECT_EQ(ZTypedAttrEdit::ZshowEntry(caller, 0, ID::ZATTR_UINT8), "7") << closeButton;
        ASSERT_FALSE(listener.results.empty());
        EXPECT_EQ(listener.results.back(), std::make_pair(100, 1)) << closeButton;
    }
}

TEST_F(IPMapping, TheAddressTakesOnlyValidNonZeroAddresses)
{
    auto& dialog = open("10.0.0.5", nullptr);
    auto& screen = *Dialog::C_genericScreen;
    EXPECT_EQ(screen.getHeight(), 65);
    EXPECT_EQ(screen.valueEditors.size(), 0);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(53));
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(53));
        typeInto(dialog.ipEditor, "0.0.0.0");
        EXPECT_EQ(dialog.ipEditor.getText(), "10.0.0.5");
        typeInto(dialog.ipEditor, "256.1.1.1");
        EXPECT_EQ(dialog.ipText, "10.0.0.5");
    }
    typeInto(dialog.ipEditor, ""); // accepted silently, the address stays
    EXPECT_EQ(dialog.ipEditor.getText(), "10.0.0.5");
    typeInto(dialog.ipEditor, "192.168.1.9");
    EXPECT_EQ(dialog.ipText, "192.168.1.9");
    // Typed and Ok pressed at once: the edit counts.
    typeInto(dialog.ipEditor, "192.168.1.10", {});
    user.ZclickCentre(dialog.okButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_EQ(Dialog::C_genericScreen->addressText, "192.168.1.10");
}

TEST_F(IPMapping, LooksLikeTheDialogWithItsTwoGroups)
{
    const auto list = describe({{"Level", ID::ZATTR_UINT8}, {"Room", ID::ZATTR_STRING}});
    auto& dialog = open("10.0.0.5", &list);
    ztest::ZpumpFor(50);
    const auto image = dialog.createComponentSnapshot(dialog.getLocalBounds());
    ztest::ZsavePNG(image, "ip-mapping");
    auto& screen = *Dialog::C_genericScreen;
    EXPECT_EQ(screen.getWidth(), juce::jmax(620, dialog.getWidth() - 24));
    EXPECT_TRUE(ztest::ZexpectPixel(image, {20, 40}, ZGUIConstant::C_dialogScreenBackgroundColour, 4, "background"));
    const auto near = [](juce::Colour c)
    {
        const auto box = ZGUIConstant::C_dialogScreenGroupBoxColour;
        return std::abs(c.getRed() - box.getRed()) < 16 && std::abs(c.getBlue() - box.getBlue()) < 16;
    };
    // Top lines of both group boxes.
    EXPECT_GT(ztest::ZcountPixels(image, {100, 9, 300, 3}, near), 200);
    EXPECT_GT(ztest::ZcountPixels(image, {100, 74, 300, 3}, near), 200);
    // Fewer rows on the next set-up remove the extra row and shrink the screen.
    const auto one = describe({{"Level", ID::ZATTR_UINT8}});
    dialog.ZsetupDialog("10.0.0.5", &caller, &one);
    EXPECT_EQ(screen.valueEditors.size(), 1);
    EXPECT_EQ(screen.getHeight(), 75 + 25 + 30);
}

// Each row typed by keys, one right after the other, takes its text by its type (the late
// focus-loss notice of the row before must not undo the typing); a text the row cannot hold is
// dropped and the stored value shown again; Escape shows the stored value; Ok writes every row
// back though the address was never touched.
TEST_F(IPMapping, RowsTypedByKeysAreWrittenBackOnOk)
{
    struct Row
    {
        const char* name;
        int type;
        const char* typed;
        const char* shown; // after Return
    };
    const Row rows[] = {
        {"Level", ID::ZATTR_UINT8, "42", "42"},
        {"Room", ID::ZATTR_STRING, "Stage Left", "Stage Left"},
        {"Code", ID::ZATTR_BINARY, "01 2 ff", "01 02 ff"},
        {"Power", ID::ZATTR_BOOL, "0", "0"},
        {"Gain", ID::ZATTR_DOUBLE, "-3.5", "-3.5"},
        {"Spare", ID::ZATTR_UINT16, "9", ""}, // no attribute at this position: dropped
    };
    ZGenericParameterDescriptionList list;
    for (const auto& r : rows)
    {
        auto description = std::make_unique<ZGenericParameterIDDescription>();
        description->NAME = r.name;
        description->PARAM_ID_D_TYPE = r.type;
        list.push_back(std::move(description));
    }
    Listener listener;
    auto& dialog = open("10.0.0.5", &list);
    auto& screen = *Dialog::C_genericScreen;
    ASSERT_EQ(screen.valueEditors.size(), (int) std::size(rows));
    EXPECT_EQ(screen.valueEditors[1]->getText(), "Hall");
    for (int i = 0; i < (int) std::size(rows); ++i)
    {
        typeInto(*screen.valueEditors[i], rows[i].typed);
        EXPECT_EQ(screen.valueEditors[i]->getText(), rows[i].shown) << rows[i].name;
    }
    // A byte string without any byte is dropped.
    typeInto(*screen.valueEditors[2], "   ");
    EXPECT_EQ(screen.valueEditors[2]->getText(), "01 02 ff");
    // Escape shows the stored value again.
    typeInto(*screen.valueEditors[0], "77", juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_EQ(screen.valueEditors[0]->getText(), "42");
    EXPECT_EQ(ZTypedAttrEdit::ZshowEntry(caller, 0, ID::ZATTR_UINT8), "7") << "nothing before Ok";

    user.ZclickCentre(dialog.okButton);
    ASSERT_TRUE(closed(dialog));
    ASSERT_FALSE(listener.results.empty());
    EXPECT_EQ(listener.results.back(), std::make_pair(100, 0));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ZTypedAttrEdit::ZshowEntry(caller, i, (juce::uint32) rows[i].type), rows[i].shown) << rows[i].name;
    EXPECT_EQ(dialog.ipText, "10.0.0.5");
}

// The dialog, made at its first use, goes with the GUI layer's shutdown (its family's views),
// open or not, and is made again at the next use.
TEST_F(IPMapping, TheDialogGoesWithTheGuiLayersShutdown)
{
    const auto list = describe({{"Zone", ID::ZATTR_STRING}});
    juce::Component::SafePointer<juce::Component> dialog(&open("10.0.0.2", &list));
    ASSERT_TRUE(dialog->isShowing());
    ZDeviceFamilyView::Zshutdown();
    EXPECT_EQ(dialog.getComponent(), nullptr);
    ZDeviceFamilyView::Zinitialise();
    EXPECT_NE(Dialog::ZgetInstance(), nullptr);
}
