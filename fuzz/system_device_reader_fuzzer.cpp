// System device file reader: any bytes as SystemDevice.xml, read at start-up into
// the computer's identity record, which must then save and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/ZDeviceID.h"
#include "core/ZInputText.h"
#include "core/ZSystemSetting.h"

namespace
{
juce::File dataFolder()
{
    static const juce::File folder = []
    {
        auto f = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("system_device_reader_fuzzer_" +
                                   juce::String(juce::Random::getSystemRandom().nextInt64()));
        f.createDirectory();
        return f;
    }();
    return folder;
}
} // namespace

extern "C" int zfuzz_system_device_reader_fuzzer(const uint8_t* data, size_t size)
{
    ZSystemSetting::ZsingletonInitialization();
    ZSystemSetting& s = ZSystemSetting::C_Singleton;
    s.dataFolder = dataFolder().getFullPathName();

    const juce::File file = dataFolder().getChildFile("SystemDevice.xml");
    file.replaceWithData(data, size);

    // The last input's record and those it replaced (nothing else holds them here).
    ZSystemSetting::ZreleaseSystemDevice();
    auto owned = std::make_unique<ZDeviceID>();
    auto* device = owned.get();
    ZSystemSetting::ZinitializeSystemDevice(std::move(owned), "", "", {});

    // What was read saves and reads back as the same identity.
    ZSystemSetting::ZsaveSystemDeviceXML();
    auto root = ZInputText::ZparseXMLFile(file);
    if (root == nullptr)
        std::abort();
    ZDeviceID copy;
    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase("DEVICE"))
            copy.ZloadDeviceIDXML(*child);
    if (!copy.ZisTheSameID(device) || copy.devicePresetHashMap != device->devicePresetHashMap)
        std::abort();
    return 0;
}
