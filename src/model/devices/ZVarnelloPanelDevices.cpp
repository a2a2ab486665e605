// The steps of the Varnello panel devices that the console device calls. Loading panels is
// not built yet: those steps log once what they skip and report failure.
#include "core/ZLogger.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/devices/ZTolmarControlDevice.h"
#include "model/devices/ZVarnelloMiniDevice.h"
#include "model/devices/ZVarnelloPCDevice.h"
#include "model/devices/ZVarnelloTouchDevice.h"
#include "texts/ZLiteral.h"

namespace
{
// A step not built yet: logged once, "Internal Error. Code=" and the code, false.
bool znotBuilt(const char* what, const char* code, juce::String& message)
{
    ZLogger::ZlogOnce(ZLOG_WARNING, what);
    message << ZLiteral::ZgetLiteral(71) << code << "\n";
    return false;
}
} // namespace

bool ZVarnelloPCDevice::ZgenericGenerateImageList(const juce::Array<ZBaseObject*>& children,
                                                  ZVarnelloPanelImageConfig* images, int& status,
                                                  juce::String& message)
{
    if (images == nullptr)
        return false;
    for (auto* child : children)
        if (auto* page = dynamic_cast<ZControlPanelContainer*>(child))
            page->ZgenerateImageList(images, status, message);
    return true;
}

bool ZVarnelloPCDevice::ZgenericPushProjectToPhysicalDevice(const juce::String&, ZPhysicalDevice*,
                                                            ZVarnelloPanelConfig*, ZVarnelloPanelImageConfig*,
                                                            juce::Array<ZPhysicalDevice*>&, juce::String& message)
{
    return znotBuilt("ZVarnelloPCDevice::ZgenericPushProjectToPhysicalDevice: loading a PC panel is not built yet; "
                     "nothing was loaded",
                     "PSH0001", message);
}

bool ZVarnelloTouchDevice::ZgenericPushProjectToPhysicalDevice(const juce::String&, ZPhysicalDevice*,
                                                               ZVarnelloPanelConfig*, ZVarnelloPanelImageConfig*,
                                                               juce::Array<ZPhysicalDevice*>&, juce::String& message)
{
    return znotBuilt("ZVarnelloTouchDevice::ZgenericPushProjectToPhysicalDevice: loading a touch panel is not built "
                     "yet; nothing was loaded",
                     "PSH0001", message);
}

bool ZVarnelloMiniDevice::ZgenericCompileMiniDevice(ZDeviceIDMap&, ZDeviceIDMap&, ZDeviceGenericParameterMap&,
                                                    ZDeviceDSPTypeMap&, const juce::Array<ZBaseObject*>&,
                                                    const juce::String&, ZPhysicalDevice*, ZVarnelloMiniPanelConfig*,
                                                    ZorvanResultStatus& status, juce::String& message)
{
    status = ZORVAN_RESULT_FAILED;
    return znotBuilt("ZVarnelloMiniDevice::ZgenericCompileMiniDevice: compiling a mini panel is not built yet; "
                     "nothing was compiled",
                     "COM0001", message);
}

bool ZVarnelloMiniDevice::ZgenericPushProjectToPhysicalDevice(const juce::String&, ZPhysicalDevice*,
                                                              ZVarnelloMiniPanelConfig*, ZDSPZorvanSchematic*,
                                                              juce::Array<ZPhysicalDevice*>&, juce::String& message)
{
    return znotBuilt("ZVarnelloMiniDevice::ZgenericPushProjectToPhysicalDevice: loading a mini panel is not built "
                     "yet; nothing was loaded",
                     "PSH0001", message);
}
