#include "network/raruzoviru/ZRaruzoviruEvents.h"

#include "core/ZInputText.h"
#include "core/ZUtility.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "network/raruzoviru/ZRaruzoviruMessage.h"

#include <algorithm>
#include <string_view>

namespace
{
// The stream is searched as UTF-8 bytes: the prefix and the blank line are ASCII, so a match never
// falls inside a character.
bool isBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
}

// Blank, or only whole lines that are blank or comments (a line beginning with ':', which the
// event-stream format lets a sender put anywhere, as a keep-alive): nothing a device meant as data.
bool isBlankOrComments(std::string_view text)
{
    size_t at = 0;
    while (at < text.size())
    {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (!isBlank(line) && line.front() != ':')
            return false;
        at = end + 1;
    }
    return true;
}

// The start of a comment line still unfinished at the end of text, else npos.
size_t unfinishedCommentAtEnd(std::string_view text)
{
    const size_t lineStart = text.rfind('\n');
    const size_t start = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    return start < text.size() && text[start] == ':' ? start : std::string_view::npos;
}

// A record's text without the comment lines a sender put after its data line.
juce::String withoutComments(std::string_view body)
{
    if (body.find("\n:") == std::string_view::npos)
        return juce::String::fromUTF8(body.data(), (int) body.size());
    std::string kept;
    size_t at = 0;
    while (at <= body.size())
    {
        size_t end = body.find('\n', at);
        if (end == std::string_view::npos)
            end = body.size();
        const std::string_view line = body.substr(at, end - at);
        if (at == 0 || line.empty() || line.front() != ':')
        {
            if (at != 0)
                kept += '\n';
            kept.append(line.data(), line.size());
        }
        at = end + 1;
    }
    return juce::String::fromUTF8(kept.data(), (int) kept.size());
}

std::string_view prefixBytes()
{
    static const std::string bytes = ZRaruzoviruMessage::C_sseReplyPrefix.toStdString();
    return bytes;
}

// The length of the longest end of text that begins the record prefix (a prefix cut by the batch).
size_t partialPrefixAtEnd(std::string_view text)
{
    const std::string_view prefix = prefixBytes();
    for (size_t n = std::min(text.size(), prefix.size() - 1); n > 0; --n)
        if (prefix.substr(0, n) == text.substr(text.size() - n))
            return n;
    return 0;
}
} // namespace

void ZRaruzoviruEventStream::Zappend(const juce::String& batch, juce::StringArray& records, bool& skipped)
{
    skipped = false;
    const std::string_view prefix = prefixBytes();
    pending.append(batch.toRawUTF8(), batch.getNumBytesAsUTF8());
    const std::string_view text = pending;
    // An unfinished record was searched up to here already: its end is looked for only after.
    size_t resume = scanned;
    scanned = 0;
    size_t position = 0;
    size_t keepFrom = text.size();
    for (;;)
    {
        const size_t start = text.find(prefix, position);
        if (start == std::string_view::npos)
        {
            const std::string_view rest = text.substr(position);
            // A comment cut by the batch waits for its line's end, as a prefix cut by it does.
            const size_t comment = unfinishedCommentAtEnd(rest);
            const size_t partial =
                comment != std::string_view::npos && rest.size() - comment <= (size_t) C_maxRecordChars
                    ? rest.size() - comment
                    : partialPrefixAtEnd(rest);
            if (!isBlankOrComments(rest.substr(0, rest.size() - partial)))
                skipped = true;
            keepFrom = text.size() - partial;
            break;
        }
        if (!isBlankOrComments(text.substr(position, start - position)))
            skipped = true;
        const size_t body = start + prefix.size();
        const size_t from = std::max(body, resume);
        resume = 0;
        const size_t nextPrefix = text.find(prefix, from);
        const size_t blankLine = text.find("\n\n", from);
        const size_t end = std::min(nextPrefix, blankLine);
        if (end == std::string_view::npos)
        {
            // Unfinished: kept for the next batch unless it has grown past the limit.
            if (text.size() - start <= (size_t) C_maxRecordChars)
            {
                keepFrom = start;
                scanned = std::max(prefix.size(), text.size() - start - prefix.size());
            }
            else
            {
                skipped = true;
            }
            break;
        }
        records.add(withoutComments(text.substr(body, end - body)));
        position = end == blankLine ? end + 2 : end;
    }
    pending.erase(0, keepFrom);
}

juce::uint64 ZRaruzoviruEvents::ZmacToKey(const unsigned char* mac)
{
    juce::uint64 key = 0;
    for (int i = 0; i < 6; ++i)
        key = (key << 8) | mac[i];
    return key;
}

juce::String ZRaruzoviruEvents::ZvalueText(const juce::var& value)
{
    if (value.isArray() || value.isObject())
        return juce::JSON::toString(value, true);
    return value.toString();
}

