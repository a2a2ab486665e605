// Reads arbitrary bytes as a type code (the first byte, 0 to 13) and the text typed into an
// attribute row of that type: storing it never leaves the entry's slot, and what the row then
// shows reads back to the same stored value (the shown text is a fixed point).
#include "core/ZInputText.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/generic/ZTypedAttrText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{
// One entry of the code with its neutral value, then a guard entry behind it.
void zaddEntry(ZDSPGenericParameterID& id, juce::uint32 code)
{
    const unsigned char zero[1] = {0};
    switch (code)
    {
    case 1: id.ZaddKeyAttr(zero, 1); break;
    case 2: id.ZaddKeyAttr((unsigned char) 0); break;
    case 3: id.ZaddKeyAttr((unsigned short) 0); break;
    case 4: id.ZaddKeyAttr((unsigned int) 0); break;
    case 5: id.ZaddKeyAttr((unsigned long long) 0); break;
    case 6: id.ZaddKeyAttr((signed char) 0); break;
    case 7: id.ZaddKeyAttr((short) 0); break;
    case 8: id.ZaddKeyAttr((int) 0); break;
    case 9: id.ZaddKeyAttr((long long) 0); break;
    case 10: id.ZaddKeyAttr(0.0); break;
    case 11: id.ZaddKeyAttr(false); break;
    case 12: id.ZaddKeyAttr(juce::String()); break;
    case 13: id.ZaddKeyAttr(0.0f); break;
    default: break;
    }
    id.ZaddKeyAttr((unsigned int) 0xA5A5A5A5u);
}
} // namespace

extern "C" int zfuzz_typed_attr_text_fuzzer(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const juce::uint32 code = data[0] % 14u;
    const juce::String text = ZInputText::ZdecodeText(data + 1, size - 1);
    ZDSPGenericParameterID id;
    zaddEntry(id, code);
    const int guard = id.numOfKeyAttr - 1;
    ZTypedAttrText::ZstoreKeyAttr(id, 0, code, text);
    if (ZTypedAttrText::ZformatKeyAttr(id, guard, 4) != "2779096485")
        __builtin_trap();
    const juce::String shown = ZTypedAttrText::ZformatKeyAttr(id, 0, code);
    if (code == 0 && shown.isNotEmpty())
        __builtin_trap();
    // A non-finite double or float shows a text no number reads back.
    if ((code == 10 || code == 13) && !std::isfinite(shown.getDoubleValue()))
        return 0;
    ZTypedAttrText::ZstoreKeyAttr(id, 0, code, shown);
    if (ZTypedAttrText::ZformatKeyAttr(id, 0, code) != shown)
        __builtin_trap();
    return 0;
}
