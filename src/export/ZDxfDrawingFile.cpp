#include "export/ZDxfDrawingFile.h"

#include "BinaryData.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZThreadRules.h"
#include "model/containers/ZDocumentContainer.h"
#include "objects/ZDxfDocWriter.h"

#include <limits>
#include <set>
#include <string>

namespace
{
bool zwriteResource(juce::OutputStream& stream, const char* name)
{
    int size = 0;
    const char* bytes = BinaryData::getNamedResource(name, size);
    if (bytes == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDxfDrawingFile::Zsave: missing template ") + name);
        return false;
    }
    return stream.write(bytes, (size_t) size);
}

// $HANDSEED is written once the last handle is known, in a field wide enough for any 32-bit
// counter read as hexadecimal.
constexpr int C_handSeedWidth = 16;

bool zwriteText(juce::OutputStream& stream, const juce::String& text)
{
    return stream.write(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// The handle readers take the last written handle for (its decimal digits read as hex), plus one.
juce::String zhandSeed(unsigned int nextHandle)
{
    juce::uint64 seed = 0x22B;
    if (nextHandle > 1000)
        seed = juce::jmax(seed, (juce::uint64) std::stoull(std::to_string(nextHandle - 1), nullptr, 16) + 1);
    return juce::String::toHexString((juce::int64) seed).toUpperCase().paddedLeft('0', C_handSeedWidth);
}

// Non-ASCII characters of a value as "\U+XXXX": the sections declare an ANSI code page.
juce::String zasciiValue(const juce::String& text)
{
    juce::String out;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if (c >= 0x20 && c < 0x7F)
            out += c;
        else
            out << ZDxfDocWriter::ZencodeMText(juce::String::charToString(c));
    }
    return out;
}
// The pages side by side from (50, 50), worked out wide enough for any page sizes.
struct ZPageRow
{
    juce::int64 right = 50; // the far edge of the last page plus the gap of 50
    juce::int64 top = 50;
    bool fits = true;
};

// A page's drawing adds its own coordinates (items up to the geometry bound) to its origin, so
// the row keeps within half the int range and leaves the other half to the pages' drawing.
constexpr juce::int64 C_maxRowExtent = std::numeric_limits<int>::max() / 2;

ZPageRow zpageRow(const juce::Array<ZBaseContainer*>& containers)
{
    ZPageRow row;
    const auto inside = [](juce::int64 v) { return v >= -C_maxRowExtent && v <= C_maxRowExtent; };
    for (auto* container : containers)
        if (auto* document = dynamic_cast<ZDocumentContainer*>(container))
        {
            const juce::int64 left = row.right;
            row.top = juce::jmax(row.top, 50 + (juce::int64) document->ZBaseContainer::height);
            row.right += (juce::int64) document->ZBaseContainer::width + 50;
            row.fits = row.fits && inside(left) && inside(row.right - 50) && inside(row.top);
        }
    return row;
}

// The header with the drawing's extents: the row of pages, or an A3 sheet when there is none
// (readers size their view from these).
juce::String zwithExtents(const juce::String& header, const ZPageRow& row)
{
    const bool pages = row.right > 50;
    const juce::String neutral = "\n10\n0.0\n20\n0.0\n30\n0.0";
    auto point = [](juce::int64 x, juce::int64 y)
    { return "\n10\n" + juce::String(x) + "\n20\n" + juce::String(y) + "\n30\n0.0"; };
    return header.replace("$EXTMIN" + neutral, "$EXTMIN" + (pages ? point(50, 50) : point(0, 0)))
        .replace("$EXTMAX" + neutral, "$EXTMAX" + (pages ? point(row.right - 50, row.top) : point(420, 297)));
}

// One save under way: the writer's state, the pages and where the pictures go.
struct ZDxfSave
{
    ZDxfDocWriter& state;
    const juce::Array<ZBaseContainer*>& containers;
    const ZPageRow& row;
    juce::File imageFolder;
    juce::int64 seedPosition = 0; // where $HANDSEED's value is written once the last handle is known
    unsigned int handle = 1000;
};

// The header with its extents and a placeholder seed, the class, table and block sections, and
// the start of the entities.
bool zwriteHeader(juce::OutputStream& stream, ZDxfSave& save)
{
    int size = 0;
    const char* header = BinaryData::getNamedResource("HEADER_dxf", size);
    const juce::String headerText =
        zwithExtents(header != nullptr ? juce::String::fromUTF8(header, size) : juce::String(), save.row);
    const juce::String marker = "\n$HANDSEED\n5\n";
    const int seedAt = headerText.indexOf(marker);
    const int seedEnd = seedAt < 0 ? -1 : headerText.indexOfChar(seedAt + marker.length(), '\n');
    if (seedEnd < 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDxfDrawingFile::Zsave: no header template with $HANDSEED");
        return false;
    }
    if (!zwriteText(stream, headerText.substring(0, seedAt + marker.length())))
        return false;
    save.seedPosition = stream.getPosition();
    if (!zwriteText(stream, zhandSeed(1000)) || !zwriteText(stream, headerText.substring(seedEnd)))
        return false;
    for (const char* name : {"CLASSES_dxf", "TABLES_dxf", "BLOCKS_dxf"})
        if (!zwriteResource(stream, name))
            return false;
    return zwriteText(stream, "\n0\nSECTION\n2\nENTITIES");
}

// Each document page's entities, the pages side by side; a page not drawn whole is logged.
void zwritePages(juce::OutputStream& stream, ZDxfSave& save)
{
    for (auto* container : save.containers)
    {
        auto* document = dynamic_cast<ZDocumentContainer*>(container);
        if (document == nullptr)
            continue;
        juce::Point<int> origin(save.state.nextDocumentX, 50);
        juce::Point<int> size(document->ZBaseContainer::width, document->ZBaseContainer::height);
        if (!document->ZprintDXF(&stream, &origin, &size, save.handle))
            ZLogger::Zlog(ZLOG_WARNING, "ZDxfDrawingFile::Zsave: a page was not drawn whole: " + document->name);
        save.state.nextDocumentX = size.x + origin.x + 50;
    }
}

// A picture's file in the images folder beside the drawing.
bool zwritePictureFile(const ZDxfSave& save, const ZDxfDocWriter::ImageInfo& image, const juce::String& fileName)
{
    size_t byteCount = 0;
    const void* bytes = ZDxfDocWriter::ZgetPictureBytes(image, byteCount);
    const juce::Result made = save.imageFolder.createDirectory();
    const ZSafeFile::ZResult picture =
        made.failed() ? ZSafeFile::ZResult{ZSafeFile::Z_SAFE_CREATE_FAILED, made.getErrorMessage(), {}}
                      : ZSafeFile::ZwriteUnsynced(save.imageFolder.getChildFile(fileName),
                                                  [bytes, byteCount](juce::OutputStream& out)
                                                  { return out.write(bytes, byteCount); });
    if (!picture.ok())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDxfDrawingFile::Zsave: cannot write picture " + fileName + ": " + picture.error);
        return false;
    }
    return true;
}

// One definition per picture that has bytes and decodes, naming its file; each file is written
// once however often the picture is used.
bool zwriteImageDefinitions(juce::OutputStream& stream, const ZDxfSave& save)
{
    std::set<juce::String> written;
    for (auto* image : save.state.imageList)
    {
        const juce::Point<int> pixels = ZDxfDocWriter::ZgetPictureSize(*image);
        if (pixels.x <= 0 || pixels.y <= 0)
            continue;
        const juce::String fileName = save.state.ZgetPictureFileName(*image);
        juce::MemoryOutputStream definition;
        for (const juce::String& text :
             {juce::String("0"), juce::String("IMAGEDEF"), juce::String("5"), juce::String(image->handle),
              juce::String("100"), juce::String("AcDbRasterImageDef"), juce::String("1"),
              ".\\" + zasciiValue(save.state.targetName) + "_images\\" + fileName, juce::String("10"),
              juce::String(pixels.x), juce::String("20"), juce::String(pixels.y), juce::String("280"),
              juce::String("1")})
            ZDxfDocWriter::ZwriteText(&definition, text);
        if (!ZDxfDocWriter::ZflushEntity(&stream, definition))
            return false;
        if (written.insert(fileName.toLowerCase()).second && !zwritePictureFile(save, *image, fileName))
            return false;
    }
    return true;
}

// The whole drawing: header, entities, objects with the image definitions, end of file, and the
// seed above every handle, the template's and ours.
bool zwriteDrawing(juce::OutputStream& stream, ZDxfSave& save)
{
    if (!zwriteHeader(stream, save))
        return false;
    zwritePages(stream, save);
    if (!ZDxfDocWriter::ZwriteEndsec(&stream) || !zwriteResource(stream, "OBJECTS_dxf") ||
        !zwriteImageDefinitions(stream, save) || !ZDxfDocWriter::ZwriteEndsec(&stream) ||
        !zwriteText(stream, "\n0\nEOF"))
        return false;
    const juce::int64 end = stream.getPosition();
    return stream.setPosition(save.seedPosition) && zwriteText(stream, zhandSeed(save.handle)) &&
           stream.setPosition(end);
}
} // namespace

