// The third-party command editor in a real window: typed settings shape the byte images, their
// grid colours and the stored fields; bad input is refused with its box; the TCP test against a
// loopback device and a closed port; the command test opened by mouse; Ok, Cancel and closing.
#include "ZProjectDialogsTestSupport.h"

#include "../../network/generic/ZGenericTestPeer.h"
#include "app/dialogs/ZConsole3rdPartyDialog.h"
#include "app/dialogs/ZConsole3rdPartyTestDialog.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/controls/ZControlBaseComponent.h"
#include "network/generic/ZGenericDSPService.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDSP3rdPartyProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

using namespace zdialogs;
using namespace zproject;

namespace
{
ZConsole3rdPartyScreen& screen()
{
    return *ZConsole3rdPartyDialog::C_3rdPartyScreen;
}

// Opens the editor on the parameter (read and write allowed) and waits for its window.
ZConsole3rdPartyDialog& open(ZDSP3rdPartyParameterID& id, ZControlBaseComponent* control = nullptr)
{
    auto* dialog = ZConsole3rdPartyDialog::ZgetInstance();
    dialog->control = control;
    dialog->parameter = &id;
    screen().ZloadParameter(control, &id, true, true);
    ZConsole3rdPartyDialog::C_3rdPartyScroll->setViewPosition(0, 0);
    EXPECT_NE(show(*dialog, 4, false), nullptr);
    return *dialog;
}

// Brings a row of the screen into the scroll window's view, as the scroll bar does.
void scrollTo(int y)
{
    ZConsole3rdPartyDialog::C_3rdPartyScroll->setViewPosition(0, juce::jmax(0, y - 100));
    ztest::ZpumpFor(30);
}

void choose(ztest::ZUser& user, juce::ComboBox& box, const juce::String& item)
{
    EXPECT_TRUE(chooseInList(user, box, item)) << item;
    ztest::ZpumpFor(100);
}

juce::String hexOf(const juce::MemoryBlock& block)
{
    return juce::String::toHexString(block.getData(), (int) block.getSize());
}

// The byte roles of an image as letters: S start/end, C checksum, D value, . none.
juce::String rolesOf(int image)
{
    const int n = (int) screen().images[(size_t) image].getSize();
    juce::String roles;
    for (int p = 1; p <= n; ++p)
    {
        const juce::Colour c = screen().ZgetByteColour(image, p, n);
        roles << (c == ZGUIConstant::C_3rdPartyStartByteColour  ? "S"
                  : c == ZGUIConstant::C_3rdPartyCheckSumColour ? "C"
                  : c == ZGUIConstant::C_3rdPartyDataColour     ? "D"
                                                                : ".");
    }
    return roles;
}

struct ThirdPartyService
{
    ThirdPartyService() { Z3rdPartyService::ZstartService(); }
    ~ThirdPartyService() { Z3rdPartyService::ZstopService(); }
};
} // namespace

