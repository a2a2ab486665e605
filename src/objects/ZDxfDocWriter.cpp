#include "objects/ZDxfDocWriter.h"

#include "BinaryData.h"
#include "core/ZImageDecoder.h"
#include "core/ZUtility.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int C_maxPictureSide = 8192;
}

ZDxfDocWriter ZDxfDocWriter::C_SingletonDXF;
bool ZDxfDocWriter::C_classDXFInitialized = false;

ZDxfDocWriter::ZDxfDocWriter() = default;
ZDxfDocWriter::~ZDxfDocWriter() = default;

bool ZDxfDocWriter::ZwriteText(juce::OutputStream* stream, const juce::String& text)
{
    return stream != nullptr && stream->writeByte('\n') && stream->write(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

bool ZDxfDocWriter::ZwriteInt(juce::OutputStream* stream, int value)
{
    return ZwriteText(stream, juce::String(value));
}

bool ZDxfDocWriter::ZwriteFloat(juce::OutputStream* stream, float value)
{
    // Six significant digits in general notation, whatever the process's locale.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), (double) value, std::chars_format::general, 6);
    return ZwriteText(stream, juce::String(buffer, (size_t) (result.ptr - buffer)));
}

bool ZDxfDocWriter::ZwriteEndsec(juce::OutputStream* stream)
{
    return ZwriteText(stream, "0") && ZwriteText(stream, "ENDSEC");
}

bool ZDxfDocWriter::ZflushEntity(juce::OutputStream* target, const juce::MemoryOutputStream& entity)
{
    return target != nullptr && target->write(entity.getData(), entity.getDataSize());
}

void ZDxfDocWriter::zwriteTrueColour(juce::OutputStream* stream, unsigned int colour)
{
    ZwriteText(stream, "420");
    ZwriteInt(stream, (int) (colour & 0x00FFFFFFu));
}

void ZDxfDocWriter::zwriteEntityStart(juce::OutputStream* stream, unsigned int& handle, const char* kind,
                                      unsigned int colour, bool alwaysColour)
{
    ZwriteText(stream, "0");
    ZwriteText(stream, kind);
    ZwriteText(stream, "5");
    ZwriteInt(stream, (int) handle++);
    ZwriteText(stream, "100");
    ZwriteText(stream, "AcDbEntity");
    if (alwaysColour || colour != C_noColour)
        zwriteTrueColour(stream, colour);
}

void ZDxfDocWriter::zwritePoint(juce::OutputStream* stream, const char* xCode, int x, const char* yCode, int y)
{
    ZwriteText(stream, xCode);
    ZwriteInt(stream, x);
    ZwriteText(stream, yCode);
    ZwriteInt(stream, y);
}

bool ZDxfDocWriter::ZwriteLine(juce::OutputStream* target, unsigned int& handle, juce::Point<int> from,
                               juce::Point<int> to, unsigned int colour)
{
    juce::MemoryOutputStream buffer;
    auto* stream = &buffer;
    zwriteEntityStart(stream, handle, "LINE", colour);
    ZwriteText(stream, "100");
    ZwriteText(stream, "AcDbLine");
    zwritePoint(stream, "10", from.x, "20", from.y);
    zwritePoint(stream, "11", to.x, "21", to.y);
    return ZflushEntity(target, buffer);
}

bool ZDxfDocWriter::ZwriteRectangle(juce::OutputStream* target, unsigned int& handle, juce::Point<int> position,
                                    int width, int height, unsigned short cornerRadius, unsigned int colour)
{
    juce::MemoryOutputStream buffer;
    auto* stream = &buffer;
    const int x = position.x, y = position.y, w = width, h = height, r = cornerRadius;
    zwriteEntityStart(stream, handle, "LWPOLYLINE", colour);
    ZwriteText(stream, "100");
    ZwriteText(stream, "AcDbPolyline");
    ZwriteText(stream, "90");
    ZwriteInt(stream, r == 0 ? 4 : 8);
    ZwriteText(stream, "70");
    ZwriteText(stream, "1");
    ZwriteText(stream, "43");
    ZwriteText(stream, "0.0");

    auto vertex = [stream](int vx, int vy, bool arc)
    {
        zwritePoint(stream, "10", vx, "20", vy);
        if (arc)
        {
            ZwriteText(stream, "42");
            ZwriteText(stream, "-0.4142135623730951");
        }
    };
    if (r == 0)
    {
        vertex(x, y, false);
        vertex(x + w, y, false);
        vertex(x + w, y - h, false);
        vertex(x, y - h, false);
    }
    else
    {
        vertex(x, y - r, true);
        vertex(x + r, y, false);
        vertex(x + w - r, y, true);
        vertex(x + w, y - r, false);
        vertex(x + w, y - h + r, true);
        vertex(x + w - r, y - h, false);
        vertex(x + r, y - h, true);
        vertex(x, y - h + r, false);
    }
    return ZflushEntity(target, buffer);
}

juce::String ZDxfDocWriter::ZencodeMText(const juce::String& text)
{
    juce::String out;
    out.preallocateBytes((size_t) text.length() * 7 + 1);
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = (unsigned int) p.getAndAdvance();
        out << "\\U+" << juce::String::toHexString((int) (c & 0xFFFFu)).toUpperCase().paddedLeft('0', 4);
    }
    return out;
}

bool ZDxfDocWriter::ZwriteString(juce::OutputStream* target, unsigned int& handle, const juce::String& text,
                                 juce::Point<int> position, int width, int height, float textHeight,
                                 ZorvanDXFStringAlignment alignment, unsigned int colour)
{
    juce::MemoryOutputStream buffer;
    auto* stream = &buffer;
    zwriteEntityStart(stream, handle, "MTEXT", colour);
    ZwriteText(stream, "100");
    ZwriteText(stream, "AcDbMText");
    int insertX = position.x + width;
    if (alignment == ZORVAN_DXF_ALIGN_MIDDLE_LEFT)
        insertX = position.x;
    else if (alignment == ZORVAN_DXF_ALIGN_MIDDLE_CENTRE)
        insertX = position.x + width / 2;
    zwritePoint(stream, "10", insertX, "20", position.y - height / 2);
    ZwriteText(stream, "40");
    ZwriteFloat(stream, textHeight);
    ZwriteText(stream, "41");
    ZwriteInt(stream, width);
    ZwriteText(stream, "71");
    ZwriteInt(stream, alignment);
    ZwriteText(stream, "72");
    ZwriteText(stream, "1");
    // Readers take at most 250 bytes a value: longer texts go first in group 3 pieces, cut
    // between the seven-byte escapes, and end in group 1.
    const juce::String encoded = ZencodeMText(text);
    constexpr int escapeLength = 7, escapesPerPiece = 250 / escapeLength;
    int start = 0;
    for (; encoded.length() - start > 250; start += escapesPerPiece * escapeLength)
    {
        ZwriteText(stream, "3");
        ZwriteText(stream, encoded.substring(start, start + escapesPerPiece * escapeLength));
    }
    ZwriteText(stream, "1");
    ZwriteText(stream, encoded.substring(start));
    ZwriteText(stream, "73");
    ZwriteText(stream, "1");
    ZwriteText(stream, "44");
    ZwriteText(stream, "1.0");
    return ZflushEntity(target, buffer);
}

bool ZDxfDocWriter::ZwriteFillRectangle(juce::OutputStream* target, unsigned int& handle, juce::Point<int> position,
                                        int width, int height, unsigned short cornerRadius, unsigned int colour)
{
    juce::MemoryOutputStream buffer;
    auto* stream = &buffer;
    const int x = position.x, y = position.y, w = width, h = height, r = cornerRadius;
    zwriteSolidHatchStart(stream, handle, colour, 8);

    int angle = 180;
    auto arc = [stream, r, &angle](int cx, int cy)
    {
        ZwriteText(stream, "72");
        ZwriteText(stream, "2");
        zwritePoint(stream, "10", cx, "20", cy);
        ZwriteText(stream, "40");
        ZwriteInt(stream, r);
        ZwriteText(stream, "50");
        ZwriteInt(stream, angle);
        angle += 90;
        ZwriteText(stream, "51");
        ZwriteInt(stream, angle);
        if (angle == 450)
            angle = 90;
        ZwriteText(stream, "73");
        ZwriteText(stream, "0");
    };
    auto line = [stream](int x1, int y1, int x2, int y2)
    {
        ZwriteText(stream, "72");
        ZwriteText(stream, "1");
        zwritePoint(stream, "10", x1, "20", y1);
        zwritePoint(stream, "11", x2, "21", y2);
    };
    arc(x + r, y - r);
    line(x + r, y, x + w - r, y);
    arc(x + w - r, y - r);
    line(x + w, y - r, x + w, y - h + r);
    arc(x + w - r, y - h + r);
    line(x + w - r, y - h, x + r, y - h);
    arc(x + r, y - h + r);
    line(x, y - h + r, x, y - r);

    zwriteSolidHatchEnd(stream);
    return ZflushEntity(target, buffer);
}

bool ZDxfDocWriter::ZwriteFillTriangle(juce::OutputStream* target, unsigned int& handle, juce::Point<int> position,
                                       int width, int height, bool tipLeft, unsigned int colour)
{
    juce::MemoryOutputStream buffer;
    auto* stream = &buffer;
    const float x = (float) position.x, y = (float) position.y, w = (float) width, h = (float) height;
    const float middle = (float) (position.y - height / 2.0);
    struct Vertex
    {
        float x, y;
    };
    const Vertex left[] = {{x, middle}, {x + w, y - h}, {x + w, y}};
    const Vertex right[] = {{x, y}, {x + w, middle}, {x, y - h}};
    const Vertex* v = tipLeft ? left : right;
    zwriteSolidHatchStart(stream, handle, colour, 3, true);
    for (int i = 0; i < 3; ++i)
    {
        const Vertex& from = v[i];
        const Vertex& to = v[(i + 1) % 3];
        ZwriteText(stream, "72");
        ZwriteText(stream, "1");
        for (auto [code, value] :
             {std::pair<const char*, float>{"10", from.x}, {"20", from.y}, {"11", to.x}, {"21", to.y}})
        {
            ZwriteText(stream, code);
            ZwriteFloat(stream, value);
        }
    }
    zwriteSolidHatchEnd(stream);
    return ZflushEntity(target, buffer);
}

void ZDxfDocWriter::zwriteSolidHatchStart(juce::OutputStream* stream, unsigned int& handle, unsigned int colour,
                                          int edges, bool alwaysColour)
{
    static const char* const head[] = {"100", "AcDbHatch", "10",  "0.0", "20",  "0.0", "30",    "0.0", "210",
                                       "0.0", "220",       "0.0", "230", "1.0", "2",   "SOLID", "70",  "1",
                                       "71",  "1",         "91",  "1",   "92",  "1",   "93"};
    zwriteEntityStart(stream, handle, "HATCH", colour, alwaysColour);
    for (auto* t : head)
        ZwriteText(stream, t);
    ZwriteInt(stream, edges);
}

void ZDxfDocWriter::zwriteSolidHatchEnd(juce::OutputStream* stream, int boundaryHandle)
{
    const bool bounded = boundaryHandle >= 0;
    ZwriteText(stream, "97");
    ZwriteText(stream, bounded ? "1" : "0");
    if (bounded)
    {
        ZwriteText(stream, "330");
        ZwriteInt(stream, boundaryHandle);
    }
    ZwriteText(stream, "75");
    ZwriteText(stream, bounded ? "1" : "0");
    static const char* const middle[] = {"76", "1",   "98", "1",   "10",  "0.0", "20",  "0.0", "450",
                                         "0",  "451", "0",  "460", "0.0", "461", "0.0", "452"};
    for (auto* t : middle)
        ZwriteText(stream, t);
    ZwriteText(stream, bounded ? "0" : "1");
    static const char* const tail[] = {"462", "1.0", "453", "2", "463", "0.0", "463", "1.0", "470", "LINEAR"};
    for (auto* t : tail)
        ZwriteText(stream, t);
}

void ZDxfDocWriter::zwriteEllipseGeometry(juce::OutputStream* stream, juce::Point<int> position, int width, int height)
{
    const float cx = (float) (position.x + width * 0.5), cy = (float) (position.y - 0.5 * height);
    // The major axis lies along the longer side (upright for a circle); a box drawn with a negative
    // side has the same ellipse.
    const bool wide = std::abs(height) < std::abs(width);
    const float ratio = (float) std::abs(wide ? (double) height / width : (double) width / height);
    ZwriteText(stream, "10");
    ZwriteFloat(stream, cx);
    ZwriteText(stream, "20");
    ZwriteFloat(stream, cy);
    ZwriteText(stream, "11");
    if (wide)
        ZwriteFloat(stream, cx - (float) position.x);
    else
        ZwriteText(stream, "0.0");
    ZwriteText(stream, "21");
    if (wide)
        ZwriteText(stream, "0.0");
    else
        ZwriteFloat(stream, (float) position.y - cy);
    ZwriteText(stream, "40");
    ZwriteFloat(stream, ratio);
}

bool ZDxfDocWriter::ZwriteEllipse(juce::OutputStream* target, unsigned int& handle, juce::Point<int> position,
                                  int width, int height, unsigned int colour)
{
    if (width == 0 || height == 0)
    {
        ++handle;
        return target != nullptr;
    }
    juce::MemoryOutputStream buffer;
    auto* stream = &buffer;
    zwriteEntityStart(stream, handle, "ELLIPSE", colour, true);
    ZwriteText(stream, "100");
    ZwriteText(stream, "AcDbEllipse");
    zwriteEllipseGeometry(stream, position, width, height);
    ZwriteText(stream, "41");
    ZwriteText(stream, "0");
    ZwriteText(stream, "42");
    ZwriteText(stream, "6.283185307179586");
    return ZflushEntity(target, buffer);
}

bool ZDxfDocWriter::ZwriteFillEllipse(juce::OutputStream* target, unsigned int& handle, unsigned int boundaryHandle,
                                      juce::Point<int> position, int width, int height, unsigned int colour)
{
    if (width == 0 || height == 0)
    {
        ++handle;
        return target != nullptr;
    }
    juce::MemoryOutputStream buffer;
    auto* stream = &buffer;
    zwriteSolidHatchStart(stream, handle, colour, 1, true);
    ZwriteText(stream, "72");
    ZwriteText(stream, "3");
    zwriteEllipseGeometry(stream, position, width, height);
    ZwriteText(stream, "50");
    ZwriteText(stream, "0.0");
    ZwriteText(stream, "51");
    ZwriteText(stream, "360");
    ZwriteText(stream, "73");
    ZwriteText(stream, "1");
    zwriteSolidHatchEnd(stream, (int) boundaryHandle);
    return ZflushEntity(target, buffer);
}

ZDxfDocWriter::ImageInfo* ZDxfDocWriter::ZaddImage(const juce::String& name, unsigned int& handle)
{
    auto* image = new ImageInfo();
    image->name = name;
    image->handle = handle++;
    return C_SingletonDXF.imageList.add(image);
}

const void* ZDxfDocWriter::ZgetPictureBytes(const ImageInfo& image, size_t& size)
{
    size = 0;
    if (image.data != nullptr)
    {
        size = image.data->getSize();
        return size > 0 ? image.data->getData() : nullptr;
    }
    int resourceSize = 0;
    const void* bytes = BinaryData::getNamedResource(image.name.toRawUTF8(), resourceSize);
    size = bytes != nullptr && resourceSize > 0 ? (size_t) resourceSize : 0;
    return size > 0 ? bytes : nullptr;
}

ZDxfDocWriter::ZPicture& ZDxfDocWriter::zfindPicture(const void* bytes, size_t size)
{
    const juce::uint64 hash = ZUtility::Zgenerate64BitHashForMemoryBlock(bytes, size);
    auto range = pictures.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.bytes.getSize() == size && std::memcmp(it->second.bytes.getData(), bytes, size) == 0)
            return it->second;
    ZPicture& picture = pictures.emplace(hash, ZPicture())->second;
    picture.bytes.append(bytes, size);
    // The decoder refuses sides beyond what a page can show before it allocates anything.
#if JUCE_MODULE_AVAILABLE_juce_graphics
    const juce::Image decoded = ZImageDecoder::ZdecodeImage(bytes, size, C_maxPictureSide);
    if (decoded.isValid())
        picture.pixels = {decoded.getWidth(), decoded.getHeight()};
#endif
    return picture;
}

