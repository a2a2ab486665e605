#pragma once
// The blocks of a control-logic schematic: ordinary blocks, feedback blocks and the I/O blocks
// that tie a device parameter into the logic.
#include "gui/canvas/ZGUIModuleBlockComponent.h"

template <typename View>
struct ZViewSheet;

class ZGUICTLModuleComponent : public ZGUIModuleBlockComponent
{
public:
    explicit ZGUICTLModuleComponent(ZComponent* model) : ZGUIModuleBlockComponent(model) {}

    void ZobjectInitialize() override;
    // Copy and Delete, only while the block may be edited.
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void paint(juce::Graphics& g) override;

    // The body colour of the block of that model; the fallback when the model is none of the
    // control-logic blocks.
    static juce::Colour ZblockColour(ZComponent* model, juce::Colour fallback);

protected:
    // The model decides; a new number of inputs, outputs or bands reopens an open editor.
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    static const ZViewSheet<ZGUICTLModuleComponent>& zsheet();
};

// A feedback block: a grey bar down its middle.
class ZGUICTLFeedbackModuleComponent : public ZGUICTLModuleComponent
{
public:
    explicit ZGUICTLFeedbackModuleComponent(ZComponent* model) : ZGUICTLModuleComponent(model) {}
    void paint(juce::Graphics& g) override;
};

// An I/O block: its kind and the name of the bound device parameter; deleted but never copied.
class ZGUICTLIOModuleComponent : public ZGUICTLModuleComponent
{
public:
    explicit ZGUICTLIOModuleComponent(ZComponent* model);
    void paint(juce::Graphics& g) override;
    bool ZallowCopy() override { return false; }

    // The label ID of the kind caption of that model; 0 for none.
    static int ZcaptionLabelID(ZComponent* model);
    // The description name of the model's bound parameter; empty when none is bound.
    static juce::String ZparameterName(ZComponent* model);
};
