#include "model/containers/ZControlPanelCANContainer.h"

ZControlPanelCANContainer::ZControlPanelCANContainer()
{
    ZsetCANBusID(0);
}

ZControlPanelCANContainer::~ZControlPanelCANContainer() = default;

void ZControlPanelCANContainer::ZsetCANBusID(juce::uint8 busID)
{
    canBusID = busID;
    busIDSuffix = " (ID:" + juce::String((int) busID) + ")";
}
