#pragma once
// A picture on a page: a built-in image by name, or an image file whose bytes the project keeps.
#include "model/drawing/ZDrawingComponent.h"

class ZDrawingImageComponent : public ZFieldLevel<ZDrawingImageComponent, ZDrawingComponent>
{
public:
    ZDrawingImageComponent();
    ~ZDrawingImageComponent() override;

    // IMAGE (on the property sheet too) and SYS; a clone takes the image data and its changed
    // mark too.
    static const ZFieldList<ZDrawingImageComponent> C_fields;

    void ZobjectInitialize() override;
    // The fields and IMAGE_DATA (a block whose count is refused leaves the data as it was).
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // IMAGE; IMAGE_DATA unless the name is a built-in image or there is no data; SYS.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    // The web panel entry and the item's HTML fragment.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& pageNumber,
                           int& entryCounter) override;
    // An IMAGE entity fitted to the item's width.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;

    // Loads an image file into the image data; false with the reason in errorText.
    bool ZloadImageDataFromFile(const juce::String& fileName, juce::String& errorText);

    // Reads an image file of at most C_maxImageBytes that decodes as an image into data (the
    // file named relative to the working folder unless absolute); on failure data is unchanged
    // and errorText holds the message and the name or size. Shared by the items with images.
    static bool ZloadImageFile(const juce::String& fileName, juce::MemoryBlock& data, juce::String& errorText);
    // Whether the program has a built-in image resource (a resource in an image format) under
    // exactly this name.
    static bool ZisBuiltInImage(const juce::String& name);

    static constexpr juce::int64 C_maxImageBytes = 0x200000; // 2 MiB

    juce::MemoryBlock imageData; // IMAGE_DATA: the image file's bytes
    juce::String imageName;      // IMAGE
    bool systemImage = true;     // SYS
    bool imageChanged = false;   // not saved: the name changed and the data must be loaded again

private:
    JUCE_DECLARE_NON_COPYABLE(ZDrawingImageComponent)
};
