#include "definitions/ZLuaDriverFile.h"

#include "definitions/ZDefinitionAttributes.h"

#include "core/ZFileFormUpgrade.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"

namespace
{
// The header type of a parsed document, as the header reader gives it for a file.
int headerType(const juce::XmlElement& document)
{
    if (!ZDefinitionText::ZtagIs(document, "ZORVAN"))
        return 0;
    for (auto* child : document.getChildIterator())
        if (ZDefinitionText::ZtagIs(*child, "ZORVAN_HEADER"))
        {
            if (child->hasAttribute("XML_CONSOLE_APP"))
            {
                const auto writer = ZFileFormUpgrade::ZgetWriter(child->getStringAttribute("XML_CONSOLE_APP"));
                if (writer != ZFileFormUpgrade::Z_WRITER_THIS_PROGRAM &&
                    writer != ZFileFormUpgrade::Z_WRITER_OLDER_PROGRAM)
                    return ZORVAN_XML_OTHER_APPLICATION;
            }
            return ZXMLAttributes::ZreadInteger<ZorvanXMLType>(*child, "XML_TYPE");
        }
    return 0;
}
} // namespace

ZLuaDriverFile::ZReadStatus ZLuaDriverFile::ZreadFile(const juce::File& file)
{
    root.reset();
    source = file;
    if (!file.existsAsFile())
        return Z_READ_NOT_FOUND;
    if (file.getSize() > C_maxDriverFileSize)
    {
        parseError = "file too large";
        return Z_READ_PARSE_ERROR;
    }
    // One parse: the header's type is read from the parsed document (a file that does not parse
    // has no type).
    root = ZInputText::ZparseXMLFile(file, &parseError, C_maxDriverFileSize);
    juce::String consoleApp, appVersion;
    ZorvanOemID oem{};
    if (ZXMLUtility::ZreadZorvanXMLHeader(root.get(), consoleApp, appVersion, oem) != ZORVAN_XML_LUA_DRIVER)
    {
        root.reset();
        parseError.clear();
        return Z_READ_WRONG_TYPE;
    }
    if (!ZDefinitionText::ZtagIs(*root, "ZORVAN"))
        return Z_READ_NOT_ZORVAN;
    return Z_READ_OK;
}

ZLuaDriverFile::ZReadStatus ZLuaDriverFile::ZreadData(const void* data, size_t size)
{
    root.reset();
    source = juce::File();
    if (data == nullptr || size == 0)
        return Z_READ_NOT_FOUND;
    if ((juce::int64) size > C_maxDriverFileSize)
    {
        parseError = "file too large";
        return Z_READ_PARSE_ERROR;
    }
    auto parsed = ZInputText::ZparseXMLBytes(data, size, &parseError);
    if (parsed == nullptr || headerType(*parsed) != ZORVAN_XML_LUA_DRIVER)
        return Z_READ_WRONG_TYPE;
    root = std::move(parsed);
    return Z_READ_OK;
}

std::vector<const juce::XmlElement*> ZLuaDriverFile::ZgetDefinitionElements() const
{
    std::vector<const juce::XmlElement*> definitions;
    if (root == nullptr)
        return definitions;
    for (auto* library : root->getChildIterator())
        if (ZDefinitionText::ZtagIs(*library, "LIBRARY"))
            for (auto* driver : library->getChildIterator())
                if (ZDefinitionText::ZtagIs(*driver, "DRIVER_DEF"))
                    for (auto* definition : driver->getChildIterator())
                        if (ZDefinitionText::ZtagIs(*definition, "DEFINITION"))
                            definitions.push_back(definition);
    return definitions;
}

namespace
{
// The leading decimal number of a definition's ID attribute; 0 when there is none or when it does
// not fit 32 bits.
juce::uint32 zdefinitionID(const juce::XmlElement& definition)
{
    const juce::String text = definition.getStringAttribute("ID").trimStart();
    auto p = text.getCharPointer();
    if (*p == '+')
        ++p;
    juce::uint64 value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        value = value * 10u + (juce::uint64)(*p - '0');
        if (value > 0xFFFFFFFFu)
            return 0;
    }
    return (juce::uint32) value;
}
} // namespace

bool ZLuaDriverFile::ZgetOwnDefinition(juce::uint32 driverID, const char* logPrefix, const juce::String& fileName,
                                       const juce::XmlElement*& element) const
{
    element = nullptr;
    const auto definitions = ZgetDefinitionElements();
    if (definitions.empty())
        return true;
    if (definitions.size() > 1)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(logPrefix) + ": More than one definition in driver file : " + fileName);
        return false;
    }
    const auto id = zdefinitionID(*definitions.front());
    if (id == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      juce::String(logPrefix) + ": Cannot obtain proper protocol ID for file : " + fileName);
        return false;
    }
    if (id != driverID)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(logPrefix) + ": Definition ID " + juce::String(id) +
                                      " does not match driver file : " + fileName);
        return false;
    }
    element = definitions.front();
    return true;
}
