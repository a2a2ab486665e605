#include "definitions/generic/ZGenericProtocolDescription.h"

#include "definitions/ZDefinitionAttributes.h"

#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"

using namespace ZDefinitionWriter;

namespace
{
using OutgoingList = std::vector<std::unique_ptr<ZGenericOutgoingMessageDescription>>;

// Loads every child tagged tag as a lookup table into map; a negative or repeated table ID is
// logged (what names the kind of table) and the table dropped.
template <typename Table>
void zreadTables(const juce::XmlElement& element, const char* tag, const char* what,
                 juce::HashMap<int, std::shared_ptr<Table>>& map)
{
    for (const auto* child : element.getChildIterator())
    {
        if (!ZDefinitionText::ZtagIs(*child, tag))
            continue;
        auto table = std::make_unique<Table>();
        table->ZloadXML(child);
        if (table->tableID < 0 || map.contains(table->tableID))
            ZLogger::Zlog(ZLOG_ERROR, "ZGenericProtocolDescription->ZloadXML: Duplicate " + juce::String(what) +
                                          " lookup table ID :" + juce::String(table->tableID));
        else
        {
            const int id = table->tableID;
            map.set(id, std::move(table));
        }
    }
}

// Entries of a map in its iteration order.
template <typename Value>
juce::Array<Value*> zvaluesOf(const juce::HashMap<int, std::shared_ptr<Value>>& map)
{
    juce::Array<Value*> values;
    for (typename juce::HashMap<int, std::shared_ptr<Value>>::Iterator i(map); i.next();)
        values.add(i.getValue().get());
    return values;
}

// Inserts the copies in reverse iteration order so that entries sharing a slot keep their order.
template <typename Value, typename MakeCopy>
void zcopyMap(const juce::HashMap<int, std::shared_ptr<Value>>& from, juce::HashMap<int, std::shared_ptr<Value>>& to,
              MakeCopy makeCopy)
{
    std::vector<std::pair<int, Value*>> entries;
    for (typename juce::HashMap<int, std::shared_ptr<Value>>::Iterator i(from); i.next();)
        entries.emplace_back(i.getKey(), i.getValue().get());
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
        to.set(e->first, makeCopy(*e->second));
}

bool zwriteOutgoing(juce::OutputStream* stream, const OutgoingList& list, const char* tag)
{
    if (list.empty())
        return true;
    if (!Zwrite(stream, "\n<" + juce::String(tag) + ">"))
        return false;
    for (const auto& entry : list)
        if (!entry->ZupdateXML(stream))
            return false;
    return Zwrite(stream, "\n</" + juce::String(tag) + ">");
}
} // namespace

ZGenericProtocolDescription::~ZGenericProtocolDescription()
{
    zcleanup();
}

bool ZGenericProtocolDescription::ZreadByteList(const juce::String& text, juce::MemoryBlock& bytes)
{
    bytes.reset();
    const std::string utf8 = text.toStdString();
    if (utf8.empty() || utf8.size() > 30)
        return true;
    juce::MemoryBlock result;
    size_t start = 0;
    while (start < utf8.size())
    {
        size_t end = utf8.find(' ', start);
        if (end == std::string::npos)
            end = utf8.size();
        if (end > start)
        {
            unsigned int value = 0;
            for (size_t i = start; i < end; ++i)
            {
                const int digit = juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar)(unsigned char) utf8[i]);
                if (digit >= 0)
                    value = (value << 4) | (unsigned int) digit;
                if (value > 0xFF)
                    return false;
            }
            const auto byte = (juce::uint8) value;
            result.append(&byte, 1);
        }
        start = end + 1;
    }
    bytes = result;
    return true;
}

void ZGenericProtocolDescription::zlinkStringTables(ZGenericMessageDescription& message) const
{
    for (auto& field : message.fieldList)
        field->stringLookupTable =
            field->STRING_LOOKUP_TABLE >= 0 ? ZgetStringTable(field->STRING_LOOKUP_TABLE) : nullptr;
}

