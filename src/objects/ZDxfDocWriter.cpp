#include "objects/ZDxfDocWriter.h"

#include "BinaryData.h"
#include "core/ZImageDecoder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

ZDxfDocWriter ZDxfDocWriter::C_SingletonDXF;
bool ZDxfDocWriter::C_classDXFInitialized = false;

bool ZDxfDocWriter::ZwriteText(juce::OutputStream* stream, const juce::String& text)
{
    if (stream == nullptr)
        return false;
    juce::String line = "\n" + text;
    return stream->write(line.toRawUTF8(), line.getNumBytesAsUTF8());
}

bool ZDxfDocWriter::ZwriteInt(juce::OutputStream* stream, int value)
{
    return ZwriteText(stream, juce::String(value));
}

bool ZDxfDocWriter::ZwriteFloat(juce::OutputStream* stream, float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%g", (double) value);
    return ZwriteText(stream, juce::String(buffer));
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
                                      unsigned int colour)
{
    ZwriteText(stream, "0");
    ZwriteText(stream, kind);
    ZwriteText(stream, "5");
    ZwriteInt(stream, (int) handle++);
    ZwriteText(stream, "100");
    ZwriteText(stream, "AcDbEntity");
    if (colour != C_noColour)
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
    ZwriteText(stream, "1");
    ZwriteText(stream, ZencodeMText(text));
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
    const int x = position.x, y = position.y, midY = y - height / 2;
    const int tipX = tipLeft ? x : x + width;
    const int flatX = tipLeft ? x + width : x;
    zwriteSolidHatchStart(stream, handle, colour, 3);
    auto line = [stream](int x1, int y1, int x2, int y2)
    {
        ZwriteText(stream, "72");
        ZwriteText(stream, "1");
        zwritePoint(stream, "10", x1, "20", y1);
        zwritePoint(stream, "11", x2, "21", y2);
    };
    line(tipX, midY, flatX, y);
    line(flatX, y, flatX, y - height);
    line(flatX, y - height, tipX, midY);
    zwriteSolidHatchEnd(stream);
    return ZflushEntity(target, buffer);
}

void ZDxfDocWriter::zwriteSolidHatchStart(juce::OutputStream* stream, unsigned int& handle, unsigned int colour,
                                          int edges)
{
    static const char* const head[] = {"100", "AcDbHatch", "10",  "0.0", "20",  "0.0", "30",    "0.0", "210",
                                       "0.0", "220",       "0.0", "230", "1.0", "2",   "SOLID", "70",  "1",
                                       "71",  "1",         "91",  "1",   "92",  "1",   "93"};
    zwriteEntityStart(stream, handle, "HATCH", colour);
    for (auto* t : head)
        ZwriteText(stream, t);
    ZwriteInt(stream, edges);
}

void ZDxfDocWriter::zwriteSolidHatchEnd(juce::OutputStream* stream, int boundaryHandle)
{
    ZwriteText(stream, "97");
    if (boundaryHandle < 0)
        ZwriteText(stream, "0");
    else
    {
        ZwriteText(stream, "1");
        ZwriteText(stream, "330");
        ZwriteInt(stream, boundaryHandle);
    }
    static const char* const tail[] = {"75",  "0",   "76",  "1", "98",  "1",   "10",  "0.0", "20",  "0.0",
                                       "450", "0",   "451", "0", "460", "0.0", "461", "0.0", "452", "1",
                                       "462", "1.0", "453", "2", "463", "0.0", "463", "1.0", "470", "LINEAR"};
    for (auto* t : tail)
        ZwriteText(stream, t);
}

void ZDxfDocWriter::zwriteEllipseGeometry(juce::OutputStream* stream, juce::Point<int> position, int width, int height,
                                          const char* ratioCode)
{
    const double cx = position.x + width / 2.0, cy = position.y - height / 2.0;
    const bool wide = std::abs(width) >= std::abs(height);
    const double majorX = wide ? width / 2.0 : 0.0, majorY = wide ? 0.0 : height / 2.0;
    const int major = wide ? width : height, minor = wide ? height : width;
    const double ratio = major != 0 ? std::abs((double) minor / (double) major) : 1.0;
    auto number = [stream](const char* code, double value)
    {
        ZwriteText(stream, code);
        ZwriteText(stream, juce::String(value, 4, false));
    };
    number("10", cx);
    number("20", cy);
    number("11", majorX);
    number("21", majorY);
    number(ratioCode, ratio);
}

bool ZDxfDocWriter::ZwriteEllipse(juce::OutputStream* target, unsigned int& handle, juce::Point<int> position,
                                  int width, int height, unsigned int colour)
{
    juce::MemoryOutputStream buffer;
    auto* stream = &buffer;
    zwriteEntityStart(stream, handle, "ELLIPSE", colour);
    ZwriteText(stream, "100");
    ZwriteText(stream, "AcDbEllipse");
    zwriteEllipseGeometry(stream, position, width, height, "40");
    ZwriteText(stream, "41");
    ZwriteText(stream, "0.0");
    ZwriteText(stream, "42");
    ZwriteText(stream, "6.283185307179586");
    return ZflushEntity(target, buffer);
}

bool ZDxfDocWriter::ZwriteFillEllipse(juce::OutputStream* target, unsigned int& handle, unsigned int boundaryHandle,
                                      juce::Point<int> position, int width, int height, unsigned int colour)
{
    juce::MemoryOutputStream buffer;
    auto* stream = &buffer;
    zwriteSolidHatchStart(stream, handle, colour, 1);
    ZwriteText(stream, "72");
    ZwriteText(stream, "3");
    zwriteEllipseGeometry(stream, position, width, height, "40");
    ZwriteText(stream, "50");
    ZwriteText(stream, "0.0");
    ZwriteText(stream, "51");
    ZwriteText(stream, "360.0");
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

bool ZDxfDocWriter::ZwriteImage(juce::OutputStream* target, unsigned int& handle, juce::Point<int> position, int width,
                                int, ImageInfo image)
{
    juce::MemoryOutputStream buffer;
    auto* stream = &buffer;
    const void* bytes = nullptr;
    size_t size = 0;
    if (image.data != nullptr)
    {
        bytes = image.data->getData();
        size = image.data->getSize();
    }
    else
    {
        int resourceSize = 0;
        bytes = BinaryData::getNamedResource(image.name.toRawUTF8(), resourceSize);
        size = bytes != nullptr ? (size_t) resourceSize : 0;
    }
    float w = 0.0f, h = 0.0f;
#if JUCE_MODULE_AVAILABLE_juce_graphics
    if (bytes != nullptr && size > 0)
    {
        const juce::Image picture = ZImageDecoder::ZdecodeImage(bytes, size);
        if (picture.isValid())
        {
            w = (float) picture.getWidth();
            h = (float) picture.getHeight();
        }
    }
#endif
    const float scale = w > 0.0f ? juce::jmin(1.0f, (float) width / w) : 1.0f;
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
    ZwriteInt(stream, (int) w);
    ZwriteText(stream, "23");
    ZwriteInt(stream, (int) h);
    ZwriteText(stream, "340");
    ZwriteInt(stream, (int) image.handle);
    ZwriteText(stream, "71");
    ZwriteText(stream, "1");
    ZwriteText(stream, "14");
    ZwriteText(stream, "0");
    ZwriteText(stream, "24");
    ZwriteText(stream, "0");
    ZwriteText(stream, "14");
    ZwriteInt(stream, (int) w);
    ZwriteText(stream, "24");
    ZwriteInt(stream, (int) h);
    return ZflushEntity(target, buffer);
}
