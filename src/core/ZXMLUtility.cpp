#include "core/ZXMLUtility.h"
#include "core/ZFileFormUpgrade.h"
#include "core/ZInputText.h"
#include "core/ZAppVersion.h"
#include "core/ZXMLAttributes.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

const juce::String ZXMLUtility::C_sspace(" ");
const juce::String ZXMLUtility::C_strue("TRUE");
const juce::String ZXMLUtility::C_sfalse("FALSE");
const juce::String ZXMLUtility::C_sequal("=");
const juce::String ZXMLUtility::C_snewline("\n");
const juce::String ZXMLUtility::C_squot("\"");
const juce::String ZXMLUtility::C_slt("<");
const juce::String ZXMLUtility::C_sgt(">");
const juce::String ZXMLUtility::C_scloselt("</");
const juce::String ZXMLUtility::C_quot("\"");
const juce::String ZXMLUtility::C_amp("&");
const juce::String ZXMLUtility::C_apos("'");
const juce::String ZXMLUtility::C_lt("<");
const juce::String ZXMLUtility::C_gt(">");
const juce::String ZXMLUtility::C_XMLquot("&quot;");
const juce::String ZXMLUtility::C_XMLamp("&amp;");
const juce::String ZXMLUtility::C_XMLapos("&apos;");
const juce::String ZXMLUtility::C_XMLlt("&lt;");
const juce::String ZXMLUtility::C_XMLgt("&gt;");

const juce::String ZXMLUtility::C_consoleAppName("TolmarConsole");
const juce::String ZXMLUtility::C_appVersion(Z_APP_VERSION);

bool ZXMLUtility::ZappendText(juce::OutputStream* stream, const juce::String& text)
{
    if (stream == nullptr)
        return false;
    const char* utf8 = text.toRawUTF8();
    const size_t bytes = std::strlen(utf8);
    if (bytes == 0)
        return true;
    return stream->write(utf8, bytes);
}

bool ZXMLUtility::ZwriteXMLHeader(juce::OutputStream* stream, ZorvanXMLType type)
{
    return ZappendText(stream, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n") && ZappendText(stream, "<ZORVAN>\n") &&
           ZappendText(stream, "  <ZORVAN_HEADER") && ZXMLAttributes::Zwrite(stream, "XML_TYPE", type) &&
           ZXMLAttributes::Zwrite(stream, "XML_CONSOLE_APP", C_consoleAppName) &&
           ZXMLAttributes::Zwrite(stream, "XML_APP_VERSION", C_appVersion) &&
           ZXMLAttributes::Zwrite(stream, "XML_OEM_ID", 0) && ZappendText(stream, "></ZORVAN_HEADER>");
}

bool ZXMLUtility::ZwriteXMLFooter(juce::OutputStream* stream)
{
    return ZappendText(stream, "</ZORVAN>");
}

juce::String ZXMLUtility::ZconvertTextForXML(const juce::String& text)
{
    return text.replace(C_amp, C_XMLamp)
        .replace(C_quot, C_XMLquot)
        .replace(C_apos, C_XMLapos)
        .replace(C_lt, C_XMLlt)
        .replace(C_gt, C_XMLgt);
}

ZorvanXMLType ZXMLUtility::ZretrieverZorvanXMLType(const juce::File& file, juce::String& consoleApp,
                                                   juce::String& appVersion, ZorvanOemID& oemID)
{
    if (file.getFullPathName().isEmpty() || !file.existsAsFile())
        return ZORVAN_XML_NONE;
    const auto root = ZInputText::ZparseXMLFile(file);
    return ZreadZorvanXMLHeader(root.get(), consoleApp, appVersion, oemID);
}

ZorvanXMLType ZXMLUtility::ZreadZorvanXMLHeader(const juce::XmlElement* root, juce::String& consoleApp,
                                                juce::String& appVersion, ZorvanOemID& oemID)
{
    if (root == nullptr || !root->getTagName().equalsIgnoreCase("ZORVAN"))
        return ZORVAN_XML_NONE;

    const juce::XmlElement* header = nullptr;
    for (auto* child : root->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase("ZORVAN_HEADER"))
        {
            header = child;
            break;
        }
    }
    if (header == nullptr)
        return ZORVAN_XML_NONE;

    ZorvanXMLType type = ZXMLAttributes::ZreadInteger<ZorvanXMLType>(*header, "XML_TYPE");
    consoleApp = header->getStringAttribute("XML_CONSOLE_APP");
    appVersion = header->getStringAttribute("XML_APP_VERSION");

    const auto oemName = header->getStringAttribute("XML_OEM");
    int matched = ZOem::C_oemCount; // no edition name matched
    if (oemName.isNotEmpty())
    {
        for (int i = 0; i < ZOem::C_oemCount; ++i)
        {
            if (oemName == ZOem::C_oemName[i])
            {
                matched = i;
                break;
            }
        }
    }
    oemID = matched < ZOem::C_oemCount ? matched : ZXMLAttributes::ZreadInteger<ZorvanOemID>(*header, "XML_OEM_ID");

    if (ZFileFormUpgrade::ZgetWriter(consoleApp) == ZFileFormUpgrade::Z_WRITER_OTHER_PROGRAM)
        type = ZORVAN_XML_OTHER_APPLICATION;
    return type;
}

std::unique_ptr<juce::XmlElement> ZXMLUtility::ZparseXMLText(const juce::String& text)
{
    return ZInputText::ZparseXMLText(text);
}