bool ZGenericProtocolDescription::ZloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const ZDefinitionAttributes a(*element);
    remotePort = a.Znumber("REMOTE_PORT");
    localUDPPort = a.Znumber("LOCAL_UDP_PORT");
    udpServerPort = a.Znumber("UDP_SERVER_PORT");
    transportType = a.Znumber("TRANSPORT");
    needUDPServer = a.Zflag("NEED_UDP_SERVER");
    tcpKeep = a.Zflag("TCP_KEEP");
    frameType = a.Znumber("FRAME_TYPE");
    zpSpecialHandle = a.Zflag("ZP_SPECIAL_HANDLE");
    if (!ZreadByteList(a.Ztext("START_BYTES"), startBytes))
        return false;
    if (!ZreadByteList(a.Ztext("STOP_BYTES"), stopBytes))
        return false;
    fixedLength = a.Znumber("FIXED_LENGTH");
    lengthSize = a.Znumber("LENGTH_SIZE");
    lengthStart = a.Znumber("LENGTH_START");

    auto readParameters = [element](const char* tag, std::vector<std::unique_ptr<ZGenericParameterIDDescription>>& list)
    {
        for (const auto* child : element->getChildIterator())
        {
            if (!ZDefinitionText::ZtagIs(*child, tag))
                continue;
            auto description = std::make_unique<ZGenericParameterIDDescription>();
            if (description->ZloadXML(child) >= 0)
                list.push_back(std::move(description));
        }
    };
    readParameters("KEY_PARAM_ID", keyParamIDList);
    readParameters("DEVICE_PARAM_ID", deviceParamIDList);

    zreadTables(*element, "VALUE_TABLE", "value", valueTableMap);
    zreadTables(*element, "STRING_TO_INT_TABLE", "string", stringTableMap);
    for (const auto* child : element->getChildIterator())
    {
        if (!ZDefinitionText::ZtagIs(*child, "MSG"))
            continue;
        auto message = std::make_unique<ZGenericMessageDescription>();
        message->ZloadXML(child);
        if (message->messageID < 1 || messageMap.contains(message->messageID))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGenericProtocolDescription->ZloadXML: Duplicate message ID :" +
                                          juce::String(message->messageID));
            continue;
        }
        zlinkStringTables(*message);
        const int id = message->messageID;
        messageMap.set(id, std::move(message));
    }

    const juce::String processList = a.Ztext("PROCESS_MESSAGE_ID_LIST");
    if (processList.isNotEmpty())
        for (const auto& token : ZDefinitionText::ZsplitTokensKeepEmpty(processList, ""))
            if (auto* message = ZgetMessage(ZDefinitionText::ZparseDecimal(token)))
                processMessageList.add(message);

    auto readOutgoing = [this, element](const char* tag, OutgoingList& list)
    {
        for (const auto* child : element->getChildIterator())
        {
            if (!ZDefinitionText::ZtagIs(*child, tag))
                continue;
            for (const auto* entryElement : child->getChildIterator())
            {
                if (entryElement->isTextElement())
                    continue;
                auto entry = std::make_unique<ZGenericOutgoingMessageDescription>();
                entry->ZloadXML(entryElement);
                entry->message = ZgetMessage(entry->messageID);
                list.push_back(std::move(entry));
            }
        }
    };
    readOutgoing("TCP_START_MESSAGE", tcpStartMessageList);
    readOutgoing("TCP_PERIODIC_MESSAGE", tcpPeriodicMessageList);
    readOutgoing("UDP_PERIODIC_MESSAGE", udpPeriodicMessageList);
    return true;
}

bool ZGenericProtocolDescription::ZupdateXML(juce::OutputStream* stream) const
{
    if (!ZXMLAttributes::Zwrite(stream, "REMOTE_PORT", juce::String(remotePort)) ||
        !ZXMLAttributes::Zwrite(stream, "TRANSPORT", juce::String(transportType)))
        return false;
    if (transportType != 0)
    {
        if (!ZXMLAttributes::Zwrite(stream, "LOCAL_UDP_PORT", juce::String(localUDPPort)) ||
            !ZXMLAttributes::Zwrite(stream, "UDP_SERVER_PORT", juce::String(udpServerPort)) ||
            (needUDPServer && !ZXMLAttributes::Zwrite(stream, "NEED_UDP_SERVER", "TRUE")))
            return false;
    }
    else if (tcpKeep && !ZXMLAttributes::Zwrite(stream, "TCP_KEEP", "TRUE"))
        return false;
    if (!ZXMLAttributes::Zwrite(stream, "FRAME_TYPE", juce::String(frameType)))
        return false;
    if (frameType == Z_START_STOP_BYTE &&
        !ZXMLAttributes::Zwrite(stream, "START_BYTES", ZGenericHardcodedKeyList::ZformatHexBytes(startBytes)))
        return false;
    if ((frameType == Z_START_STOP_BYTE || frameType == Z_STOP_BYTE_ONLY) &&
        !ZXMLAttributes::Zwrite(stream, "STOP_BYTES", ZGenericHardcodedKeyList::ZformatHexBytes(stopBytes)))
        return false;
    const auto messages = ZgetMessages();
    juce::StringArray incoming;
    for (auto* message : messages)
        if (message->inOut == 1)
            incoming.add(juce::String(message->messageID));
    if (!incoming.isEmpty() && !ZXMLAttributes::Zwrite(stream, "PROCESS_MESSAGE_ID_LIST", incoming.joinIntoString(" ")))
        return false;
    if (zpSpecialHandle && !ZXMLAttributes::Zwrite(stream, "ZP_SPECIAL_HANDLE", "TRUE"))
        return false;
    if (!Zwrite(stream, ">"))
        return false;
    if (!zwriteOutgoing(stream, tcpStartMessageList, "TCP_START_MESSAGE") ||
        !zwriteOutgoing(stream, tcpPeriodicMessageList, "TCP_PERIODIC_MESSAGE") ||
        !zwriteOutgoing(stream, udpPeriodicMessageList, "UDP_PERIODIC_MESSAGE"))
        return false;
    for (const auto& p : keyParamIDList)
        if (p != nullptr && !p->ZupdateXML(stream, "KEY_PARAM_ID"))
            return false;
    for (const auto& p : deviceParamIDList)
        if (p != nullptr && !p->ZupdateXML(stream, "DEVICE_PARAM_ID"))
            return false;
    for (auto* table : zvaluesOf(valueTableMap))
        if (!table->ZupdateXML(stream))
            return false;
    for (auto* table : zvaluesOf(stringTableMap))
        if (!table->ZupdateXML(stream))
            return false;
    for (auto* message : messages)
        if (!message->ZupdateXML(stream))
            return false;
    return true;
}

