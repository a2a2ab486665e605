#include "gui/canvas/ZGUICTLModuleComponent.h"

#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/ZDSPParameterID.h"
#include "model/controllogic/ZCTLIOBlocks.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_ctlInputsProperty = 10;
constexpr int c_ctlOutputsProperty = 11;
constexpr int c_ctlBandsProperty = 12;
} // namespace

ZGUICTLModuleComponent::ZGUICTLModuleComponent(ZComponent* model) : ZGUIModuleConnectivityComponent(model)
{
    baseMinimumWidth = 100;
    baseMinimumHeight = 50;
    maximumWidth = 300;
    maximumHeight = 400;
}

ZGUICTLModuleComponent::~ZGUICTLModuleComponent() = default;

void ZGUICTLModuleComponent::ZobjectInitialize()
{
    ZGUIModuleConnectivityComponent::ZobjectInitialize();
    labelColour = juce::Colour(0xFFFFFFFF);
    borderColour = juce::Colour(0xFF000000);
    baseColour = ZGUIConstant::C_ctlModuleDefaultBaseColour;
}

bool ZGUICTLModuleComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    if (dataModel == nullptr || !dataModel->ZupdatePropertyAttributes(id, value))
        return false;
    if (id == c_ctlInputsProperty || id == c_ctlOutputsProperty || id == c_ctlBandsProperty)
    {
        // Each listener answers for itself: one open editor is enough.
        bool opened = false;
        ZcallListeners(
            [this, &opened](ZGUIComponentListener& l)
            {
                bool open = false;
                l.ZguiComponentCheckChildEditorOpenedHandler(this, open);
                opened = opened || open;
            });
        if (opened)
            ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentDoubleClickRequestHandler(this); });
    }
    return true;
}

bool ZGUICTLModuleComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu == nullptr || !editable)
        return true;
    menu->addSeparator();
    menu->addItem(C_copyItem, ZLabelText::ZgetLabelText(87), ZallowCopy());
    menu->addItem(C_deleteItem, ZLabelText::ZgetLabelText(89), ZallowDelete());
    return true;
}

void ZGUICTLModuleComponent::ZperformPopupAction(int itemID)
{
    switch (itemID)
    {
    case C_copyItem:
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentCopyRequestHandler(); });
        return;
    case C_deleteItem:
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentDeleteRequestHandler(); });
        return;
    default:
        ZGUIModuleConnectivityComponent::ZperformPopupAction(itemID);
    }
}

juce::Colour ZGUICTLModuleComponent::ZblockColour(ZComponent* model, juce::Colour fallback)
{
    if (dynamic_cast<ZCTLIOModuleComponent*>(model) != nullptr)
        return ZGUIConstant::C_controlAllowDropColour;
    if (dynamic_cast<ZCTLFeedbackModuleComponent*>(model) != nullptr)
        return ZGUIConstant::C_ctlModuleInputOutputBaseColour;
    if (dynamic_cast<ZCTLModuleComponent*>(model) != nullptr)
        return ZGUIConstant::C_ctlModuleDefaultBaseColour;
    return fallback;
}

void ZGUICTLModuleComponent::paint(juce::Graphics& g)
{
    baseColour = ZblockColour(dataModel, baseColour);
    ZGUIModuleConnectivityComponent::paint(g);
}

void ZGUICTLFeedbackModuleComponent::paint(juce::Graphics& g)
{
    ZGUICTLModuleComponent::paint(g);
    g.setColour(juce::Colour(0xFF808080));
    g.drawLine((float) getWidth() / 2.0f, 20.0f, (float) getWidth() / 2.0f, (float) getHeight() - 3.0f, 10.0f);
}

ZGUICTLIOModuleComponent::ZGUICTLIOModuleComponent(ZComponent* model) : ZGUICTLModuleComponent(model)
{
    baseMinimumWidth = 120;
    baseMinimumHeight = 100;
}

int ZGUICTLIOModuleComponent::ZcaptionLabelID(ZComponent* model)
{
    if (dynamic_cast<ZCTLLogicIOModuleComponent*>(model) != nullptr)
        return 331;
    if (dynamic_cast<ZCTLNumericIOModuleComponent*>(model) != nullptr)
        return 133;
    if (dynamic_cast<ZCTLBinaryIOModuleComponent*>(model) != nullptr)
        return 137;
    return 0;
}

juce::String ZGUICTLIOModuleComponent::ZparameterName(ZComponent* model)
{
    auto* block = dynamic_cast<ZCTLModuleComponent*>(model);
    auto* parameter = block != nullptr ? block->ZgetDSPParameter() : nullptr;
    return parameter != nullptr ? parameter->ZgetParameterDescriptionName() : juce::String();
}

void ZGUICTLIOModuleComponent::paint(juce::Graphics& g)
{
    ZGUICTLModuleComponent::paint(g);
    if (dataModel == nullptr)
        return;
    if (const int caption = ZcaptionLabelID(dataModel); caption != 0)
    {
        g.setColour(juce::Colour(0xFFFFFFFF));
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        g.drawFittedText(ZLabelText::ZgetLabelText(caption), 0, 20, getWidth(), 15, juce::Justification::centred, 1);
    }
    g.setColour(juce::Colour(0xFFD3D3D3));
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    g.drawFittedText(ZparameterName(dataModel), 0, 30, getWidth(), getHeight() - 30, juce::Justification::centred, 3);
}