// Hex input framed by a start byte and CR with a checksum excluding the start byte: the
// checksum positions offered follow the length, the image and its roles follow every choice.
TEST(ZConsole3rdPartyEditor, FramingAndChecksumShapeTheImage)
{
    ZDSP3rdPartyParameterID id;
    auto& dialog = open(id);
    ztest::ZUser user;
    choose(user, screen().stringFormatBox, "HEX Values");
    // The list reports its choice through the message loop.
    ASSERT_TRUE(ztest::ZpumpUntil([] { return screen().workingCopy.stringFormat == 1; }, 3000));
    scrollTo(screen().writeEditor.getY());
    typeInto(user, screen().writeEditor, "01 02 03 04");
    EXPECT_EQ(hexOf(screen().workingCopy.writeBinary), "01 02 03 04");
    EXPECT_EQ(screen().imageTexts[0], juce::StringArray({"01", "02", "03", "04"}));
    EXPECT_TRUE(screen().enteredCaptions[0].isVisible());

    scrollTo(screen().startByteBox.getY());
    choose(user, screen().startByteBox, "02");
    choose(user, screen().endByteBox, "CR");
    scrollTo(0);
    choose(user, screen().checksumTypeBox, ZLabelText::ZgetLabelText(459));
    const auto& w = screen().workingCopy;
    EXPECT_EQ(w.startByteType, Z3RDPARTY_START_CUSTOM);
    EXPECT_EQ(w.startByteCustom, 2);
    EXPECT_EQ(w.endByteType, Z3RDPARTY_END_CR);
    EXPECT_EQ(w.checksumType, Z3RDPARTY_CHECKSUM_SUM_NO_START);
    EXPECT_EQ(w.checksumLength, 1);
    ASSERT_EQ(w.writeBinary.getSize(), 6u);
    EXPECT_TRUE(screen().checksumStartBox.isVisible());
    EXPECT_EQ(screen().checksumStartBox.getNumItems(), 4) << "positions 2 to 5 with length 1";
    EXPECT_EQ(screen().checksumStartBox.getItemText(0), "2");

    choose(user, screen().checksumStartBox, "3");
    choose(user, screen().checksumLengthBox, "2");
    EXPECT_EQ(w.checksumStart, 3);
    EXPECT_EQ(w.checksumLength, 2);
    EXPECT_EQ(screen().checksumStartBox.getNumItems(), 3) << "positions 2 to 4 with length 2";
    // Sum of the body without the placeholders: 01 + 04, written most significant first.
    EXPECT_EQ(hexOf(w.writeBinary), "02 01 00 05 04 0d");
    EXPECT_EQ(rolesOf(0), "S.CC.S");

    // A bad token leaves the image as it was; the source texts stay as typed.
    scrollTo(screen().writeEditor.getY());
    typeInto(user, screen().writeEditor, "01 1FF 03 04");
    EXPECT_EQ(w.writeRawString, "01 1FF 03 04");
    EXPECT_EQ(hexOf(w.writeBinary), "02 01 00 05 04 0d");

    // Back to no start byte: the checksum row keeps its kind, the image loses its first byte.
    typeInto(user, screen().writeEditor, "01 02 03 04");
    scrollTo(screen().startByteBox.getY());
    choose(user, screen().startByteBox, "None");
    EXPECT_EQ(w.writeBinary.getSize(), 5u);
    clickOn(user, dialog.cancelButton);
    EXPECT_TRUE(closed(dialog));
    EXPECT_TRUE(id.writeRawString.isEmpty()) << "Cancel leaves the parameter";
}

