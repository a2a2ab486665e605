/*
 * Writes drawing shapes, texts and pictures as DXF entities: lines of text in which a group code
 * is followed by its value. Each entity method gathers its text in the thread's one buffer through
 * the small line writers, then hands it to the target in a single write. Positions name the top
 * left corner and y grows upwards, so a box reaches down to y - height. The caller's handle
 * counter moves on by one per entity, even for one skipped as empty. Pictures are cached by
 * content, for their pixel size and a unique file name, until ZresetPictures.
 */
#include "objects/ZDxfDocWriter.h"

#include "BinaryData.h"
#include "core/ZImageDecoder.h"
#include "core/ZUtility.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int C_maxPictureSide = 8192;
}

// The static picture methods reach the image list and the picture cache through this one instance.
ZDxfDocWriter ZDxfDocWriter::C_SingletonDXF;
bool ZDxfDocWriter::C_classDXFInitialized = false;

ZDxfDocWriter::ZDxfDocWriter() = default;
ZDxfDocWriter::~ZDxfDocWriter() = default;

namespace
{
// The entity being written, gathered in one buffer per thread that keeps its storage; values
// written to it are appended without a stream call.
struct ZEntityText final : juce::OutputStream
{
    // Only the first "used" bytes belong to the entity; those after them are left from earlier
    // entities.
    std::vector<char> bytes = std::vector<char>(4096);
    size_t used = 0;
    void flush() override {}
    // The buffer can only be appended to, so seeking is refused.
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return (juce::int64) used; }
    bool write(const void* data, size_t size) override
    {
        append(static_cast<const char*>(data), size, false);
        return true;
    }
    // Room for the line feed is always counted, even when none is written. With 4090 bytes used,
    // 10 more need 4101, so the 4096 bytes double to 8192; a piece too big for doubling gets
    // exactly what it needs.
    void append(const char* data, size_t size, bool lineFeed)
    {
        if (used + size + 1 > bytes.size())
            bytes.resize(juce::jmax(bytes.size() * 2, used + size + 1));
        // Taken after the resize, which may move the storage.
        char* at = bytes.data() + used;
        if (lineFeed)
            *at++ = '\n';
        std::memcpy(at, data, size);
        used = (size_t) (at - bytes.data()) + size;
    }
};

// The thread's entity buffer once made (a plain pointer, read without a thread-local guard).
thread_local ZEntityText* t_entity = nullptr;

// Starts a new entity by dropping what the buffer held, so an entity must be flushed before the
// next is begun on the same thread, and one entity method must not call another halfway. It also
// sets t_entity, which lets the line writers recognise the buffer.
ZEntityText& zentityBuffer()
{
    thread_local ZEntityText buffer;
    t_entity = &buffer;
    buffer.used = 0;
    return buffer;
}

// The only step of a buffered entity that can report failure. A null target gives false, but by
// then the handle has already moved on.
bool zflush(juce::OutputStream* target, const ZEntityText& entity)
{
    return target != nullptr && target->write(entity.bytes.data(), entity.used);
}

// A line feed and the bytes.
forcedinline bool zwriteLine(juce::OutputStream* stream, const char* text, size_t size)
{
    // Compares pointers to append directly to the thread's buffer. The null test is needed because
    // t_entity is null until the thread's first entity, and a null stream would otherwise match
    // it.
    if (stream == t_entity && stream != nullptr)
    {
        t_entity->append(text, size, true);
        return true;
    }
    return stream != nullptr && stream->writeByte('\n') && stream->write(text, size);
}

// For text known only at run time; zwriteFixed takes the length of a literal from its type instead
// and saves the strlen.
forcedinline bool zwriteLiteral(juce::OutputStream* stream, const char* text)
{
    return zwriteLine(stream, text, std::strlen(text));
}

// Bytes that carry their own line feeds, as they are.
template <size_t N>
forcedinline bool zwriteRaw(juce::OutputStream* stream, const char (&text)[N])
{
    if (stream == t_entity && stream != nullptr)
    {
        // N counts the literal's closing zero byte, which must not reach the file.
        t_entity->append(text, N - 1, false);
        return true;
    }
    return stream != nullptr && stream->write(text, N - 1);
}

template <size_t N>
forcedinline bool zwriteFixed(juce::OutputStream* stream, const char (&text)[N])
{
    return zwriteLine(stream, text, N - 1);
}
} // namespace

