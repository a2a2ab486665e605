// The constant tables of the device classes, built before any device exists.
#include "model/containers/ZWebWidgetFiles.h"
#include "model/devices/ZBaseDevice.h"
#include "model/devices/ZTolmarBaseDevice.h"
#include "model/devices/ZTolmarControlDevice.h"
#include "model/devices/ZZwallDevice.h"
#include "model/devices/ZRaruzoviruDSPDevice.h"
#include "model/devices/ZTolmarDSPDevice.h"
#include "model/devices/ZVarnelloDSPDevice.h"
#include "model/devices/ZVarnelloSMDevice.h"
#include "model/devices/ZVarnelloMiniDevice.h"
#include "model/devices/ZVarnelloPCDevice.h"
#include "model/devices/ZVarnelloTouchDevice.h"

const juce::String ZBaseDevice::C_deviceDefaultScreenName{"Page 1"};
// "EXPANABLE_PANEL" is the tag the expandable control panel writes.
const juce::String ZBaseDevice::C_allowedXMLNode[9] = {"SCHEMATIC", "MINI_PANEL",   "TOUCH_PANEL",
                                                       "PC_PANEL",  "WEB_SERVER",   "THIRD_PARTY_CONTROL",
                                                       "SCHEDULER", "TOLMAR_PANEL", "EXPANABLE_PANEL"};
const juce::String ZBaseDevice::C_zorvanVendorName{"Zorvan"};
const juce::String ZBaseDevice::C_deviceDefaultImageName{"device_default_png"};
const juce::String ZBaseDevice::C_3rdPartyVendorName{"Unknown"};
const juce::Array<juce::uint64> ZBaseDevice::C_emptyAvailableList;

const juce::StringArray ZTolmarBaseDevice::C_emptyStringArray;

const juce::String ZTolmarControlDevice::C_allowedXMLNode[1] = {"TOLMAR_PANEL"};
const juce::String ZChambroControlDevice::C_allowedXMLNode[2] = {"TOUCH_LED_PANEL", "TOLMAR_PANEL"};
const juce::String ZZwallDevice::C_allowedXMLNode[1] = {"ZWALL_PANEL"};
const juce::String ZZWPVessaDevice::C_allowedXMLNode[1] = {"ZWALL_PANEL"};
const juce::String ZTolmarDSPDevice::C_allowedXMLNode[1] = {"SCHEMATIC"};
const juce::String ZVarnelloDSPDevice::C_allowedXMLNode[1] = {"SCHEMATIC"};
const juce::String ZVarnelloMiniDevice::C_allowedXMLNode[1] = {"MINI_PANEL"};
const juce::String ZVarnelloPCDevice::C_allowedXMLNode[1] = {"PC_PANEL"};
const juce::String ZVarnelloTouchDevice::C_allowedXMLNode[1] = {"TOUCH_PANEL"};
const juce::String ZVarnelloPCDevice::C_elementTag = "VARPANEL_PC_DEVICE";
const juce::String ZVarnelloTouchDevice::C_elementTag = "VARPANEL_TOUCH_DEVICE";

const juce::String ZRaruzoviruDSPDevice::C_allowedXMLNode[2] = {"RARUZOVIRU_SCHEMATIC", "RARUZOVIRU_WEB_SERVER"};

const juce::StringArray ZRaruzoviruDSPDevice::C_styleFileList = ZWebWidgetFiles::ZstyleFiles();
const juce::StringArray ZRaruzoviruDSPDevice::C_javascriptFileList =
    ZWebWidgetFiles::ZscriptFiles(ZWebWidgetFiles::C_processorCore);

const juce::String ZVarnelloSMDevice::C_allowedXMLNode[3] = {"WEB_SERVER", "SCHEDULER", "THIRD_PARTY_CONTROL"};

const juce::StringArray ZVarnelloSMDevice::C_styleFileList = ZWebWidgetFiles::ZstyleFiles();
const juce::StringArray ZVarnelloSMDevice::C_javascriptFileList =
    ZWebWidgetFiles::ZscriptFiles(ZWebWidgetFiles::C_siteMasterCore);

// The device pages and the file they all include.
const juce::StringArray ZVarnelloSMDevice::C_cgiFileList = {"ZDSPRead.php",  "ZDSPReadPage.php", "ZDSPUpdate.php",
                                                            "ZDSPWrite.php", "ZLogin.php",       "ZCommon.php"};
