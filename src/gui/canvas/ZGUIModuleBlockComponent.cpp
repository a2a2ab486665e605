/*
 * Sets the limits and colours that module blocks share, and refreshes an open editor by asking the
 * listeners twice: first whether one is open, then to open it again.
 */
#include "gui/canvas/ZGUIModuleBlockComponent.h"

namespace
{
constexpr int c_inputsProperty = 10;
constexpr int c_outputsProperty = 11;
constexpr int c_bandsProperty = 12;
} // namespace

ZGUIModuleBlockComponent::ZGUIModuleBlockComponent(ZComponent* model) : ZGUIModuleConnectivityComponent(model)
{
    baseMinimumWidth = 100;
    baseMinimumHeight = 50;
    maximumWidth = 300;
    maximumHeight = 400;
}

void ZGUIModuleBlockComponent::zinitialiseBlock(juce::Colour body)
{
    // The base initialisation runs first, so the colours set below are the ones that remain.
    ZGUIModuleConnectivityComponent::ZobjectInitialize();
    labelColour = juce::Colour(0xFFFFFFFF);
    borderColour = juce::Colour(0xFF000000);
    baseColour = body;
}

void ZGUIModuleBlockComponent::zreopenEditorAfter(ZorvanPropertyID id)
{
    if (id != c_inputsProperty && id != c_outputsProperty && id != c_bandsProperty)
        return;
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

void ZGUIModuleBlockComponent::zpaintFeedbackBar(juce::Graphics& g) const
{
    g.setColour(juce::Colour(0xFF808080));
    // In a block of 100 by 50 the bar runs at x = 50 from y = 20 to 47 and, being 10 px thick,
    // covers x from 45 to 55.
    g.drawLine((float) getWidth() / 2.0f, 20.0f, (float) getWidth() / 2.0f, (float) getHeight() - 3.0f, 10.0f);
}
