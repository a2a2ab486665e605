#pragma once
// A sizable component that carries how a control of a module's control panel is repeated
// per input, output, frequency band or card, with per-copy display names.
#include "objects/ZSizableComponent.h"

class ZExpandableComponent : public ZFieldLevel<ZExpandableComponent, ZSizableComponent>
{
public:
    ZExpandableComponent();
    ~ZExpandableComponent() override;

    // The flags, then the multi-copy offsets; a clone takes the direction and display names too.
    static const ZFieldList<ZExpandableComponent> C_fields;

    void ZobjectInitialize() override;
    // By hand: CHANNEL_DIRECTION between the flags and the offsets, then the display names.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;

    virtual void ZcloneDynamicDisplayNames(ZBaseObject* target);
    virtual void ZclearDynamicDisplayNames();

    // Display names are stored for copies 0 to 256.
    static constexpr int C_maxDynamicNames = 257;

    bool hasDynamicNames = false;
    juce::StringArray dynamicDisplayNames;
    bool perInput = false;
    bool perOutput = false;
    bool perFrequency = false;
    bool perCard = false;
    bool expansionCopy = false;
    int dynamicMaxOffset = 0;
    bool dynamicInputMax = false;
    bool dynamicOutputMax = false;
    bool dynamicFrequencyMax = false;
    bool dynamicInputLabel = false;
    bool dynamicOutputLabel = false;
    bool verticalDirection = false;
    int multiXOffset = 0;
    int multiYOffset = 0;

protected:
    // Clears every member of this level.
    void zinitializeExpandable();

private:
    JUCE_DECLARE_NON_COPYABLE(ZExpandableComponent)
};