juce::Point<int> ZDxfDocWriter::ZgetPictureSize(const ImageInfo& image)
{
    size_t size = 0;
    const void* bytes = ZgetPictureBytes(image, size);
    if (bytes == nullptr)
        return {};
    return C_SingletonDXF.zfindPicture(bytes, size).pixels;
}

juce::String ZDxfDocWriter::ZgetPictureFileName(const ImageInfo& image)
{
    size_t size = 0;
    const void* bytes = ZgetPictureBytes(image, size);
    if (bytes == nullptr)
        return {};
    const ZPicture& picture = zfindPicture(bytes, size);

    // One plain path component of ASCII letters, digits and "-_.()": no separator, drive,
    // control character or leading dot (so never ".."), and the same bytes in any code page.
    juce::String stem;
    for (auto p = image.name.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           (c != 0 && juce::String("-_.()").containsChar(c));
        stem += plain ? c : (juce::juce_wchar) '_';
    }
    stem = stem.substring(0, 100);
    while (stem.startsWithChar('.'))
        stem = "_" + stem.substring(1);
    if (stem.isEmpty())
        stem = "picture";
    for (int copy = 1;; ++copy)
    {
        const juce::String fileName = stem + (copy == 1 ? juce::String() : "_" + juce::String(copy)) + ".png";
        auto found = pictureFiles.find(fileName.toLowerCase());
        if (found == pictureFiles.end())
        {
            pictureFiles.emplace(fileName.toLowerCase(), &picture);
            return fileName;
        }
        if (found->second == &picture)
            return fileName;
    }
}

