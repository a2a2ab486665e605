// Arbitrary picture bytes held by a drawing item: the IMAGE, its IMAGEDEF and its PNG file
// must agree (an IMAGE only for bytes that decode, its definition of the same pixel size, the
// file beside the drawing holding the bytes), and the file name must stay in the folder.
#include "ZTestSupport.h"

#include "core/ZInputText.h"
#include "export/ZDxfDrawingFile.h"
#include "model/containers/ZDocumentContainer.h"
#include "objects/ZDxfDocWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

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

extern "C" int zfuzz_dxf_picture_fuzzer(const uint8_t* data, size_t size)
{
    static ztest::TempFolder folder;
    const size_t nameLength = size > 0 ? data[0] % 16 : 0;
    if (size < 1 + nameLength)
        return 0;
    ZPicturePage page;
    page.name = ZInputText::ZdecodeUTF8(data + 1, nameLength);
    page.bytes.append(data + 1 + nameLength, size - 1 - nameLength);
    const juce::File target = folder.file("picture.dxf");
    const juce::File images = folder.file("picture_images");
    images.deleteRecursively();
    if (!ZDxfDrawingFile::Zsave({&page}, target))
        __builtin_trap();
    const juce::String text = target.loadFileAsString();
    const int entities = zcount(text, "\n0\nIMAGE\n"), definitions = zcount(text, "\n0\nIMAGEDEF\n");
    // References to a picture's definition (group 340) counted among the entities only: the
    // tables and objects of the template use the same group.
    const juce::String drawn =
        text.fromFirstOccurrenceOf("\nENTITIES\n", false, false).upToFirstOccurrenceOf("\nENDSEC\n", false, false);
    const int references = zcount(drawn, "\n340\n");
    const juce::Array<juce::File> files = images.findChildFiles(juce::File::findFiles, true);
    // Both images or neither; one file for the picture, and every image refers to a definition.
    const bool none = entities == 0 && definitions == 0 && references == 0 && files.size() == 0;
    const bool both = entities == 2 && definitions >= 1 && definitions <= 2 && references == 2 && files.size() == 1;
    if (!none && !both)
    {
        std::fprintf(stderr, "images %d, definitions %d, references %d, files %d\n", entities, definitions, references,
                     files.size());
        __builtin_trap();
    }
    for (const auto& file : files)
    {
        juce::MemoryBlock written;
        if (file.getParentDirectory() != images || !file.loadFileAsData(written) || written != page.bytes ||
            !text.contains("_images\\" + file.getFileName() + "\n"))
            __builtin_trap();
    }
    return 0;
}