void ZGenericProtocolDescription::zcleanup()
{
    processMessageList.clear();
    for (decltype(messageMap)::Iterator i(messageMap); i.next();)
        i.getValue()->zcleanup();
    messageMap.clear();
    valueTableMap.clear();
    stringTableMap.clear();
    keyParamIDList.clear();
    deviceParamIDList.clear();
    tcpStartMessageList.clear();
    tcpPeriodicMessageList.clear();
    udpPeriodicMessageList.clear();
}

ZGenericMessageDescription* ZGenericProtocolDescription::ZgetMessage(int messageID) const
{
    return messageMap.contains(messageID) ? messageMap[messageID].get() : nullptr;
}

ZGenericValueTable* ZGenericProtocolDescription::ZgetValueTable(int tableID) const
{
    return valueTableMap.contains(tableID) ? valueTableMap[tableID].get() : nullptr;
}

ZGenericStringToValueTable* ZGenericProtocolDescription::ZgetStringTable(int tableID) const
{
    return stringTableMap.contains(tableID) ? stringTableMap[tableID].get() : nullptr;
}

juce::Array<ZGenericMessageDescription*> ZGenericProtocolDescription::ZgetMessages() const
{
    return zvaluesOf(messageMap);
}

void ZGenericProtocolDescription::ZcopyTo(ZGenericProtocolDescription& t) const
{
    if (&t == this)
        return;
    t.transportType = transportType;
    t.remotePort = remotePort;
    t.localUDPPort = localUDPPort;
    t.tcpKeep = tcpKeep;
    t.needUDPServer = needUDPServer;
    t.udpServerPort = udpServerPort;
    t.frameType = frameType;
    t.fixedLength = fixedLength;
    t.lengthSize = lengthSize;
    t.lengthStart = lengthStart;
    t.zpSpecialHandle = zpSpecialHandle;
    t.startBytes = startBytes;
    t.stopBytes = stopBytes;
    t.zcleanup();
    for (const auto& p : keyParamIDList)
        if (p != nullptr)
            t.keyParamIDList.push_back(std::make_unique<ZGenericParameterIDDescription>(*p));
    for (const auto& p : deviceParamIDList)
        if (p != nullptr)
            t.deviceParamIDList.push_back(std::make_unique<ZGenericParameterIDDescription>(*p));
    zcopyMap(valueTableMap, t.valueTableMap,
             [](const ZGenericValueTable& table)
             {
                 auto copy = std::make_shared<ZGenericValueTable>();
                 table.ZcopyTo(*copy);
                 return copy;
             });
    zcopyMap(stringTableMap, t.stringTableMap,
             [](const ZGenericStringToValueTable& table)
             {
                 auto copy = std::make_shared<ZGenericStringToValueTable>();
                 table.ZcopyTo(*copy);
                 return copy;
             });
    zcopyMap(messageMap, t.messageMap,
             [&t](const ZGenericMessageDescription& message)
             {
                 std::shared_ptr<ZGenericMessageDescription> copy = message.ZcreateCopy();
                 t.zlinkStringTables(*copy);
                 return copy;
             });
    for (auto* message : processMessageList)
        t.processMessageList.add(message != nullptr ? t.ZgetMessage(message->messageID) : nullptr);
    auto copyOutgoing = [&t](const OutgoingList& from, OutgoingList& to)
    {
        for (const auto& entry : from)
        {
            auto copy = std::make_unique<ZGenericOutgoingMessageDescription>(*entry);
            copy->message = t.ZgetMessage(copy->messageID);
            to.push_back(std::move(copy));
        }
    };
    copyOutgoing(tcpStartMessageList, t.tcpStartMessageList);
    copyOutgoing(tcpPeriodicMessageList, t.tcpPeriodicMessageList);
    copyOutgoing(udpPeriodicMessageList, t.udpPeriodicMessageList);
}
