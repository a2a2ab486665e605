/*
 * Gives the picture item its field table, start values, XML form and DXF output, and holds the
 * image checks that the page button shares. Editing the image name first records the old bytes for
 * undo and then marks the image changed; new bytes arrive through ZloadImageDataFromFile or from
 * IMAGE_DATA. Saving and drawing read the same imageData, while a built-in image is saved without
 * its bytes. The order of the table rows is also the order of the saved attributes, so the table
 * and ZupdateXMLAttribute have to be changed together.
 */
#include "model/drawing/ZDrawingImageComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZImageDecoder.h"
#include "core/ZLogger.h"
#include "core/ZMemoryBlockText.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZUndoableContainer.h"
#include "texts/ZLiteral.h"

#include "BinaryData.h"

#include <juce_graphics/juce_graphics.h>

namespace
{
constexpr int C_propImageName = 31;
constexpr int C_imageNotFoundMessage = 80;  // "Image File Not Found:"
constexpr int C_imageTooLargeMessage = 81;  // "Image File larger than 2M image size limit, size ="
constexpr int C_imageOpenErrorMessage = 82; // "Error opening image file :"

// Records the image's data and its changed mark of before in the edit's open group.
void zrecordImageData(ZDrawingImageComponent& image)
{
    // Nothing is recorded unless the image is itself the undo subject and its buffer is recording
    // inside an open group.
    auto* undo = image.ZgetUndoSubject() == &image ? image.ZgetHoldingUndoBuffer() : nullptr;
    if (undo == nullptr || !undo->ZisRecording() || !undo->ZisInUndoGroup())
        return;
    // Both lambdas own copies of the old block and mark, because zimageNamed overwrites the
    // members right after this call. One tells whether an object is still in that state, the other
    // puts it back; an object of another type never matches and is left alone.
    ZBaseObject::ZKeptField row;
    row.holds = [data = image.imageData, changed = image.imageChanged](const ZBaseObject& object)
    {
        const auto* same = dynamic_cast<const ZDrawingImageComponent*>(&object);
        return same != nullptr && same->imageData == data && same->imageChanged == changed;
    };
    row.restore = [data = image.imageData, changed = image.imageChanged](ZBaseObject& object)
    {
        if (auto* same = dynamic_cast<ZDrawingImageComponent*>(&object))
        {
            same->imageData = data;
            same->imageChanged = changed;
        }
    };
    std::vector<ZBaseObject::ZKeptField> rows;
    rows.push_back(std::move(row));
    undo->ZrecordRows(image, std::move(rows));
}

// An empty image name releases the data, any other marks the image changed.
bool zimageNamed(ZDrawingImageComponent& image)
{
    // Has to come before the assignments, or the row would keep the new state. An empty name ends
    // with the mark false and the bytes released; "a.png" ends with the mark true and the old
    // bytes still in place until a load replaces them.
    zrecordImageData(image);
    image.imageChanged = image.imageName.isNotEmpty();
    if (!image.imageChanged)
        image.imageData.reset();
    return true;
}

// IMAGE_DATA is written by hand between the two. An image name's edit records the data it
// changes with it.
const ZField<ZDrawingImageComponent> c_fields[] = {
    Zfield<&ZDrawingImageComponent::imageName>("IMAGE", ZWhen::Set)
        .Zsheet(C_propImageName, ZSheet::Arranging)
        .ZthenRecording(zimageNamed),
    Zfield<&ZDrawingImageComponent::systemImage>("SYS", ZWhen::Set),
    Zcopied<&ZDrawingImageComponent::imageData>(),
    Zcopied<&ZDrawingImageComponent::imageChanged>(),
};
} // namespace

// Objects at namespace scope in one file are initialised in order of definition, so c_fields has
// to stay above the list built on it.
const ZFieldList<ZDrawingImageComponent> ZDrawingImageComponent::C_fields("ZDrawingImageComponent", c_fields);

ZDrawingImageComponent::ZDrawingImageComponent() = default;
ZDrawingImageComponent::~ZDrawingImageComponent() = default;

void ZDrawingImageComponent::ZobjectInitialize()
{
    imageName = juce::String();
    systemImage = true;
    imageChanged = false;
    ZDrawingComponent::ZobjectInitialize();
    // The panel mask 0xD9 lacks the bits 0x102 that 0x1DB has, so a picture is not accepted by the
    // two schematics.
    zfinishInitialize(60, 60, C_pasteMaskPanels);
}

