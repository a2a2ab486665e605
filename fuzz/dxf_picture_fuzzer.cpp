// Arbitrary picture bytes held by a drawing item: the IMAGE, its IMAGEDEF and its PNG file
// must agree (an IMAGE only for bytes that decode, its definition of the same pixel size, the
// file beside the drawing holding the bytes), and the file name must stay in the folder.
#include "ZTestSupport.h"

#include "model/ZDocumentContainer.h"
#include "objects/ZDxfDocWriter.h"

#include <cstddef>
#include <cstdint>

namespace
{
struct ZPicturePage : ZDocumentContainer
{
    juce::MemoryBlock bytes;
    juce::String name;
    bool ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>*,
                   unsigned int& handle) override
    {
        for (int i = 0; i < 2; ++i)
        {
            auto* image = ZDxfDocWriter::ZaddImage(name, handle);
            image->data = &bytes;
            ZDxfDocWriter::ZwriteImage(stream, handle, {origin->x, origin->y}, 100, 100, *image);
        }
        return true;
    }
};

int zcount(const juce::String& text, const juce::String& what)
{
    int n = 0;
    for (int i = text.indexOf(what); i >= 0; i = text.indexOf(i + 1, what))
        ++n;
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ztest::TempFolder folder;
    const size_t nameLength = size > 0 ? data[0] % 16 : 0;
    if (size < 1 + nameLength)
        return 0;
    ZPicturePage page;
    page.name = juce::String::fromUTF8((const char*) data + 1, (int) nameLength);
    page.bytes.append(data + 1 + nameLength, size - 1 - nameLength);
    const juce::File target = folder.file("picture.dxf");
    const juce::File images = folder.file("picture_images");
    images.deleteRecursively();
    if (!ZDxfDocWriter::ZsaveDXF({&page}, target))
        __builtin_trap();
    const juce::String text = target.loadFileAsString();
    const int entities = zcount(text, "\n0\nIMAGE\n"), definitions = zcount(text, "\n0\nIMAGEDEF\n");
    if (entities != 2 * definitions || definitions > 1 || (entities > 0) != (zcount(text, "\n340\n") == 2))
        __builtin_trap();
    const juce::Array<juce::File> files = images.findChildFiles(juce::File::findFiles, true);
    if (files.size() != definitions)
        __builtin_trap();
    for (const auto& file : files)
    {
        juce::MemoryBlock written;
        if (file.getParentDirectory() != images || !file.loadFileAsData(written) || written != page.bytes ||
            !text.contains("_images\\" + file.getFileName() + "\n"))
            __builtin_trap();
    }
    return 0;
}
