#pragma once
// The steps the wall controllers and the Tolmar control devices share to push a designed page
// set: the ID lists of their elements, the design file read back into a panel configuration,
// the generic-protocol library their controls need, the Lua drivers their controls use and the
// driver list text the proxy loads them by.
#include <juce_core/juce_core.h>

#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "objects/ZorvanObjectID.h"

#include <functional>

class ZBaseObject;

// A list of 32-bit IDs saved as decimal numbers separated by single blanks. Reading splits at
// blanks, line feeds, carriage returns and tabs and drops the empty tokens; each token is read
// as a leading decimal number (0 without digits), repeats kept.
struct ZIDListCodec
{
    static void Zload(juce::Array<int>& value, ZAttributeSource e, const char* name, juce::int64);
    static bool Zsave(const juce::Array<int>& value, juce::OutputStream* s, ZAttributeName name);
    static bool Zset(const juce::Array<int>& value) { return !value.isEmpty(); }
};

class ZControlDesignSteps
{
public:
    ZControlDesignSteps() = delete;

    // The tokens of an ID list text: split at blanks, line feeds, carriage returns and tabs,
    // empty tokens dropped.
    static juce::StringArray ZsplitIDList(const juce::String& text);

    // The IDs without repeats, in order of first appearance, as unsigned decimal numbers
    // separated by single blanks; "" for none.
    static juce::String ZdriverListText(const juce::Array<int>& drivers);

    // Every control directly on the pages that pass isPage, pages in child order.
    static void ZforEachControl(const juce::Array<ZBaseObject*>& children,
                                const std::function<bool(ZBaseObject*)>& isPage,
                                const std::function<void(ZBaseObject*)>& visit);
    // The Lua drivers the controls use, without repeats, in order found.
    static juce::Array<int> ZcollectLuaDrivers(const juce::Array<ZBaseObject*>& children,
                                               const std::function<bool(ZBaseObject*)>& isPage);

    // What one kind of device writes into its design file.
    struct Design
    {
        const char* fileName;                                  // "<id>temp_" + this in the data folder
        ZorvanXMLType header;                                  // the file's XML type
        const char* logPrefix;                                 // "ZZwallDevice::ZsaveZwallDeviceXML: "
        int saveFailedLiteral;                                 // the user's message when the file cannot be written
        std::function<bool(juce::OutputStream&)> writeElement; // the device's element
    };
    // Makes the image's buffer of the size and gives its start (null when it cannot); make(0)
    // empties it.
    using BufferMaker = std::function<unsigned char*(juce::uint32)>;
    // Writes the design file (deleted first; written beside it and moved into place), reads it
    // whole into the buffer makeDesign gives and deletes it (the hand-over hashes the buffer
    // once). False with the message row of the failure, the device name and a line feed appended.
    static bool ZbuildDesignImage(juce::int64 deviceID, const Design& design, const juce::String& deviceName,
                                  const BufferMaker& makeDesign, juce::String& message);

    // The generic protocols the controls use, once each, in order found.
    static juce::Array<ZorvanObjectID> ZcollectGenericProtocols(const juce::Array<ZBaseObject*>& children,
                                                                const std::function<bool(ZBaseObject*)>& isPage);
    // Empties the image's generic-protocol buffer (makeProtocols(0)); with protocols, writes the
    // library file of those the definition library holds (unknown IDs skipped; a definition that
    // fails to write logged) and reads it into the buffer makeProtocols gives. keepFile leaves the
    // file in place. Nothing here fails the push.
    static void ZaddProtocolLibrary(const juce::Array<ZorvanObjectID>& protocols, const juce::File& file,
                                    const BufferMaker& makeProtocols, bool keepFile);

    static const char* const C_protocolFileName; // ControlGenericProtocol.xml
};
