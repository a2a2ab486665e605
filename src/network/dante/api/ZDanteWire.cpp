#include "network/dante/api/ZDanteWire.h"

#include <juce_core/juce_core.h>

namespace
{
using Kind = ZDanteWireMessage::Kind;

struct Tag
{
    const char* text;
    Kind kind;
    int fields; // after the tag
};

const Tag C_tags[] = {{"browse", Kind::browse, 0},       {"connect", Kind::connect, 1},
                      {"subscribe", Kind::subscribe, 3}, {"unsubscribe", Kind::unsubscribe, 3},
                      {"control", Kind::control, 4},     {"node", Kind::node, 4},
                      {"network", Kind::network, 0},     {"sockets", Kind::sockets, 0},
                      {"result", Kind::result, 2},       {"register", Kind::registerMonitoring, 3},
                      {"global", Kind::subscribeGlobal, 2}, {"cmmconfig", Kind::cmmConfig, 2},
                      {"monitor", Kind::monitoring, 3},  {"rxstatus", Kind::keepAlive, 2},
                      {"cmm", Kind::cmmEvent, 5}};

// Plain decimal digits, at most ten, within [low, high].
bool zparseNumber(const std::string& text, int64_t low, int64_t high, int64_t& value)
{
    if (text.empty() || text.size() > 10)
        return false;
    int64_t v = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high)
        return false;
    value = v;
    return true;
}

int zhexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
bool zparseHex(const std::string& hex, std::vector<uint8_t>& out)
{
    if (hex.size() % 2 != 0 || hex.size() / 2 > ZDanteWire::C_maxBody)
        return false;
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        const int high = zhexDigit(hex[i]), low = zhexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out.push_back((uint8_t) (high * 16 + low));
    }
    return true;
}

