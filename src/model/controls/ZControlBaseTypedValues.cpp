// Values typed into a text box that are neither a raw integer nor a text: numbers and byte strings.
#include "model/controls/ZControlBaseComponent.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"

#include <cmath>
#include <limits>

void ZControlBaseComponent::ZupdateNetworkDSPNumber(double x)
{
    const juce::var& current = value.ZgetDevice();
    // An equal number is not sent again unless forceValueUpdate is set. The type is tested first,
    // so a text that reads as the same number still counts as a change.
    if (!forceValueUpdate && (current.isDouble() || current.isInt() || current.isInt64()) && (double) current == x)
        return;
    if (!(binding->ZmoduleTarget() && targets.definition != nullptr) && zgenericBound() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent->ZupdateNetworkDSPValue: Double type not supported other "
                                  "than Generic parameter");
        return;
    }
    // The raw value is the number truncated, held to 32 bits.
    const double held = std::isfinite(x) ? juce::jlimit(-2147483648.0, 2147483647.0, std::trunc(x)) : 0.0;
    // The text goes in first and the numbers are set after it, so raw, display and device hold
    // these values whatever ZsetTextValue put there. For 3.7 the raw value is 3 and the device
    // value 3.7; for an infinite number the raw value is 0.
    value.ZsetTextValue(ZgetScale(), juce::String(x));
    value.ZsetRaw((int) held);
    value.ZsetDisplay(x);
    value.ZsetDevice(x);
    zdispatchValue();
}

void ZControlBaseComponent::ZupdateNetworkDSPBytes(const juce::MemoryBlock& bytes)
{
    const juce::var& current = value.ZgetDevice();
    if (!forceValueUpdate && current.isBinaryData() && current.getBinaryData() != nullptr &&
        *current.getBinaryData() == bytes)
        return;
    // Stricter than for numbers: a module target with a definition is required, and a generic one
    // is refused with a log entry.
    if (!binding->ZmoduleTarget() || targets.definition == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent->ZupdateNetworkDSPValue: String type not supported other "
                                  "than Generic parameter");
        return;
    }
    // Bytes have no numeric meaning, so raw and display are zeroed; zdispatchValue sends or stores
    // the block itself.
    value.ZsetRaw(0);
    value.ZsetDisplay(0.0);
    value.ZsetDevice(juce::var(bytes));
    value.ZsetText(ZUtility::ZconvertMemoryBlockToDisplayString(bytes));
    zdispatchValue();
}
