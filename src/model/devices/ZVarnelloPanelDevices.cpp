// The step of the Tolmar control device that the console device calls. Loading a Tolmar
// control panel is not built yet: the step logs once what it skips and reports failure.
#include "core/ZLogger.h"
#include "model/devices/ZTolmarControlDevice.h"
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

bool ZTolmarControlDevice::ZgenericPushProjectToPhysicalDevice(const juce::String&, ZPhysicalDevice*,
                                                               ZVarnelloPanelConfig*, juce::Array<ZPhysicalDevice*>&,
                                                               const juce::String&, juce::String& message)
{
    return znotBuilt("ZTolmarControlDevice::ZgenericPushProjectToPhysicalDevice: loading a compiled Tolmar control "
                     "panel is not built yet; nothing was loaded",
                     "PSH0001", message);
}