std::string zhex(const std::vector<uint8_t>& bytes)
{
    static const char* const digits = "0123456789abcdef";
    std::string hex;
    for (const uint8_t byte : bytes)
    {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// Interface names travel as the hex of their bytes, each ended by a zero byte.
bool zparseNames(const std::string& hex, std::vector<std::string>& names)
{
    std::vector<uint8_t> bytes;
    if (!zparseHex(hex, bytes) || (!bytes.empty() && bytes.back() != 0))
        return false;
    std::string current;
    for (const uint8_t byte : bytes)
    {
        if (byte != 0)
        {
            current += (char) byte;
            continue;
        }
        if (names.size() >= ZDanteWire::C_maxNames || !ZDanteWire::ZisSendableName(current))
            return false;
        names.push_back(current);
        current.clear();
    }
    return true;
}
} // namespace

bool ZDanteWire::ZisSendableName(const std::string& name)
{
    if (name.size() > C_maxName)
        return false;
    for (const char c : name)
        if ((unsigned char) c < 0x20 || c == 0x7f)
            return false;
    return juce::CharPointer_UTF8::isValidString(name.data(), (int) name.size());
}

namespace
{
// The tab-separated fields of a datagram, the tag first.
std::vector<std::string> zsplitFields(const std::string& text)
{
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
    return fields;
}

// The fields after the tag, as the kind has them; false for one missing or out of range.
bool zreadFields(Kind kind, const std::vector<std::string>& fields, ZDanteWireMessage& message)
{
    int64_t a = 0, b = 0, c = 0;
    const auto name = [&](const std::string& field)
    {
        if (!ZDanteWire::ZisSendableName(field))
            return false;
        message.name = field;
        return true;
    };
    switch (kind)
    {
    case Kind::connect:
        if (!zparseNumber(fields[1], 1, 0xFFFFFFFFll, a))
            return false;
        message.id = (uint32_t) a;
        break;
    case Kind::subscribe:
    case Kind::unsubscribe:
        if (!zparseNumber(fields[1], 1, 0xFFFFFFFFll, a) || !zparseNumber(fields[2], 0, 255, b) || !name(fields[3]))
            return false;
        message.id = (uint32_t) a;
        message.channel = (int) b;
        break;
    case Kind::control:
    {
        if (!zparseNumber(fields[1], 1, 0xFFFFFFFFll, a) || !name(fields[2]) || !zparseNumber(fields[3], 0, 0xFFFF, b))
            return false;
        if (!zparseHex(fields[4], message.body))
            return false;
        message.id = (uint32_t) a;
        message.classID = (int) b;
        break;
    }
    case Kind::node:
        if (!zparseNumber(fields[1], 0, 255, a) || !zparseNumber(fields[2], 0, 255, b) ||
            !zparseNumber(fields[3], 0, 0xFFFF, c) || !name(fields[4]))
            return false;
        message.nodeKind = (int) a;
        message.change = (int) b;
        message.browseTypes = (int) c;
        break;
    case Kind::result:
        if (!zparseNumber(fields[1], 1, 0xFFFFFFFFll, a) || !zparseNumber(fields[2], 0, 0xFFFF, b))
            return false;
        message.id = (uint32_t) a;
        message.error = (int) b;
        break;
    case Kind::registerMonitoring:
        if (!zparseNumber(fields[1], 1, 0xFFFFFFFFll, a) || !zparseNumber(fields[2], 0, 255, b) ||
            !zparseNumber(fields[3], 0, 1, c))
            return false;
        message.id = (uint32_t) a;
        message.channel = (int) b;
        message.direction = (int) c;
        break;
    case Kind::subscribeGlobal:
        if (!zparseNumber(fields[1], 1, 0xFFFFFFFFll, a) || !zparseNumber(fields[2], 0, 255, b))
            return false;
        message.id = (uint32_t) a;
        message.channel = (int) b;
        break;
    case Kind::cmmConfig:
        if (!zparseNumber(fields[1], 0, 1, a) || !name(fields[2]))
            return false;
        message.networks = (int) a;
        break;
    case Kind::monitoring:
        if (!zparseNumber(fields[1], 0, 255, a) || !name(fields[2]) || !zparseHex(fields[3], message.body))
            return false;
        message.channel = (int) a;
        break;
    case Kind::keepAlive:
        if (!zparseNumber(fields[1], 0, 0xFFFF, a) || !name(fields[2]))
            return false;
        message.status = (int) a;
        break;
    case Kind::cmmEvent:
    {
        int64_t networks = 0;
        if (!zparseNumber(fields[1], 0, 0xFFFF, a) || !zparseNumber(fields[2], 0, 1, b) ||
            !zparseNumber(fields[3], 0, 255, networks) || !name(fields[4]) || !zparseNames(fields[5], message.names))
            return false;
        message.flags = (int) a;
        message.optionsPresent = b != 0;
        message.networks = (int) networks;
        break;
    }
    case Kind::browse:
    case Kind::network:
    case Kind::sockets:
    case Kind::invalid:
        break;
    }
    return true;
}
} // namespace

bool ZDanteWire::Zdecode(const void* data, size_t size, ZDanteWireMessage& message)
{
    message = {};
    if (data == nullptr || size == 0 || size > C_maxDatagram)
        return false;
    const std::vector<std::string> fields = zsplitFields(std::string(static_cast<const char*>(data), size));
    const Tag* tag = nullptr;
    for (const auto& t : C_tags)
        if (fields[0] == t.text)
            tag = &t;
    if (tag == nullptr || (int) fields.size() != tag->fields + 1 || !zreadFields(tag->kind, fields, message))
        return false;
    message.kind = tag->kind;
    return true;
}

std::string ZDanteWire::Zencode(const ZDanteWireMessage& message)
{
    const Tag* tag = nullptr;
    for (const auto& t : C_tags)
        if (t.kind == message.kind)
            tag = &t;
    if (tag == nullptr || message.body.size() > C_maxBody)
        return {};
    const bool named = message.kind == Kind::subscribe || message.kind == Kind::unsubscribe ||
                       message.kind == Kind::control || message.kind == Kind::node ||
                       message.kind == Kind::cmmConfig || message.kind == Kind::monitoring ||
                       message.kind == Kind::keepAlive || message.kind == Kind::cmmEvent;
    if (named && !ZisSendableName(message.name))
        return {};
    if (message.names.size() > C_maxNames)
        return {};
    for (const auto& n : message.names)
        if (!ZisSendableName(n) || n.find('\0') != std::string::npos)
            return {};
    std::string out = tag->text;
    const auto add = [&](const std::string& field) { out += '\t' + field; };
    switch (message.kind)
    {
    case Kind::connect:
        add(std::to_string(message.id));
        break;
    case Kind::subscribe:
    case Kind::unsubscribe:
        add(std::to_string(message.id));
        add(std::to_string(message.channel));
        add(message.name);
        break;
    case Kind::control:
    {
        add(std::to_string(message.id));
        add(message.name);
        add(std::to_string(message.classID));
        static const char* const digits = "0123456789abcdef";
        std::string hex;
        for (const uint8_t byte : message.body)
        {
            hex += digits[byte >> 4];
            hex += digits[byte & 15];
        }
        add(hex);
        break;
    }
    case Kind::node:
        add(std::to_string(message.nodeKind));
        add(std::to_string(message.change));
        add(std::to_string(message.browseTypes));
        add(message.name);
        break;
    case Kind::result:
        add(std::to_string(message.id));
        add(std::to_string(message.error));
        break;
    case Kind::registerMonitoring:
        add(std::to_string(message.id));
        add(std::to_string(message.channel));
        add(std::to_string(message.direction));
        break;
    case Kind::subscribeGlobal:
        add(std::to_string(message.id));
        add(std::to_string(message.channel));
        break;
    case Kind::cmmConfig:
        add(std::to_string(message.networks));
        add(message.name);
        break;
    case Kind::monitoring:
        add(std::to_string(message.channel));
        add(message.name);
        add(zhex(message.body));
        break;
    case Kind::keepAlive:
        add(std::to_string(message.status));
        add(message.name);
        break;
    case Kind::cmmEvent:
    {
        add(std::to_string(message.flags));
        add(message.optionsPresent ? "1" : "0");
        add(std::to_string(message.networks));
        add(message.name);
        std::vector<uint8_t> bytes;
        for (const auto& n : message.names)
        {
            bytes.insert(bytes.end(), n.begin(), n.end());
            bytes.push_back(0);
        }
        add(zhex(bytes));
        break;
    }
    default:
        break;
    }
    return out;
}
