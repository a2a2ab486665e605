#pragma once
// The images to download to a panel. The list keeps its own shared copies of the pictures, so a
// page may change while a worker uploads them.
#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class ZPanelImageConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZPanelImageConfig>;

    ZPanelImageConfig() = default;
    ~ZPanelImageConfig() override = default;

    // Appends a copy of the block (an empty entry for null) and returns its file name on the
    // panel: "PanelImage_<count>.img".
    juce::String ZsetNextImage(const juce::MemoryBlock* image)
    {
        images.push_back(image != nullptr ? std::make_shared<const juce::MemoryBlock>(*image) : nullptr);
        return ZgetImageFileName((int) images.size());
    }
    // The one name of the entry at a 1-based position: the pages and items that show the picture
    // and the upload of a web unit's "images" folder use it alike.
    static juce::String ZgetImageFileName(int position) { return "PanelImage_" + juce::String(position) + ".img"; }
    int ZgetNumOfImages() const { return (int) images.size(); }
    // Null for an empty entry or an index outside the list.
    std::shared_ptr<const juce::MemoryBlock> ZgetImage(int index) const
    {
        return index >= 0 && index < (int) images.size() ? images[(size_t) index] : nullptr;
    }

    void ZsetDeviceID(juce::uint64 id) { deviceID = id; }
    juce::uint64 ZgetDeviceID() const { return deviceID; }

private:
    juce::uint64 deviceID = 0;
    std::vector<std::shared_ptr<const juce::MemoryBlock>> images;
};
