#include "network/dante/api/ZDanteWireRouting.h"

#include "network/dante/api/ZDanteWire.h"

#include <vector>

namespace
{
using Kind = ZDanteRoutingMessage::Kind;

struct RoutingTag
{
    const char* text;
    Kind kind;
    int fields; // after the tag
};

const RoutingTag C_routingTags[] = {{"route", Kind::route, 6}, {"rdevice", Kind::device, 7},
                                    {"rtx", Kind::tx, 6},      {"rrx", Kind::rx, 7},
                                    {"rresult", Kind::result, 2}};

// Plain decimal digits, at most ten, within [0, high].
bool zroutingNumber(const std::string& text, uint64_t high, uint32_t& value)
{
    if (text.empty() || text.size() > 10)
        return false;
    uint64_t v = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (uint64_t) (c - '0');
    }
    if (v > high)
        return false;
    value = (uint32_t) v;
    return true;
}

bool zroutingWord(const std::string& text)
{
    if (text.empty() || text.size() > 16)
        return false;
    for (const char c : text)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}
} // namespace

bool ZDanteWireRouting::Zdecode(const void* data, size_t size, ZDanteRoutingMessage& message)
{
    message = {};
    if (data == nullptr || size == 0 || size > ZDanteWire::C_maxDatagram)
        return false;
    const std::string text(static_cast<const char*>(data), size);
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t tab = text.find('\t', start);
        fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    const RoutingTag* tag = nullptr;
    for (const auto& t : C_routingTags)
        if (fields[0] == t.text)
            tag = &t;
    if (tag == nullptr || (int) fields.size() != tag->fields + 1)
        return false;
    for (size_t i = 1; i < fields.size(); ++i)
        if (!ZDanteWire::ZisSendableName(fields[i]))
            return false;

    uint32_t n = 0;
    switch (tag->kind)
    {
    case Kind::route:
        if (!zroutingNumber(fields[1], 0xFFFFFFFFull, message.id) || message.id == 0 || !zroutingWord(fields[2]))
            return false;
        message.operation = fields[2];
        message.name = fields[3];
        message.a = fields[4];
        message.b = fields[5];
        message.c = fields[6];
        break;
    case Kind::device:
        if (!zroutingNumber(fields[2], 255, n) || !zroutingNumber(fields[3], C_maxChannels, message.txCount) ||
            !zroutingNumber(fields[4], C_maxChannels, message.rxCount) ||
            !zroutingNumber(fields[5], 0xFFFFFFFFull, message.txLatencyUs) ||
            !zroutingNumber(fields[6], 0xFFFF, message.framesPerPacket) ||
            !zroutingNumber(fields[7], 0xFFFFFFFFull, message.rxLatencyUs))
            return false;
        message.name = fields[1];
        message.state = (int) n;
        break;
    case Kind::tx:
        if (!zroutingNumber(fields[2], C_maxChannels - 1, message.index) || !zroutingNumber(fields[5], 7, message.flags) ||
            !zroutingNumber(fields[6], 0xFFFFFFFFull, message.rate))
            return false;
        message.name = fields[1];
        message.a = fields[3];
        message.b = fields[4];
        break;
    case Kind::rx:
        if (!zroutingNumber(fields[2], C_maxChannels - 1, message.index) || !zroutingNumber(fields[6], 7, message.flags) ||
            !zroutingNumber(fields[7], 0xFFFFFFFFull, message.rate))
            return false;
        message.name = fields[1];
        message.a = fields[3];
        message.b = fields[4];
        message.c = fields[5];
        break;
    case Kind::result:
        if (!zroutingNumber(fields[1], 0xFFFFFFFFull, message.id) || message.id == 0 ||
            !zroutingNumber(fields[2], 0xFFFF, n))
            return false;
        message.error = (int) n;
        break;
    case Kind::invalid:
        return false;
    }
    message.kind = tag->kind;
    return true;
}

std::string ZDanteWireRouting::Zencode(const ZDanteRoutingMessage& m)
{
    const RoutingTag* tag = nullptr;
    for (const auto& t : C_routingTags)
        if (t.kind == m.kind)
            tag = &t;
    if (tag == nullptr)
        return {};
    std::vector<std::string> fields;
    const auto num = [](uint64_t v) { return std::to_string(v); };
    switch (m.kind)
    {
    case Kind::route:
        fields = {num(m.id), m.operation, m.name, m.a, m.b, m.c};
        break;
    case Kind::device:
        fields = {m.name, num((uint32_t) m.state), num(m.txCount), num(m.rxCount), num(m.txLatencyUs),
                  num(m.framesPerPacket), num(m.rxLatencyUs)};
        break;
    case Kind::tx:
        fields = {m.name, num(m.index), m.a, m.b, num(m.flags), num(m.rate)};
        break;
    case Kind::rx:
        fields = {m.name, num(m.index), m.a, m.b, m.c, num(m.flags), num(m.rate)};
        break;
    case Kind::result:
        fields = {num(m.id), num((uint32_t) m.error)};
        break;
    case Kind::invalid:
        return {};
    }
    std::string out = tag->text;
    for (const auto& f : fields)
        out += '\t' + f;
    ZDanteRoutingMessage check;
    return Zdecode(out.data(), out.size(), check) ? out : std::string();
}
