// Web replies into the JSON getters: the reply bytes made text as the clients make it, parsed as
// sent and then unescaped, and every kind of getter asked for keys taken from the input.
#include "lua/ZLuaJson.h"
#include "network/transport/ZURLClient.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_lua_json_reply_fuzzer(const uint8_t* data, size_t size)
{
    const size_t keyLength = size > 0 ? juce::jmin<size_t>(data[0] % 16, size - 1) : 0;
    const juce::String key = ZWebTransfer::ZbytesToText(data + 1, keyLength);
    const uint8_t* reply = size > 0 ? data + 1 + keyLength : data;
    const size_t replySize = size > 0 ? size - 1 - keyLength : 0;
    const juce::String text = ZWebTransfer::ZbytesToText(reply, replySize);
    juce::var json;
    if (ZWebTransfer::ZparseReplyJson(text, json))
    {
        for (const auto kind : {ZLuaJson::Kind::text, ZLuaJson::Kind::integer, ZLuaJson::Kind::real})
        {
            juce::var value;
            ZLuaJson::Zget(json, key, kind, value);
            ZLuaJson::Zget(json, "v", kind, value);
        }
        if (auto* object = json.getDynamicObject())
            for (const auto& property : object->getProperties())
            {
                juce::var value;
                ZLuaJson::Zget(json, property.name.toString(), ZLuaJson::Kind::text, value);
            }
    }
    return 0;
}
