#include "network/raruzoviru/ZRaruzoviruMessage.h"

const juce::String ZRaruzoviruMessage::C_logonPrefix{"/auth"};
const juce::String ZRaruzoviruMessage::C_ssePrefix{"/sse"};
const juce::String ZRaruzoviruMessage::C_apiPrefix{"/api"};
const juce::String ZRaruzoviruMessage::C_filesPrefix{"/files"};
const juce::String ZRaruzoviruMessage::C_deviceInfoCommand{"/system/device.info"};
const juce::String ZRaruzoviruMessage::C_currentValueCommand{"/system/device.currentvalue"};
const juce::String ZRaruzoviruMessage::C_sseReplyPrefix{"event: sse-message\ndata: "};
const int ZRaruzoviruMessage::C_sseReplyPrefixLen = ZRaruzoviruMessage::C_sseReplyPrefix.length();
const juce::String ZRaruzoviruMessage::C_targetStatus{"/system/status"};
const juce::String ZRaruzoviruMessage::C_targetInternalPrefix{"/Int/"};
const juce::String ZRaruzoviruMessage::C_targetDevicePrefix{"/device/"};
const juce::String ZRaruzoviruMessage::C_targetZDSPPrefix{"/zdsp/"};
const juce::String ZRaruzoviruMessage::C_targetAWDSPPrefix{"/awdsp/"};
const juce::String ZRaruzoviruMessage::C_targetRemoteTolmarPrefix{"/remote/"};
const juce::String ZRaruzoviruMessage::C_targetAppPlugInPrefix{"/app/"};
const juce::String ZRaruzoviruMessage::C_setActionPrefix{"{\n\"action\":\"set\",\n\"resource\":["};
const juce::String ZRaruzoviruMessage::C_setActionSuffix{"]\n}"};
const juce::String ZRaruzoviruMessage::C_getActionPrefix{"{\n\"action\":\"get\",\n\"resource\":["};
const juce::String ZRaruzoviruMessage::C_getActionSuffix{"]\n}"};
const juce::String ZRaruzoviruMessage::C_presetRecallActionPrefix{"{\n\"action\":\"command\",\n"};
const juce::String ZRaruzoviruMessage::C_presetRecallActionSuffix{"\n}"};

namespace
{
struct TargetTable
{
    juce::String texts[Z_RARUZOVIRU_TARGET_COUNT];
    std::map<juce::uint64, int> ids;

    TargetTable()
    {
        const std::pair<int, const char*> rows[] = {
            {Z_RARUZOVIRU_TARGET_IP, "/system/ip"},
            {Z_RARUZOVIRU_TARGET_GATEWAY, "/system/gateway"},
            {Z_RARUZOVIRU_TARGET_SUBNET, "/system/subnet"},
            {Z_RARUZOVIRU_TARGET_DHCP, "/system/dhcp"},
            {Z_RARUZOVIRU_TARGET_MAC, "/system/mac"},
            {Z_RARUZOVIRU_TARGET_DANTE1_MAC, "/system/dante1.mac"},
            {Z_RARUZOVIRU_TARGET_MODEL, "/system/model"},
            {Z_RARUZOVIRU_TARGET_NAME, "/system/name"},
            {Z_RARUZOVIRU_TARGET_PRESET_RECALL, "/system/preset.recall"},
        };
        for (const auto& [id, text] : rows)
        {
            texts[id] = text;
            ids[ZRaruzoviruMessage::ZhashTarget(texts[id])] = id;
        }
    }
};

const TargetTable& targetTable()
{
    static const TargetTable table;
    return table;
}
} // namespace

juce::uint64 ZRaruzoviruMessage::ZhashTarget(const juce::String& text)
{
    juce::uint64 h = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        h = 101u * h + (juce::uint64) p.getAndAdvance();
    return h;
}

const juce::String& ZRaruzoviruMessage::ZgetSystemTarget(int targetID)
{
    static const juce::String none;
    if (targetID < 0 || targetID >= Z_RARUZOVIRU_TARGET_COUNT)
        return none;
    return targetTable().texts[targetID];
}

int ZRaruzoviruMessage::ZfindSystemTarget(const juce::String& name)
{
    const auto& table = targetTable();
    const auto found = table.ids.find(ZhashTarget(name));
    // A hash is not proof: the text must be the target's own.
    if (found == table.ids.end() || table.texts[found->second] != name)
        return -1;
    return found->second;
}

juce::String ZRaruzoviruMessage::ZescapeJSON(const juce::String& text)
{
    juce::String out;
    out.preallocateBytes(text.getNumBytesAsUTF8() + 8);
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        switch (c)
        {
        case '"': out << "\\\""; break;
        case '\\': out << "\\\\"; break;
        case '\n': out << "\\n"; break;
        case '\r': out << "\\r"; break;
        case '\t': out << "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f)
                out << "\\u" << juce::String::toHexString((int) c).paddedLeft('0', 4);
            else
                out << juce::String::charToString(c);
        }
    }
    return out;
}

bool ZRaruzoviruMessage::ZisJSONNumber(const juce::String& text)
{
    auto p = text.getCharPointer();
    auto digits = [&p]
    {
        int n = 0;
        while (*p >= '0' && *p <= '9')
        {
            ++p;
            ++n;
        }
        return n;
    };
    if (*p == '-')
        ++p;
    if (*p == '0')
        ++p;
    else if (digits() == 0)
        return false;
    if (*p == '.')
    {
        ++p;
        if (digits() == 0)
            return false;
    }
    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        if (digits() == 0)
            return false;
    }
    return p.isEmpty();
}

juce::String ZRaruzoviruMessage::ZbuildSetBody(const juce::String& resource, const juce::String& value)
{
    const juce::String shown = ZisJSONNumber(value) ? value : "\"" + ZescapeJSON(value) + "\"";
    return C_setActionPrefix + "{\"" + ZescapeJSON(resource) + "\":" + shown + "}" + C_setActionSuffix;
}

juce::String ZRaruzoviruMessage::ZbuildGetBody(const juce::String& resource)
{
    return C_getActionPrefix + "\"" + ZescapeJSON(resource) + "\"" + C_getActionSuffix;
}

juce::String ZRaruzoviruMessage::ZbuildPresetRecallBody(const juce::String& argument)
{
    return C_presetRecallActionPrefix + "\"resource\":[\"" +
           ZescapeJSON(ZgetSystemTarget(Z_RARUZOVIRU_TARGET_PRESET_RECALL)) + "\"],\n\"arguments\":[\"" +
           ZescapeJSON(argument) + "\"]" + C_presetRecallActionSuffix;
}

juce::String ZRaruzoviruMessage::ZencodeUploadPath(const juce::String& path)
{
    if (path.isEmpty())
        return {};
    for (auto p = path.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if (c < 0x20 || c == 0x7f || c == '?' || c == '#')
            return {};
    }
    juce::StringArray segments;
    segments.addTokens(path, "/", "");
    if (segments.contains(".."))
        return {};
    juce::String out;
    const char* utf8 = path.toRawUTF8();
    for (size_t i = 0; utf8[i] != 0; ++i)
    {
        const auto c = (unsigned char) utf8[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '/')
            out << (char) c;
        else
            out << "%" << juce::String::toHexString((int) c).toUpperCase().paddedLeft('0', 2);
    }
    return out;
}
