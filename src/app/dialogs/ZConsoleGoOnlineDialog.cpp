#include "app/dialogs/ZConsoleGoOnlineDialog.h"

#include "app/dialogs/ZScrolledScreen.h"
#include "core/ZSystemSetting.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsoleGoOnlineDialog> ZConsoleGoOnlineDialog::C_Singleton;
ZConsoleGoOnlineScreen* ZConsoleGoOnlineDialog::C_onlineScreen = nullptr;
ZScrollWindow* ZConsoleGoOnlineDialog::C_onlineScroll = nullptr;

namespace
{
// Labels.
constexpr int c_onLabel = 25;
constexpr int c_offLabel = 26;
constexpr int c_unknownLabel = 60;
constexpr int c_columnLabels[5] = {730, 731, 726, 727, 728};
constexpr int c_notMappedLabel = 732;
constexpr int c_loadWithParametersLabel = 733;
constexpr int c_skipLoadingLabel = 734;
constexpr int c_connectLabel = 735;
constexpr int c_loadDesignLabel = 736;
constexpr int c_rateDiffersLabel = 817;
constexpr int c_skipDanteLabel = 850;
constexpr int c_saveBackupLabel = 934;
// Messages.
constexpr int c_headingMessage = 287;
constexpr int c_unselectWarningMessage = 336;
constexpr int c_issuesMessage = 372;
constexpr int c_danteNoteMessage = 410;
constexpr int c_savingBackupMessage = 456;
constexpr int c_noMasterMessage = 457;
constexpr int c_masterUnselectedMessage = 458;

constexpr int c_columnX[5] = {50, 200, 350, 420, 520};
constexpr int c_columnWidth[5] = {150, 150, 70, 100, 330};
constexpr int c_rowsTop = 225;
constexpr int c_rowHeight = 25;

juce::Label* zaddLabel(juce::Component& parent, const juce::String& text, juce::Colour colour, float fontSize,
                       juce::Rectangle<int> bounds, juce::Label* label)
{
    label->setText(text, juce::dontSendNotification);
    label->setColour(juce::Label::textColourId, colour);
    label->setFont(juce::Font(fontSize));
    label->setJustificationType(juce::Justification::centredLeft);
    label->setBounds(bounds);
    parent.addAndMakeVisible(label);
    return label;
}
} // namespace

void ZGoOnlineRecord::Zclear()
{
    devices.clear();
    deviceNames.clear();
    mapped.clear();
    physicalNames.clear();
    online.clear();
    load.clear();
    netlistStates.clear();
    configurationDiffers.clear();
    schedulerMaster.clear();
    backupMessage = {};
    backupPossible = false;
}

// ---- screen ----

ZConsoleGoOnlineScreen::ZConsoleGoOnlineScreen()
{
    const float title = ZLookAndFeel::C_fontSizeTitle;
    zaddLabel(*this, ZLiteral::ZgetLiteral(c_headingMessage), juce::Colours::black, title, {50, 10, 750, 55}, &heading);
    zaddLabel(*this, ZLiteral::ZgetLiteral(c_danteNoteMessage), juce::Colours::grey, title, {50, 75, 750, 20},
              &danteNote);
    zaddLabel(*this, ZLabelText::ZgetLabelText(c_skipDanteLabel), juce::Colours::red, title, {50, 100, 720, 20},
              &skipCaption);
    skipToggle.setBounds(770, 100, 30, 20);
    skipToggle.addListener(this);
    addAndMakeVisible(skipToggle);
    zaddLabel(*this, {}, juce::Colours::grey, title, {50, 130, 750, 20}, &statusLine);
    zaddLabel(*this, {}, juce::Colours::darkblue, ZLookAndFeel::C_fontSizeLarge, {50, c_rowsTop, 750, 20},
              &renameNote);
    renameNote.setJustificationType(juce::Justification::topLeft);
    renameNote.setVisible(false);
    for (int i = 0; i < 5; ++i)
    {
        auto* header = zaddLabel(*this, ZLabelText::ZgetLabelText(c_columnLabels[i]), juce::Colours::black, title,
                                 {c_columnX[i], 155, c_columnWidth[i], 60}, columnHeaders.add(new juce::Label()));
        header->setColour(juce::Label::backgroundColourId, juce::Colours::grey);
    }
    setSize(850, 50);
}

