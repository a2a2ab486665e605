/*
 * Collects the uploads for one device as two pairs of parallel lists, one pair for files and one
 * for resources. Source and target belong together by index, so entries are added in pairs and the
 * lists are cleared together.
 */
#pragma once
// Files and built-in resources to upload to a device's web server, each with the name it gets there.
#include <juce_core/juce_core.h>

class ZVarnelloWebFileListConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZVarnelloWebFileListConfig>;

    ZVarnelloWebFileListConfig() = default;
    ~ZVarnelloWebFileListConfig() override = default;

    // The device ID is kept, so the object can be refilled for the same device.
    void ZclearArrays()
    {
        fileNames.clear();
        fileTargetNames.clear();
        resourceNames.clear();
        resourceTargetNames.clear();
    }
    // Entries are appended without a check for duplicates: adding the same file twice gives two
    // entries.
    void ZaddFileNameToList(const juce::String& file, const juce::String& target)
    {
        fileNames.add(file);
        fileTargetNames.add(target);
    }
    void ZaddResourceNameToList(const juce::String& resource, const juce::String& target)
    {
        resourceNames.add(resource);
        resourceTargetNames.add(target);
    }

    // The getters return references to the live lists, so a later add or clear shows through them.
    const juce::StringArray& ZgetFileNames() const { return fileNames; }
    const juce::StringArray& ZgetFileTargetNames() const { return fileTargetNames; }
    const juce::StringArray& ZgetResourceNames() const { return resourceNames; }
    const juce::StringArray& ZgetResourceTargetNames() const { return resourceTargetNames; }
    void ZsetDeviceID(juce::uint64 id) { deviceID = id; }
    juce::uint64 ZgetDeviceID() const { return deviceID; }

private:
    juce::uint64 deviceID = 0;
    juce::StringArray fileNames;
    juce::StringArray fileTargetNames;
    juce::StringArray resourceNames;
    juce::StringArray resourceTargetNames;
};
