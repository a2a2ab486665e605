#pragma once
// The images to download to a panel. The list refers to blocks its creators own and keep alive.
#include <juce_core/juce_core.h>

class ZVarnelloPanelImageConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZVarnelloPanelImageConfig>;

    ZVarnelloPanelImageConfig() = default;
    ~ZVarnelloPanelImageConfig() override = default;

    // Appends the block and returns its file name on the panel: "PanelImage_<count>.img".
    juce::String ZsetNextImage(juce::MemoryBlock* image)
    {
        images.add(image);
        return "PanelImage_" + juce::String(images.size()) + ".img";
    }
    int ZgetNumOfImages() const { return images.size(); }
    // Null for an empty entry or an index outside the list.
    juce::MemoryBlock* ZgetImage(int index) const { return images[index]; }

    void ZsetDeviceID(juce::uint64 id) { deviceID = id; }
    juce::uint64 ZgetDeviceID() const { return deviceID; }

private:
    juce::uint64 deviceID = 0;
    juce::Array<juce::MemoryBlock*> images;
};
