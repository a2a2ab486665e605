#pragma once
// The common header of the program's XML files, raw text output and escaping.
#include <juce_core/juce_core.h>

#include "core/ZOem.h"

#include <memory>

// Kind of an XML file, written in XML_TYPE of the header.
using ZorvanXMLType = int32_t;

enum : int32_t
{
    ZORVAN_XML_NONE = 0,
    ZORVAN_XML_SCHEMATIC = 1,
    ZORVAN_XML_CONTROL_DESIGN = 3,
    ZORVAN_XML_PROJECT = 4,
    ZORVAN_XML_CONSOLE_PROJECT = 6,
    ZORVAN_XML_MODULE_VALUES = 12,
    ZORVAN_XML_WALL_CONTROLLER = 13,
    ZORVAN_XML_LUA_DRIVER = 15,
    ZORVAN_XML_OTHER_APPLICATION = 99
};

class ZXMLUtility
{
public:
    ZXMLUtility() = delete;

    // Writes the XML declaration, opens ZORVAN and writes the ZORVAN_HEADER element (no line end after it).
    static bool ZwriteXMLHeader(juce::OutputStream* stream, ZorvanXMLType type);
    // Writes "</ZORVAN>" with no line end.
    static bool ZwriteXMLFooter(juce::OutputStream* stream);
    // Writes the text's UTF-8 bytes unchanged.
    static bool ZappendText(juce::OutputStream* stream, const juce::String& text);
    // Escapes & " ' < > only (line breaks kept): text between tags. Attribute values are written
    // by ZXMLAttributes, which also escapes line breaks and replaces forbidden characters.
    static juce::String ZconvertTextForXML(const juce::String& text);
    // Reads the file's header: its type (0 when there is none, 99 for another application's file).
    static ZorvanXMLType ZretrieverZorvanXMLType(const juce::File& file, juce::String& consoleApp,
                                                 juce::String& appVersion, ZorvanOemID& oemID);
    // The same from a parsed document's root (null: no header). The edition is the one named
    // by XML_OEM, else the number XML_OEM_ID.
    static ZorvanXMLType ZreadZorvanXMLHeader(const juce::XmlElement* root, juce::String& consoleApp,
                                              juce::String& appVersion, ZorvanOemID& oemID);
    // Parses XML text from outside the program (see ZInputText).
    static std::unique_ptr<juce::XmlElement> ZparseXMLText(const juce::String& text);

    static const juce::String C_sspace;
    static const juce::String C_strue;
    static const juce::String C_sfalse;
    static const juce::String C_sequal;
    static const juce::String C_snewline;
    static const juce::String C_squot;
    static const juce::String C_slt;
    static const juce::String C_sgt;
    static const juce::String C_scloselt;
    static const juce::String C_quot;
    static const juce::String C_amp;
    static const juce::String C_apos;
    static const juce::String C_lt;
    static const juce::String C_gt;
    static const juce::String C_XMLquot;
    static const juce::String C_XMLamp;
    static const juce::String C_XMLapos;
    static const juce::String C_XMLlt;
    static const juce::String C_XMLgt;

    // Creator application, version and edition written into every header.
    static const juce::String C_consoleAppName;
    static const juce::String C_appVersion;
};
