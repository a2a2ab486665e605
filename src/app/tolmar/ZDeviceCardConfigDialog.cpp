#include "app/tolmar/ZDeviceCardConfigDialog.h"

#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "app/dialogs/ZSetupScreenDrawing.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/tolmar/ZTolmarDevice.h"
#include "objects/ZMessageBox.h"
#include "objects/ZPropertyDataList.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZDeviceCardConfigDialog> ZDeviceCardConfigDialog::C_Singleton;

namespace
{
void zsetupNote(juce::Label& label, const juce::String& text)
{
    label.setText(text, juce::dontSendNotification);
    label.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    label.setColour(juce::Label::textColourId, juce::Colours::black);
    label.setJustificationType(juce::Justification::topLeft);
}
} // namespace

// ---- screen ----

ZDeviceCardConfigScreen::ZDeviceCardConfigScreen()
{
    removeChildComponent(&titleLabel);
    updateWaitsForDownloads = false;
    zsetupNote(introduction, ZLiteral::ZgetLiteral(346));
    zsetupNote(schedulerNote, ZLiteral::ZgetLiteral(347));
    zsetupNote(controllerNote, ZLiteral::ZgetLiteral(348));
    addAndMakeVisible(introduction);
    addAndMakeVisible(schedulerNote);
    addAndMakeVisible(controllerNote);
    for (int i = 0; i < C_slotCount; ++i)
        slots[(size_t) i].box.propertyID = C_firstSlotProperty + i;
    dante.box.propertyID = C_danteProperty;
    scheduler.box.propertyID = C_schedulerProperty;
    controller.box.propertyID = C_controllerProperty;
    for (auto* row : {&dante, &scheduler, &controller})
        addChildComponent(row->box.ZgetPropertyUI());
    for (auto& row : slots)
        addChildComponent(row.box.ZgetPropertyUI());
    setSize(750, 45);
}

ZDeviceCardConfigScreen::~ZDeviceCardConfigScreen()
{
    zwatch(false);
    for (auto& row : slots)
        row.box.ZremoveListener(this);
    for (auto* row : {&dante, &scheduler, &controller})
        row->box.ZremoveListener(this);
}

ZDeviceCardConfigScreen::Row* ZDeviceCardConfigScreen::zrow(int propertyID)
{
    if (propertyID >= C_firstSlotProperty && propertyID < C_firstSlotProperty + C_slotCount)
        return &slots[(size_t) (propertyID - C_firstSlotProperty)];
    if (propertyID == C_danteProperty)
        return &dante;
    if (propertyID == C_schedulerProperty)
        return &scheduler;
    if (propertyID == C_controllerProperty)
        return &controller;
    return nullptr;
}

ZStringComboBox* ZDeviceCardConfigScreen::ZgetSelector(int propertyID)
{
    auto* row = zrow(propertyID);
    return row != nullptr && row->shown ? &row->box : nullptr;
}

void ZDeviceCardConfigScreen::zshow(Row& row, bool shown)
{
    row.shown = shown;
    row.box.ZsetVisible(shown);
    row.box.ZsetEnable(shown);
    if (shown)
        row.box.ZaddListener(this);
    else
        row.box.ZremoveListener(this);
}

void ZDeviceCardConfigScreen::zwatch(bool on)
{
    if (device == nullptr)
        return;
    if (on)
        device->destroyedListeners.addIfNotAlreadyThere(this);
    else
        device->destroyedListeners.removeAllInstancesOf(this);
}

void ZDeviceCardConfigScreen::ZcomponentDestroyedHandler(ZBaseObject* component)
{
    if (device != nullptr && component == static_cast<ZBaseObject*>(device))
    {
        device = nullptr;
        zforgetTemplateDevice();
    }
}

void ZDeviceCardConfigScreen::ZreleaseDevice()
{
    zwatch(false);
    device = nullptr;
    zforgetTemplateDevice();
}