// The line feed goes before the text, not after it, so consecutive calls each start a new line and
// the last line stays open. Text with line feeds of its own would break the pairing of codes and
// values.
bool ZDxfDocWriter::ZwriteText(juce::OutputStream* stream, const juce::String& text)
{
    return zwriteLine(stream, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

bool ZDxfDocWriter::ZwriteInt(juce::OutputStream* stream, int value)
{
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return zwriteLine(stream, buffer, (size_t) (result.ptr - buffer));
}

bool ZDxfDocWriter::ZwriteFloat(juce::OutputStream* stream, float value)
{
    // Six significant digits in general notation, whatever the process's locale. Whole and half
    // values below 100000 (most coordinates) have that text written directly.
    const double d = value;
    // Doubling a float in double precision is exact, so comparing with floor finds whole and half
    // values reliably: 12.5 gives 25 and passes, 12.25 gives 24.5 and does not.
    const double twice = d * 2.0;
    // Below 100000 a half needs at most six digits (99999.5), so the short path prints the same
    // text as the general one; 100000.5 would need seven. Negative zero is kept out because the
    // integer would lose its sign, and NaN fails the range test.
    if (d > -1e5 && d < 1e5 && twice == std::floor(twice) && !(d == 0.0 && std::signbit(d)))
    {
        // Counts in halves: -12.5 becomes -25, whose magnitude 25 gives 12 and, being odd, ".5".
        // The sign is written on its own because the whole part of -0.5 is 0 and could not carry
        // it.
        const long long halves = (long long) twice;
        const long long magnitude = halves < 0 ? -halves : halves;
        char text[16];
        char* end = text;
        if (halves < 0)
            *end++ = '-';
        end = std::to_chars(end, text + sizeof(text), magnitude / 2).ptr;
        if ((magnitude & 1) != 0)
        {
            *end++ = '.';
            *end++ = '5';
        }
        return zwriteLine(stream, text, (size_t) (end - text));
    }
    char buffer[64];
    // Large values turn to exponent form here: 1234567 is written as 1.23457e+06.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), (double) value, std::chars_format::general, 6);
    return zwriteLine(stream, buffer, (size_t) (result.ptr - buffer));
}

bool ZDxfDocWriter::ZwriteEndsec(juce::OutputStream* stream)
{
    return zwriteFixed(stream, "0") && zwriteFixed(stream, "ENDSEC");
}

// Does the job of zflush for an entity gathered in a MemoryOutputStream.
bool ZDxfDocWriter::ZflushEntity(juce::OutputStream* target, const juce::MemoryOutputStream& entity)
{
    return target != nullptr && target->write(entity.getData(), entity.getDataSize());
}

// Group 420 takes a 24-bit colour as a decimal number, so the top byte is masked off: 0xFF112233
// is written as 1122867.
void ZDxfDocWriter::zwriteTrueColour(juce::OutputStream* stream, unsigned int colour)
{
    zwriteFixed(stream, "420");
    ZwriteInt(stream, (int) (colour & 0x00FFFFFFu));
}

// Writes the groups that open an entity: type, handle, the common subclass marker and the colour.
// C_noColour leaves group 420 out unless alwaysColour is set.
void ZDxfDocWriter::zwriteEntityStart(juce::OutputStream* stream, unsigned int& handle, const char* kind,
                                      unsigned int colour, bool alwaysColour)
{
    zwriteFixed(stream, "0");
    zwriteLiteral(stream, kind);
    zwriteFixed(stream, "5");
    // Handles go out through ZwriteInt in decimal digits, as do the references to them in groups
    // 330 and 340. All of these must keep one form, or the references no longer match.
    ZwriteInt(stream, (int) handle++);
    zwriteFixed(stream, "100");
    zwriteFixed(stream, "AcDbEntity");
    if (alwaysColour || colour != C_noColour)
        zwriteTrueColour(stream, colour);
}

void ZDxfDocWriter::zwritePoint(juce::OutputStream* stream, const char* xCode, int x, const char* yCode, int y)
{
    zwriteLiteral(stream, xCode);
    ZwriteInt(stream, x);
    zwriteLiteral(stream, yCode);
    ZwriteInt(stream, y);
}

// The results of the single writes are not looked at here or in the other entity methods, because
// appending to the buffer reports no failure; zflush gives the answer.
bool ZDxfDocWriter::ZwriteLine(juce::OutputStream* target, unsigned int& handle, juce::Point<int> from,
                               juce::Point<int> to, unsigned int colour)
{
    auto& buffer = zentityBuffer();
    auto* stream = &buffer;
    zwriteEntityStart(stream, handle, "LINE", colour);
    zwriteFixed(stream, "100");
    zwriteFixed(stream, "AcDbLine");
    zwritePoint(stream, "10", from.x, "20", from.y);
    zwritePoint(stream, "11", to.x, "21", to.y);
    return zflush(target, buffer);
}

bool ZDxfDocWriter::ZwriteRectangle(juce::OutputStream* target, unsigned int& handle, juce::Point<int> position,
                                    int width, int height, unsigned short cornerRadius, unsigned int colour)
{
    auto& buffer = zentityBuffer();
    auto* stream = &buffer;
    const int x = position.x, y = position.y, w = width, h = height, r = cornerRadius;
    zwriteEntityStart(stream, handle, "LWPOLYLINE", colour);
    zwriteFixed(stream, "100");
    zwriteFixed(stream, "AcDbPolyline");
    zwriteFixed(stream, "90");
    // Must equal the number of vertex calls below: four plain corners, or two points for each
    // rounded corner.
    ZwriteInt(stream, r == 0 ? 4 : 8);
    // Flag 1 closes the polyline, so the side from the last vertex back to the first needs no
    // vertex of its own.
    zwriteFixed(stream, "70");
    zwriteFixed(stream, "1");
    zwriteFixed(stream, "43");
    zwriteFixed(stream, "0.0");

    auto vertex = [stream](int vx, int vy, bool arc)
    {
        zwritePoint(stream, "10", vx, "20", vy);
        if (arc)
        {
            // The bulge belongs to the vertex where the arc begins and is the tangent of a quarter
            // of its angle: tan(22.5 degrees) for a quarter circle. It is negative because the
            // outline runs clockwise.
            zwriteFixed(stream, "42");
            zwriteFixed(stream, "-0.4142135623730951");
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
        // Each arc vertex is followed by the point where that arc ends. For a 100 by 50 box at (0,
        // 0) with radius 10, the first arc runs from (0, -10) to (10, 0), then a straight side
        // leads to (90, 0).
        vertex(x, y - r, true);
        vertex(x + r, y, false);
        vertex(x + w - r, y, true);
        vertex(x + w, y - r, false);
        vertex(x + w, y - h + r, true);
        vertex(x + w - r, y - h, false);
        vertex(x + r, y - h, true);
        vertex(x, y - h + r, false);
    }
    return zflush(target, buffer);
}

// Writes each character as a seven-byte escape, "A" as \U+0041, so braces, backslashes and line
// feeds in a text act neither as MTEXT formatting nor as line ends. ZwriteString relies on the
// fixed length when it cuts long texts.
juce::String ZDxfDocWriter::ZencodeMText(const juce::String& text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve((size_t) text.length() * 7);
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = (unsigned int) p.getAndAdvance();
        const char escape[] = {
            '\\', 'U', '+', digits[(c >> 12) & 0xF], digits[(c >> 8) & 0xF], digits[(c >> 4) & 0xF], digits[c & 0xF]};
        out.append(escape, sizeof(escape));
    }
    return juce::String(out.data(), out.size());
}

bool ZDxfDocWriter::ZwriteString(juce::OutputStream* target, unsigned int& handle, const juce::String& text,
                                 juce::Point<int> position, int width, int height, float textHeight,
                                 ZorvanDXFStringAlignment alignment, unsigned int colour)
{
    auto& buffer = zentityBuffer();
    auto* stream = &buffer;
    zwriteEntityStart(stream, handle, "MTEXT", colour);
    zwriteFixed(stream, "100");
    zwriteFixed(stream, "AcDbMText");
    // The right edge serves any alignment other than the two tested below. For a box at x 100 with
    // width 50 the text is attached at 100, 125 or 150.
    int insertX = position.x + width;
    if (alignment == ZORVAN_DXF_ALIGN_MIDDLE_LEFT)
        insertX = position.x;
    else if (alignment == ZORVAN_DXF_ALIGN_MIDDLE_CENTRE)
        insertX = position.x + width / 2;
    // The attachment point lies halfway down the box, which suits the middle alignments.
    zwritePoint(stream, "10", insertX, "20", position.y - height / 2);
    zwriteFixed(stream, "40");
    ZwriteFloat(stream, textHeight);
    zwriteFixed(stream, "41");
    ZwriteInt(stream, width);
    zwriteFixed(stream, "71");
    // The enum's number is written unchanged, so its values have to be DXF attachment point codes.
    ZwriteInt(stream, alignment);
    zwriteFixed(stream, "72");
    zwriteFixed(stream, "1");
    // Readers take at most 250 bytes a value: longer texts go first in group 3 pieces, cut
    // between the seven-byte escapes, and end in group 1.
    // The escapes are ASCII: pieces are cut by byte offset, in one pass over the text.
    const juce::String encoded = ZencodeMText(text);
    const char* bytes = encoded.toRawUTF8();
    const size_t length = encoded.getNumBytesAsUTF8();
    // 250 / 7 * 7 is 245 bytes, or 35 whole escapes.
    constexpr size_t escapeLength = 7, pieceLength = 250 / escapeLength * escapeLength;
    size_t start = 0;
    // A text of 40 characters is 280 bytes: one piece of 245 in group 3 and the last 35 bytes in
    // group 1. The loop steps by less than the 250 it tests for, so the unsigned length - start
    // cannot wrap, and an empty text still gets its group 1.
    for (; length - start > 250; start += pieceLength)
    {
        zwriteFixed(stream, "3");
        zwriteLine(stream, bytes + start, pieceLength);
    }
    zwriteFixed(stream, "1");
    zwriteLine(stream, bytes + start, length - start);
    zwriteFixed(stream, "73");
    zwriteFixed(stream, "1");
    zwriteFixed(stream, "44");
    zwriteFixed(stream, "1.0");
    return zflush(target, buffer);
}

bool ZDxfDocWriter::ZwriteFillRectangle(juce::OutputStream* target, unsigned int& handle, juce::Point<int> position,
                                        int width, int height, unsigned short cornerRadius, unsigned int colour)
{
    auto& buffer = zentityBuffer();
    auto* stream = &buffer;
    const int x = position.x, y = position.y, w = width, h = height, r = cornerRadius;
    // The 8 announces the four arcs and four lines written below. All eight are written for a
    // radius of 0 as well, with arcs that shrink to the corners.
    zwriteSolidHatchStart(stream, handle, colour, 8);

    // Each call of arc takes the next quarter turn from this shared variable, so the arcs must be
    // written in the order used below.
    int angle = 180;
    auto arc = [stream, r, &angle](int cx, int cy)
    {
        zwriteFixed(stream, "72");
        zwriteFixed(stream, "2");
        zwritePoint(stream, "10", cx, "20", cy);
        zwriteFixed(stream, "40");
        ZwriteInt(stream, r);
        zwriteFixed(stream, "50");
        ZwriteInt(stream, angle);
        angle += 90;
        zwriteFixed(stream, "51");
        ZwriteInt(stream, angle);
        // After 360 to 450 the angle starts again at 90, so the fourth arc runs from 90 to 180.
        if (angle == 450)
            angle = 90;
        // Flag 0 makes the edge clockwise, and its angles are then measured clockwise too: 180 to
        // 270 leads from the leftmost point of the circle to its top.
        zwriteFixed(stream, "73");
        zwriteFixed(stream, "0");
    };
    auto line = [stream](int x1, int y1, int x2, int y2)
    {
        zwriteFixed(stream, "72");
        zwriteFixed(stream, "1");
        zwritePoint(stream, "10", x1, "20", y1);
        zwritePoint(stream, "11", x2, "21", y2);
    };
    // The edges follow the outline clockwise from the left side, each starting where the one
    // before ended, so that the boundary is closed.
    arc(x + r, y - r);
    line(x + r, y, x + w - r, y);
    arc(x + w - r, y - r);
    line(x + w, y - r, x + w, y - h + r);
    arc(x + w - r, y - h + r);
    line(x + w - r, y - h, x + r, y - h);
    arc(x + r, y - h + r);
    line(x, y - h + r, x, y - r);

    zwriteSolidHatchEnd(stream);
    return zflush(target, buffer);
}

bool ZDxfDocWriter::ZwriteFillTriangle(juce::OutputStream* target, unsigned int& handle, juce::Point<int> position,
                                       int width, int height, bool tipLeft, unsigned int colour)
{
    auto& buffer = zentityBuffer();
    auto* stream = &buffer;
    const float x = (float) position.x, y = (float) position.y, w = (float) width, h = (float) height;
    // Divided as a double, so a triangle of odd height keeps its half: height 5 puts the tip 2.5
    // below the top.
    const float middle = (float) (position.y - height / 2.0);
    struct Vertex
    {
        float x, y;
    };
    const Vertex left[] = {{x, middle}, {x + w, y - h}, {x + w, y}};
    const Vertex right[] = {{x, y}, {x + w, middle}, {x, y - h}};
    const Vertex* v = tipLeft ? left : right;
    // Three edges are announced, one per side, and the colour is written even if it is C_noColour.
    zwriteSolidHatchStart(stream, handle, colour, 3, true);
    for (int i = 0; i < 3; ++i)
    {
        const Vertex& from = v[i];
        // The remainder leads the third edge back to the first vertex and closes the triangle.
        const Vertex& to = v[(i + 1) % 3];
        zwriteFixed(stream, "72");
        zwriteFixed(stream, "1");
        for (auto [code, value] :
             {std::pair<const char*, float>{"10", from.x}, {"20", from.y}, {"11", to.x}, {"21", to.y}})
        {
            zwriteLiteral(stream, code);
            ZwriteFloat(stream, value);
        }
    }
    zwriteSolidHatchEnd(stream);
    return zflush(target, buffer);
}

// Opens a solid hatch with a single boundary path. The fixed text ends with code 93, whose value
// is the edge count, so the caller must write exactly that many edges next and then call
// zwriteSolidHatchEnd.
void ZDxfDocWriter::zwriteSolidHatchStart(juce::OutputStream* stream, unsigned int& handle, unsigned int colour,
                                          int edges, bool alwaysColour)
{
    // Starts with a line feed and ends without one, because the value that follows brings its own.
    static const char head[] =
        "\n100\nAcDbHatch\n10\n0.0\n20\n0.0\n30\n0.0\n210\n0.0\n220\n0.0\n230\n1.0\n2\nSOLID\n70\n1\n71\n1\n91\n1\n92\n1\n93";
    zwriteEntityStart(stream, handle, "HATCH", colour, alwaysColour);
    zwriteRaw(stream, head);
    ZwriteInt(stream, edges);
}

// A boundaryHandle of 0 or more links the hatch to that entity: the count in group 97 becomes 1
// and the handle follows in group 330. A negative one means no source entity.
void ZDxfDocWriter::zwriteSolidHatchEnd(juce::OutputStream* stream, int boundaryHandle)
{
    const bool bounded = boundaryHandle >= 0;
    zwriteFixed(stream, "97");
    zwriteLiteral(stream, bounded ? "1" : "0");
    if (bounded)
    {
        zwriteFixed(stream, "330");
        ZwriteInt(stream, boundaryHandle);
    }
    zwriteFixed(stream, "75");
    zwriteLiteral(stream, bounded ? "1" : "0");
    static const char middle[] = "\n76\n1\n98\n1\n10\n0.0\n20\n0.0\n450\n0\n451\n0\n460\n0.0\n461\n0.0\n452";
    zwriteRaw(stream, middle);
    // The fixed text is split because this value of group 452, like that of group 75, depends on
    // whether there is a boundary.
    zwriteLiteral(stream, bounded ? "0" : "1");
    static const char tail[] = "\n462\n1.0\n453\n2\n463\n0.0\n463\n1.0\n470\nLINEAR";
    zwriteRaw(stream, tail);
}

// Writes the centre, the end of the major axis relative to the centre and the ratio of the axes.
// The ELLIPSE entity and the elliptic hatch edge use the same codes for these, so both share this
// method. Neither side may be 0, since one is divided by the other; both callers test for that
// first.
void ZDxfDocWriter::zwriteEllipseGeometry(juce::OutputStream* stream, juce::Point<int> position, int width, int height)
{
    const float cx = (float) (position.x + width * 0.5), cy = (float) (position.y - 0.5 * height);
    // The major axis lies along the longer side (upright for a circle); a box drawn with a negative
    // side has the same ellipse.
    const bool wide = std::abs(height) < std::abs(width);
    // The shorter side is divided by the longer, so the ratio never exceeds 1. A 100 by 40 box at
    // (0, 0) gives centre (50, -20), axis (50, 0) and ratio 0.4; a 40 by 100 box gives centre (20,
    // -50), axis (0, 50) and the same ratio.
    const float ratio = (float) std::abs(wide ? (double) height / width : (double) width / height);
    zwriteFixed(stream, "10");
    ZwriteFloat(stream, cx);
    zwriteFixed(stream, "20");
    ZwriteFloat(stream, cy);
    zwriteFixed(stream, "11");
    if (wide)
        ZwriteFloat(stream, cx - (float) position.x);
    else
        zwriteFixed(stream, "0.0");
    zwriteFixed(stream, "21");
    if (wide)
        zwriteFixed(stream, "0.0");
    else
        ZwriteFloat(stream, (float) position.y - cy);
    zwriteFixed(stream, "40");
    ZwriteFloat(stream, ratio);
}

bool ZDxfDocWriter::ZwriteEllipse(juce::OutputStream* target, unsigned int& handle, juce::Point<int> position,
                                  int width, int height, unsigned int colour)
{
    if (width == 0 || height == 0)
    {
        // Nothing is drawn for a flat box, but its handle is used up, so the numbers of later
        // entities do not depend on the size. This counts as success if there is a target.
        ++handle;
        return target != nullptr;
    }
    auto& buffer = zentityBuffer();
    auto* stream = &buffer;
    zwriteEntityStart(stream, handle, "ELLIPSE", colour, true);
    zwriteFixed(stream, "100");
    zwriteFixed(stream, "AcDbEllipse");
    zwriteEllipseGeometry(stream, position, width, height);
    // Start and end parameters in radians: 0 to two pi is the whole ellipse.
    zwriteFixed(stream, "41");
    zwriteFixed(stream, "0");
    zwriteFixed(stream, "42");
    zwriteFixed(stream, "6.283185307179586");
    return zflush(target, buffer);
}

// boundaryHandle is the handle the outline was written with. ZwriteEllipse moves the counter on,
// so that value has to be taken before it is called.
bool ZDxfDocWriter::ZwriteFillEllipse(juce::OutputStream* target, unsigned int& handle, unsigned int boundaryHandle,
                                      juce::Point<int> position, int width, int height, unsigned int colour)
{
    if (width == 0 || height == 0)
    {
        ++handle;
        return target != nullptr;
    }
    auto& buffer = zentityBuffer();
    auto* stream = &buffer;
    zwriteSolidHatchStart(stream, handle, colour, 1, true);
    zwriteFixed(stream, "72");
    zwriteFixed(stream, "3");
    zwriteEllipseGeometry(stream, position, width, height);
    // Unlike those of the ELLIPSE entity, the angles of a hatch edge are in degrees.
    zwriteFixed(stream, "50");
    zwriteFixed(stream, "0.0");
    zwriteFixed(stream, "51");
    zwriteFixed(stream, "360");
    zwriteFixed(stream, "73");
    zwriteFixed(stream, "1");
    zwriteSolidHatchEnd(stream, (int) boundaryHandle);
    return zflush(target, buffer);
}

// Reserves the handle that ZwriteImage later writes in group 340 to refer to this picture. The
// returned pointer refers to the entry in the singleton's list.
ZDxfDocWriter::ImageInfo* ZDxfDocWriter::ZaddImage(const juce::String& name, unsigned int& handle)
{
    auto* image = new ImageInfo();
    image->name = name;
    image->handle = handle++;
    return C_SingletonDXF.imageList.add(image);
}

// Data held by the image wins over the built-in resource of its name, and empty data does not fall
// back to that resource. The result is null exactly when size is 0.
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

// Finds a picture by its contents, so the same bytes under two names share one entry. The hash
// only narrows the search; the sizes are compared before memcmp so that it stays within both
// blocks.
ZDxfDocWriter::ZPicture& ZDxfDocWriter::zfindPicture(const void* bytes, size_t size)
{
    const juce::uint64 hash = ZUtility::Zgenerate64BitHashForMemoryBlock(bytes, size);
    auto range = pictures.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.bytes.getSize() == size && std::memcmp(it->second.bytes.getData(), bytes, size) == 0)
            return it->second;
    // The entry keeps its own copy of the bytes for later comparisons. An undecodable picture is
    // stored as well, with its size left unset, so it is not decoded again at each use.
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

// Gives the same name again for the same image name and contents, and a different name when other
// contents have taken it.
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
    // Cut before the number and ".png" are added, so these are never lost.
    stem = stem.substring(0, 100);
    while (stem.startsWithChar('.'))
        stem = "_" + stem.substring(1);
    if (stem.isEmpty())
        stem = "picture";
    // Two different pictures named "logo" become logo.png and logo_2.png. Names are compared in
    // lower case, so "Logo" and "logo" also count as a clash and cannot overwrite each other where
    // file names ignore case.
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

// The file names hold pointers into the pictures, so they are cleared first. References to cached
// pictures end here, and numbering of names starts afresh.
void ZDxfDocWriter::ZresetPictures()
{
    pictureFiles.clear();
    pictures.clear();
}

bool ZDxfDocWriter::ZwriteImage(juce::OutputStream* target, unsigned int& handle, juce::Point<int> position, int width,
                                int, ImageInfo image)
{
    const juce::Point<int> pixels = ZgetPictureSize(image);
    // A picture that is absent or cannot be decoded draws nothing but still uses up its handle.
    if (pixels.x <= 0 || pixels.y <= 0)
    {
        ++handle;
        return target != nullptr;
    }
    auto& buffer = zentityBuffer();
    auto* stream = &buffer;
    const float w = (float) pixels.x, h = (float) pixels.y;
    // Pictures are shrunk to the width but never enlarged. In a width of 100, a picture 200 pixels
    // wide gets scale 0.5, while one of 50 pixels keeps scale 1 and is moved 25 to the right to
    // sit in the middle.
    const float scale = juce::jmin(1.0f, (float) width / w);
    const float insertX = (float) position.x + ((float) width - scale * w) * 0.5f;
    // A DXF image is placed by its lower left corner, so the scaled height is taken off the top
    // position.
    const float insertY = (float) position.y - scale * h;

    zwriteFixed(stream, "0");
    zwriteFixed(stream, "IMAGE");
    zwriteFixed(stream, "5");
    ZwriteInt(stream, (int) handle++);
    zwriteFixed(stream, "100");
    zwriteFixed(stream, "AcDbEntity");
    zwriteFixed(stream, "100");
    zwriteFixed(stream, "AcDbRasterImage");
    zwriteFixed(stream, "10");
    ZwriteFloat(stream, insertX);
    zwriteFixed(stream, "20");
    ZwriteFloat(stream, insertY);
    // Groups 11 to 31 and 12 to 32 give the width and height vectors of a single pixel, not of the
    // whole picture; a reader multiplies them by the pixel counts in groups 13 and 23.
    zwriteFixed(stream, "11");
    ZwriteFloat(stream, scale);
    zwriteFixed(stream, "21");
    zwriteFixed(stream, "0.0");
    zwriteFixed(stream, "31");
    zwriteFixed(stream, "0.0");
    zwriteFixed(stream, "12");
    zwriteFixed(stream, "0.0");
    zwriteFixed(stream, "22");
    ZwriteFloat(stream, scale);
    zwriteFixed(stream, "32");
    zwriteFixed(stream, "0.0");
    zwriteFixed(stream, "13");
    ZwriteInt(stream, pixels.x);
    zwriteFixed(stream, "23");
    ZwriteInt(stream, pixels.y);
    zwriteFixed(stream, "340");
    ZwriteInt(stream, (int) image.handle);
    // Clipping is a rectangle given by two opposite corners in pixels, here the whole picture, so
    // groups 14 and 24 appear twice and their order matters.
    zwriteFixed(stream, "71");
    zwriteFixed(stream, "1");
    zwriteFixed(stream, "14");
    zwriteFixed(stream, "0");
    zwriteFixed(stream, "24");
    zwriteFixed(stream, "0");
    zwriteFixed(stream, "14");
    ZwriteInt(stream, pixels.x);
    zwriteFixed(stream, "24");
    ZwriteInt(stream, pixels.y);
    return zflush(target, buffer);
}
