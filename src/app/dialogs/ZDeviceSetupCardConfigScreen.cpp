/*
 * Lays out and fills a set-up page with up to three groups: sampling rate, card slots and Dante
 * card. One update routine reads the attached device, sets the group positions and fills the
 * controls; paint() and resized() then work only from those stored positions. The update runs on
 * activation and on each change message. A rate picked by the user goes to the device only after
 * the checks and the confirmation in comboBoxChanged.
 */
#include "app/dialogs/ZDeviceSetupCardConfigScreen.h"

#include "app/dialogs/ZDeviceSetupScreenSupport.h"
#include "app/dialogs/ZSetupScreenDrawing.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
constexpr int c_cardSamplingRateLabel = 200;
constexpr int c_cardSlotsGroupLabel = 337;
constexpr int c_cardSlotLabel = 338;
constexpr int c_cardDanteLabel = 657;
constexpr int c_cardEmptySlotLabel = 676;
constexpr int c_cardNoOptionsLabel = 677;
constexpr int c_cardOptionsGroupLabel = 816;
constexpr int c_cardEraseQuestionLiteral = 371;
constexpr int c_cardDante192Literal = 400;
constexpr int c_cardRowHeight = 25;
constexpr int c_cardEmptyHeight = 45;

// The card's description when its definition is an I/O board, else empty.
juce::String zcardDescription(juce::int32 definitionID)
{
    // Zero and negative IDs mean no card; stopping here also keeps a negative value from turning
    // into a large unsigned ID in the cast below.
    if (definitionID <= 0)
        return {};
    const auto* board =
        dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZfindDefinition((juce::uint32) definitionID));
    return board != nullptr ? board->description : juce::String();
}

// A fitted card on the disabled-field background, an empty slot on the enabled-field one.
void zshowCard(juce::TextEditor& editor, const juce::String& text)
{
    // Empty text is the only sign of an empty slot, so a card whose definition is not an I/O board
    // is shown as empty too.
    const bool fitted = text.isNotEmpty();
    editor.setText(fitted ? text : ZLabelText::ZgetLabelText(c_cardEmptySlotLabel), juce::dontSendNotification);
    editor.setEnabled(false);
    editor.setColour(juce::TextEditor::backgroundColourId,
                     fitted ? ZGUIConstant::C_fieldDisabledColour : ZGUIConstant::C_fieldEnabledColour);
    editor.repaint();
}

void zshowChild(juce::Component& parent, juce::Component& child, bool shown)
{
    // Can be repeated freely: JUCE ignores adding a child its parent already has and removing one
    // it does not have.
    if (shown)
        parent.addAndMakeVisible(child);
    else
        parent.removeChildComponent(&child);
}
} // namespace

ZDeviceSetupCardConfigScreen::ZDeviceSetupCardConfigScreen()
{
    const juce::Font large(ZLookAndFeel::C_fontSizeLarge);
    for (auto& editor : slotEditors)
    {
        editor.setFont(large);
        editor.setReadOnly(true);
    }
    danteEditor.setFont(large);
    danteEditor.setReadOnly(true);
    // Item IDs are the rate index plus one, because a JUCE combo box uses ID 0 for "nothing
    // selected".
    for (int i = 0; i < 3; ++i)
        rateBox.addItem(ZSystemSetting::C_samplingRateName[i], i + 1);
    rateBox.addListener(this);
}

ZDeviceSetupCardConfigScreen::~ZDeviceSetupCardConfigScreen()
{
    rateBox.removeListener(this);
    ZDeviceSetupScreen::ZdeActivateScreen();
}

int ZDeviceSetupCardConfigScreen::ZrateItem(int rate)
{
    // Index 1 (96 kHz) gives item 2; an index of 3 or -1 gives 0, which selects nothing.
    return rate >= Z_SAMPLING_RATE_48K && rate <= Z_SAMPLING_RATE_192K ? rate + 1 : 0;
}

void ZDeviceSetupCardConfigScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    // The base attaches first, because the update reads attachedDevice. A null device still runs
    // the update, which clears what the previous device showed.
    ZDeviceSetupScreen::ZactivateScreen(device);
    zupdateCardDescription();
}

void ZDeviceSetupCardConfigScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    zupdateCardDescription();
}

int ZDeviceSetupCardConfigScreen::zcurrentRate() const
{
    return attachedDevice != nullptr ? attachedDevice->ZgetSetupSamplingRate() : 0;
}

// Stacks the shown groups downwards, with y as the next free top. With a rate group, 4 slots and a
// Dante card: the options start at 10 and move y to 75, the slots take 150 from there and move it
// to 235, the Dante group starts at 235, and the page ends 300 high.
void ZDeviceSetupCardConfigScreen::zupdateCardDescription()
{
    optionsGroup = {};
    slotsGroup = {};
    danteGroup = {};
    slotCount = 0;
    int y = 10;

    const ZPhysicalDevice::ZCardPage page =
        attachedDevice != nullptr ? attachedDevice->ZgetCardPage() : ZPhysicalDevice::ZCardPage();
    if (page.samplingRate)
    {
        optionsGroup = {true, 10, 55};
        y = 75;
    }
    // A model with more slots than the tab has editors shows its first 24.
    slotCount = juce::jlimit(0, C_numSlotEditors, page.slots);
    if (slotCount > 0)
    {
        slotsGroup = {true, y, c_cardRowHeight * slotCount + 50};
        y += c_cardRowHeight * slotCount + 60;
    }
    if (page.danteCard)
    {
        danteGroup = {true, y, 55};
        y += 65;
    }

    ZPhysicalDevice::ZCardReport report;
    // The report is read only where this flag is true; otherwise the editors show their empty
    // text.
    const bool reported = attachedDevice != nullptr && attachedDevice->ZreadCardReport(report);

    // Runs over every editor, not just slotCount, so that editors left from a device with more
    // slots are emptied and removed.
    for (int i = 0; i < C_numSlotEditors; ++i)
    {
        juce::String text;
        // A report may cover fewer slots than the model has; the remaining slots show as empty.
        if (i < slotCount && reported && i < report.slotCards.size())
        {
            text = zcardDescription(report.slotCards[i]);
            if (text.isNotEmpty() && report.slotVersions[i].isNotEmpty())
                text << " (Version: " << report.slotVersions[i] << ")";
        }
        zshowCard(slotEditors[(size_t) i], text);
        zshowChild(*this, slotEditors[(size_t) i], i < slotCount);
    }
    zshowCard(danteEditor, danteGroup.shown && reported ? zcardDescription(report.danteCard) : juce::String());
    zshowChild(*this, danteEditor, danteGroup.shown);

    zshowChild(*this, rateBox, optionsGroup.shown);
    if (optionsGroup.shown)
    {
        // All items are disabled first so that rates offered by an earlier device do not stay
        // selectable.
        for (int item = 1; item <= 3; ++item)
            rateBox.setItemEnabled(item, false);
        for (int rate : page.rates)
            if (const int item = ZrateItem(rate); item != 0)
                rateBox.setItemEnabled(item, true);
        // Set without notification; otherwise a mere refresh would enter comboBoxChanged as if the
        // user had picked a rate.
        rateBox.setSelectedId(ZrateItem(zcurrentRate()), juce::dontSendNotification);
        rateBox.setEnabled(zsetup::ZisOnline(attachedDevice));
    }

    const bool anyGroup = optionsGroup.shown || slotsGroup.shown || danteGroup.shown;
    // The width is kept, as the dialog sets it; the height follows the groups so that the
    // surrounding scroll window knows how far to scroll.
    setBounds(0, 0, getWidth(), anyGroup ? y : c_cardEmptyHeight);
    // Called explicitly because setBounds() calls resized() only when the size changes. A page
    // with only the rate group and one with only the Dante group are both 75 high, yet place
    // different controls.
    resized();
    repaint();
}

