#include "core/ZFileFormUpgrade.h"

#include "core/ZXMLAttributes.h"
#include "core/ZXMLParser.h"
#include "core/ZXMLUtility.h"
#include "core/ZXmlElementAccess.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

const juce::String ZFileFormUpgrade::C_olderProgramName{"VarConsole"};

namespace
{
// The current name of an attribute written in an older spelling, or the empty text.
juce::String zcurrentName(const juce::String& name)
{
    if (name == "ZT_HASH")
        return "XT_HASH";
    // "_INOUT" + card type + "_INOUT"
    static const juce::String inOut{"_INOUT"};
    if (name.length() > 2 * inOut.length() && name.startsWith(inOut) && name.endsWith(inOut))
    {
        const juce::String number = name.substring(inOut.length(), name.length() - inOut.length());
        if (number.containsOnly("0123456789"))
            return "TYPE_" + number + inOut;
    }
    return {};
}

// Whether a name may be of an older spelling (zcurrentName gives it a current one): those begin
// "ZT_" or "_INOUT".
bool zmayBeOlder(const juce::Identifier& name)
{
    const char first = *name.getCharPointer().getAddress();
    return (first == 'Z' || first == '_') && zcurrentName(name.toString()).isNotEmpty();
}

// Older files gave the Dante I/O transmitter and receiver the IDs of the drawing image and
// line; their definition names tell them apart.
void zupgradeObjectID(juce::XmlElement& element)
{
    const juce::String name = element.getStringAttribute("DEF_NAME");
    if (name == "SYSTEM_DANTE_IO_TRANSMITTER")
        element.setAttribute("DEF_ID", "70019");
    else if (name == "SYSTEM_DANTE_IO_RECEIVER")
        element.setAttribute("DEF_ID", "70020");
}

// The Logic Component once had a fixed four logic inputs and outputs; it now repeats one input
// per input channel and one output per output channel. An element without channel counts is
// of the fixed form: each of its logic points becomes one channel, so its points and cables stay.
void zupgradeLogicComponent(juce::XmlElement& element)
{
    int inputs = 0, outputs = 0;
    for (auto* point : element.getChildIterator())
    {
        const bool input = point->hasTagName("SL_IN");
        if (!input && !point->hasTagName("SL_OUT"))
            continue;
        int& channel = input ? inputs : outputs;
        point->setAttribute("GT", input ? "1" : "2");
        if (channel > 0)
            point->setAttribute("GI", channel);
        else
            point->removeAttribute("GI");
        ++channel;
    }
    if (inputs > 0)
        element.setAttribute("NUM_IN", inputs);
    if (outputs > 0)
        element.setAttribute("NUM_OUT", outputs);
}

// Upgrades what an element's attributes say and tells whether it has attributes of an older
// spelling, adding their current names to newNames. One walk over the attributes finds what the
// element needs (names are pooled: equal names are one pointer).
bool zupgradeValues(juce::XmlElement& element, std::vector<std::string>& newNames)
{
    static const juce::Identifier defID{"DEF_ID"}, numIn{"NUM_IN"}, numOut{"NUM_OUT"};
    const juce::String* id = nullptr;
    bool counted = false, anyOlder = false;
    for (auto* node = ZXmlElementAccess::Zattributes(element).get(); node != nullptr; node = node->nextListItem.get())
    {
        if (node->name == defID)
        {
            if (id == nullptr)
                id = &node->value;
        }
        else if (node->name == numIn || node->name == numOut)
            counted = true;
        else if (zmayBeOlder(node->name))
        {
            anyOlder = true;
            newNames.push_back(zcurrentName(node->name.toString()).toStdString());
        }
    }
    if (id != nullptr)
    {
        const auto number = ZXMLAttributes::ZdecimalAs<juce::int32>(*id);
        if (number == 70015 || number == 70016)
            zupgradeObjectID(element);
        else if (number == 70018 && !counted)
            zupgradeLogicComponent(element);
    }
    return anyOlder;
}

// Whether a name of an older spelling is pooled. Every attribute name is, so without one no
// element anywhere holds an attribute of an older spelling.
bool zanyOlderNamePooled()
{
    const auto older = [](const juce::String& name) { return zcurrentName(name).isNotEmpty(); };
    return ZXMLParser::ZpoolHolds("ZT_", older) || ZXMLParser::ZpoolHolds("_INOUT", older);
}

// zupgradeValues for an element that holds no attribute of an older spelling: only its object
// ID can ask for a change, so the other attributes are read only when it does.
void zupgradeByObjectID(juce::XmlElement& element, std::vector<std::string>& newNames)
{
    static const juce::Identifier defID{"DEF_ID"};
    for (auto* node = ZXmlElementAccess::Zattributes(element).get(); node != nullptr; node = node->nextListItem.get())
        if (node->name == defID)
        {
            const auto number = ZXMLAttributes::ZdecimalAs<juce::int32>(node->value);
            if (number == 70015 || number == 70016 || number == 70018)
                zupgradeValues(element, newNames);
            return;
        }
}

// Attributes of an older spelling take their current names and move after the others, in their
// order; where the current name is there already (or came from an earlier older spelling), the
// older one is dropped. One pass over the attributes, however many the element has.
void zrenameOlderAttributes(juce::XmlElement& element)
{
    using Node = ZXmlElementAccess::AttributeNode;
    auto& list = ZXmlElementAccess::Zattributes(element);
    std::vector<std::unique_ptr<Node>> current, older;
    std::unordered_set<juce::String> present;
    while (list.get() != nullptr)
    {
        std::unique_ptr<Node> node(list.removeNext());
        if (zcurrentName(node->name.toString()).isEmpty())
        {
            present.insert(node->name.toString());
            current.push_back(std::move(node));
        }
        else
            older.push_back(std::move(node));
    }
    juce::LinkedListPointer<Node>::Appender appender(list);
    for (auto& node : current)
        appender.append(node.release());
    for (auto& node : older)
    {
        const juce::String name = zcurrentName(node->name.toString());
        if (!present.insert(name).second)
            continue;
        node->name = juce::Identifier(name);
        appender.append(node.release());
    }
}

} // namespace