void ZDxfDocWriter::ZresetPictures()
{
    pictureFiles.clear();
    pictures.clear();
}

bool ZDxfDocWriter::ZwriteImage(juce::OutputStream* target, unsigned int& handle, juce::Point<int> position, int width,
                                int, ImageInfo image)
{
    const juce::Point<int> pixels = ZgetPictureSize(image);
    if (pixels.x <= 0 || pixels.y <= 0)
    {
        ++handle;
        return target != nullptr;
    }
    juce::MemoryOutputStream buffer;
    auto* stream = &buffer;
    const float w = (float) pixels.x, h = (float) pixels.y;
    const float scale = juce::jmin(1.0f, (float) width / w);
    const float insertX = (float) position.x + ((float) width - scale * w) * 0.5f;
    const float insertY = (float) position.y - scale * h;

    ZwriteText(stream, "0");
    ZwriteText(stream, "IMAGE");
    ZwriteText(stream, "5");
    ZwriteInt(stream, (int) handle++);
    ZwriteText(stream, "100");
    ZwriteText(stream, "AcDbEntity");
    ZwriteText(stream, "100");
    ZwriteText(stream, "AcDbRasterImage");
    ZwriteText(stream, "10");
    ZwriteFloat(stream, insertX);
    ZwriteText(stream, "20");
    ZwriteFloat(stream, insertY);
    ZwriteText(stream, "11");
    ZwriteFloat(stream, scale);
    ZwriteText(stream, "21");
    ZwriteText(stream, "0.0");
    ZwriteText(stream, "31");
    ZwriteText(stream, "0.0");
    ZwriteText(stream, "12");
    ZwriteText(stream, "0.0");
    ZwriteText(stream, "22");
    ZwriteFloat(stream, scale);
    ZwriteText(stream, "32");
    ZwriteText(stream, "0.0");
    ZwriteText(stream, "13");
    ZwriteInt(stream, pixels.x);
    ZwriteText(stream, "23");
    ZwriteInt(stream, pixels.y);
    ZwriteText(stream, "340");
    ZwriteInt(stream, (int) image.handle);
    ZwriteText(stream, "71");
    ZwriteText(stream, "1");
    ZwriteText(stream, "14");
    ZwriteText(stream, "0");
    ZwriteText(stream, "24");
    ZwriteText(stream, "0");
    ZwriteText(stream, "14");
    ZwriteInt(stream, pixels.x);
    ZwriteText(stream, "24");
    ZwriteInt(stream, pixels.y);
    return ZflushEntity(target, buffer);
}
