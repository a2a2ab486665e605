// The generic message codec and framings: the input's first two bytes give the length of a protocol
// description (XML), the rest is received data. Every message decodes the data, reads its processing
// proxies and encodes from the parsed identifier; the framing cuts the data fed in chunks of varying size.
#include "core/ZInputText.h"
#include "definitions/generic/ZGenericProtocolDescription.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/generic/ZGenericParameterIDInitializer.h"
#include "network/generic/ZGenericFrameBuffer.h"
#include "network/generic/ZGenericMessage.h"

#include <algorithm>

extern "C" int zfuzz_generic_codec_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t xmlSize = std::min(size - 2, (size_t) ((data[0] << 8) | data[1]));
    auto element = ZInputText::ZparseXMLBytes(data + 2, xmlSize);
    if (element == nullptr)
        return 0;
    ZGenericProtocolDescription description;
    description.ZloadXML(element.get());
    const uint8_t* payload = data + 2 + xmlSize;
    const int payloadSize = (int) (size - 2 - xmlSize);

    ZDSPGenericParameterID parameter;
    ZGenericParameterIDInitializer::ZinitializeParameterIDData(description, &parameter);
    for (auto* messageDescription : description.ZgetMessages())
    {
        ZGenericMessage message(messageDescription);
        if (message.ZinterpretMessageBuffer(payload, payloadSize))
            for (const auto& proxy : messageDescription->processingProxyList)
            {
                juce::var value(0);
                message.ZreadMessageProxyParam(proxy.get(), &parameter, value);
            }
        juce::uint32 sequence = 0;
        juce::Array<juce::var> proxies{1, "text", 2.5};
        if (message.ZloadMessageParamID(&parameter, &proxies, 7, 5000, sequence))
        {
            unsigned int length = 0;
            message.ZgenerateMessageBuffer(length);
        }
    }

    ZGenericFrameBuffer frames;
    unsigned char message[ZGenericFrameBuffer::C_size];
    int position = 0, chunk = 1;
    while (position < payloadSize)
    {
        const int n = std::min({payloadSize - position, frames.ZgetFreeSpace(), chunk});
        std::copy(payload + position, payload + position + n, frames.ZgetWritePointer());
        frames.ZcommitWritten(n);
        position += n;
        chunk = chunk * 3 % 97 + 1;
        int length = 0;
        while (frames.ZextractMessage(description, message, length) == ZGenericFrameBuffer::Z_MESSAGE)
            if (length < 1 || length > ZGenericFrameBuffer::C_size)
                __builtin_trap();
        if (frames.ZgetFreeSpace() == 0)
            frames.Zclear();
    }
    return 0;
}
