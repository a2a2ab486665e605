// Dante device elements: any bytes as a DANTE_DEVICE element, read through the project's child
// reader (the class its DEF_ID names: plain or Lua-driven). A project that reads must save, read
// again into a new project and save to the same text.
#include "model/dante/ZDanteLuaDevice.h"

#include "ZFuzzDeviceElement.h"

extern "C" int zfuzz_dante_devices_fuzzer(const uint8_t* data, size_t size)
{
    return zfuzz::ZfuzzProjectChildElement(
        data, size, [](const juce::XmlElement& e) { return e.hasTagName(ZDanteDevice::C_elementTag); },
        [](ZBaseObject* child) { return dynamic_cast<ZDanteDevice*>(child) != nullptr; });
}
