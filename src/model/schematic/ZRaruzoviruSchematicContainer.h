#pragma once
// The DSP schematic of a Raruzoviru processor: a schematic with its own element name and a
// flag for designs made of Audio Weaver modules only.
#include "model/schematic/ZSchematicContainer.h"

class ZRaruzoviruSchematicContainer : public ZSchematicContainer
{
public:
    ZRaruzoviruSchematicContainer();
    ~ZRaruzoviruSchematicContainer() override;

    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // The schematic's attributes, then PURE_AW="TRUE" when set.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;

    bool awCoreLimit = false; // run-time state of the compile's per-core object limit, never saved
    bool pureAW = false;      // PURE_AW

    static const juce::String C_raruzoviruElementTag; // RARUZOVIRU_SCHEMATIC

private:
    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruSchematicContainer)
};
