// The constant tables of the device classes, built before any device exists.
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

const juce::StringArray ZRaruzoviruDSPDevice::C_styleFileList = {
    "Dial10X.png",        "Dial1X.png",          "Dial5X.png",     "DialDown.png",    "DialUp.png",
    "HMeterMask.png",     "HorizontalThumb.png", "Image.png",      "RotateThumb.png", "ToggleButtonOff.png",
    "ToggleButtonOn.png", "VerticalThumb.png",   "VMeterMask.png", "ZButton.css",     "ZHome.css",
    "ZImage.css",         "ZLabel.css",          "ZMeter.css",     "ZOption.css",     "ZPresetButton.css",
    "ZRectangle.css",     "ZSlider.css",         "ZTextDial.css",  "ZTextBox.css",    "ZLed.css"};

const juce::StringArray ZRaruzoviruDSPDevice::C_javascriptFileList = {
    "ZRaruzoviruBaseCore.js", "ZButton.js",    "ZImage.js",  "ZLabel.js",    "ZMeter.js", "ZOption.js",
    "ZPresetButton.js",       "ZRectangle.js", "ZSlider.js", "ZTextDial.js", "ZLed.js",   "ZTextBox.js"};

const juce::String ZVarnelloSMDevice::C_allowedXMLNode[3] = {"WEB_SERVER", "SCHEDULER", "THIRD_PARTY_CONTROL"};

// The unit's pages link the text box style and script too: both are uploaded at the end.
const juce::StringArray ZVarnelloSMDevice::C_styleFileList = {
    "Dial10X.png",        "Dial1X.png",          "Dial5X.png",     "DialDown.png",    "DialUp.png",
    "HMeterMask.png",     "HorizontalThumb.png", "Image.png",      "RotateThumb.png", "ToggleButtonOff.png",
    "ToggleButtonOn.png", "VerticalThumb.png",   "VMeterMask.png", "ZButton.css",     "ZHome.css",
    "ZImage.css",         "ZLabel.css",          "ZMeter.css",     "ZOption.css",     "ZPresetButton.css",
    "ZRectangle.css",     "ZSlider.css",         "ZTextDial.css",  "ZLed.css",        "ZTextBox.css"};

const juce::StringArray ZVarnelloSMDevice::C_javascriptFileList = {"ZBaseCore.js",     "ZButton.js",    "ZImage.js",
                                                                   "ZLabel.js",        "ZMeter.js",     "ZOption.js",
                                                                   "ZPresetButton.js", "ZRectangle.js", "ZSlider.js",
                                                                   "ZTextDial.js",     "ZLed.js",       "ZTextBox.js"};

// The device pages and the file they all include.
const juce::StringArray ZVarnelloSMDevice::C_cgiFileList = {"ZDSPRead.php",  "ZDSPReadPage.php", "ZDSPUpdate.php",
                                                            "ZDSPWrite.php", "ZLogin.php",       "ZCommon.php"};
