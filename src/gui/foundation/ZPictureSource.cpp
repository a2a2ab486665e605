#include "gui/foundation/ZPictureSource.h"

#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "model/drawing/ZDrawingImageComponent.h"

#include "BinaryData.h"

namespace ZPictureSource
{
ZFrom ZloadNamed(const juce::String& name, const juce::String& dataFolder, const ZFileLoader& loadFile,
                 juce::MemoryBlock& bytes)
{
    if (name.isEmpty())
        return ZFrom::none;
    if (juce::File::isAbsolutePath(name))
    {
        if (loadFile != nullptr && loadFile(name))
            return ZFrom::file;
    }
    else if (dataFolder.isNotEmpty() && juce::File::isAbsolutePath(dataFolder))
    {
        // A bare name from a file stays inside the data folder ("../" cannot leave it).
        const juce::File folder(dataFolder);
        const juce::File file = folder.getChildFile(name);
        if (file.isAChildOf(folder) && loadFile != nullptr && loadFile(file.getFullPathName()))
            return ZFrom::dataFolder;
    }
    const juce::String resource = ZUtility::ZconvertFileNameToResourceName(name);
    if (!ZDrawingImageComponent::ZisBuiltInImage(resource))
        return ZFrom::none;
    int size = 0;
    const char* data = BinaryData::getNamedResource(resource.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return ZFrom::none;
    bytes.replaceAll(data, (size_t) size);
    return ZFrom::resource;
}

ZFrom ZloadNamed(const juce::String& name, const ZFileLoader& loadFile, juce::MemoryBlock& bytes)
{
    return ZloadNamed(name, ZSystemSetting::C_Singleton.dataFolder, loadFile, bytes);
}

void ZrefreshPicture(const juce::String& name, juce::MemoryBlock& bytes, bool& reload, const ZFileLoader& loadFile,
                     int maxSide, juce::Image& shown)
{
    bool haveBytes = bytes.getSize() > 0 && !reload;
    if (!haveBytes && name.isNotEmpty() && ZloadNamed(name, loadFile, bytes) != ZFrom::none)
    {
        reload = false;
        haveBytes = true;
    }
    // Decoded before the old picture is let go, so the same bytes shown again are not decoded again.
    juce::Image next = haveBytes ? Zdecode(bytes.getData(), bytes.getSize(), maxSide, true) : ZblankImage();
    if (!haveBytes && !next.isValid())
        return;
    shown = {};
    juce::ImageCache::releaseUnusedImages();
    shown = next;
}

juce::Image ZresourceImage(const char* resourceName)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource(resourceName, size);
    if (data == nullptr || size <= 0)
        return {};
    return Zdecode(data, (size_t) size, C_maxItemSide, true);
}

juce::Image ZblankImage()
{
    return ZresourceImage("BlankImage_png");
}
} // namespace ZPictureSource
