#pragma once
// The project's numbered preset list: the presets as children, a table from user preset
// ID (0 to 199) to its preset, the option list that combo boxes and property sheets show,
// the listeners told of new presets, and the presets last recalled online and offline.
#include "objects/ZNamedContainer.h"
#include "model/project/ZProjectPreset.h"

// Told after the preset list has changed (the list passes itself).
class ZProjectPresetContainerListener
{
public:
    virtual ~ZProjectPresetContainerListener() = default;
    virtual void ZpresetModified(ZBaseObject* list) = 0;
};

class ZProjectPresetContainer : public ZFieldLevel<ZProjectPresetContainer, ZNamedContainer>
{
public:
    ZProjectPresetContainer();
    ~ZProjectPresetContainer() override;

    // LAST_ONLINE and LAST_OFFLINE (200 when absent) after the named-component attributes; a clone
    // keeps its own.
    static const ZFieldList<ZProjectPresetContainer> C_fields;

    // Creates and adds a preset, rebuilds the option list and tells the listeners, last
    // registered first. False (and an ERROR line) for an ID of 200 or above, an empty name,
    // or an ID or name that a preset already has.
    bool ZaddProjectPresetData(juce::uint16 id, const juce::String& name, bool noMute);
    // The first child preset with this ID, or none.
    ZProjectPreset* ZgetProjectPreset(juce::uint16 id);
    // Label 696 for 200 and 1000; the preset's name; label 652 (and an ERROR line) when unknown.
    juce::String ZgetPresetName(juce::uint16 id);
    // The name of the preset that holds a user preset ID (0 to 199), or empty when the ID is free.
    juce::String ZgetPresetTableName(int id) const;
    // Option list: label 696 with option ID 201, then every preset with its ID + 1.
    void zregeneratePresetOptionNameIDList();

    // Adds a preset through the named container and fills the preset table; other objects
    // are refused (false). Leaves the option list alone.
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    // Clears the preset's table entry and removes it. Leaves the option list alone.
    std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* child) override;
    using ZNamedContainer::ZremoveChild;
    // Bit 2 (value 4) of the pasted component's paste mask.
    bool ZallowComponentPaste(unsigned int pasteMask) override;

    // Attributes, then the presets, then a fresh option list.
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    // Listener registration; each listener appears at most once.
    void ZaddPresetListener(ZProjectPresetContainerListener* listener);
    void ZremovePresetListener(ZProjectPresetContainerListener* listener);
    // Tells every listener, last registered first (after a preset was renamed or removed too).
    void ZnotifyPresetListeners();

    ZProjectPreset* presetTable[ZProjectPreset::C_userPresetCount] = {}; // not owned; the children
    juce::uint16 lastOnlinePreset = ZProjectPreset::C_noPresetID;
    juce::uint16 lastOfflinePreset = ZProjectPreset::C_noPresetID;
    juce::StringArray optionNames;
    juce::Array<int> optionIDs;
    juce::Array<ZProjectPresetContainerListener*> presetListeners; // not owned

    static const juce::String C_allowedXMLNode[1];
    static const juce::String C_elementTag; // PROJECT_PRESET_LIST

    static constexpr int C_lastPowerOffLabel = 696;  // "Last Power Off Value"
    static constexpr int C_invalidPresetLabel = 652; // "Invalid Preset"

private:
    // Points the table entry of the ID at the first remaining child preset that holds it.
    void zrefreshTableEntry(juce::uint16 id, const ZProjectPreset* leaving);

    JUCE_DECLARE_NON_COPYABLE(ZProjectPresetContainer)
};