ZFileFormUpgrade::ZWriter ZFileFormUpgrade::ZgetWriter(const juce::String& consoleApp)
{
    if (consoleApp == ZXMLUtility::C_consoleAppName)
        return Z_WRITER_THIS_PROGRAM;
    if (consoleApp == C_olderProgramName)
        return Z_WRITER_OLDER_PROGRAM;
    return consoleApp.isEmpty() ? Z_WRITER_UNNAMED : Z_WRITER_OTHER_PROGRAM;
}

bool ZFileFormUpgrade::ZtextMayChangeObjectIDs(const char* text, size_t size)
{
    static constexpr char name[] = "DEF_ID";
    constexpr size_t nameSize = sizeof(name) - 1;
    const char* const end = text + size;
    const auto space = [](char c) { return (unsigned char) c <= ' '; };
    const char* p = text;
    while (p < end)
    {
        const size_t at = std::string_view(p, (size_t) (end - p)).find(std::string_view(name, nameSize));
        if (at == std::string_view::npos)
            return false;
        p += at + nameSize;
        while (p < end && space(*p))
            ++p;
        if (p == end)
            return true;
        if (*p != '=')
        {
            // A longer name ("DEF_IDX") is another attribute; anything else is not understood.
            const unsigned char c = (unsigned char) *p;
            if (std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':' || c >= 0x80)
                continue;
            return true;
        }
        ++p;
        while (p < end && space(*p))
            ++p;
        if (p == end || (*p != '"' && *p != '\''))
            return true;
        const char quote = *p++;
        const auto* close = static_cast<const char*>(std::memchr(p, quote, (size_t) (end - p)));
        if (close == nullptr || std::memchr(p, '&', (size_t) (close - p)) != nullptr)
            return true;
        const auto value = ZXMLAttributes::ZparseDecimal(p, (size_t) (close - p));
        if (!value.negative && (value.magnitude == 70015 || value.magnitude == 70016 || value.magnitude == 70018))
            return true;
        p = close + 1;
    }
    return false;
}

void ZFileFormUpgrade::ZupgradeTree(juce::XmlElement& root)
{
    ZupgradeTree(root, true);
}

void ZFileFormUpgrade::ZupgradeTree(juce::XmlElement& root, bool objectIDsMayChange)
{
    // Iteratively, so that nesting depth costs no stack.
    juce::Array<juce::XmlElement*> pending{&root};
    std::vector<juce::XmlElement*> withOlder;
    std::vector<std::string> newNames;
    // Nearly always none: each element's object ID is then all that is read.
    const bool olderPossible = zanyOlderNamePooled();
    if (!olderPossible && !objectIDsMayChange)
        return;
    while (!pending.isEmpty())
    {
        juce::XmlElement* element = pending.removeAndReturn(pending.size() - 1);
        if (!olderPossible)
            zupgradeByObjectID(*element, newNames);
        else if (zupgradeValues(*element, newNames))
            withOlder.push_back(element);
        for (auto* child : element->getChildIterator())
            pending.add(child);
    }
    // The new names go into the string pool at once: one by one, each would shift the pool.
    ZXMLParser::ZpoolNames(newNames);
    for (juce::XmlElement* element : withOlder)
        zrenameOlderAttributes(*element);
}
