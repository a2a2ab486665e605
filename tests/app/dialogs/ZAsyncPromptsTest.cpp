/*
 * Drives the prompt dialogs for text, a list choice, a page size and a CAN panel through their own
 * controls, then checks the fields they leave and the results they report. The dialogs are shared
 * instances, so values from one showing are still there at the next, and the tests set what they
 * depend on first. The usual path is show, act on a control, wait for closed, then read the
 * dialog. A ResultRecorder gathers one pair of request ID and result per showing, 0 for Ok and 1
 * for Cancel or a closed window. The CAN tests also read ZgetResult without showing the dialog,
 * while a scripted prompter answers the boxes it raises.
 */
#include "ZDialogTestSupport.h"

#include "app/dialogs/ZAsyncPrompts.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZControlPanelCANContainer.h"
#include "objects/ZObjectIDTable.h"
#include "texts/ZLiteral.h"

using namespace zdialogs;

namespace
{
// Passed to show and expected back as the first half of each recorded pair, which ties a result to
// its request.
constexpr int c_id = 102;
}

TEST(ZAsyncUserInputDialog, OkReturnsTheTypedTextEscapeAndClosingReturnCancel)
{
    ResultRecorder recorder;
    ZAsyncUserInputDialog& input = *ZAsyncUserInputDialog::ZgetInstance();

    // The field and the box both start at the old text, so finding "Lobby" later proves that Ok
    // copied the box into the field.
    input.text = "Page 1";
    input.inputBox.setText("Page 1");
    ASSERT_NE(show(input, c_id), nullptr);
    input.inputBox.setText("Lobby");
    click(input.okButton);
    ASSERT_TRUE(closed(input));
    EXPECT_EQ(input.text, "Lobby");

    // Escape in the box cancels even with text typed.
    show(input, c_id);
    input.inputBox.setText("Hall");
    // The listener method is called directly, so the test does not depend on the box having
    // keyboard focus.
    input.textEditorEscapeKeyPressed(input.inputBox);
    ASSERT_TRUE(closed(input));
    EXPECT_EQ(input.text, "");

    // The window's close button answers as "Cancel", never as "Ok".
    show(input, c_id);
    input.inputBox.setText("Stage");
    pressClose(input);
    ASSERT_TRUE(closed(input));
    EXPECT_EQ(input.text, "");
    // One pair per showing, in order: Ok, Escape, close button. The two ways of cancelling give
    // the same result and both empty the text, so a caller cannot pick up a half-typed name.
    const std::vector<std::pair<int, int>> expected{{c_id, 0}, {c_id, 1}, {c_id, 1}};
    EXPECT_EQ(recorder.results, expected);

    // Arguments this small do not shrink the dialog: it is still 350 wide, with the label and the
    // box inset by 30 on both sides (30 + 290 + 30).
    input.ZsetDialogSize(12, 0, 0, 0);
    EXPECT_EQ(input.getBounds().getWidth(), 350);
    EXPECT_EQ(input.titleLabel.getBounds(), juce::Rectangle<int>(30, 25, 290, 20));
    EXPECT_EQ(input.inputBox.getBounds(), juce::Rectangle<int>(30, 55, 290, 20));
    EXPECT_EQ(input.okButton.getBounds(), juce::Rectangle<int>(65, 110, 70, 30));
}

TEST(ZAsyncUserSelectionDialog, TheAnswerIsThePositionInTheCallersList)
{
    ResultRecorder recorder;
    ZAsyncUserSelectionDialog& selection = *ZAsyncUserSelectionDialog::ZgetInstance();
    // An empty entry in the middle is not offered; the answer still indexes the given list.
    const juce::StringArray ports{"/dev/ttyUSB0", "", "/dev/ttyUSB2"};
    // An item's ID is its list position plus 1, since a combo box keeps 0 for "nothing selected".
    // Positions 0 and 2 become IDs 1 and 3, and the skipped entry leaves a hole instead of
    // shifting the later ones. The 7 lies outside the list and the selection falls back to
    // position 0.
    selection.ZsetOptionList("Serial Port", ports, 7);
    EXPECT_EQ(selection.optionBox.getNumItems(), 2);
    EXPECT_EQ(selection.optionBox.getItemId(1), 3);
    EXPECT_EQ(selection.selectedIndex, 0);

    show(selection, c_id);
    // ID 3 stands for position 2, which is the third port of the caller's list although it is only
    // the second item shown.
    selection.optionBox.setSelectedId(3);
    click(selection.okButton);
    ASSERT_TRUE(closed(selection));
    EXPECT_EQ(ports[selection.selectedIndex], "/dev/ttyUSB2");

    show(selection, c_id);
    pressClose(selection);
    ASSERT_TRUE(closed(selection));
    EXPECT_EQ(selection.selectedIndex, -1);
    // Escape to the window is its close: "Cancel" too.
    show(selection, c_id);
    // The close before this already left -1, so the index is set to 0 to show that Escape itself
    // writes the -1.
    selection.selectedIndex = 0;
    EXPECT_TRUE(ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::escapeKey)));
    ASSERT_TRUE(closed(selection));
    EXPECT_EQ(selection.selectedIndex, -1);
    const std::vector<std::pair<int, int>> expected{{c_id, 0}, {c_id, 1}, {c_id, 1}};
    EXPECT_EQ(recorder.results, expected);

    // With no entries there is no position to fall back to, so the index is -1 and not 0.
    selection.ZsetOptionList("None", {}, 0);
    EXPECT_EQ(selection.selectedIndex, -1);
}

