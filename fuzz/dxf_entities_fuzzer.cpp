// The DXF entity writers with arbitrary texts and numbers: every entity must split into
// group pairs (an integer code, then one value line), take exactly one handle, and write no
// ellipse with a ratio of 0 or beyond 1.
#include "core/ZInputText.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZGeometryBound.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
struct ZReader
{
    const uint8_t* data;
    size_t size;
    int next()
    {
        int value = 0;
        const size_t n = size < 4 ? size : 4;
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
};

void zcheckGroups(const juce::MemoryOutputStream& out)
{
    const juce::String text = out.toUTF8();
    if (text.isEmpty())
        return;
    if (!text.startsWithChar('\n'))
        __builtin_trap();
    const juce::StringArray lines = juce::StringArray::fromTokens(text.substring(1), "\n", "");
    if (lines.size() % 2 != 0)
        __builtin_trap();
    for (int i = 0; i < lines.size(); i += 2)
    {
        if (lines[i].isEmpty() || !lines[i].containsOnly("0123456789") || lines[i + 1].containsChar('\r'))
            __builtin_trap();
        // Text values fit a reader's 250 bytes; numbers are finite.
        if ((lines[i] == "1" || lines[i] == "3") && lines[i + 1].getNumBytesAsUTF8() > 250)
            __builtin_trap();
        if (lines[i + 1].containsIgnoreCase("nan") || lines[i + 1].containsIgnoreCase("inf"))
            __builtin_trap();
    }
}
} // namespace

extern "C" int zfuzz_dxf_entities_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int kind = data[0] % 8;
    ZReader in{data + 1, size - 1};
    // The writers are called directly here, so the positions keep the bound the project reader
    // gives them; sizes stay within a page's reach.
    const int x = in.next() % Z_GEOMETRY_BOUND, y = in.next() % Z_GEOMETRY_BOUND, w = in.next() % 100000,
              h = in.next() % 100000;
    const unsigned int colour = (unsigned int) in.next();
    const unsigned short radius = (unsigned short) in.next();
    const juce::String text = ZInputText::ZdecodeUTF8(in.data, in.size);
    juce::MemoryOutputStream out;
    unsigned int handle = (unsigned int) (x & 0x7fffffff);
    const unsigned int before = handle;
    switch (kind)
    {
    case 0:
        ZDxfDocWriter::ZwriteLine(&out, handle, {x, y}, {w, h}, colour);
        break;
    case 1:
        ZDxfDocWriter::ZwriteRectangle(&out, handle, {x, y}, w, h, radius, colour);
        break;
    case 2:
        ZDxfDocWriter::ZwriteEllipse(&out, handle, {x, y}, w, h, colour);
        break;
    case 3:
        ZDxfDocWriter::ZwriteFillEllipse(&out, handle, before, {x, y}, w, h, colour);
        break;
    case 4:
        ZDxfDocWriter::ZwriteFillRectangle(&out, handle, {x, y}, w, h, radius, colour);
        break;
    case 5:
        ZDxfDocWriter::ZwriteFillTriangle(&out, handle, {x, y}, w, h, (radius & 1) != 0, colour);
        break;
    default:
        ZDxfDocWriter::ZwriteString(&out, handle, text, {x, y}, w, h, (float) radius / 7.0f, kind, colour);
        break;
    }
    if (handle != before + 1)
        __builtin_trap();
    zcheckGroups(out);
    // An ellipse's ratio lies in (0, 1].
    const juce::StringArray lines = juce::StringArray::fromTokens(out.toUTF8().substring(1), "\n", "");
    if (kind == 2 || kind == 3)
        for (int i = 0; i + 1 < lines.size(); i += 2)
            if (lines[i] == "40" && !(lines[i + 1].getDoubleValue() > 0.0 && lines[i + 1].getDoubleValue() <= 1.0))
                __builtin_trap();
    return 0;
}
