// Third-party replies and checksums, values placed in write templates, and generic-protocol
// parameter elements, from arbitrary bytes.
#include "core/ZInputText.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "definitions/generic/ZGenericValueTable.h"
#include "proxy/ZDSP3rdPartyProxy.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// fuzzReply takes data[0] to data[13] as settings, so a 14-byte input is accepted and leaves both
// template and reply empty.
constexpr size_t C_configBytes = 14;

// Framing, checksum and value settings from the first bytes; the template text and the reply from the rest.
void fuzzReply(const uint8_t* data, size_t size)
{
    if (size < C_configBytes)
        return;
    ZDSP3rdPartyParameterID id;
    // The remainder minus one covers -1 to 5: byte 0 gives -1, byte 13 gives 5.
    id.checksumType = (Zorvan3rdPartyCheckSumType) ((int) data[0] % 7 - 1);
    // The signed cast turns bytes 128 to 255 into negative starts and lengths, so 0xFF arrives as
    // -1.
    id.checksumStart = (int8_t) data[1];
    id.checksumLength = (int8_t) data[2];
    id.startByteCustom = data[3];
    id.endByteCustom = data[4];
    id.valueFormat = (Zorvan3rdPartyValueFormat) ((int) data[5] % 8 - 1);
    id.readResultValueStart = (int8_t) data[6];
    id.readResultValueLength = (int8_t) data[7];
    id.numOfDecimal = (int) data[8] % 7 - 1;
    id.stringFormat = (int) data[9] % 7 - 1;
    bool changed = false;
    id.ZsetStartByteType((Zorvan3rdPartyStringStart) (data[10] % 3), changed);
    id.ZsetEndByteType((Zorvan3rdPartyStringEnd) (data[11] % 6), changed);

    // The template takes eight bytes per count, up to 2040, capped by what is left. With data[12]
    // = 3 and 20 bytes left, it takes all 20 rather than 24, and the reply is empty.
    const size_t templateLength = juce::jmin((size_t) data[12] * 8, size - C_configBytes);
    const uint8_t* rest = data + C_configBytes;
    const juce::String templateText = ZInputText::ZdecodeText(rest, templateLength);
    id.ZsetReadResultRawString(templateText, changed);
    juce::MemoryBlock scratch;
    id.zconvertStringToBinary(templateText, scratch, id.readResultTokens, (data[13] & 1) != 0);

    // Exact-size copies so any read past the end is caught.
    const uint8_t* replyBytes = rest + templateLength;
    const size_t replyLength = size - C_configBytes - templateLength;
    juce::MemoryBlock reply(replyBytes, replyLength);
    int value = 0;
    id.ZinterpretReadResultString(reply, value);

    // The checksum step works on a second copy, so it runs on the raw reply bytes whatever the
    // first reading did.
    juce::MemoryBlock framed(replyBytes, replyLength);
    if (id.zgenerateCheckSum(framed))
        id.ZinterpretReadResultString(framed, value);

    std::vector<juce::uint8> field(replyBytes, replyBytes + replyLength);
    // Tries all the values that data[5] % 8 - 1 can give, on the whole reply, so the format chosen
    // above does not limit this step. An empty reply is passed as null with length 0.
    for (int format = -1; format <= 6; ++format)
        id.zobtainValue((Zorvan3rdPartyValueFormat) format, field.empty() ? nullptr : field.data(), (int) field.size(),
                        value);
    (void) id.ZconvertDSPRawToDSPString(value);
    id.ZregenerateProxyKey();
    id.ZregenerateParamKey();
}

// Eight setting bytes, then four bytes of value; the write template starts at offset 12 and may be
// empty.
constexpr size_t C_placementBytes = 12;