ZConsoleGoOnlineScreen::~ZConsoleGoOnlineScreen()
{
    // Still bound at program end: keep the option as "Ok" would.
    ZstoreSkipSetting();
    skipToggle.removeListener(this);
    zclearList();
}

void ZConsoleGoOnlineScreen::ZbindRecord(ZGoOnlineRecord* bound)
{
    record = bound;
    initialDiffers.clear();
    if (record == nullptr)
        return;
    initialDiffers = record->configurationDiffers;
    record->skipDante = ZSystemSetting::C_Singleton.skipDante;
}

void ZConsoleGoOnlineScreen::ZstoreSkipSetting()
{
    if (record != nullptr && record->skipDante != ZSystemSetting::C_Singleton.skipDante)
    {
        ZSystemSetting::C_Singleton.skipDante = record->skipDante;
        ZSystemSetting::ZsaveSystemXML();
    }
}

void ZConsoleGoOnlineScreen::ZunbindRecord()
{
    record = nullptr;
    initialDiffers.clear();
}

int ZConsoleGoOnlineScreen::ZgetRowCount() const
{
    if (record == nullptr)
        return 0;
    const ZGoOnlineRecord& r = *record;
    return juce::jmin(juce::jmin(r.deviceNames.size(), r.mapped.size(), r.physicalNames.size()),
                      juce::jmin(r.online.size(), r.load.size(), r.netlistStates.size()),
                      juce::jmin(r.configurationDiffers.size(), r.schedulerMaster.size(), initialDiffers.size()));
}

void ZConsoleGoOnlineScreen::zclearList()
{
    for (auto* toggle : loadToggles)
        toggle->removeListener(this);
    for (auto* list : {&nameLabels, &physicalLabels, &remarkLabels})
        for (auto* label : *list)
            removeChildComponent(label);
    for (auto* toggle : loadToggles)
        removeChildComponent(toggle);
    nameLabels.clear();
    physicalLabels.clear();
    loadToggles.clear();
    remarkLabels.clear();
}

void ZConsoleGoOnlineScreen::ZbuildRows()
{
    zclearList();
    const int rows = ZgetRowCount();
    const float large = ZLookAndFeel::C_fontSizeLarge;
    juce::String issues;
    for (int i = 0; i < rows; ++i)
    {
        const int y = c_rowsTop + c_rowHeight * i;
        const bool mapped = record->mapped[i];
        zaddLabel(*this, record->deviceNames[i], juce::Colours::darkgrey, large, {50, y, 150, 20},
                  nameLabels.add(new juce::Label()));
        zaddLabel(*this, mapped ? record->physicalNames[i] : ZLabelText::ZgetLabelText(c_notMappedLabel),
                  mapped ? juce::Colours::darkgrey : juce::Colours::red, large, {200, y, 150, 20},
                  physicalLabels.add(new juce::Label()));
        auto* toggle = loadToggles.add(new juce::ToggleButton());
        toggle->setBounds(430, y, 100, 20);
        toggle->addListener(this);
        addAndMakeVisible(toggle);
        zaddLabel(*this, {}, juce::Colours::green, large, {520, y, 330, 20}, remarkLabels.add(new juce::Label()));
        zupdateRow(i);
        if (record->netlistStates[i] == ZORVAN_NETLIST_SAMPLING_RATE_DIFFERS)
            issues << "\"" << record->physicalNames[i] << "\" : " << ZLabelText::ZgetLabelText(c_rateDiffersLabel);
    }
    skipToggle.setToggleState(record != nullptr && record->skipDante, juce::dontSendNotification);
    if (issues.isNotEmpty())
        ZMessageBox::ZshowWarningMessage(issues + ZLiteral::ZgetLiteral(c_issuesMessage));
    zupdateStatusLine();
    zupdateRenameNote();
    repaint();
}

