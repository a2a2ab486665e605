#include "app/tolmar/ZDeviceCardConfigWarningDialog.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "app/dialogs/ZSetupScreenDrawing.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZModalDialog.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "model/tolmar/ZTolmarDevice.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZDeviceCardConfigWarningDialog> ZDeviceCardConfigWarningDialog::C_Singleton;
ZDeviceCardConfigWarningScreen* ZDeviceCardConfigWarningDialog::C_warningScreen = nullptr;
ZScrollWindow* ZDeviceCardConfigWarningDialog::C_warningScroll = nullptr;

namespace
{
const ZIOBoardDefinition* zcardWarningBoard(int id)
{
    return id > 0 ? dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) id))
                  : nullptr;
}

// 9999999 marks an empty slot on either side.
int zcardWarningID(int id)
{
    return id == ZTolmarDeviceID::C_noCardDefinition ? 0 : id;
}

int zcardWarningDesignID(const std::unique_ptr<ZDeviceIOCard>& card)
{
    return card != nullptr ? zcardWarningID((int) card->objectID) : 0;
}

// Equal cards, or a physical card that names the design's card among its compatible boards.
bool zcardWarningAgrees(int physical, int design)
{
    if (physical == design)
        return true;
    const auto* board = zcardWarningBoard(physical);
    return board != nullptr && board->affiliateIDList.contains(design);
}

juce::String zcardWarningName(int id)
{
    const auto* board = zcardWarningBoard(id);
    return board != nullptr ? board->name : juce::String();
}
} // namespace

// ---- screen ----

ZDeviceCardConfigWarningScreen::ZDeviceCardConfigWarningScreen()
{
    for (auto* fields : {&designFields, &physicalFields})
        for (auto& field : *fields)
        {
            field.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
            field.setReadOnly(true);
            field.setEnabled(false);
        }
    setSize(600, 45);
}

ZDeviceCardConfigWarningScreen::~ZDeviceCardConfigWarningScreen()
{
    zwatch(false);
}

void ZDeviceCardConfigWarningScreen::zwatch(bool on)
{
    for (ZComponent* watched : {static_cast<ZComponent*>(designDevice), static_cast<ZComponent*>(physicalDevice)})
        if (watched != nullptr)
        {
            if (on)
                watched->destroyedListeners.addIfNotAlreadyThere(this);
            else
                watched->destroyedListeners.removeAllInstancesOf(this);
        }
}

void ZDeviceCardConfigWarningScreen::ZcomponentDestroyedHandler(ZBaseObject* component)
{
    if (designDevice != nullptr && component == static_cast<ZComponent*>(designDevice))
        designDevice = nullptr;
    if (physicalDevice != nullptr && component == static_cast<ZComponent*>(physicalDevice))
        physicalDevice = nullptr;
}

void ZDeviceCardConfigWarningScreen::ZactivateScreen(ZTolmarDevice* design, ZTolmarPhysicalDevice* physical)
{
    zwatch(false);
    designDevice = design;
    physicalDevice = physical;
    zwatch(true);
    slotCount = 0;
    cardGroup = danteGroup = hasOptions = false;
    int nextY = 10;
    auto* proxy = physical != nullptr ? dynamic_cast<ZTolmarDeviceProxy*>(physical->ZgetDeviceProxy()) : nullptr;
    const ZTolmarDeviceDefinition* definition = proxy != nullptr ? proxy->ZgetDeviceDefinitionCache() : nullptr;
    if (design != nullptr && definition != nullptr)
    {
        hasOptions = definition->ioCardConfigurable || definition->danteOptionAvailable;
        if (definition->ioCardConfigurable)
            slotCount = juce::jlimit(0, C_slotRows, definition->ioCardMax);
        if (slotCount > 0)
        {
            cardGroup = true;
            cardTop = 10;
            cardHeight = 25 * slotCount + 75;
            nextY = 25 * slotCount + 95;
        }
        if (definition->danteOptionAvailable)
        {
            danteGroup = true;
            danteTop = nextY;
            danteHeight = 100;
            nextY += 110;
        }
    }
    // The identity as reported now; later reports are not followed.
    std::array<int, C_rows> reported{};
    if (design != nullptr && proxy != nullptr)
        if (const auto* identity = proxy->ZgetTolmarDeviceID())
        {
            for (int i = 0; i < C_slotRows; ++i)
                reported[(size_t) i] = identity->deviceCardDefinitionID[i + 1];
            reported[C_danteRow] = identity->deviceCardDefinitionID[0];
        }
    for (int row = 0; row < C_rows; ++row)
    {
        const bool dante = row == C_danteRow;
        const int physicalID = zcardWarningID(reported[(size_t) row]);
        int designID = 0;
        if (design != nullptr)
            designID = zcardWarningDesignID(dante ? design->danteOptionCard : design->slotCards[(size_t) row]);
        const bool shown = dante ? danteGroup : row < slotCount;
        const bool agrees = !shown || zcardWarningAgrees(physicalID, designID);
        rowAgrees[(size_t) row] = agrees;
        auto& physicalField = physicalFields[(size_t) row];
        auto& designField = designFields[(size_t) row];
        for (auto* field : {&physicalField, &designField})
        {
            field->setText(ZLabelText::ZgetLabelText(676), juce::dontSendNotification);
            field->setEnabled(false);
            field->setColour(juce::TextEditor::backgroundColourId,
                             agrees ? ZGUIConstant::C_fieldDisabledColour : juce::Colours::pink);
            if (shown)
                addAndMakeVisible(field);
            else
            {
                field->setVisible(false);
                removeChildComponent(field);
            }
        }
        if (shown && physicalID > 0)
            physicalField.setText(zcardWarningName(physicalID), juce::dontSendNotification);
        if (shown && designID > 0)
            designField.setText(zcardWarningName(designID), juce::dontSendNotification);
    }
    setSize(getWidth(), cardGroup || danteGroup ? nextY : 45);
    resized();
    repaint();
}

void ZDeviceCardConfigWarningScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();
    const int a = (w - 265) / 2;
    const juce::Font large(ZLookAndFeel::C_fontSizeLarge);
    if (!hasOptions)
    {
        g.setColour(juce::Colours::red);
        g.setFont(large);
        g.drawText(ZLabelText::ZgetLabelText(677), 55, 22, 400, 15, juce::Justification::left, true);
        return;
    }
    auto group = [&](int top, int height, int title)
    {
        ZSetupScreenDrawing::ZdrawPanelGroup(g, w, top, height, ZLabelText::ZgetLabelText(title));
        g.setFont(large);
        g.setColour(ZGUIConstant::C_propertyPanelTextColour);
        g.drawText(ZLabelText::ZgetLabelText(698), 195, top + 25, a, 20, juce::Justification::left, true);
        g.drawText(ZLabelText::ZgetLabelText(699), a + 205, top + 25, a, 20, juce::Justification::left, true);
    };
    auto caption = [&](const juce::String& text, int y, bool agrees)
    {
        g.setColour(agrees ? ZGUIConstant::C_propertyPanelTextColour : juce::Colours::red);
        g.drawText(text, 75, y, 120, 20, juce::Justification::left, true);
    };
    if (cardGroup)
    {
        group(cardTop, cardHeight, 337);
        for (int i = 0; i < slotCount; ++i)
            caption(ZLabelText::ZgetLabelText(338) + juce::String(i + 1), cardTop + 50 + 25 * i,
                    rowAgrees[(size_t) i]);
    }
    if (danteGroup)
    {
        group(danteTop, danteHeight, 657);
        caption(ZLabelText::ZgetLabelText(657), danteTop + 50, rowAgrees[C_danteRow]);
    }
}

void ZDeviceCardConfigWarningScreen::resized()
{
    const int a = (getWidth() - 265) / 2;
    for (int i = 0; i < C_slotRows; ++i)
    {
        physicalFields[(size_t) i].setBounds(195, cardTop + 50 + 25 * i, a, 20);
        designFields[(size_t) i].setBounds(a + 205, cardTop + 50 + 25 * i, a, 20);
    }
    physicalFields[C_danteRow].setBounds(195, danteTop + 50, a, 20);
    designFields[C_danteRow].setBounds(a + 205, danteTop + 50, a, 20);
}

// ---- dialog ----

ZDeviceCardConfigWarningDialog::ZDeviceCardConfigWarningDialog()
    : screen(std::make_unique<ZDeviceCardConfigWarningScreen>()), scroll(std::make_unique<ZScrollWindow>())
{
    C_warningScreen = screen.get();
    C_warningScroll = scroll.get();
    scroll->setScrollBarsShown(true, false, true, true);
    scroll->setViewedComponent(screen.get(), false);
    addAndMakeVisible(*scroll);
    okButton.setButtonText(ZLabelText::ZgetLabelText(79));
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    messageLabel.setText(ZLiteral::ZgetLiteral(263), juce::dontSendNotification);
    messageLabel.setJustificationType(juce::Justification::centred);
    messageLabel.setColour(juce::Label::textColourId, juce::Colours::red);
    messageLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    addAndMakeVisible(messageLabel);
    setSize(600, 460);
}

ZDeviceCardConfigWarningDialog::~ZDeviceCardConfigWarningDialog()
{
    ZModalDialog::ZabandonDialog(this);
    scroll->setViewedComponent(nullptr, false);
    screen.reset();
    scroll.reset();
    C_warningScreen = nullptr;
    C_warningScroll = nullptr;
}

ZDeviceCardConfigWarningDialog* ZDeviceCardConfigWarningDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset(new ZDeviceCardConfigWarningDialog());
    return C_Singleton.get();
}

void ZDeviceCardConfigWarningDialog::ZdeleteInstance()
{
    C_Singleton.reset();
}

void ZDeviceCardConfigWarningDialog::ZactivateScreen(ZTolmarDevice* design, ZTolmarPhysicalDevice* physical)
{
    screen->ZactivateScreen(design, physical);
}

void ZDeviceCardConfigWarningDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZDeviceCardConfigWarningDialog::resized()
{
    scroll->setBounds(0, 0, getWidth(), getHeight() - 100);
    screen->setSize(getWidth(), screen->getHeight());
    messageLabel.setBounds(20, getHeight() - 100, getWidth() - 40, 60);
    okButton.setBounds((getWidth() - 70) / 2, getHeight() - 40, 70, 30);
}

void ZDeviceCardConfigWarningDialog::buttonClicked(juce::Button*)
{
    ZcloseDialog(*this, 0);
}