void ZDeviceCardConfigScreen::ZsetupFor(ZTolmarDevice* newDevice)
{
    zwatch(false);
    device = newDevice;
    zwatch(true);
    definition = device != nullptr ? ZTolmarDeviceDefinition::Zof(device->definition) : nullptr;
    slotCount = 0;
    templateGroup = cardGroup = danteGroup = systemGroup = false;
    ZcleanupList();
    const bool dsp = device != nullptr && device->ZisDSPDevice();
    int y = 80;
    if (definition != nullptr)
    {
        if (zloadTemplates(device))
        {
            templateGroup = true;
            templateTop = y;
            y += C_templateHeight + 10;
        }
        if (definition->ioCardConfigurable && definition->ioCardMax > 0)
        {
            slotCount = juce::jmin(definition->ioCardMax, C_slotCount);
            cardGroup = true;
            cardTop = y;
            y += 25 * slotCount + 40;
        }
        if (definition->danteOptionAvailable)
        {
            danteGroup = true;
            danteTop = y;
            y += 65;
        }
        if (dsp && (definition->scheduler || definition->controller))
        {
            systemGroup = true;
            systemTop = y;
            systemHeight = definition->controller ? 180 : 105;
            y += systemHeight + 10;
        }
    }
    for (int i = 0; i < C_slotCount; ++i)
        zshow(slots[(size_t) i], i < slotCount);
    zshow(dante, danteGroup);
    const bool schedulerShown = systemGroup && definition->scheduler;
    const bool controllerShown = systemGroup && definition->controller;
    zshow(scheduler, schedulerShown);
    zshow(controller, controllerShown);
    schedulerNote.setVisible(schedulerShown);
    controllerNote.setVisible(controllerShown);
    const juce::StringArray masterOptions{ZLabelText::ZgetLabelText(269), ZLabelText::ZgetLabelText(721)};
    scheduler.box.ZsetOptions(masterOptions, {1, 2});
    controller.box.ZsetOptions(masterOptions, {1, 2});
    ZupdateCardSelection();
    // The template group alone keeps its room too.
    setSize(getWidth(), ZhasOptions() || templateGroup ? y : 45);
    resized();
    repaint();
}

void ZDeviceCardConfigScreen::ZupdateCardSelection()
{
    if (device == nullptr)
        return;
    // The device's own property list holds its choices and the options for its sampling rate.
    ZPropertyDataList list;
    device->ZloadPropertyAttributes(list, true, true);
    for (int p : {C_danteProperty, C_schedulerProperty, C_controllerProperty})
        if (auto* row = zrow(p); row != nullptr && row->shown && list.propertyData[p].present)
        {
            if (p == C_danteProperty)
                row->box.ZsetOptions(list.propertyData[p].optionNames, list.propertyData[p].optionIDs);
            row->box.ZsetValue(list.propertyData[p].value.toString());
        }
    for (int i = 0; i < slotCount; ++i)
    {
        const int p = C_firstSlotProperty + i;
        auto& slot = list.propertyData[p];
        if (!slot.present)
            continue;
        slots[(size_t) i].box.ZsetOptions(slot.optionNames, slot.optionIDs);
        slots[(size_t) i].box.ZsetValue(slot.value.toString());
    }
}

void ZDeviceCardConfigScreen::ZpropertyDataChangedHandler(int propertyID, juce::var& value)
{
    if (device != nullptr)
    {
        bool allowed = true;
        if (propertyID >= C_firstSlotProperty && propertyID < C_firstSlotProperty + C_slotCount)
        {
            juce::String reason;
            allowed = device->ZvalidateCardSlotChange(propertyID - C_firstSlotProperty, value.toString(), reason);
            if (!allowed)
                ZMessageBox::ZshowWarningMessage(reason);
        }
        // Each choice is an undo step of its own, the card's modules in the schematic with it.
        if (allowed)
            device->ZsetProperty((ZorvanPropertyID) propertyID, value);
    }
    ZupdateCardSelection();
}

void ZDeviceCardConfigScreen::ZacceptScreen()
{
    if (device != nullptr && templateGroup)
        ZConsoleDesignTemplateSelectionScreen::ZacceptScreen();
}

void ZDeviceCardConfigScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_propertyPanelBackgroundColour);
    const int w = getWidth();
    if (definition == nullptr || device == nullptr || !(definition->ioCardConfigurable || definition->danteOptionAvailable))
    {
        g.setColour(juce::Colours::red);
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        g.drawText(ZLabelText::ZgetLabelText(677), 55, 22, w - 110, 20, juce::Justification::left, true);
        return;
    }
    auto group = [&](int top, int height, int title)
    {
        ZSetupScreenDrawing::ZdrawPanelGroup(g, w, top, height, ZLabelText::ZgetLabelText(title));
    };
    if (templateGroup)
    {
        group(templateTop, C_templateHeight, 854);
        g.setColour(ZGUIConstant::C_propertyPanelTextColour);
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
        g.drawFittedText(ZLiteral::ZgetLiteral(418), 60, templateTop + 15, w - 120, 20, juce::Justification::left, 1);
        g.setColour(juce::Colours::grey);
        g.drawRect(60, templateTop + 35, 300, 115, 1);
    }
    if (cardGroup)
    {
        group(cardTop, 25 * slotCount + 30, 337);
        g.setColour(ZGUIConstant::C_propertyPanelTextColour);
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        for (int i = 0; i < slotCount; ++i)
            g.drawText(ZLabelText::ZgetLabelText(338) + juce::String(i + 1), 75, cardTop + 25 + 25 * i, 120, 20,
                       juce::Justification::left, true);
    }
    if (danteGroup)
    {
        group(danteTop, 55, 657);
        g.setColour(ZGUIConstant::C_propertyPanelTextColour);
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        g.drawText(ZLabelText::ZgetLabelText(657), 75, danteTop + 25, 120, 20, juce::Justification::left, true);
    }
    if (systemGroup)
    {
        group(systemTop, systemHeight, 717);
        g.setColour(ZGUIConstant::C_propertyPanelTextColour);
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        if (definition->scheduler)
            g.drawText(ZLabelText::ZgetLabelText(719), 75, systemTop + 25, 120, 20, juce::Justification::left, true);
        if (definition->controller)
            g.drawText(ZLabelText::ZgetLabelText(720), 75, systemTop + (definition->scheduler ? 100 : 25), 120, 20,
                       juce::Justification::left, true);
    }
}

void ZDeviceCardConfigScreen::resized()
{
    const int w = getWidth();
    introduction.setBounds(20, 10, w - 40, 70);
    updateButton.setBounds(w - 210, templateTop + 5, 150, 25);
    clearButton.setBounds(w - 365, templateTop + 5, 150, 25);
    tree.setBounds(60, templateTop + 35, 300, 115);
    preview.setBounds(370, templateTop + 35, w - 440, 115);
    description.setBounds(60, templateTop + 150, w - 120, 50);
    for (int i = 0; i < C_slotCount; ++i)
        slots[(size_t) i].box.ZsetSizeAndPosition(195, cardTop + 25 + 25 * i, w - 265, 20);
    dante.box.ZsetSizeAndPosition(195, danteTop + 25, w - 265, 20);
    scheduler.box.ZsetSizeAndPosition(195, systemTop + 25, w - 265, 20);
    schedulerNote.setBounds(195, systemTop + 45, w - 265, 50);
    controller.box.ZsetSizeAndPosition(195, systemTop + 100, w - 265, 20);
    controllerNote.setBounds(195, systemTop + 120, w - 265, 50);
}

// ---- dialog ----

ZDeviceCardConfigDialog::ZDeviceCardConfigDialog()
{
    dialogID = 2;
    okButton.setButtonText(ZLabelText::ZgetLabelText(79));
    okButton.addListener(this);
    configScroll.setViewedComponent(&configScreen, false);
    configScroll.setScrollBarsShown(true, false);
    addAndMakeVisible(configScroll);
    addAndMakeVisible(okButton);
    setSize(750, 760);
}

ZDeviceCardConfigDialog::~ZDeviceCardConfigDialog()
{
    // A window still showing the dialog closes with it (it deletes itself).
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState(0);
    configScreen.ZreleaseDevice();
    configScroll.setViewedComponent(nullptr, false);
}

ZDeviceCardConfigDialog* ZDeviceCardConfigDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZDeviceCardConfigDialog>();
    return C_Singleton.get();
}

void ZDeviceCardConfigDialog::ZdeleteInstance()
{
    C_Singleton.reset();
}

void ZDeviceCardConfigDialog::ZsetupDialog(ZTolmarDevice* device)
{
    configScreen.setSize(juce::jmax(getWidth(), 200), configScreen.getHeight());
    configScreen.ZsetupFor(device);
}

void ZDeviceCardConfigDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_propertyPanelBackgroundColour);
}

void ZDeviceCardConfigDialog::resized()
{
    configScroll.setBounds(0, 0, getWidth(), getHeight() - 40);
    configScreen.setSize(getWidth(), configScreen.getHeight());
    okButton.setBounds((getWidth() - 70) / 2, getHeight() - 40, 70, 30);
}

void ZDeviceCardConfigDialog::buttonClicked(juce::Button* button)
{
    if (button != &okButton)
        return;
    configScreen.ZacceptScreen();
    // The device is no longer bound once the dialog closes.
    configScreen.ZreleaseDevice();
    ZcloseDialog(*this, 0);
}
