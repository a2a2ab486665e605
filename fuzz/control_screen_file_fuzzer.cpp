// Control-screen files of generic devices: any bytes as the file a generic device's definition
// names in the "ThirdPartyControlScreen" folder. The panels made from it must save, load again
// into a new device and save to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/ZInputText.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "objects/ZBaseObject.h"
#include "model/generic/ZGenericDevice.h"

namespace
{
const juce::String c_screenName = "Screens.xml";

// The data folder (a fresh temporary one) and the generic definition naming the screen file.
bool zsetUp()
{
    auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("screens", "");
    if (!folder.getChildFile(ZGenericDevice::C_controlScreenFolder).createDirectory())
        return false;
    ZSystemSetting::C_Singleton.dataFolder = folder.getFullPathName();
    auto* definition = dynamic_cast<ZTolmarDeviceDefinition*>(
        ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) ZGenericDevice::C_objectID));
    if (definition == nullptr)
        return false;
    definition->childName = c_screenName;
    return true;
}

std::unique_ptr<ZGenericDevice> znewDevice()
{
    return std::unique_ptr<ZGenericDevice>(
        dynamic_cast<ZGenericDevice*>(ZBaseObject::ZcreateObject(ZGenericDevice::C_objectID, nullptr, nullptr)));
}

juce::String zsave(ZGenericDevice& device)
{
    juce::MemoryOutputStream out;
    if (!device.ZupdateXML(&out, true, false, false))
        std::abort();
    return out.toString();
}
} // namespace

extern "C" int zfuzz_control_screen_file_fuzzer(const uint8_t* data, size_t size)
{
    static const bool ready = zsetUp();
    if (!ready)
        std::abort();
    if (size > 262144)
        return 0;
    const juce::File file = ZGenericDevice::ZgetControlScreenFile(c_screenName);
    if (!file.replaceWithData(data, size))
        std::abort();
    auto device = znewDevice();
    if (device == nullptr)
        std::abort();
    // As a placed device: its points built; reading a device marks its channel offset done.
    device->ZreConstructIOPointsFromDefinition();
    device->channelOffsetDone = true;
    device->ZcreateDefaultChild();
    if (device->children.isEmpty())
        return 0;
    const juce::String first = zsave(*device);
    auto element = ZInputText::ZparseXMLText(first);
    auto copy = znewDevice();
    if (element == nullptr || copy == nullptr || !copy->ZloadXML(element.get()))
        std::abort(); // what was saved must load again
    if (zsave(*copy) != first)
        std::abort(); // and save to the same text
    return 0;
}