void ZConsoleGoOnlineScreen::zupdateRenameNote()
{
    const int rows = ZgetRowCount();
    juce::StringArray renames;
    for (int i = 0; i < rows; ++i)
    {
        auto* device = i < record->devices.size() ? record->devices[i] : nullptr;
        auto* physical = device != nullptr ? device->mappedPhysicalDevice : nullptr;
        auto* proxy = physical != nullptr ? physical->ZgetDeviceProxy() : nullptr;
        if (proxy == nullptr || !proxy->ZisNamedByDesignLoad() || i >= loadToggles.size() ||
            !loadToggles[i]->getToggleState())
            continue;
        const juce::String now = proxy->ZreadDeviceIdentity(
            [](const ZDeviceID* identity) { return identity != nullptr ? identity->deviceName : juce::String(); });
        if (now != record->deviceNames[i])
            renames.add("\"" + now + "\"  ->  \"" + record->deviceNames[i] + "\"");
    }
    const int top = c_rowsTop + c_rowHeight * rows;
    if (renames.isEmpty())
    {
        renameNote.setVisible(false);
        setSize(getWidth(), top);
        return;
    }
    const int height = 22 * (renames.size() + 1);
    renameNote.setText(ZLiteral::ZgetLiteral(ZLITERAL_LOAD_RENAMES) + "\n" + renames.joinIntoString("\n"),
                       juce::dontSendNotification);
    renameNote.setBounds(50, top + 5, 750, height);
    renameNote.setVisible(true);
    setSize(getWidth(), top + 10 + height);
}

bool ZConsoleGoOnlineScreen::zisBackupCase(int row) const
{
    const auto state = record->netlistStates[row];
    return (state == ZORVAN_NETLIST_NOT_JUDGED || state == ZORVAN_NETLIST_UNCHANGED ||
            state == ZORVAN_NETLIST_MODIFIED) &&
           loadToggles[row]->getToggleState() && record->schedulerMaster[row];
}

void ZConsoleGoOnlineScreen::zupdateRow(int row)
{
    const bool mapped = record->mapped[row];
    const bool online = record->online[row];
    const bool load = record->load[row];
    const bool differs = record->configurationDiffers[row];
    bool tick = false;
    bool usable = true;
    juce::Colour colour = juce::Colours::green;
    juce::String remark;
    int visibility = 1; // 1 shown, 0 hidden, 2 shown only when ticked
    switch (record->netlistStates[row])
    {
    case ZORVAN_NETLIST_NOT_JUDGED:
        tick = mapped && online && (load || differs);
        usable = mapped && online;
        remark = ZLabelText::ZgetLabelText(c_loadDesignLabel);
        visibility = 2;
        break;
    case ZORVAN_NETLIST_UNCHANGED:
        tick = mapped && online && differs;
        usable = mapped && online;
        remark = ZLabelText::ZgetLabelText(tick ? c_loadWithParametersLabel : c_skipLoadingLabel);
        break;
    case ZORVAN_NETLIST_MODIFIED:
        tick = mapped && online && (load || differs);
        usable = mapped && online;
        remark = tick ? ZLabelText::ZgetLabelText(c_loadWithParametersLabel) : juce::String();
        break;
    case ZORVAN_NETLIST_CONTROL_OVER_IP:
        tick = mapped && load;
        usable = mapped;
        colour = juce::Colours::grey;
        remark = ZLabelText::ZgetLabelText(c_connectLabel);
        visibility = 2;
        break;
    case ZORVAN_NETLIST_SAMPLING_RATE_DIFFERS:
        usable = false;
        colour = juce::Colours::red;
        remark = ZLabelText::ZgetLabelText(c_rateDiffersLabel);
        break;
    default:
        break;
    }
    auto* toggle = loadToggles[row];
    toggle->setToggleState(tick, juce::dontSendNotification);
    toggle->setEnabled(usable);
    toggle->setVisible(usable);
    if (zisBackupCase(row))
        remark << ZLabelText::ZgetLabelText(c_saveBackupLabel);
    auto* label = remarkLabels[row];
    label->setColour(juce::Label::textColourId, colour);
    label->setText(remark, juce::dontSendNotification);
    label->setVisible(visibility == 1 || (visibility == 2 && tick));
}

void ZConsoleGoOnlineScreen::zupdateStatusLine()
{
    if (record == nullptr)
        return;
    const int rows = ZgetRowCount();
    juce::String text = record->backupMessage;
    bool anyMaster = false;
    bool anyMasterLoaded = false;
    for (int i = 0; i < rows; ++i)
    {
        if (zisBackupCase(i))
            text = ZLiteral::ZgetLiteral(c_savingBackupMessage) + record->physicalNames[i];
        anyMaster = anyMaster || record->schedulerMaster[i];
        anyMasterLoaded = anyMasterLoaded || (record->schedulerMaster[i] && record->load[i]);
    }
    juce::Colour colour = juce::Colours::red;
    if (record->backupPossible)
    {
        if (!anyMaster)
            text = ZLiteral::ZgetLiteral(c_noMasterMessage);
        else if (!anyMasterLoaded)
            text = ZLiteral::ZgetLiteral(c_masterUnselectedMessage);
        else
            colour = juce::Colours::grey;
    }
    statusLine.setText(text, juce::dontSendNotification);
    statusLine.setColour(juce::Label::textColourId, colour);
}

