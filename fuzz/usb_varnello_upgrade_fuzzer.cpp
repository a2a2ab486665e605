// The USB firmware transfer to a Varnello boot loader on arbitrary device bytes: bytes 0 and 1
// give the record count, bytes 2 and 3 the record length, bytes 4 to 6 the image length (up to
// 2 MiB; the image is exactly that long), byte 7 the size of the pieces the rest arrives in. The
// rest is the device's answers, separated by 0xFF: the first comes once the host opened and
// drained the line, each next one after the host's next write. Once every answer is read, the
// user aborts (a wait before that ends by its time limit). Every run ends with the link closed, sends records only from
// inside the image, and never more than the image holds.
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "ZFuzzChunkedLink.h"
#include "ZFuzzInstantPauses.h"
#include "proxy/varnello/ZVarnelloUSBUpgrade.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int zfuzz_usb_varnello_upgrade_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    ZfuzzInstantPauses();
    const juce::uint32 records = ((juce::uint32) data[0] << 8) | data[1];
    const juce::uint32 recordLength = ((juce::uint32) data[2] << 8) | data[3];
    const juce::uint32 length = (((juce::uint32) data[4] << 16) | ((juce::uint32) data[5] << 8) | data[6]) & 0x1FFFFF;
    const uint8_t pieceByte = data[7];
    data += 8;
    size -= 8;

    std::unique_ptr<unsigned char[]> image(new unsigned char[length == 0 ? 1 : length]);
    std::memset(image.get(), 'F', length);

    struct DeviceLink : ZFuzzChunkedLink
    {
        using ZFuzzChunkedLink::ZFuzzChunkedLink;
        int ZgetAvailable() override
        {
            // The first ask is the opening drain.
            if (++asks == 2)
            {
                zaddAnswer();
                onExhausted = [this]
                {
                    if (at >= size)
                        proxy.ZrequestUSBAbort();
                };
            }
            return ZUSBMemoryLink::ZgetAvailable();
        }
        bool Zwrite(const void* bytes, size_t count) override
        {
            const bool written = ZUSBMemoryLink::Zwrite(bytes, count);
            zaddAnswer();
            return written;
        }
        void zaddAnswer()
        {
            size_t end = at;
            while (end < size && data[end] != 0xFF)
                ++end;
            ZfeedPieces(at, end);
            at = end < size ? end + 1 : end;
        }
        size_t at = 0;
        int asks = 0;
    };
    ZVarnelloDeviceProxy proxy(std::make_unique<ZVarnelloDeviceID>());
    DeviceLink link(data, size, pieceByte, proxy);
    const bool done = ZVarnelloUSBUpgrade::Zrun(proxy, link, image.get(), length, records, recordLength, 0xA5, 0x5A);
    if (link.ZisOpen())
        __builtin_trap();
    if (!ZVarnelloUSBUpgrade::ZrecordsFit(length, records, recordLength))
    {
        // Refused before the link opened.
        if (done || !link.openedSpeeds.empty() || !link.sent.empty())
            __builtin_trap();
        return 0;
    }
    const size_t sent = link.sent.size();
    const size_t all = 4 + (size_t) records * recordLength;
    if (sent > all || (sent > 4 && (sent - 4) % recordLength != 0) || (done && sent != all))
        __builtin_trap();
    return 0;
}
