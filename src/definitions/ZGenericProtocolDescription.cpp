/*
 * Loads a protocol description from XML, writes it back and copies it. Plain attributes and
 * parameter descriptions are parsed into fields, whereas tables and messages are kept as copies of
 * their XML elements and written out again as they are. Writing continues a start tag that the
 * caller has already opened: attributes first, then the closing bracket, then the children; the
 * end tag is left to the caller. Since the lists own their entries, the source XML need not
 * outlive the load.
 */
#include "definitions/ZGenericProtocolDescription.h"

#include "definitions/ZDefinitionAttributes.h"

using namespace ZDefinitionWriter;

namespace
{
// Hex byte list of at most 15 bytes; false for a token above 0xFF.
bool readByteList(const juce::String& text, juce::MemoryBlock& bytes)
{
    // Emptied first and filled only at the end, so a false return leaves no bytes, neither old
    // ones nor a partial list.
    bytes.reset();
    const auto utf8 = juce::String(text).toStdString();
    // The limit counts characters, not bytes: ten two-digit bytes with single spaces take 29, and
    // so do fifteen one-digit bytes. Longer text gives an empty list and still returns true.
    if (utf8.empty() || utf8.size() > 30)
        return true;
    juce::MemoryBlock result;
    size_t start = 0;
    while (start <= utf8.size())
    {
        size_t end = utf8.find(' ', start);
        if (end == std::string::npos)
            end = utf8.size();
        // Repeated, leading or trailing spaces give empty tokens, which add no byte.
        if (end > start)
        {
            unsigned int value = 0;
            for (size_t i = start; i < end; ++i)
            {
                const int digit = juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar) (unsigned char) utf8[i]);
                // Characters that are not hex digits are skipped, not refused: "0x1B" runs through
                // 0, 0, 1 and 0x1B. A token without any hex digit adds a zero byte.
                if (digit >= 0)
                    value = (value << 4) | (unsigned int) digit;
                // Checking after each digit keeps value from overflowing however long the token
                // is: "1FF" fails at its third digit, while "00FF" passes.
                if (value > 0xFF)
                    return false;
            }
            const auto byte = (juce::uint8) value;
            result.append(&byte, 1);
        }
        // Steps over the space; after the last token start is one past the size, which ends the
        // loop.
        start = end + 1;
    }
    bytes = result;
    return true;
}

juce::String formatBytes(const juce::MemoryBlock& bytes)
{
    juce::StringArray parts;
    // The uint8 cast matters where char is signed: without it 0xFF would come out as "ffffffff".
    // Padding gives two digits per byte, so 2 becomes "02".
    for (size_t i = 0; i < bytes.getSize(); ++i)
        parts.add(juce::String::toHexString((int) (juce::uint8) bytes[i]).paddedLeft('0', 2));
    return parts.joinIntoString(" ");
}

// Clones every element. The two lists must be different objects, because the target is cleared
// before the source is read.
void copyElements(const std::vector<std::unique_ptr<juce::XmlElement>>& from,
                  std::vector<std::unique_ptr<juce::XmlElement>>& to)
{
    to.clear();
    for (auto& e : from)
        to.push_back(std::make_unique<juce::XmlElement>(*e));
}

void copyParameters(const std::vector<std::unique_ptr<ZGenericParameterIDDescription>>& from,
                    std::vector<std::unique_ptr<ZGenericParameterIDDescription>>& to)
{
    to.clear();
    for (auto& p : from)
        to.push_back(std::make_unique<ZGenericParameterIDDescription>(*p));
}

bool writeElements(juce::OutputStream* stream, const std::vector<std::unique_ptr<juce::XmlElement>>& elements)
{
    // The elements go inside a larger document, so none may bring its own XML header.
    const auto format = juce::XmlElement::TextFormat().singleLine().withoutHeader();
    for (auto& e : elements)
        if (!Zwrite(stream, "\n" + e->toString(format)))
            return false;
    return true;
}
} // namespace

// Appends children without clearing the lists, so it expects an object whose lists are empty.
// Children with other tags are ignored.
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
    // A refused byte list ends the load here, with the fields above already set and no child read.
    if (!readByteList(a.Ztext("START_BYTES"), startBytes) || !readByteList(a.Ztext("STOP_BYTES"), stopBytes))
        return false;
    fixedLength = a.Znumber("FIXED_LENGTH");
    lengthSize = a.Znumber("LENGTH_SIZE");
    lengthStart = a.Znumber("LENGTH_START");
    for (auto* child : element->getChildIterator())
    {
        // Both parameter tags share the parsing below; this flag only picks the list that receives
        // the result.
        const bool key = ZDefinitionText::ZtagIs(*child, "KEY_PARAM_ID");
        if (key || ZDefinitionText::ZtagIs(*child, "DEVICE_PARAM_ID"))
        {
            auto description = std::make_unique<ZGenericParameterIDDescription>();
            // A negative result drops just this parameter, and the load goes on with the next
            // child.
            if (description->ZloadXML(child) >= 0)
                (key ? keyParamIDList : deviceParamIDList).push_back(std::move(description));
        }
        else if (ZDefinitionText::ZtagIs(*child, "VALUE_TABLE"))
            valueTableElements.push_back(std::make_unique<juce::XmlElement>(*child));
        else if (ZDefinitionText::ZtagIs(*child, "STRING_TO_INT_TABLE"))
            stringTableElements.push_back(std::make_unique<juce::XmlElement>(*child));
        else if (ZDefinitionText::ZtagIs(*child, "MSG"))
            messageElements.push_back(std::make_unique<juce::XmlElement>(*child));
        else if (ZDefinitionText::ZtagIs(*child, "TCP_START_MESSAGE"))
            tcpStartMessageElements.push_back(std::make_unique<juce::XmlElement>(*child));
        else if (ZDefinitionText::ZtagIs(*child, "TCP_PERIODIC_MESSAGE"))
            tcpPeriodicMessageElements.push_back(std::make_unique<juce::XmlElement>(*child));
        else if (ZDefinitionText::ZtagIs(*child, "UDP_PERIODIC_MESSAGE"))
            udpPeriodicMessageElements.push_back(std::make_unique<juce::XmlElement>(*child));
    }
    return true;
}