void ZConsoleGoOnlineScreen::buttonClicked(juce::Button* button)
{
    if (record == nullptr)
        return;
    if (button == &skipToggle)
    {
        record->skipDante = skipToggle.getToggleState();
        return;
    }
    const int row = loadToggles.indexOf(static_cast<juce::ToggleButton*>(button));
    if (row < 0 || row >= ZgetRowCount())
        return;
    if (button->getToggleState())
    {
        record->load.set(row, true);
        record->configurationDiffers.set(row, true);
    }
    else if (!initialDiffers[row] || ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(c_unselectWarningMessage)))
    {
        record->load.set(row, false);
        record->configurationDiffers.set(row, false);
    }
    // The box may have let anything happen meanwhile: re-check the row still exists.
    if (record == nullptr || row >= ZgetRowCount() || row >= loadToggles.size())
        return;
    nameLabels[row]->setText(record->deviceNames[row], juce::dontSendNotification);
    physicalLabels[row]->setText(record->mapped[row] ? record->physicalNames[row]
                                                     : ZLabelText::ZgetLabelText(c_notMappedLabel),
                                 juce::dontSendNotification);
    zupdateRow(row);
    zupdateStatusLine();
    zupdateRenameNote();
}

void ZConsoleGoOnlineScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const int rows = ZgetRowCount();
    for (int i = 0; i < rows; ++i)
    {
        if (record->netlistStates[i] == ZORVAN_NETLIST_CONTROL_OVER_IP)
        {
            g.setColour(juce::Colours::black);
            g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
            g.drawText(ZLabelText::ZgetLabelText(c_unknownLabel), 355, 227 + c_rowHeight * i, 70, 20,
                       juce::Justification::centredLeft);
        }
        else
        {
            const bool online = record->online[i];
            g.setColour(online ? juce::Colours::green : juce::Colours::red);
            g.setFont(juce::Font(ZLookAndFeel::C_fontSizeSmall));
            g.drawText(ZLabelText::ZgetLabelText(online ? c_onLabel : c_offLabel), 362, 227 + c_rowHeight * i, 26, 13,
                       juce::Justification::centred);
        }
    }
}

// ---- dialog ----

ZConsoleGoOnlineDialog::ZConsoleGoOnlineDialog()
    : okButton(ZLabelText::ZgetLabelText(ZLABEL_OK)), cancelButton(ZLabelText::ZgetLabelText(ZLABEL_CANCEL))
{
    ZbuildScrolledScreen(C_onlineScreen, C_onlineScroll);
    addAndMakeVisible(C_onlineScroll);
    okButton.addListener(this);
    cancelButton.addListener(this);
    addAndMakeVisible(okButton);
    addAndMakeVisible(cancelButton);
    setSize(900, 490);
}

ZConsoleGoOnlineDialog::~ZConsoleGoOnlineDialog()
{
    okButton.removeListener(this);
    cancelButton.removeListener(this);
    ZdeleteScrolledScreen(C_onlineScreen, C_onlineScroll);
}

ZConsoleGoOnlineDialog* ZConsoleGoOnlineDialog::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

void ZConsoleGoOnlineDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsoleGoOnlineDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    okButton.setBounds((w - 214) / 2, h - 44, 70, 30);
    cancelButton.setBounds((w + 66) / 2, h - 44, 70, 30);
    if (C_onlineScroll != nullptr)
        C_onlineScroll->setBounds(0, 0, w - 4, h - 54);
}

void ZConsoleGoOnlineDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        if (C_onlineScreen != nullptr)
        {
            C_onlineScreen->ZstoreSkipSetting();
            C_onlineScreen->zclearList();
            C_onlineScreen->ZunbindRecord();
        }
        ZcloseDialog(*this, C_resultOk);
    }
    else if (button == &cancelButton)
        ZcloseDialog(*this, C_resultCancel);
}

void ZConsoleGoOnlineDialog::ZdialogWindowCloseRequested()
{
    ZcloseDialog(*this, C_resultCancel);
}
