// The Dante set-up pages' reading of a device's channel lists and their Dante name rules: any
// channel counts, name, label and mute lists of any length (missing or shorter or longer than
// the counts), and any names typed. The rows stay within the page's 128, each shown list holds
// exactly its count, and the name rules agree with the name's characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/ZInputText.h"
#include "core/ZUtility.h"
#include "proxy/dante/ZDanteSetupLists.h"

namespace
{
juce::String zsetupListText(FuzzedDataProvider& in, size_t maxLength)
{
    const std::string bytes = in.ConsumeRandomLengthString(maxLength);
    return ZInputText::ZdecodeText(bytes.data(), bytes.size());
}

// A list of up to 300 texts, or none.
std::unique_ptr<std::vector<juce::String>> zsetupTextList(FuzzedDataProvider& in)
{
    if (in.ConsumeBool())
        return nullptr;
    auto list = std::make_unique<std::vector<juce::String>>();
    const size_t size = in.ConsumeIntegralInRange<size_t>(0, 300);
    for (size_t i = 0; i < size && in.remaining_bytes() > 0; ++i)
        list->push_back(zsetupListText(in, 40));
    return list;
}

ZDanteChannelLists::List<juce::String> zsetupView(const std::unique_ptr<std::vector<juce::String>>& list)
{
    if (list == nullptr)
        return {};
    // An empty list is still a list the device gave.
    static const juce::String empty;
    return {list->empty() ? &empty : list->data(), list->size()};
}
} // namespace

extern "C" int zfuzz_dante_setup_lists_fuzzer(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int receive = in.ConsumeIntegral<int>();
    const int transmit = in.ConsumeIntegral<int>();
    const auto receiveNames = zsetupTextList(in);
    const auto transmitNames = zsetupTextList(in);
    const auto transmitLabels = zsetupTextList(in);
    const bool haveMutes = in.ConsumeBool();
    const size_t muteCount = in.ConsumeIntegralInRange<size_t>(0, 300);
    std::unique_ptr<bool[]> mutes(new bool[muteCount + 1]);
    for (size_t i = 0; i < muteCount; ++i)
        mutes[i] = in.ConsumeBool();
    const ZDanteChannelLists::List<bool> muteList = haveMutes ? ZDanteChannelLists::List<bool>{mutes.get(), muteCount}
                                                              : ZDanteChannelLists::List<bool>{};

    const auto lists = ZDanteChannelLists::Zdecode(receive, transmit, zsetupView(receiveNames), zsetupView(transmitNames),
                                                   zsetupView(transmitLabels), muteList);
    constexpr int rows = ZDanteChannelLists::C_maxRows;
    if (lists.receiveCount < 0 || lists.receiveCount > rows || lists.transmitCount < 0 || lists.transmitCount > rows)
        std::abort();
    if (lists.haveReceive != (receiveNames != nullptr))
        std::abort();
    if (lists.receiveNames.size() != (lists.haveReceive ? lists.receiveCount : 0))
        std::abort();
    const int transmitShown = lists.haveTransmit ? lists.transmitCount : 0;
    if (lists.transmitNames.size() != transmitShown || lists.transmitLabels.size() != transmitShown ||
        lists.transmitMutes.size() != transmitShown)
        std::abort();
    for (int t = 0; t < transmitShown; ++t)
        if ((size_t) t >= muteCount && !lists.transmitMutes[t])
            std::abort(); // a flag the device did not give reads muted

    const juce::String name = zsetupListText(in, 200);
    const juce::String invalid = ZDanteNames::ZinvalidCharacters(name);
    if (invalid.length() > name.length())
        std::abort();
    for (auto p = invalid.getCharPointer(); !p.isEmpty();)
        if (ZUtility::C_validDanteDeviceNameChar.containsChar(p.getAndAdvance()))
            std::abort();
    if (ZDanteNames::ZfitsLength(name) != (name.length() >= 1 && name.length() <= ZDanteNames::C_maxLength))
        std::abort();
    return 0;
}