bool ZDrawingImageComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    // Runs after the fields so that the log line can name the image. A refused count is logged,
    // but the load still succeeds.
    if (const juce::String* data = ZXMLAttributes::Zfind(*element, "IMAGE_DATA"))
        if (ZMemoryBlockText::Zdecode(*data, imageData, (size_t) C_maxImageBytes) ==
            ZMemoryBlockText::ZResult::CountRefused)
            ZLogger::Zlog(ZLOG_ERROR, "ZDrawingImageComponent::ZloadXMLAttribute: image data refused for " + imageName);
    return true;
}

bool ZDrawingImageComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    // Zrows takes a first row and a count: (0, 1) is IMAGE and (1, 1) is SYS, which leaves the
    // place between them for IMAGE_DATA. A row added above SYS shifts these numbers.
    if (!ZDrawingComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) ||
        !ZsaveFields(*this, stream, C_fields.Zrows(0, 1)))
        return false;
    if (!ZisBuiltInImage(imageName) && imageData.getSize() > 0 &&
        !ZMemoryBlockText::ZwriteAttribute(stream, "IMAGE_DATA", imageData))
        return false;
    return ZsaveFields(*this, stream, C_fields.Zrows(1, 1));
}

bool ZDrawingImageComponent::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>*,
                                                unsigned int& handle, unsigned int)
{
    if (origin == nullptr)
        return false;
    const juce::String name =
        ZUtility::ZgetFileName(juce::File::getCurrentWorkingDirectory().getChildFile(imageName)) + ".png";
    ZDxfDocWriter::ImageInfo* image = ZDxfDocWriter::ZaddImage(name, handle);
    // The writer gets a pointer to the member, not a copy, so the item and its block must outlive
    // the writer's use of it.
    if (imageData.getSize() > 0)
        image->data = &imageData;
    return ZDxfDocWriter::ZwriteImage(stream, handle, zdxfTopLeft(*origin), width, height, *image);
}

// Replaces the bytes alone; imageName and imageChanged stay as they were, for the caller to
// settle.
bool ZDrawingImageComponent::ZloadImageDataFromFile(const juce::String& fileName, juce::String& errorText)
{
    return ZloadImageFile(fileName, imageData, errorText);
}

bool ZDrawingImageComponent::ZloadImageFile(const juce::String& fileName, juce::MemoryBlock& data,
                                            juce::String& errorText)
{
    const juce::File file =
        fileName.isEmpty() ? juce::File() : juce::File::getCurrentWorkingDirectory().getChildFile(fileName);
    if (fileName.isEmpty() || !file.existsAsFile())
    {
        errorText = ZLiteral::ZgetLiteral(C_imageNotFoundMessage) + fileName;
        return false;
    }
    // Tested before reading, so an oversized file is never pulled into memory: 2097152 bytes pass,
    // 2097153 do not. The length is tested again after the read because the file can grow in
    // between.
    const juce::int64 size = file.getSize();
    if (size > C_maxImageBytes)
    {
        errorText = ZLiteral::ZgetLiteral(C_imageTooLargeMessage) + juce::String(size);
        return false;
    }
    juce::MemoryBlock bytes;
    // Only bytes that decode as an image are kept, so no other kind of file can be drawn into a
    // project or a device file through an image name.
    if (!file.loadFileAsData(bytes) || bytes.getSize() > (size_t) C_maxImageBytes ||
        !ZImageDecoder::ZdecodeImage(bytes.getData(), bytes.getSize()).isValid())
    {
        errorText = ZLiteral::ZgetLiteral(C_imageOpenErrorMessage) + fileName;
        return false;
    }
    // Swapping is the last step, reached when all checks have passed; the old bytes go into the
    // local block and are freed on return.
    data.swapWith(bytes);
    return true;
}

bool ZDrawingImageComponent::ZisBuiltInImage(const juce::String& name)
{
    int size = 0;
    const char* bytes = name.isNotEmpty() ? BinaryData::getNamedResource(name.toRawUTF8(), size) : nullptr;
    if (bytes == nullptr || size <= 0)
        return false;
    // Other resources (definition libraries, templates) are no images.
    juce::MemoryInputStream stream(bytes, (size_t) size, false);
    // Recognises the format from the start of the stream and does not decode the picture, unlike
    // the check in ZloadImageFile.
    return juce::ImageFileFormat::findImageFormatForStream(stream) != nullptr;
}
