#pragma once
// A text in a filled, framed box. Its dynamic label text is the template from which the
// per-channel expansion of a panel makes the label text of each copy.
#include "model/drawing/ZDrawingComponent.h"

class ZDrawingLabelComponent : public ZDrawingComponent
{
public:
    ZDrawingLabelComponent();
    ~ZDrawingLabelComponent() override;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    // LABEL_TEXT (older files: NAME when LABEL_TEXT is empty) and DYNAMIC_LABEL_TEXT.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    // The filled box, the frame (corner value 4) and the text centred both ways.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;

    juce::String labelText;        // LABEL_TEXT
    juce::String dynamicLabelText; // DYNAMIC_LABEL_TEXT

    // Tokens of the dynamic label text.
    inline static const juce::String C_inputSubstitudeString{"#i"};
    inline static const juce::String C_outputSubstitudeString{"#o"};
    inline static const juce::String C_frequencySubstitudeString{"#f"};
    inline static const juce::String C_frequencyStringSubtitudeString{"#GEQFrequency"};

private:
    JUCE_DECLARE_NON_COPYABLE(ZDrawingLabelComponent)
};