bool ZRaruzoviruEvents::ZdecodeRecord(const juce::String& record, std::vector<ZRaruzoviruEvent>& events,
                                      juce::String& error)
{
    juce::var parsed;
    const juce::Result result = ZInputText::ZparseJSON(ZUtility::ZunescapeString(record), parsed);
    if (result.failed())
    {
        error = result.getErrorMessage();
        return false;
    }
    auto* object = parsed.getDynamicObject();
    if (object == nullptr || parsed.isArray())
        return true;
    bool statusFound = false;
    juce::uint32 flags = 0;
    for (const auto& member : object->getProperties())
    {
        const juce::String name = member.name.toString();
        if (name.startsWith(ZRaruzoviruMessage::C_targetAWDSPPrefix) ||
            name.startsWith(ZRaruzoviruMessage::C_targetZDSPPrefix) ||
            name.startsWith(ZRaruzoviruMessage::C_targetAppPlugInPrefix) ||
            name.startsWith(ZRaruzoviruMessage::C_targetRemoteTolmarPrefix))
            events.push_back({ZRaruzoviruEvent::Z_DSP_VALUE, name, ZvalueText(member.value), 0});
        else if (name.startsWith(ZRaruzoviruMessage::C_targetInternalPrefix) ||
                 name.startsWith(ZRaruzoviruMessage::C_targetDevicePrefix))
            events.push_back({ZRaruzoviruEvent::Z_DEVICE_PARAMETER, name, ZvalueText(member.value), 0});
        else if (name == ZRaruzoviruMessage::C_targetStatus && member.value.isInt() && !statusFound)
        {
            statusFound = true;
            flags = (juce::uint32) (int) member.value;
        }
    }
    if (statusFound)
        events.push_back({ZRaruzoviruEvent::Z_STATUS, ZRaruzoviruMessage::C_targetStatus, {}, flags});
    return true;
}

bool ZRaruzoviruEvents::ZdecodeIdentity(const juce::String& reply, ZRaruzoviruDeviceID& identity,
                                        juce::String& acceptedIP, juce::String& error)
{
    juce::var parsed;
    const juce::Result result = ZInputText::ZparseJSON(ZUtility::ZunescapeString(reply), parsed);
    if (result.failed())
    {
        error = result.getErrorMessage();
        return false;
    }
    const juce::var info = parsed.getDynamicObject() != nullptr
                               ? parsed.getDynamicObject()->getProperty(ZRaruzoviruMessage::C_deviceInfoCommand)
                               : juce::var();
    auto* members = info.getDynamicObject();
    if (members == nullptr || info.isArray())
        return true;
    for (const auto& member : members->getProperties())
    {
        const juce::String text = ZvalueText(member.value);
        unsigned char bytes[6] = {};
        switch (ZRaruzoviruMessage::ZfindSystemTarget(member.name.toString()))
        {
        case Z_RARUZOVIRU_TARGET_IP:
            if (ZUtility::ZconvertStringToIPAddress(text, bytes))
            {
                acceptedIP = text;
                identity.ZsetDeviceIP(bytes);
            }
            break;
        case Z_RARUZOVIRU_TARGET_GATEWAY:
            if (ZUtility::ZconvertStringToIPAddress(text, bytes))
                std::memcpy(identity.deviceGatewayAddress, bytes, 4);
            break;
        case Z_RARUZOVIRU_TARGET_SUBNET:
            if (ZUtility::ZconvertStringToIPAddress(text, bytes))
            {
                std::memcpy(identity.deviceSubnetMaskAddress, bytes, 4);
                for (int i = 0; i < 4; ++i)
                    identity.deviceBroadcastAddress[i] =
                        (unsigned char) ((identity.deviceIPAddress[i] & bytes[i]) | (unsigned char) ~bytes[i]);
                identity.deviceBroadcastAddressString =
                    ZUtility::ZconvertIpAddressToString(identity.deviceBroadcastAddress);
            }
            break;
        case Z_RARUZOVIRU_TARGET_DHCP:
            identity.deviceDHCPEnableFlag = text == "true" ? 1 : 0;
            break;
        case Z_RARUZOVIRU_TARGET_MAC:
            if (ZUtility::ZconvertStringToMacAddress(text, bytes))
            {
                std::memcpy(identity.deviceMacAddress, bytes, 6);
                identity.deviceID = ZmacToKey(bytes);
            }
            break;
        case Z_RARUZOVIRU_TARGET_DANTE1_MAC:
            if (ZUtility::ZconvertStringToMacAddress(text, bytes))
                std::memcpy(identity.deviceDante1MacAddress, bytes, 6);
            break;
        case Z_RARUZOVIRU_TARGET_MODEL:
            identity.deviceModelName = text;
            break;
        case Z_RARUZOVIRU_TARGET_NAME:
            identity.deviceName = text;
            break;
        default:
            break;
        }
    }
    return true;
}
