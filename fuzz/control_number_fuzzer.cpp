// Reads arbitrary bytes as the text of ALL_DEVICE_ID and ALL_DSP_TYPE and as a lenient decimal:
// both lists have one entry per token, a device list written back reads the same, and the
// 32-bit reader keeps within its type.
#include "core/ZInputText.h"
#include "core/ZXMLAttributes.h"
#include "model/controls/ZControlBaseComponent.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_control_number_fuzzer(const uint8_t* data, size_t size)
{
    const juce::String text = ZInputText::ZdecodeText(data, size);
    const auto devices = ZControlBaseComponent::ZparseDeviceIDList(text);
    const auto types = ZControlBaseComponent::ZparseDSPTypeList(text);
    if (devices.size() != types.size())
        __builtin_trap();
    juce::String written;
    for (int i = 0; i < devices.size(); ++i)
        written << (i > 0 ? " " : "") << juce::String(devices.getUnchecked(i));
    if (!devices.isEmpty() && ZControlBaseComponent::ZparseDeviceIDList(written) != devices)
        __builtin_trap();
    const auto number = ZXMLAttributes::ZdecimalAs<int>(text);
    if (juce::String(number).getLargeIntValue() != (juce::int64) number)
        __builtin_trap();
    return 0;
}