// The value format: binary formats fix both lengths, "None" keeps them; the value position is
// refused when it does not fit; decimal text scales typed bounds; ASCII text shows per byte.
TEST(ZConsole3rdPartyEditor, ValueFormatPositionsAndBounds)
{
    ZDSP3rdPartyParameterID id;
    auto& dialog = open(id);
    ztest::ZUser user;
    const auto& w = screen().workingCopy;
    EXPECT_FALSE(screen().maxEditor.isVisible());
    choose(user, screen().valueFormatBox, ZLabelText::ZgetLabelText(468));
    EXPECT_EQ(w.writeValueLength, 2);
    EXPECT_EQ(w.readResultValueLength, 2);
    EXPECT_TRUE(screen().maxEditor.isVisible());
    EXPECT_FALSE(screen().decimalBox.isVisible());
    choose(user, screen().valueFormatBox, ZLabelText::ZgetLabelText(453));
    EXPECT_EQ(w.writeValueLength, 2);
    EXPECT_EQ(w.readResultValueLength, 2);

    choose(user, screen().valueFormatBox, ZLabelText::ZgetLabelText(466));
    EXPECT_TRUE(screen().decimalBox.isVisible());
    choose(user, screen().decimalBox, "2");
    EXPECT_EQ(w.numOfDecimal, 2);
    typeInto(user, screen().maxEditor, "12.345", true);
    EXPECT_EQ(w.dspMax, 1235);
    EXPECT_EQ(screen().maxEditor.getText(), "12.35");
    typeInto(user, screen().maxEditor, "abc", true);
    EXPECT_EQ(w.dspMax, 1235);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(145));
        typeInto(user, screen().maxEditor, "-1", true);
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(146));
        typeInto(user, screen().minEditor, "13", true);
    }
    EXPECT_EQ(w.dspMax, 1235);
    EXPECT_EQ(w.dspMin, 0);
    EXPECT_EQ(screen().minEditor.getText(), "0.00");

    scrollTo(screen().writeEditor.getY());
    typeInto(user, screen().writeEditor, "SET 0000");
    EXPECT_EQ(screen().imageTexts[0][0], "S");
    ASSERT_TRUE(screen().writeStartBox.isVisible());
    // Length 2 (kept from before): starts 1 to 7.
    EXPECT_EQ(screen().writeStartBox.getNumItems(), 7);
    choose(user, screen().writeStartBox, "5");
    choose(user, screen().writeLengthBox, "4");
    EXPECT_EQ(w.writeValueStart, 5);
    EXPECT_EQ(w.writeValueLength, 4);
    EXPECT_EQ(rolesOf(0), "....DDDD");
    // A shorter command no longer holds the value: the position is cleared.
    typeInto(user, screen().writeEditor, "SET 00");
    EXPECT_EQ(w.writeValueStart, -1);
    EXPECT_EQ(w.writeValueLength, -1);
    clickOn(user, dialog.cancelButton);
    EXPECT_TRUE(closed(dialog));
}

// Address and port: bad text refused with its box, 65535 stored but not offered for the test;
// UDP clears read-back, disables its toggle and hides "Keep connected" and the test.
TEST(ZConsole3rdPartyEditor, AddressPortAndProtocol)
{
    ZDSP3rdPartyParameterID id;
    id.deviceIP = "10.0.0.7";
    id.ipPort = 4000;
    id.readEnable = true;
    auto& dialog = open(id);
    ztest::ZUser user;
    const auto& w = screen().workingCopy;
    EXPECT_TRUE(screen().connectionTestButton.isVisible());
    EXPECT_EQ(screen().statusLabel.getText(), ZLabelText::ZgetLabelText(510));
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(53));
        typeInto(user, screen().ipEditor, "0.0.0.0", true);
        // The stored port typed again changes nothing and asks nothing.
        typeInto(user, screen().portEditor, "4000", true);
        for (const char* port : {"0", "65536"})
        {
            prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(143));
            typeInto(user, screen().portEditor, port, true);
        }
    }
    EXPECT_EQ(w.deviceIP, "10.0.0.7");
    EXPECT_EQ(screen().ipEditor.getText(), "10.0.0.7");
    EXPECT_EQ(w.ipPort, 4000u);
    typeInto(user, screen().portEditor, "65535", true);
    EXPECT_EQ(w.ipPort, 65535u);
    EXPECT_FALSE(screen().connectionTestButton.isVisible());
    typeInto(user, screen().portEditor, "502", true);
    EXPECT_TRUE(screen().connectionTestButton.isVisible());

    EXPECT_TRUE(screen().readToggle.isEnabled());
    EXPECT_TRUE(screen().readToggle.getToggleState());
    choose(user, screen().transportBox, ZLabelText::ZgetLabelText(452));
    EXPECT_EQ(w.transportType, 1);
    EXPECT_FALSE(w.readEnable);
    EXPECT_FALSE(screen().readToggle.isEnabled());
    EXPECT_FALSE(screen().keepConnectedToggle.isVisible());
    EXPECT_FALSE(screen().connectionTestButton.isVisible());
    EXPECT_FALSE(screen().readEditor.isEnabled());
    clickClose(user, dialog);
    EXPECT_TRUE(closed(dialog));
    EXPECT_EQ(id.transportType, 0);
    EXPECT_TRUE(id.readEnable);
}

