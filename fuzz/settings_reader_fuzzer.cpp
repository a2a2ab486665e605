// Settings file reader: any bytes as Settings.xml. Whatever loads must write a file
// that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/ZInputText.h"
#include "core/ZSystemSetting.h"

namespace
{
// Gives the attribute text alone, without an element around it, so the caller has to wrap it
// before parsing.
juce::String writeSettings()
{
    juce::MemoryOutputStream stream;
    if (!ZSystemSetting::C_Singleton.ZupdateSystemSettingXMLAttribute(&stream))
        std::abort();
    return stream.toUTF8();
}

// Looks only at direct children of the root and takes the first match in any letter case. The
// result belongs to root and is valid only while root lives.
const juce::XmlElement* settingsElement(const juce::XmlElement& root)
{
    for (auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase("SYSTEM_SETTINGS"))
            return child;
    return nullptr;
}
} // namespace

extern "C" int zfuzz_settings_reader_fuzzer(const uint8_t* data, size_t size)
{
    // The settings are one shared object that outlives the call, so each input begins by
    // initialising it.
    ZSystemSetting::ZsingletonInitialization();
    auto root = ZInputText::ZparseXMLBytes(data, size);
    if (root == nullptr)
        return 0;
    const juce::XmlElement* element = settingsElement(*root);
    if (element == nullptr)
        return 0;
    ZSystemSetting::C_Singleton.ZloadSystemSettingXMLAttribute(*element);
    const int32_t language = ZSystemSetting::C_Singleton.language;
    const int32_t region = ZSystemSetting::C_Singleton.region;
    if (language < 0 || language >= ZSystemSetting::C_languageCount || region < 0 ||
        region >= ZSystemSetting::C_regionCount)
        std::abort();

    const juce::String first = writeSettings();
    // The root built here is itself the settings element, so it is loaded directly without
    // settingsElement.
    auto reread = ZInputText::ZparseXMLText("<SYSTEM_SETTINGS" + first + "/>");
    if (reread == nullptr)
        std::abort(); // the writer produced something that does not parse
    // Without this step, a value the writer left out could survive from the first load and hide
    // the loss from the comparison below.
    ZSystemSetting::ZsingletonInitialization();
    ZSystemSetting::C_Singleton.ZloadSystemSettingXMLAttribute(*reread);
    if (writeSettings() != first)
        std::abort();
    return 0;
}
