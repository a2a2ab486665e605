// A Dante device's default panels from outside files: any bytes as the panel configuration
// its definition names in the control-screen folder, or as its Lua driver's cache file. The
// panels that load stay children of the device and save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/ZSystemSetting.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/dante/ZDanteDevice.h"
#include "model/generic/ZGenericDevice.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"

extern "C" int zfuzz_dante_panels_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    const bool lua = (data[0] & 1) != 0;
    // A fresh data folder of the run's own.
    static const bool ready = []
    {
        auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("dante", "");
        if (!folder.createDirectory())
            return false;
        ZSystemSetting::C_Singleton.dataFolder = folder.getFullPathName();
        return true;
    }();
    if (!ready)
        return 0;
    constexpr int C_driverID = 4500123;
    const juce::File file = lua ? juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(C_driverID))
                                : ZGenericDevice::ZgetControlScreenFile("DanteFuzz.xml");
    if (file == juce::File())
        return 0;
    file.getParentDirectory().createDirectory();
    if (!file.replaceWithData(data + 1, size - 1))
        return 0;

    ZTolmarDeviceDefinition definition;
    definition.controlDriverType = lua ? ZDanteDevice::C_luaDriverKind : ZDanteDevice::C_genericProtocolKind;
    definition.controlProtocolID = lua ? C_driverID : 9999999;
    definition.childName = "DanteFuzz.xml";
    std::unique_ptr<ZDanteDevice> device(
        dynamic_cast<ZDanteDevice*>(ZBaseObject::ZcreateObject(700057, nullptr, nullptr)));
    if (device == nullptr)
        std::abort();
    device->definition = &definition;
    ZTolmarControlPanelContainer* last = device->ZcreateDefaultPanels();
    if (last != nullptr && !device->children.contains(last))
        std::abort(); // the last panel made is the device's
    juce::MemoryOutputStream out;
    for (auto* child : device->children)
        if (!child->ZupdateXML(&out, true, false, false))
            std::abort();
    device->definition = nullptr;
    file.deleteFile();
    return 0;
}
