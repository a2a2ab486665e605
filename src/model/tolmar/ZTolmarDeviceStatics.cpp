// The constant tables of the Tolmar device classes, built before any device exists.
#include "model/devices/ZCardBlockDevice.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"

const juce::StringArray ZCardBlockDevice::C_emptyStringArray;

const juce::String ZTolmarControlDevice::C_allowedXMLNode[1] = {"TOLMAR_PANEL"};
const juce::String ZChambroControlDevice::C_allowedXMLNode[2] = {"TOUCH_LED_PANEL", "TOLMAR_PANEL"};
const juce::String ZTolmarDSPDevice::C_allowedXMLNode[1] = {"SCHEMATIC"};
