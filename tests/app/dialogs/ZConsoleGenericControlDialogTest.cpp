#include "ZProjectDialogsTestSupport.h"

#include "app/dialogs/ZControlDialogOpener.h"
#include "app/generic/ZConsoleGenericControlDialog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/controls/ZControlBaseComponent.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

using namespace zdialogs;
using namespace zproject;

namespace
{
constexpr juce::uint32 c_protocolID = 2000301;
// An ID no library here holds: another machine's custom protocol.
constexpr juce::uint32 c_unknownProtocolID = 2000399;

// A protocol with two messages and two key parameters (bytes and an unsigned 8-bit number).
void installProtocol()
{
    if (ZDefinitionLibraryManager::ZgetDefinition(c_protocolID) != nullptr)
        return;
    // Run alone, no earlier test has loaded the libraries the dialog lists the protocols of.
    ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    const juce::String text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZORVAN>\n<ZORVAN_HEADER XML_TYPE=\"4\"/>\n<LIBRARY>\n"
        "<DEFINITION ID=\"2000301\" NAME=\"DialogProto\" DESC=\"Dialog Protocol\" CUSTOM=\"TRUE\">"
        "<KEY_PARAM_ID ID=\"1\" NAME=\"Address\" PARAM_ID_D_TYPE=\"1\" DEFAULT=\"01 02\"/>"
        "<KEY_PARAM_ID ID=\"2\" NAME=\"Channel\" PARAM_ID_D_TYPE=\"2\" DEFAULT=\"3\"/>"
        "<MSG ID=\"5\" DESC=\"Set Level\" IN_OUT=\"1\"/><MSG ID=\"6\" DESC=\"Get Level\" IN_OUT=\"1\"/>"
        "</DEFINITION>\n</LIBRARY>\n</ZORVAN>\n";
    ASSERT_TRUE(ZDefinitionLibraryManager::C_Singleton.genericProtocolLibrary.ZloadLibraryText(text, "dialog"));
}

ZConsoleGenericControlScreen& screen()
{
    return *ZConsoleGenericControlDialog::C_genericScreen;
}

ZConsoleGenericControlDialog& dialogFor(ZDSPGenericParameterID& id, ZControlBaseComponent* control = nullptr)
{
    installProtocol();
    auto* dialog = ZConsoleGenericControlDialog::ZgetInstance();
    dialog->ZsetupDialog(control, &id);
    return *dialog;
}

// Picks a protocol as a person does (opens the list, clicks the entry in it) and waits until the
// screen has taken it.
bool chooseProtocol(ztest::ZUser& user, const juce::String& item, juce::uint32 protocolID)
{
    if (!chooseInList(user, screen().protocolBox, item))
        return false;
    return ztest::ZpumpUntil([&] { return screen().workingCopy.protocolID == protocolID; }, 10000);
}
// A dial of the given kind with one generic target and an unset range and step.
std::unique_ptr<ZControlBaseComponent> unsetControl(int kind, ZDSPGenericParameterID*& id)
{
    std::unique_ptr<ZControlBaseComponent> control(
        dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(113003, nullptr, nullptr)));
    if (control == nullptr)
        return control;
    control->ZsetControlType(kind);
    id = new ZDSPGenericParameterID();
    control->parameterList.add(id);
    control->maxValue = ZControlBaseComponent::C_notSetMax;
    control->minValue = ZControlBaseComponent::C_notSetMin;
    control->stepValue = ZControlBaseComponent::C_notSetStep;
    return control;
}
} // namespace

// The application makes the dialog after loading its libraries, and the dialog lists the protocols
// once, when it is made: each test makes it afresh after its protocol is installed, as an earlier
// test of the process may have made it without that protocol.
class ZConsoleGenericControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zdeleteDialog();
        ASSERT_NO_FATAL_FAILURE(installProtocol());
    }
    // No dialog stays bound to this test's identifiers and controls.
    void TearDown() override { zdeleteDialog(); }

    static void zdeleteDialog()
    {
        if (auto* dialog = ZConsoleGenericControlDialog::C_Singleton.get(); dialog != nullptr && windowOf(*dialog))
        {
            pressClose(*dialog);
            closed(*dialog);
        }
        ZGenericControlDialogs::Zdelete();
    }
};