// The TCP test against a loopback device shows OK, against a closed port Failed; the second
// press while the first still runs is refused.
TEST(ZConsole3rdPartyEditor, ConnectionTestShowsItsResult)
{
    ThirdPartyService service;
    auto peer = std::make_unique<zgeneric::TCPPeer>("127.0.0.36");
    ASSERT_TRUE(peer->ok);
    ZDSP3rdPartyParameterID id;
    id.deviceIP = "127.0.0.36";
    id.ipPort = (juce::uint32) peer->port;
    auto& dialog = open(id);
    ztest::ZUser user;
    auto status = [] { return screen().statusLabel.getText(); };

    clickOn(user, screen().connectionTestButton);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return status() == ZLabelText::ZgetLabelText(512); }, 8000)) << status();
    EXPECT_EQ(screen().statusLabel.findColour(juce::Label::textColourId), juce::Colours::green);
    EXPECT_TRUE(screen().connectionTestButton.isEnabled());

    // The device goes away: its port is closed.
    peer.reset();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen().connectionTestButton.isEnabled(); }, 3000));
    clickOn(user, screen().connectionTestButton);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return status() == ZLabelText::ZgetLabelText(513); }, 8000)) << status();
    EXPECT_EQ(screen().statusLabel.findColour(juce::Label::textColourId), juce::Colours::red);

    // Cancel leaves the parameter's test state as it was.
    clickOn(user, dialog.cancelButton);
    EXPECT_TRUE(closed(dialog));
    EXPECT_EQ(id.connectionTestResult, 0);
}

// "Test Write Command" opens the command test window on the working copy, by mouse.
TEST(ZConsole3rdPartyEditor, TestWriteOpensTheCommandTest)
{
    ThirdPartyService service;
    zgeneric::TCPPeer peer("127.0.0.37");
    ASSERT_TRUE(peer.ok);
    ZDSP3rdPartyParameterID id;
    id.deviceIP = "127.0.0.37";
    id.ipPort = (juce::uint32) peer.port;
    auto& dialog = open(id);
    ztest::ZUser user;
    EXPECT_FALSE(screen().testWriteButton.isVisible());
    scrollTo(screen().writeEditor.getY());
    typeInto(user, screen().writeEditor, "PING");
    ASSERT_TRUE(screen().testWriteButton.isVisible());
    scrollTo(screen().testWriteButton.getY());
    clickOn(user, screen().testWriteButton);
    auto* test = ZConsole3rdPartyTestDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return test->isShowing(); }, 3000));
    EXPECT_EQ(ZConsole3rdPartyTestDialog::C_3rdPartyScreen->parameter, &screen().workingCopy);
    EXPECT_FALSE(ZConsole3rdPartyTestDialog::C_3rdPartyScreen->readTest);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !ZConsole3rdPartyTestDialog::C_3rdPartyScreen->ZisTestRunning(); },
                                  5000));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return peer.received() == zgeneric::Bytes({'P', 'I', 'N', 'G'}); }, 3000));
    clickOn(user, test->okButton);
    EXPECT_TRUE(closed(*test));
    clickOn(user, dialog.cancelButton);
    EXPECT_TRUE(closed(dialog));
}

