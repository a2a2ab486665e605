#pragma once
// One project preset: a named snapshot that every device of the project stores under the
// same preset ID. Its name is its own field (it is no named component).
#include "objects/ZComponent.h"

class ZProjectPreset : public ZFieldLevel<ZProjectPreset, ZComponent>
{
public:
    ZProjectPreset();
    ~ZProjectPreset() override;

    // ID (200 when absent), NAME (empty when absent), NOMUTE (set only for "TRUE"); a clone
    // takes all three.
    static const ZFieldList<ZProjectPreset> C_fields;

    // Empty name, ID 1000 (no preset chosen), no-mute flag set.
    void ZobjectInitialize() override;
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // A preset with ID 200 writes no attributes of its own.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;

    juce::String name;
    juce::uint16 presetID = 1000;
    bool noMute = true;

    // User presets are 0 to 199; 200 is the last power-off value, 1000 no preset chosen.
    static constexpr juce::uint16 C_userPresetCount = 200;
    static constexpr juce::uint16 C_lastPowerOffPresetID = 200;
    static constexpr juce::uint16 C_noPresetID = 1000;

    static const juce::String C_elementTag; // PROJECT_PRESET

private:
    JUCE_DECLARE_NON_COPYABLE(ZProjectPreset)
};
