#pragma once
// Lamps of a control page: the signal LED, lit while its control's value has reached the
// threshold written beside it, and the touch panel's priority LED, a coloured tile bound by
// dropping a toggle or momentary button on it and unbound from its menu.
#include "gui/controls/ZGUIControlComponent.h"
#include "model/controls/ZControlLedComponents.h"

class ZGUIControlLedComponent : public ZGUIControlComponent
{
public:
    explicit ZGUIControlLedComponent(ZComponent* model);
    ~ZGUIControlLedComponent() override;

    void ZobjectInitialize() override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void ZcontrolComponentValueChangedHandler(ZBaseObject* control) override;

    ZControlLedComponent* ZgetLedModel() const;
    // The lamp's rectangle as the value handler repaints it.
    juce::Rectangle<int> ZgetLampArea() const;

    juce::Colour onColour{0x00000000};
    juce::Colour offColour{0x00000000};
    bool lit = false;

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    void zreadColours();
    bool zcomputeLit() const;

    JUCE_DECLARE_NON_COPYABLE(ZGUIControlLedComponent)
};

class ZGUIControlTouchPanelLEDComponent : public ZGUIControlComponent
{
public:
    explicit ZGUIControlTouchPanelLEDComponent(ZComponent* model);
    ~ZGUIControlTouchPanelLEDComponent() override;

    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void paint(juce::Graphics& g) override;
    bool zcheckDropOkay(ZDragAndDropData* data) override;
    bool zperformDrop(ZDragAndDropData* data) override;

    ZControlTouchPanelLEDComponent* ZgetTouchLedModel() const;
    // The tile's fill and outline for the model's binding and colour.
    juce::Colour ZgetFillColour() const;
    juce::Colour ZgetOutlineColour() const;

    static constexpr int C_clearControlItem = 90;

private:
    // The one dragged button when the drop may bind it, else null.
    ZControlBaseComponent* zdroppableButton(ZDragAndDropData* data) const;

    JUCE_DECLARE_NON_COPYABLE(ZGUIControlTouchPanelLEDComponent)
};
