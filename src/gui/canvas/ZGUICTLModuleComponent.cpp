/*
 * Paints the blocks of a control-logic schematic and runs their short popup. On each paint the
 * base class draws the body in a colour looked up from the model's class, and the derived blocks
 * then draw over it: a feedback bar, or a caption and the bound parameter's name. Property changes
 * go through one shared sheet, and the editing choices of the popup become requests to the block's
 * listeners.
 */
#include "gui/canvas/ZGUICTLModuleComponent.h"

#include "gui/ZLookAndFeel.h"
#include "gui/canvas/ZEditingPopupItems.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZViewSheet.h"
#include "ids/ZDSPParameterID.h"
#include "model/controllogic/ZCTLIOBlocks.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "texts/ZLabelText.h"

void ZGUICTLModuleComponent::ZobjectInitialize()
{
    zinitialiseBlock(ZGUIConstant::C_ctlModuleDefaultBaseColour);
}

bool ZGUICTLModuleComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    return ZupdateViewSheet(*this, id, value, zsheet());
}

const ZViewSheet<ZGUICTLModuleComponent>& ZGUICTLModuleComponent::zsheet()
{
    using View = ZGUICTLModuleComponent;
    // Built once on first use and shared by all views of this class, so both lambdas take the view
    // as an argument and capture nothing.
    static const ZViewSheet<View> sheet =
        ZViewSheet<View>([](const View& view) -> ZBaseObject* { return view.ZgetDataModel(); })
            .Zafter([](View& view, ZorvanPropertyID id) { view.zreopenEditorAfter(id); });
    return sheet;
}

bool ZGUICTLModuleComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    // A block that may not be edited still answers true; its menu just gains no items here.
    if (menu == nullptr || !editable)
        return true;
    menu->addSeparator();
    menu->addItem(C_copyItem, ZLabelText::ZgetLabelText(87), ZallowCopy());
    menu->addItem(C_deleteItem, ZLabelText::ZgetLabelText(89), ZallowDelete());
    return true;
}

void ZGUICTLModuleComponent::ZperformPopupAction(int itemID)
{
    // Copy and Delete are the only editing items this menu offers.
    if (itemID == C_copyItem || itemID == C_deleteItem)
        ZEditingPopupItems::ZperformItem(*this, itemID);
    else
        ZGUIModuleBlockComponent::ZperformPopupAction(itemID);
}

// The first matching class wins, so the two narrower tests stand before ZCTLModuleComponent, which
// would also take a block derived from it. A null model matches none of them and gives the
// fallback.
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
    // The present colour is the fallback, so a model of no known class keeps what it has. The
    // colour must be set before the base paint to show in the same pass.
    baseColour = ZblockColour(dataModel, baseColour);
    ZGUIModuleBlockComponent::paint(g);
}

void ZGUICTLFeedbackModuleComponent::paint(juce::Graphics& g)
{
    ZGUICTLModuleComponent::paint(g);
    zpaintFeedbackBar(g);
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
    // The name is centred between y = 30 and the bottom edge on up to three lines; in a block 100
    // high that is an area of 70 pixels.
    g.drawFittedText(ZparameterName(dataModel), 0, 30, getWidth(), getHeight() - 30, juce::Justification::centred, 3);
}
