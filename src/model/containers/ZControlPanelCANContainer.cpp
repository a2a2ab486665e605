/*
 * Adds a bus ID and a template name to the common panel, both read and written through the field
 * table, and shows the bus ID at the end of the panel's name.
 */
#include "model/containers/ZControlPanelCANContainer.h"

#include "core/ZFieldTable.h"

namespace
{
const ZField<ZControlPanelCANContainer> c_fields[] = {
    Zfield<&ZControlPanelCANContainer::canBusID, ZLowBitsCodec<juce::uint8>>("BUS_ID", ZWhen::Always),
    Zfield<&ZControlPanelCANContainer::panelResource>("RESOURCE", ZWhen::Always),
};
} // namespace

const ZFieldList<ZControlPanelCANContainer> ZControlPanelCANContainer::C_fields("ZControlPanelCANContainer", c_fields);

ZControlPanelCANContainer::ZControlPanelCANContainer() : ZFieldLevel(Z_PANEL_CAN) {}

ZControlPanelCANContainer::~ZControlPanelCANContainer() = default;

void ZControlPanelCANContainer::ZsetCANBusID(juce::uint8 busID)
{
    canBusID = busID;
    busIDSuffix = " (ID:" + juce::String((int) busID) + ")";
    // An equal suffix is taken out before the new one goes on, so setting bus 3 twice on "Main"
    // gives "Main (ID:3)" and not a doubled suffix.
    name = name.replace(busIDSuffix, "") + busIDSuffix;
}

bool ZControlPanelCANContainer::ZcompileCANPanel(ZPanelDeviceIDMap&, ZPanelDeviceIDMap&, ZPanelGenericParameterMap&,
                                                 ZPanelDSPTypeMap&, int&, juce::String&)
{
    return true;
}