// A protocol-0 identifier shows "None" everywhere and no key rows; choosing the protocol fills
// the message lists without "None", resets the keys to their defaults and keeps the message IDs.
TEST_F(ZConsoleGenericControl, ChoosingAProtocolFillsTheListsAndKeys)
{
    ZDSPGenericParameterID id;
    id.writeMsgID = 6;
    auto& dialog = dialogFor(id);
    ztest::ZUser user;
    EXPECT_EQ(screen().protocolBox.getText(), ZLabelText::ZgetLabelText(453));
    EXPECT_EQ(screen().messageBoxes[0].getNumItems(), 1);
    EXPECT_EQ(screen().rows.size(), 0);
    EXPECT_EQ(screen().getHeight(), 360);
    ASSERT_NE(show(dialog, 5, false), nullptr);
    const juce::Image shot = ztest::ZTestWindow::Zsnapshot(screen());
    ztest::ZexpectPixel(shot, {20, 200}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "generic background");
    ztest::ZexpectPixel(shot, {50, 200}, ZGUIConstant::C_dialogScreenGroupBoxColour, 40, "protocol group box");

    ASSERT_TRUE(chooseProtocol(user, "Dialog Protocol", c_protocolID));
    EXPECT_EQ(screen().messageBoxes[0].getNumItems(), 2);
    EXPECT_EQ(screen().messageBoxes[0].getText(), "Get Level");
    EXPECT_EQ(screen().messageBoxes[2].getSelectedId(), 0);
    ASSERT_EQ(screen().rows.size(), 2);
    EXPECT_EQ(screen().rows[0]->name.getText(), "Address :");
    EXPECT_EQ(screen().rows[1]->type.getText(), ZDeviceGenericParameterID::ZgetParamTypeName(2));
    EXPECT_EQ(screen().rows[0]->value.getText(), "01 02");
    EXPECT_EQ(screen().rows[1]->value.getText(), "3");
    EXPECT_EQ(screen().getHeight(), 330 + 2 * 25 + 30);
    EXPECT_EQ(id.protocolID, 0u) << "nothing reaches the identifier before Ok";

    // Choosing "None" again leaves one "Unknown" item in each message list.
    ASSERT_TRUE(chooseProtocol(user, ZLabelText::ZgetLabelText(453), 0));
    EXPECT_EQ(screen().messageBoxes[1].getNumItems(), 1);
    EXPECT_EQ(screen().messageBoxes[1].getText(), ZLabelText::ZgetLabelText(60));
    EXPECT_EQ(screen().rows.size(), 0);
    clickOn(user, dialog.cancelButton);
    EXPECT_TRUE(closed(dialog));
}

// Typed texts: the IP (empty keeps, 0.0.0.0 refused), the bounds (rounded, refused across each
// other, letters dropped), and the key rows by their types; Escape restores the stored text.
TEST_F(ZConsoleGenericControl, TypedTextsAreCheckedAndStored)
{
    ZDSPGenericParameterID id;
    id.deviceIP = "10.0.0.5";
    id.protocolID = c_protocolID;
    auto& dialog = dialogFor(id);
    // The identifier named a protocol but held no keys: choose it again to get the defaults.
    ztest::ZUser user;
    ASSERT_NE(show(dialog, 5, false), nullptr);
    ASSERT_TRUE(chooseProtocol(user, ZLabelText::ZgetLabelText(453), 0));
    ASSERT_TRUE(chooseProtocol(user, "Dialog Protocol", c_protocolID));
    ASSERT_EQ(screen().rows.size(), 2);

    typeInto(user, screen().ipEditor, "", true);
    EXPECT_EQ(screen().workingCopy.deviceIP, "10.0.0.5");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(53));
        typeInto(user, screen().ipEditor, "0.0.0.0", true);
    }
    EXPECT_EQ(screen().ipEditor.getText(), "10.0.0.5");
    typeInto(user, screen().ipEditor, "192.168.1.20", true);
    EXPECT_EQ(screen().workingCopy.deviceIP, "192.168.1.20");

    typeInto(user, screen().maxEditor, "7.5", true);
    typeInto(user, screen().minEditor, "-7.5", true);
    EXPECT_EQ(screen().workingCopy.dspMax, 8);
    EXPECT_EQ(screen().workingCopy.dspMin, -7);
    typeInto(user, screen().maxEditor, "abc", true);
    EXPECT_EQ(screen().maxEditor.getText(), "8");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(145));
        typeInto(user, screen().maxEditor, "-8", true);
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(146));
        typeInto(user, screen().minEditor, "9", true);
    }
    typeInto(user, screen().minEditor, "8", true);
    EXPECT_EQ(screen().workingCopy.dspMin, 8);

    typeInto(user, screen().rows[0]->value, "0a 1B ff", true);
    EXPECT_EQ(screen().rows[0]->value.getText(), "0a 1b ff");
    typeInto(user, screen().rows[1]->value, "300", true);
    EXPECT_EQ(screen().rows[1]->value.getText(), "44");
    typeInto(user, screen().rows[1]->value, "12");
    user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
    ztest::ZpumpFor(20);
    EXPECT_EQ(screen().rows[1]->value.getText(), "44");

    // Ok writes the copy back.
    clickOn(user, dialog.okButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_EQ(id.deviceIP, "192.168.1.20");
    EXPECT_EQ(id.dspMax, 8);
    ASSERT_EQ(id.numOfKeyAttr, 2);
    EXPECT_EQ(id.keyAttrData[1][0], 44);
}