// Stops at the first failed write and returns false; whatever was written before that stays in the
// stream.
bool ZGenericProtocolDescription::ZupdateXML(juce::OutputStream* stream) const
{
    if (!ZwriteAttribute(stream, "REMOTE_PORT", juce::String(remotePort))
        || !ZwriteAttribute(stream, "TRANSPORT", juce::String(transportType)))
        return false;
    // The transport decides which attributes appear: nonzero writes the UDP ports, zero can only
    // write TCP_KEEP. Flags are written only when set.
    if (transportType != 0)
    {
        if (!ZwriteAttribute(stream, "LOCAL_UDP_PORT", juce::String(localUDPPort))
            || !ZwriteAttribute(stream, "UDP_SERVER_PORT", juce::String(udpServerPort))
            || (needUDPServer && !ZwriteAttribute(stream, "NEED_UDP_SERVER", "TRUE")))
            return false;
    }
    else if (tcpKeep && !ZwriteAttribute(stream, "TCP_KEEP", "TRUE"))
        return false;
    if (!ZwriteAttribute(stream, "FRAME_TYPE", juce::String(frameType)))
        return false;
    // Frame type 1 writes both start and stop bytes, type 2 only stop bytes, and other types
    // neither.
    if (frameType == 1 && !ZwriteAttribute(stream, "START_BYTES", formatBytes(startBytes)))
        return false;
    if ((frameType == 1 || frameType == 2) && !ZwriteAttribute(stream, "STOP_BYTES", formatBytes(stopBytes)))
        return false;
    // This list is rebuilt from the stored messages at each write, so it follows their current
    // state. Messages 3 and 7 with IN_OUT 1 and message 5 with IN_OUT 0 give "3 7"; with no such
    // message the attribute is left out.
    juce::StringArray incoming;
    for (auto& message : messageElements)
        if (ZDefinitionText::ZparseDecimal(message->getStringAttribute("IN_OUT")) == 1)
            incoming.add(juce::String(ZDefinitionText::ZparseDecimal(message->getStringAttribute("ID"))));
    if (!incoming.isEmpty() && !ZwriteAttribute(stream, "PROCESS_MESSAGE_ID_LIST", incoming.joinIntoString(" ")))
        return false;
    if (zpSpecialHandle && !ZwriteAttribute(stream, "ZP_SPECIAL_HANDLE", "TRUE"))
        return false;
    // Closes the start tag, so attributes have to be written above this point and child elements
    // below it.
    if (!Zwrite(stream, ">"))
        return false;
    // Children are grouped by kind in a fixed order, which may differ from the loaded file; within
    // a kind the order is kept.
    if (!writeElements(stream, tcpStartMessageElements) || !writeElements(stream, tcpPeriodicMessageElements)
        || !writeElements(stream, udpPeriodicMessageElements))
        return false;
    for (auto& p : keyParamIDList)
        if (!p->ZupdateXML(stream, "KEY_PARAM_ID"))
            return false;
    for (auto& p : deviceParamIDList)
        if (!p->ZupdateXML(stream, "DEVICE_PARAM_ID"))
            return false;
    return writeElements(stream, valueTableElements) && writeElements(stream, stringTableElements)
        && writeElements(stream, messageElements);
}

// Empties the child lists only; ports, flags, frame settings and byte lists keep their values.
void ZGenericProtocolDescription::zcleanup()
{
    keyParamIDList.clear();
    deviceParamIDList.clear();
    valueTableElements.clear();
    stringTableElements.clear();
    messageElements.clear();
    tcpStartMessageElements.clear();
    tcpPeriodicMessageElements.clear();
    udpPeriodicMessageElements.clear();
}

void ZGenericProtocolDescription::ZcopyTo(ZGenericProtocolDescription& t) const
{
    // Copying onto itself would otherwise empty the lists in zcleanup before they are read.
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
    // Drops the target's old children; the helpers below then create new objects, so neither
    // description owns an entry of the other.
    t.zcleanup();
    copyParameters(keyParamIDList, t.keyParamIDList);
    copyParameters(deviceParamIDList, t.deviceParamIDList);
    copyElements(valueTableElements, t.valueTableElements);
    copyElements(stringTableElements, t.stringTableElements);
    copyElements(messageElements, t.messageElements);
    copyElements(tcpStartMessageElements, t.tcpStartMessageElements);
    copyElements(tcpPeriodicMessageElements, t.tcpPeriodicMessageElements);
    copyElements(udpPeriodicMessageElements, t.udpPeriodicMessageElements);
}
