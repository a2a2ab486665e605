// Varnello frames from arbitrary bytes: header accessors, the checksum check and every message class
// laid over the bytes as a received frame (device information, preset records, data segments, panel
// data, DSP writes and multi-writes).
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "network/varnello/ZVarnelloCPULoadMessages.h"
#include "network/varnello/ZVarnelloCPUSetupMessages.h"
#include "network/varnello/ZVarnelloDSPMessage.h"
#include "network/varnello/ZVarnelloEndpoints.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// Lays one message class over the input and hands it to read. Each call makes its own copy, so
// bytes written through one class don't reach the next one or the fuzzer's const input. The frame
// is declared before the message and so outlives it, along with whatever pointers into the bytes
// the message and read work with.
template <typename Message, typename Read>
void over(const uint8_t* data, size_t size, Read&& read)
{
    std::vector<unsigned char> frame(data, data + size); // a message may write its type and result bytes
    Message message;
    message.ZinitializeMessage(frame.data(), (unsigned int) frame.size());
    // The result is dropped on purpose of coverage: read runs whether or not the checksum matches,
    // so the accessors meet frames that a check would have turned away.
    message.ZvalidateMessageCRC();
    read(message);
}
} // namespace

// Calls the static header accessors on the raw input first, then over() once per message class.
// Nothing compares results here; a run fails only by a crash, a sanitizer report or a failed
// assertion inside the calls.
extern "C" int zfuzz_varnello_frame_fuzzer(const uint8_t* data, size_t size)
{
    const auto n = (unsigned int) size;
    ZVarnelloMessage::ZgetDeviceID(data, n);
    ZVarnelloMessage::ZgetPayloadType(data, n);
    ZVarnelloMessage::ZgetResultCode(data, n);
    ZVarnelloCPUMessage::ZgetCPUCommand(data, n);
    ZVarnelloCPUMessage::ZgetCPUPresetNumber(data, n);
    ZVarnelloCPUMessage::ZgetCPUPayloadSequence(data, n);
    // The length goes in as an int and is capped: an input of 5000 bytes is offered as its first
    // 4096, a shorter one whole.
    ZUDPVarnelloServer::ZcheckDatagram(data, (int) juce::jmin(size, (size_t) 4096));

    over<ZVarnelloCPUDeviceInfoMessage>(data, size,
                                        [](auto& m)
                                        {
                                            ZVarnelloDeviceID id;
                                            m.ZgetTypedPayload()->ZreadDeviceInfo(id);
                                        });
    over<ZVarnelloCPUDeviceMolenoInfoMessage>(data, size,
                                              [](auto& m)
                                              {
                                                  ZVarnelloDeviceID id;
                                                  m.ZgetTypedPayload()->ZreadMolenoInfo(id);
                                              });
    over<ZVarnelloCPUPresetInfoMultiResponseMessage>(data, size,
                                                     [&](auto& m)
                                                     {
                                                         // The count asked for is the first byte modulo 80,
                                                         // so 0 to 79, while the arrays hold 70 entries.
                                                         // Counts past the arrays are thus tried as well: a
                                                         // first byte of 155 asks for 75. Empty input asks
                                                         // for 0.
                                                         unsigned char states[70];
                                                         juce::String names[70], hashes[70];
                                                         m.ZreadPresetInfo((juce::uint16)(size > 0 ? data[0] % 80 : 0),
                                                                           states, names, hashes);
                                                     });
    over<ZVarnelloCPUNetlistLoadMessage>(data, size,
                                         [&](auto& m)
                                         {
                                             unsigned char* start = nullptr;
                                             m.ZgetDataSegmentSizeAndBufferFromMessage(&start);
                                             // The announced full size comes from the second byte
                                             // and reaches 255 * 97 = 24735, while the block below
                                             // holds 3000 bytes. A byte of 30 announces 2910,
                                             // which fits; 31 announces 3007, which doesn't.
                                             // Inputs shorter than two bytes announce 0.
                                             m.ZsetupFullMessageSize(size > 1 ? (juce::uint32) data[1] * 97 : 0);
                                             std::vector<unsigned char> block(3000);
                                             m.ZreadDataSegment(block.data(), (juce::uint32) block.size());
                                         });
    over<ZVarnelloCPUPCDataLoadMessage>(data, size,
                                        [](auto& m)
                                        {
                                            unsigned char* start = nullptr;
                                            m.ZgetDataSizeAndBufferFromMessage(&start);
                                            m.ZgetTypedPayload()->ZgetName();
                                        });
    over<ZVarnelloCPUFileInfoMessage>(data, size,
                                      [](auto& m)
                                      {
                                          m.ZgetTypedPayload()->ZgetHash();
                                          m.ZgetTypedPayload()->ZgetSize();
                                      });
    over<ZVarnelloDSPWriteMessage>(data, size,
                                   [](auto& m)
                                   {
                                       ZDSPZorvanParameterID id;
                                       int value = 0;
                                       m.ZreadDSPParameter(&id, &value);
                                   });
    over<ZVarnelloDSPMultiWriteMessage>(data, size,
                                        [](auto& m)
                                        {
                                            ZDSPZorvanParameterID id;
                                            int value = 0;
                                            // Tries the entry indexes 0 to 71 whatever count the
                                            // frame itself states. The proxy key is rebuilt only
                                            // after a successful read, because id holds no value
                                            // from this entry otherwise.
                                            for (unsigned short i = 0; i < 72; ++i)
                                                if (m.ZreadDSPParameter(i, &id, &value))
                                                    id.ZregenerateProxyKey();
                                        });
    return 0;
}
