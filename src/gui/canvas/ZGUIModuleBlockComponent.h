#pragma once
// What the DSP and control-logic module blocks share: their size limits, their colours, the
// Copy and Delete permissions, the feedback bar and the reopening of an open editor after a
// change of shape.
#include "gui/canvas/ZGUIModuleConnectivityComponent.h"

class ZGUIModuleBlockComponent : public ZGUIModuleConnectivityComponent
{
public:
    enum Item
    {
        C_deleteItem = 40,
        C_copyItem = 41
    };

    // Base minimum 100 by 50 pixels, maximum 300 by 400.
    explicit ZGUIModuleBlockComponent(ZComponent* model);

    virtual bool ZallowDelete() { return true; }
    virtual bool ZallowCopy() { return true; }

protected:
    // The connectivity initialisation, then white pin names, a black border and that body.
    void zinitialiseBlock(juce::Colour body);
    // After an accepted change of the number of inputs, outputs or bands: when a listener reports
    // the block's editor open, every listener is asked to open it again for the new shape.
    void zreopenEditorAfter(ZorvanPropertyID id);
    // A grey bar down the middle of a feedback block.
    void zpaintFeedbackBar(juce::Graphics& g) const;
};
