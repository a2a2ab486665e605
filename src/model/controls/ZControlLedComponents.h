#pragma once
// Lamps instead of values: the signal LED of a control panel, lit while the control's value has
// reached its threshold (or, reversed, while it has not), and the priority slots of a room
// controller's LED panel, each bound to a toggle or momentary button's parameter and showing
// one of eight colours. The widgets compute the lit state; the model holds the configuration.
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZFieldLevel.h"

class ZControlLedComponent : public ZFieldLevel<ZControlLedComponent, ZControlBaseComponent>
{
public:
    ZControlLedComponent();
    ~ZControlLedComponent() override;

    // THRESHOLD, LED_COLOR and REVERSE, each when set; on the sheet as 29, 30 and 32.
    static const ZFieldList<ZControlLedComponent> C_fields;

    void ZobjectInitialize() override;
    // Web panel: its object-list entry around the control base's keys, and its page fragment.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& first, int& second) override;

    // Whether the lamp is lit at the control's present value.
    bool ZisLit() const { return (ZgetValue().ZgetRaw() >= ledThreshold) != ledReverse; }

    juce::int32 ledThreshold = 0; // THRESHOLD
    juce::String ledColor;        // LED_COLOR; empty: the widget's red
    bool ledReverse = false;      // REVERSE

    enum : int32_t
    {
        C_propThreshold = 29,
        C_propColor = 30,
        C_propInvert = 32
    };

protected:
    // "DEFAULT" as the colour stores no colour; the other entries go to the level.
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlLedComponent)
};

class ZControlTouchPanelLEDComponent : public ZFieldLevel<ZControlTouchPanelLEDComponent, ZControlBaseComponent>
{
public:
    ZControlTouchPanelLEDComponent();
    ~ZControlTouchPanelLEDComponent() override;

    // LED_ID, LED_LABEL and LED_COLOUR, each when set; the numbers keep their low 8 bits.
    static const ZFieldList<ZControlTouchPanelLEDComponent> C_fields;

    void ZobjectInitialize() override;
    // The base's entries without the range, unit and non-controllable ones, and the colour (212),
    // which may be chosen while the panel is designed even on a non-editable slot.
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // The colour's edit sets its row alone.
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;

    // The label from the binding: the first parameter's description, or "Priority : " and the
    // slot's priority number while unbound. The element is not marked modified.
    void ZupdataLEDLabelName();
    // The colour's name; empty for an index past the table.
    juce::String ZgetColourName() const;

    juce::uint8 ledID = 0;     // LED_ID: 0 is priority 1, the highest
    juce::String ledLabel;     // LED_LABEL
    juce::uint8 ledColour = 0; // LED_COLOUR: index into C_colourName

    static const juce::String C_colourName[8];
    static constexpr int C_propColour = 212;

protected:
    // The colour by its name; the first equal entry of the table wins, another name is refused.
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlTouchPanelLEDComponent)
};