TEST(ZAsyncControlPageSizeDialog, TypedSizesAreDigitsFrom200To3000)
{
    // Leading zeros are allowed and the value decides: "0200" counts as 200 and "0199" as 199. The
    // twenty-digit text exceeds even a 64-bit integer and must be refused, not wrapped round into
    // the range.
    const std::pair<const char*, bool> cases[] = {{"200", true},   {"3000", true},  {"0200", true},
                                                  {"0199", false}, {"3001", false}, {"-300", false},
                                                  {"", false},     {"12a4", false}, {"99999999999999999999", false}};
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(ZAsyncControlPageSizeDialog::ZisValidPageSizeText(text), valid) << text;

    ResultRecorder recorder;
    ZAsyncControlPageSizeDialog& size = *ZAsyncControlPageSizeDialog::ZgetInstance();
    const int32_t widths[2] = {800, 1024};
    const int32_t heights[2] = {480, 768};
    // The dialog keeps pointers to the two local arrays, not copies, so they must live for as long
    // as it may read them.
    size.presetCount = 2;
    size.presetWidths = widths;
    size.presetHeights = heights;
    size.pageWidth = 640;
    size.pageHeight = 400;
    // Cleared without a notification, so emptying the box does not count as a choice. Preset items
    // use their array index plus 1 as ID.
    size.sizeBox.clear(juce::dontSendNotification);
    size.sizeBox.addItem("Small", 1);
    size.sizeBox.addItem("Large", 2);
    size.sizeBox.addItem("Custom Defined Size", ZAsyncControlPageSizeDialog::C_customSizeID);
    show(size, c_id);

    // Custom keeps the current size and opens both boxes; a preset fills and closes them.
    size.sizeBox.setSelectedId(ZAsyncControlPageSizeDialog::C_customSizeID, juce::sendNotificationSync);
    EXPECT_EQ(size.widthBox.getText(), "640");
    EXPECT_TRUE(size.widthBox.isEnabled());
    // Return commits the typed value: "0250" is in range, is stored as 250 and is written back
    // without its zero.
    size.widthBox.setText("0250");
    size.textEditorReturnKeyPressed(size.widthBox);
    EXPECT_EQ(size.pageWidth, 250);
    EXPECT_EQ(size.widthBox.getText(), "250");
    // One above the limit: leaving the box brings back the last good height, 400, and does not
    // clamp to 3000.
    size.heightBox.setText("3001");
    size.textEditorFocusLost(size.heightBox);
    EXPECT_EQ(size.heightBox.getText(), "400");
    // ID 2 is preset index 1, so the page becomes 1024 x 768 and typing is closed again.
    size.sizeBox.setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(size.pageWidth, 1024);
    EXPECT_EQ(size.heightBox.getText(), "768");
    EXPECT_FALSE(size.heightBox.isEnabled());

    click(size.okButton);
    ASSERT_TRUE(closed(size));
    EXPECT_EQ(size.pageWidth, 1024);
    show(size, c_id);
    click(size.cancelButton);
    ASSERT_TRUE(closed(size));
    // Cancel reports 0 x 0, which no valid choice can give because sizes start at 200.
    EXPECT_EQ(size.pageWidth, 0);
    EXPECT_EQ(size.pageHeight, 0);
    const std::vector<std::pair<int, int>> expected{{c_id, 0}, {c_id, 1}};
    EXPECT_EQ(recorder.results, expected);
    // The shared dialog outlives this test's arrays, so its pointers and count are reset before
    // they go out of scope.
    size.presetWidths = size.presetHeights = nullptr;
    size.presetCount = 0;
}

namespace
{
// A controller with CAN panels on the given bus IDs.
struct CANController
{
    // Adds one panel per bus ID, in the order given. The bus ID is set before the name because the
    // name ends in the suffix the panel supplies for it.
    explicit CANController(std::initializer_list<int> busIDs)
    {
        ZBaseContainer::ZinstallRegisters(&controller, Z_REGISTERS_NAMES);
        for (int id : busIDs)
        {
            auto* panel = new ZControlPanelCANContainer();
            panel->ZsetCANBusID((juce::uint8) id);
            panel->ZsetName("Panel " + juce::String(id) + panel->ZgetBusIDSuffix());
            panel->panelResource = "CAN_K1_xml";
            controller.ZaddChild(std::unique_ptr<ZBaseObject>(panel));
            panels.add(panel);
        }
    }
    ZCANControllerContainer controller;
    // Plain pointers for the tests to index; the controller owns the panels.
    juce::Array<ZControlPanelCANContainer*> panels;
};
} // namespace