bool ZDxfDrawingFile::Zsave(const juce::Array<ZBaseContainer*>& containers, const juce::File& target)
{
    ZASSERT_MODEL_THREAD();
    if (containers.isEmpty())
        return false;
    const ZPageRow row = zpageRow(containers);
    if (!row.fits)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDxfDrawingFile::Zsave: the pages side by side are too large for one drawing: " +
                                      target.getFullPathName());
        return false;
    }
    ZDxfDocWriter& state = ZDxfDocWriter::C_SingletonDXF;
    state.targetFolder = target.getParentDirectory().getFullPathName() + juce::File::getSeparatorString();
    state.targetName = target.getFileNameWithoutExtension();
    state.imageList.clear();
    state.ZresetPictures();
    state.nextDocumentX = 50;
    ZDxfSave save{state, containers, row, target.getSiblingFile(state.targetName + "_images")};
    const ZSafeFile::ZResult result =
        ZSafeFile::ZwriteUnsynced(target, [&save](juce::OutputStream& stream) { return zwriteDrawing(stream, save); });

    state.imageList.clear();
    state.ZresetPictures();
    state.nextDocumentX = 50;
    if (!result.ok())
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDxfDrawingFile::Zsave: cannot write " + target.getFullPathName() + ": " + result.error);
    return result.ok();
}
