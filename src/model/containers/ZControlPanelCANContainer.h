#pragma once
// A control panel on a CAN bus (object 130024, element CAN_PANEL): its bus ID, the built-in
// template it was made from, and the bus-ID suffix it appends to its name.
#include <juce_core/juce_core.h>

#include "model/containers/ZControlPanelContainer.h"

class ZControlPanelCANContainer : public ZFieldLevel<ZControlPanelCANContainer, ZControlPanelContainer>
{
public:
    ZControlPanelCANContainer();
    ~ZControlPanelCANContainer() override;

    // BUS_ID and RESOURCE, always written.
    static const ZFieldList<ZControlPanelCANContainer> C_fields;

    // Stores the bus ID; the name then ends with one " (ID:<bus ID>)" of this bus ID (a suffix
    // of another bus ID stays in it).
    void ZsetCANBusID(juce::uint8 busID);
    juce::uint8 ZgetCANBusID() const { return canBusID; }
    // The suffix the last ZsetCANBusID appended; empty after reading a file.
    const juce::String& ZgetBusIDSuffix() const { return busIDSuffix; }

    // Nothing is compiled for a CAN panel yet beyond the binding: true.
    virtual bool ZcompileCANPanel(ZPanelDeviceIDMap& deviceMap, ZPanelDeviceIDMap& dspDeviceMap,
                                  ZPanelGenericParameterMap& genericMap, ZPanelDSPTypeMap& dspTypeMap, int& status,
                                  juce::String& message);

    juce::uint8 canBusID = 0;   // BUS_ID, 0 to 15
    juce::String panelResource; // RESOURCE: "CAN_S4K1_xml", "CAN_S4_xml" or "CAN_K1_xml"

    static constexpr ZorvanObjectID C_objectID = 130024;
    static constexpr int C_maxBusID = 15;

private:
    juce::String busIDSuffix;

    JUCE_DECLARE_NON_COPYABLE(ZControlPanelCANContainer)
};
