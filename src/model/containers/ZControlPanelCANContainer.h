#pragma once
// A control panel on a CAN bus (object 130024): its bus ID, the built-in template it was
// created from, and the bus-ID suffix it appends to its name.
#include <juce_core/juce_core.h>

#include "model/containers/ZControlPanelContainer.h"

class ZControlPanelCANContainer : public ZControlPanelContainer
{
public:
    ZControlPanelCANContainer();
    ~ZControlPanelCANContainer() override;

    // Stores the bus ID and rebuilds the suffix " (ID:<bus ID>)".
    void ZsetCANBusID(juce::uint8 busID);
    juce::uint8 ZgetCANBusID() const { return canBusID; }
    const juce::String& ZgetBusIDSuffix() const { return busIDSuffix; }

    juce::String panelResourceName; // "CAN_S4K1_xml", "CAN_S4_xml" or "CAN_K1_xml"

    static constexpr ZorvanObjectID C_objectID = 130024;

private:
    juce::uint8 canBusID = 0;
    juce::String busIDSuffix;

    JUCE_DECLARE_NON_COPYABLE(ZControlPanelCANContainer)
};
