#pragma once
// Segmented level meters, vertical or horizontal, with or without a peak-hold segment: the
// meter type, the number of segments, the lit and unlit colours and the texts shown at the
// ends of the range. The widget computes what is lit from the control's value and range.
#include "model/controls/ZControlBaseComponent.h"

class ZControlMeterComponent : public ZControlBaseComponent
{
public:
    ZControlMeterComponent();
    ~ZControlMeterComponent() override;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // An edit of the table's rows is recorded from the rows.
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;
    // Web panel: its object-list entry around the control base's keys, and its page fragment.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& first, int& second) override;

    // Lit segments of a meter of `segments` segments (16 below 1) showing value in
    // [minimum, maximum], in 64-bit arithmetic, held to 0..segments; an empty or inverted range
    // lights none.
    static int ZcountLitSegments(int segments, int value, int minimum, int maximum);

    enum : int32_t
    {
        C_typeNone = 0,
        C_typeVertical = 1,
        C_typeHorizontal = 2,
        C_typeVerticalPeak = 3,
        C_typeHorizontalPeak = 4
    };
    static constexpr int C_defaultSegments = 16;
    static constexpr int C_maxSegments = 32;

    int meterType = C_typeVertical;
    int numLED = C_defaultSegments;
    juce::String ledColor;    // empty: the widget's lit colour
    juce::String ledOffColor; // empty: the widget's unlit colour
    juce::String maxLabel;
    juce::String minLabel;
    juce::String varconsoleMeterType; // DEF_NAME of panel templates and older files

    enum : int32_t
    {
        C_propNumLED = 75,
        C_propLedColor = 76,
        C_propLedOffColor = 77,
        C_propMeterType = 87,
        C_propMaxLabel = 90,
        C_propMinLabel = 91
    };

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlMeterComponent)
};
