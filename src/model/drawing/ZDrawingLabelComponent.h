#pragma once
// A text in a filled, framed box. Its dynamic label text is the template from which the
// per-channel expansion of a panel makes the label text of each copy.
#include "model/drawing/ZDrawingComponent.h"

class ZDrawingLabelComponent : public ZFieldLevel<ZDrawingLabelComponent, ZDrawingComponent>
{
public:
    ZDrawingLabelComponent();
    ~ZDrawingLabelComponent() override;

    // LABEL_TEXT (on the property sheet too) and DYNAMIC_LABEL_TEXT.
    static const ZFieldList<ZDrawingLabelComponent> C_fields;

    void ZobjectInitialize() override;
    // The fields; older files: NAME when LABEL_TEXT is empty.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // The web panel entry and the item's HTML fragment.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& pageNumber,
                           int& entryCounter) override;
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