// Any format, start, length, decimals, end type and checksum on the rest as the write template: the
// message keeps the template's length, and a value that does not fit leaves it as it was.
void fuzzPlacement(const uint8_t* data, size_t size)
{
    if (size < C_placementBytes)
        return;
    ZDSP3rdPartyParameterID id;
    id.valueFormat = (Zorvan3rdPartyValueFormat) ((int) data[0] % 8 - 1);
    id.writeValueStart = (int8_t) data[1];
    id.writeValueLength = (int8_t) data[2];
    id.numOfDecimal = (int) data[3] % 7 - 1;
    id.checksumType = (Zorvan3rdPartyCheckSumType) ((int) data[4] % 5 - 1);
    id.checksumStart = (int8_t) data[5];
    id.checksumLength = (int8_t) data[6];
    bool changed = false;
    id.ZsetEndByteType((Zorvan3rdPartyStringEnd) (data[7] % 6), changed);
    juce::int32 value = 0;
    std::memcpy(&value, data + 8, 4);
    id.writeBinary.replaceAll(data + C_placementBytes, size - C_placementBytes);

    // Placement edits a copy, so id.writeBinary stays the reference for the comparisons and the
    // template for ZbuildWriteMessage.
    juce::MemoryBlock placed = id.writeBinary;
    const auto placement = ZDSP3rdPartyProxy::ZplaceValue(id, value, placed);
    if (placed.getSize() != id.writeBinary.getSize() ||
        (placement != ZDSP3rdPartyProxy::Z_PLACED && placed != id.writeBinary))
        std::abort();
    juce::MemoryBlock message;
    const bool built = ZDSP3rdPartyProxy::ZbuildWriteMessage(id, value, message);
    // Building must fail exactly when placement reported Z_VALUE_TOO_WIDE: equal booleans mean
    // that a message was built for a value that is too wide, or refused for another result.
    if (built == (placement == ZDSP3rdPartyProxy::Z_VALUE_TOO_WIDE) ||
        (built && message.getSize() != id.writeBinary.getSize()))
        std::abort();
}

// The bytes as a GENERIC_CONTROL element (and as a third-party element and a value table).
void fuzzElement(const uint8_t* data, size_t size)
{
    // Input that does not parse as XML ends here. Otherwise the same element goes to all three
    // readers, with no check of its tag.
    auto element = ZInputText::ZparseXMLBytes(data, size, nullptr);
    if (element == nullptr)
        return;

    ZGenericValueTable table;
    table.ZloadXML(element.get());

    ZDSPGenericParameterID parameter;
    parameter.ZloadDSPParamXML(element.get());
    juce::MemoryOutputStream out;
    parameter.ZupdateDSPParamXML(&out);
    parameter.ZregenerateProxyKey();
    parameter.ZregenerateParamKey();
    // The inclusive bound also tries the index just past the last attribute: a count of 2 gives 0,
    // 1 and 2.
    for (unsigned int i = 0; i <= (unsigned int) parameter.numOfKeyAttr; ++i)
    {
        juce::String text;
        parameter.ZreadKeyAttr(i, text);
        if (!parameter.ZreplaceKeyAttr(i, text + "x"))
        {
            // Reached when the text replacement is refused. The length i % 6 runs from 0 to 5, so
            // it never exceeds these five bytes.
            const unsigned char bytes[] = {1, 2, 3, 4, 5};
            parameter.ZreplaceKeyAttr(i, bytes, (unsigned int) (i % 6));
        }
    }
    ZDSPGenericParameterID copy;
    copy.ZcopyFromIDObject(&parameter);
    // The copy points to the local table, which is declared earlier and so outlives it.
    copy.valueTable = &table;
    // The extremes are included on purpose for the arithmetic below. Negating through unsigned
    // avoids signed overflow: for 0x80000000 the result is the same bit pattern, where a plain
    // -raw would be undefined.
    for (int raw : {0, 1, -1, 2147483647, (int) 0x80000000u})
    {
        (void) parameter.ZconvertUIRawToUIString(raw);
        (void) parameter.ZconvertDSPRawToUIString(raw, (int) (0u - (unsigned) raw), raw / 3);
        (void) copy.ZconvertUIRawToUIString(raw);
        (void) copy.ZconvertDSPRawToUIString(100, 0, raw);
        (void) copy.ZconvertUIDoubleToUIRaw(raw / 7.0);
        (void) parameter.ZconvertUIDoubleToUIRaw(raw * 1e3);
    }
    juce::MemoryOutputStream tableOut;
    table.ZupdateXML(&tableOut);

    ZDSP3rdPartyParameterID thirdParty;
    thirdParty.ZloadDSPParamXML(element.get());
    juce::MemoryOutputStream out3;
    thirdParty.ZupdateDSPParamXML(&out3);
    int value = 0;
    // The reply read here is the element's own loaded readResultBinary, so settings and data come
    // from the same XML.
    thirdParty.ZinterpretReadResultString(thirdParty.readResultBinary, value);
}
} // namespace

extern "C" int zfuzz_third_party_reply_fuzzer(const uint8_t* data, size_t size)
{
    // Each pass gets the whole input from its first byte, so the same bytes serve as settings in
    // two passes and as XML in the third. An input too short for the first two still reaches
    // fuzzElement.
    fuzzReply(data, size);
    fuzzPlacement(data, size);
    fuzzElement(data, size);
    return 0;
}