// Cancel and closing the window leave the identifier and the control untouched (result 1);
// Ok ends with 0 and fills a new control's unset range and step.
TEST_F(ZConsoleGenericControl, OkCancelAndClosing)
{
    ZDSPGenericParameterID* id = nullptr;
    auto control = unsetControl(Z_CONTROL_TYPE_GENERIC, id);
    ASSERT_NE(control, nullptr);
    ResultRecorder recorder;
    ztest::ZUser user;
    for (int way = 0; way < 3; ++way)
    {
        auto& dialog = dialogFor(*id, control.get());
        ASSERT_NE(show(dialog, 5, false), nullptr);
        typeInto(user, screen().maxEditor, "20", true);
        if (way == 0)
            clickOn(user, dialog.cancelButton);
        else if (way == 1)
            clickClose(user, dialog);
        else
            clickOn(user, dialog.okButton);
        ASSERT_TRUE(closed(dialog));
        if (way < 2)
        {
            EXPECT_EQ(id->dspMax, 1);
            EXPECT_EQ(control->maxValue, ZControlBaseComponent::C_notSetMax);
        }
    }
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{5, 1}, {5, 1}, {5, 0}}));
    EXPECT_EQ(id->dspMax, 20);
    EXPECT_EQ(control->maxValue, 20);
    EXPECT_EQ(control->minValue, 0);
    EXPECT_EQ(control->stepValue, 1);
}

// Ok fills an unset range only for a generic-protocol control: a Lua-driver control with the same
// target keeps its range unset (its driver keeps the range), while the identifier is still taken.
TEST_F(ZConsoleGenericControl, OkLeavesALuaDriverControlsUnsetRangeAlone)
{
    ZDSPGenericParameterID* id = nullptr;
    auto control = unsetControl(Z_CONTROL_TYPE_LUA_DRIVER, id);
    ASSERT_NE(control, nullptr);
    ResultRecorder recorder;
    ztest::ZUser user;
    auto& dialog = dialogFor(*id, control.get());
    ASSERT_NE(show(dialog, 5, false), nullptr);
    typeInto(user, screen().maxEditor, "20", true);
    clickOn(user, dialog.okButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_EQ(id->dspMax, 20);
    EXPECT_EQ(control->maxValue, ZControlBaseComponent::C_notSetMax);
    EXPECT_EQ(control->minValue, ZControlBaseComponent::C_notSetMin);
    EXPECT_EQ(control->stepValue, ZControlBaseComponent::C_notSetStep);
}

// An identifier whose protocol is not known here, opened after one whose protocol is: it shows
// none of the other protocol's keys or messages, and Ok keeps its own protocol, messages and keys.
TEST_F(ZConsoleGenericControl, AnUnknownProtocolShowsNoKeysOfTheIdentifierBefore)
{
    ASSERT_EQ(ZDefinitionLibraryManager::ZgetDefinition(c_unknownProtocolID), nullptr);
    ztest::ZUser user;
    ZDSPGenericParameterID known;
    known.protocolID = c_protocolID;
    auto& dialog = dialogFor(known);
    ASSERT_NE(show(dialog, 5, false), nullptr);
    ASSERT_EQ(screen().rows.size(), 2);
    EXPECT_EQ(screen().messageBoxes[0].getNumItems(), 3);
    clickOn(user, dialog.cancelButton);
    ASSERT_TRUE(closed(dialog));

    ZDSPGenericParameterID unknown;
    unknown.protocolID = c_unknownProtocolID;
    unknown.writeMsgID = 6;
    dialogFor(unknown);
    ASSERT_NE(show(dialog, 5, false), nullptr);
    EXPECT_EQ(screen().rows.size(), 0);
    EXPECT_EQ(screen().getHeight(), 360);
    for (auto& box : screen().messageBoxes)
        EXPECT_EQ(box.getNumItems(), 1);
    clickOn(user, dialog.okButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_EQ(unknown.protocolID, c_unknownProtocolID);
    EXPECT_EQ(unknown.writeMsgID, 6u);
    EXPECT_EQ(unknown.numOfKeyAttr, 0);
}
