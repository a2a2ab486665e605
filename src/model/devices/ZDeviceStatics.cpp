// The constant tables of the device base and the wall controllers, built before any device exists
// (each family's are in its own statics file).
#include "model/devices/ZBaseDevice.h"
#include "model/devices/ZZwallDevice.h"

const juce::String ZBaseDevice::C_deviceDefaultScreenName{"Page 1"};
// "EXPANABLE_PANEL" is the tag the expandable control panel writes.
const juce::String ZBaseDevice::C_allowedXMLNode[9] = {"SCHEMATIC", "MINI_PANEL",   "TOUCH_PANEL",
                                                       "PC_PANEL",  "WEB_SERVER",   "THIRD_PARTY_CONTROL",
                                                       "SCHEDULER", "TOLMAR_PANEL", "EXPANABLE_PANEL"};
const juce::String ZBaseDevice::C_zorvanVendorName{"Zorvan"};
const juce::String ZBaseDevice::C_deviceDefaultImageName{"device_default_png"};
const juce::String ZBaseDevice::C_3rdPartyVendorName{"Unknown"};
const juce::Array<juce::uint64> ZBaseDevice::C_emptyAvailableList;

const juce::String ZZwallDevice::C_allowedXMLNode[1] = {"ZWALL_PANEL"};
const juce::String ZZWPVessaDevice::C_allowedXMLNode[1] = {"ZWALL_PANEL"};
