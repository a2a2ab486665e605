// The constant tables of the Varnello device classes, built before any device exists.
#include "model/containers/ZWebWidgetFiles.h"
#include "model/varnello/ZVarnelloDSPDevice.h"
#include "model/varnello/ZVarnelloMiniDevice.h"
#include "model/varnello/ZVarnelloPCDevice.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/varnello/ZVarnelloTouchDevice.h"

const juce::String ZVarnelloDSPDevice::C_allowedXMLNode[1] = {"SCHEMATIC"};
// The mini device's constructor stores this array together with a separate count of 1, so a second
// entry would go unseen until that count is raised too.
const juce::String ZVarnelloMiniDevice::C_allowedXMLNode[1] = {"MINI_PANEL"};
const juce::String ZVarnelloPCDevice::C_allowedXMLNode[1] = {"PC_PANEL"};
const juce::String ZVarnelloTouchDevice::C_allowedXMLNode[1] = {"TOUCH_PANEL"};
const juce::String ZVarnelloPCDevice::C_elementTag = "VARPANEL_PC_DEVICE";
const juce::String ZVarnelloTouchDevice::C_elementTag = "VARPANEL_TOUCH_DEVICE";

// The bound has to agree with the one in the class declaration, so a fourth name means changing
// both places.
const juce::String ZVarnelloSMDevice::C_allowedXMLNode[3] = {"WEB_SERVER", "SCHEDULER", "THIRD_PARTY_CONTROL"};

// This list and the next are filled by calls during static initialisation. Whatever those calls
// read must be ready by then, because C++ fixes no order between the dynamic initialisers of
// different source files.
const juce::StringArray ZVarnelloSMDevice::C_styleFileList = ZWebWidgetFiles::ZstyleFiles();
const juce::StringArray ZVarnelloSMDevice::C_javascriptFileList =
    ZWebWidgetFiles::ZscriptFiles(ZWebWidgetFiles::C_siteMasterCore);

// The device pages and the file they all include.
const juce::StringArray ZVarnelloSMDevice::C_cgiFileList = {"ZDSPRead.php",  "ZDSPReadPage.php", "ZDSPUpdate.php",
                                                            "ZDSPWrite.php", "ZLogin.php",       "ZCommon.php"};
