#pragma once
// A device whose control screen is a user-made panel file (the user-defined generic device and
// the maker's simple products with nothing to load): a card block device whose default
// children are the control panels of the file its definition names in the
// "ThirdPartyControlScreen" folder of the data folder.
#include "model/devices/ZCardBlockDevice.h"

class ZControlPanelContainer;

class ZGenericDevice : public ZCardBlockDevice
{
public:
    explicit ZGenericDevice(ZPhysicalDevice* device = nullptr);
    ~ZGenericDevice() override;

    // The object set-up, then the block size of a new device (250 by 120).
    void ZobjectInitialize() override;

    // The GENERIC_DEVICE element: attributes, children (its panels), points and a configurable card.
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The generic network-view tile, whatever the definition says.
    ZorvanObjectID ZgetNetworkViewGUIObjectID() override;
    // True when ZcreateDefaultControlPanels added a panel.
    bool ZcreateDefaultChild() override;
    // Creates nothing: the device's panels are shown as they are.
    bool ZcreateObjectControlPanel(ZBaseObject* parent, juce::Array<ZBaseObject*>& displays,
                                   juce::StringArray& pageNames) override;

    // Adds one control panel per TOLMAR_PANEL element of the definition's CHILD file in the
    // control-screen folder, in file order; the last one added, or null (no definition, no
    // CHILD, a CHILD that is not a plain file name, no such file, a file not of XML type 4, no
    // panel in it, or a panel that failed to load: the panels added before it stay).
    ZControlPanelContainer* ZcreateDefaultControlPanels();
    // The control-screen file a CHILD text names; none for an empty text or one that is not a
    // plain file name (a separator, "." or "..").
    static juce::File ZgetControlScreenFile(const juce::String& childName);

    static const juce::String C_elementTag;         // GENERIC_DEVICE
    static const juce::String C_controlScreenFolder; // ThirdPartyControlScreen
    static const juce::String C_panelTag;           // TOLMAR_PANEL
    static constexpr ZorvanObjectID C_objectID = 701004;
    static constexpr ZorvanObjectID C_networkViewGUIObjectID = 410000;
    static constexpr int C_defaultWidth = 250;
    static constexpr int C_defaultHeight = 120;

private:
    JUCE_DECLARE_NON_COPYABLE(ZGenericDevice)
};