// An item's ID in the bus box is the bus ID plus 1, so bus 4 is item 5 and item 0 means that
// nothing is selected.
TEST(ZAsyncCANPanelConfigDialog, ANewPanelTakesTheLowestFreeBusIDAndAUsedOneIsRefused)
{
    ZAsyncCANPanelConfigDialog& can = *ZAsyncCANPanelConfigDialog::ZgetInstance();
    juce::String name = "Panel 1";
    juce::String gotName, resource;
    juce::uint8 busID = 0;
    {
        // Panels on buses 0 to 15 leave none free: the result is the reserved value and the box
        // selects nothing.
        CANController full({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        can.ZsetupDialog(&full.controller, nullptr, name);
        can.ZgetResult(gotName, resource, busID);
        EXPECT_EQ(busID, ZAsyncCANPanelConfigDialog::C_noFreeBusID);
        EXPECT_EQ(can.busIDBox.getSelectedId(), 0);
    }
    CANController some({0, 1, 2, 3});
    // A null panel asks for a new one. Buses 0 to 3 are taken, so 4 is offered.
    can.ZsetupDialog(&some.controller, nullptr, name);
    can.ZgetResult(gotName, resource, busID);
    EXPECT_EQ(busID, 4);
    EXPECT_EQ(resource, "CAN_S4K1_xml");
    EXPECT_EQ(gotName, "Panel 1");

    ztest::ZScriptedPrompter prompter;
    // Choosing a used bus raises this one info box, after which the selection goes back to item 5,
    // the bus held before. The synchronous notification makes that happen before the next line
    // reads the box.
    prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(428));
    can.busIDBox.setSelectedId(3, juce::sendNotificationSync); // bus 2 is taken
    EXPECT_EQ(can.busIDBox.getSelectedId(), 5);
    can.busIDBox.setSelectedId(9, juce::sendNotificationSync);
    can.typeBox.setSelectedId(2, juce::sendNotificationSync);
    can.ZgetResult(gotName, resource, busID);
    EXPECT_EQ(busID, 8);
    EXPECT_EQ(resource, "CAN_S4_xml");

    // An existing panel: its name without the suffix, its type fixed, and its own bus ID free.
    can.ZsetupDialog(&some.controller, some.panels[2], name);
    EXPECT_EQ(can.nameBox.getText(), "Panel 2");
    EXPECT_FALSE(can.typeBox.isEnabled());
    // Type item 3 corresponds to the "CAN_K1_xml" resource the helper gave each panel.
    EXPECT_EQ(can.typeBox.getSelectedId(), 3);
    // Moves to the free bus 4 and then back to bus 2. The panel being edited holds bus 2 itself,
    // so this must not be refused as the same choice was for a new panel.
    can.busIDBox.setSelectedId(5, juce::sendNotificationSync);
    can.busIDBox.setSelectedId(3, juce::sendNotificationSync);
    can.ZgetResult(gotName, resource, busID);
    EXPECT_EQ(busID, 2);
}

TEST(ZAsyncCANPanelConfigDialog, ANameInUseIsReplacedOnlyWhenTheUserAcceptsTheSuggestion)
{
    CANController some({});
    auto* lobby = new ZControlPanelCANContainer();
    lobby->ZsetName("Lobby");
    some.controller.ZaddChild(std::unique_ptr<ZBaseObject>(lobby));
    ZAsyncCANPanelConfigDialog& can = *ZAsyncCANPanelConfigDialog::ZgetInstance();
    juce::String name = "Panel 1";
    can.ZsetupDialog(&some.controller, nullptr, name);
    // The expected name comes from the controller, so the test does not fix its form. The check
    // after it confirms that "Lobby" really counts as taken.
    const juce::String suggestion = some.controller.ZobtainAvailableName("Lobby");
    ASSERT_NE(suggestion, "Lobby");

    ztest::ZScriptedPrompter prompter;
    // The first box is answered 1, which declines and restores "Panel 1"; the second is answered
    // 0, which accepts the suggestion. Return and loss of focus each trigger the check once.
    prompter.Zexpect(ZPromptKind::yesNo, 1, suggestion).Zexpect(ZPromptKind::yesNo, 0, suggestion);
    can.nameBox.setText("Lobby");
    can.textEditorReturnKeyPressed(can.nameBox);
    EXPECT_EQ(can.nameBox.getText(), "Panel 1");
    can.nameBox.setText("Lobby");
    can.textEditorFocusLost(can.nameBox);
    juce::String gotName, resource;
    juce::uint8 busID = 0;
    can.ZgetResult(gotName, resource, busID);
    EXPECT_EQ(gotName, suggestion);

    ResultRecorder recorder;
    show(can, c_id);
    pressClose(can);
    ASSERT_TRUE(closed(can));
    // Closing the window of this dialog also reports 1, as Cancel does in the others.
    const std::vector<std::pair<int, int>> expected{{c_id, 1}};
    EXPECT_EQ(recorder.results, expected);
}