void ZDeviceSetupCardConfigScreen::comboBoxChanged(juce::ComboBox* box)
{
    if (box != &rateBox)
        return;
    // Remembered so that the device can be compared after the question closes.
    ZPhysicalDevice* device = attachedDevice;
    if (device == nullptr || !device->ZgetCardPage().samplingRate || !zsetup::ZisOnline(device))
        return;
    const int currentItem = ZrateItem(zcurrentRate());
    const int chosen = rateBox.getSelectedId();
    // An empty selection, or the rate the device already has, needs no question.
    if (chosen < 1 || chosen > 3 || chosen == currentItem)
        return;
    // Puts the device's present rate back without notification, so this handler is not entered
    // again.
    auto restore = [this, currentItem] { rateBox.setSelectedId(currentItem, juce::dontSendNotification); };

    // With a Dante option card fitted, 192 kHz is refused with a warning before any question is
    // asked.
    if (chosen == ZrateItem(Z_SAMPLING_RATE_192K) && device->ZhasDanteOptionCard())
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_cardDante192Literal));
        restore();
        return;
    }
    const bool confirmed = ZMessageBox::ZshowYesCancelMessage(ZLiteral::ZgetLiteral(c_cardEraseQuestionLiteral));
    // The device may have gone while the question was open.
    if (attachedDevice != device)
        return;
    if (confirmed)
        device->ZchangeSamplingRate(chosen - 1);
    else
        restore();
}

// The row offsets here (25, or 45 plus 25 per slot) must match those in resized(), or the labels
// drift away from their controls.
void ZDeviceSetupCardConfigScreen::paint(juce::Graphics& g)
{
    using ZSetupScreenDrawing::ZdrawGroup;
    using ZSetupScreenDrawing::ZdrawRow;
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();
    if (!optionsGroup.shown && !slotsGroup.shown && !danteGroup.shown)
    {
        zsetup::ZdrawText(g, ZLabelText::ZgetLabelText(c_cardNoOptionsLabel), 55, 22, 400, 15,
                          ZLookAndFeel::C_fontSizeLarge, juce::Colours::red);
        return;
    }
    if (optionsGroup.shown)
    {
        ZdrawGroup(g, w, optionsGroup.top, optionsGroup.height, ZLabelText::ZgetLabelText(c_cardOptionsGroupLabel));
        ZdrawRow(g, 75, optionsGroup.top + 25, 120, ZLabelText::ZgetLabelText(c_cardSamplingRateLabel));
    }
    if (slotsGroup.shown)
    {
        ZdrawGroup(g, w, slotsGroup.top, slotsGroup.height, ZLabelText::ZgetLabelText(c_cardSlotsGroupLabel));
        for (int n = 1; n <= slotCount; ++n)
            ZdrawRow(g, 75, slotsGroup.top + 45 + c_cardRowHeight * (n - 1), 120,
                     ZLabelText::ZgetLabelText(c_cardSlotLabel) + juce::String(n));
    }
    if (danteGroup.shown)
    {
        ZdrawGroup(g, w, danteGroup.top, danteGroup.height, ZLabelText::ZgetLabelText(c_cardDanteLabel));
        ZdrawRow(g, 75, danteGroup.top + 25, 120, ZLabelText::ZgetLabelText(c_cardDanteLabel));
    }
}

void ZDeviceSetupCardConfigScreen::resized()
{
    // 195 is the left edge of the controls, leaving 70 free on the right: a page 480 wide gives
    // controls 215 wide.
    const int width = getWidth() - 265;
    if (optionsGroup.shown)
        rateBox.setBounds(195, optionsGroup.top + 25, width, 20);
    // Editors beyond slotCount get bounds as well; they are not children of the page at that
    // point, so nothing shows.
    if (slotsGroup.shown)
        for (int i = 0; i < C_numSlotEditors; ++i)
            slotEditors[(size_t) i].setBounds(195, slotsGroup.top + 45 + c_cardRowHeight * i, width, 20);
    if (danteGroup.shown)
        danteEditor.setBounds(195, danteGroup.top + 25, width, 20);
}
