#pragma once
// The service's pure steps of a TCP exchange: the check of a reply against its request and the
// bytes of a netlist information request.
#include <juce_core/juce_core.h>

class ZDeviceID;
class ZVarnelloMessage;

namespace ZVarnelloExchange
{
// Checks a reply of received bytes to the request: 0 good, 1 bad length or checksum, 2 busy,
// 3 error code, 4 the reply to another request (each but 0 and 2 logged under the operation).
int ZcheckReply(ZVarnelloMessage* request, ZVarnelloMessage* reply, int received, const char* operation,
                bool checkBufferSize);
// The bytes of a netlist information request to the device, as it goes over TCP (empty without
// a device): what a first contact asks to learn whether the device answers.
juce::MemoryBlock ZnetlistInfoRequestBytes(ZDeviceID* device);
} // namespace ZVarnelloExchange
