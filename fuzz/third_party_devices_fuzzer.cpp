// Third-party and generic device elements: any bytes as a THIRD_PARTY_DEVICE or GENERIC_DEVICE
// element, read through the project's child reader (the class its DEF_ID names). A project that
// reads must save, read again into a new project and save to the same text.
#include "model/devices/Z3rdPartyDevice.h"
#include "model/generic/ZGenericDevice.h"

#include "ZFuzzDeviceElement.h"

extern "C" int zfuzz_third_party_devices_fuzzer(const uint8_t* data, size_t size)
{
    return zfuzz::ZfuzzProjectChildElement(
        data, size,
        [](const juce::XmlElement& e)
        { return e.hasTagName(Z3rdPartyDevice::C_elementTag) || e.hasTagName(ZGenericDevice::C_elementTag); },
        [](ZBaseObject* child)
        { return dynamic_cast<Z3rdPartyDevice*>(child) != nullptr || dynamic_cast<ZGenericDevice*>(child) != nullptr; });
}