// Cancel and closing give 1 and leave the parameter; Ok gives 0, writes the copy back and fills
// the element's unset range and step from it.
TEST(ZConsole3rdPartyEditor, OkCancelAndClosing)
{
    std::unique_ptr<ZControlBaseComponent> control(
        dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(113003, nullptr, nullptr)));
    ASSERT_NE(control, nullptr);
    control->ZsetControlType(Z_CONTROL_TYPE_3RD_PARTY);
    auto* id = new ZDSP3rdPartyParameterID();
    control->parameterList.add(id);
    ResultRecorder recorder;
    ztest::ZUser user;
    for (int way = 0; way < 3; ++way)
    {
        auto& dialog = open(*id, control.get());
        typeInto(user, screen().descriptionEditor, "Projector", true);
        choose(user, screen().valueFormatBox, ZLabelText::ZgetLabelText(469));
        typeInto(user, screen().maxEditor, "200", true);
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
            EXPECT_TRUE(id->ZgetParameterDescriptionName().isEmpty());
            EXPECT_EQ(control->maxValue, ZControlBaseComponent::C_notSetMax);
        }
    }
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{4, 1}, {4, 1}, {4, 0}}));
    EXPECT_EQ(id->ZgetParameterDescriptionName(), "Projector");
    EXPECT_EQ(id->valueFormat, Z3RDPARTY_VALUE_INT8);
    EXPECT_EQ(id->dspMax, 200);
    EXPECT_EQ(control->maxValue, 200);
    EXPECT_EQ(control->minValue, 0);
    EXPECT_EQ(control->stepValue, 1);
}

// The window's structure and colours: background, group boxes, the start-byte swatch and the
// coloured cells of the write grid; a write area not allowed is shaded.
TEST(ZConsole3rdPartyEditor, ScreenshotShowsSectionsAndByteRoles)
{
    ZDSP3rdPartyParameterID id;
    bool changed = false;
    id.stringFormat = 1;
    id.writeRawString = "10 20 30";
    id.ZsetStartByteType(Z3RDPARTY_START_CUSTOM, changed);
    id.ZsetStartBytesCustom(0x7e, changed);
    auto& dialog = open(id);
    ztest::ZUser user;
    const juce::Image shot = ztest::ZTestWindow::Zsnapshot(screen());
    const int t = ZConsole3rdPartyScreen::C_commandTop;
    ztest::ZexpectPixel(shot, {20, 40}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "editor background");
    for (int top : {ZConsole3rdPartyScreen::C_deviceTop, ZConsole3rdPartyScreen::C_valueTop, t})
        ztest::ZexpectPixel(shot, {50, top + 40}, ZGUIConstant::C_dialogScreenGroupBoxColour, 40, "group box");
    ztest::ZexpectPixel(shot, {207, t + 113}, ZGUIConstant::C_3rdPartyStartByteColour, 2, "start byte swatch");
    // The start byte's cell (hex line) left of the first row; the body cells have no role.
    ztest::ZexpectPixel(shot, {234, t + 195 + 15}, ZGUIConstant::C_3rdPartyStartByteColour, 2, "start byte cell");
    ztest::ZexpectPixel(shot, {264, t + 195 + 15}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "body cell");
    const auto red = [](juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 90 && c.getBlue() < 90; };
    EXPECT_GT(ztest::ZcountPixels(shot, {262, t + 195, 90, 14}, red), 0) << "source texts in red";
    clickOn(user, dialog.cancelButton);
    ASSERT_TRUE(closed(dialog));

    // Write not allowed: the write area is shaded, the toggle disabled.
    auto* editor = ZConsole3rdPartyDialog::ZgetInstance();
    screen().ZloadParameter(nullptr, &id, true, false);
    ASSERT_NE(show(*editor, 4, false), nullptr);
    EXPECT_FALSE(screen().writeToggle.isEnabled());
    EXPECT_FALSE(screen().writeEditor.isEnabled());
    const juce::Image shaded = ztest::ZTestWindow::Zsnapshot(screen());
    const juce::Colour shade =
        ZGUIConstant::C_dialogScreenBackgroundColour.overlaidWith(juce::Colours::darkgrey.withAlpha(0.5f));
    ztest::ZexpectPixel(shaded, {80, t + 320}, shade, 3, "write area shaded");
    clickClose(user, *editor);
    EXPECT_TRUE(closed(*editor));
}
