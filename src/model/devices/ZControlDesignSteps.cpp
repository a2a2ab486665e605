/*
 * Turns the controls placed on a device's pages into the data a push needs: ID lists, a design
 * image and a protocol library. ZforEachControl finds the controls, and the two collectors ask
 * each one for its IDs and remove repeats. The protocol IDs found that way can be given to
 * ZaddProtocolLibrary, while ZdriverListText makes the text form of a driver list. Both file
 * builders write a file on disk, then read it back whole through zreadWhole into a buffer the
 * caller supplies. The class keeps no state between calls.
 */
#include "model/devices/ZControlDesignSteps.h"

#include "core/ZDeviceFiles.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZBaseContainer.h"
#include "texts/ZLiteral.h"

const char* const ZControlDesignSteps::C_protocolFileName = "ControlGenericProtocol.xml";

namespace
{
// Reads the whole file into the buffer make gives (make(0) for an empty or unreadable file).
bool zreadWhole(const juce::File& file, const ZControlDesignSteps::BufferMaker& make)
{
    juce::FileInputStream input(file);
    // The buffer maker is not called when the file cannot be opened or its length is refused, so
    // the buffer then stays as the caller left it.
    if (!input.openedOk())
        return false;
    const juce::int64 length = input.getTotalLength();
    // The read below takes its count as an int, so a length above 2147483647 would not survive the
    // cast.
    if (length < 0 || length > 0x7FFFFFFF)
        return false;
    unsigned char* buffer = make((juce::uint32) length);
    if (length == 0)
        return true;
    // A missing buffer or a short read both fall through to make(0), so a partly filled buffer is
    // never left behind.
    if (buffer != nullptr && input.read(buffer, (int) length) == (int) length)
        return true;
    make(0);
    return false;
}
} // namespace

void ZIDListCodec::Zload(juce::Array<int>& value, ZAttributeSource e, const char* name, juce::int64)
{
    // Cleared before the lookup, so an absent attribute gives an empty list instead of keeping the
    // old IDs.
    value.clearQuick();
    if (const juce::String* text = ZXMLAttributes::Zfind(e, name))
        for (const auto& token : ZControlDesignSteps::ZsplitIDList(*text))
            value.add((int) (juce::uint32) ZXMLAttributes::ZwrappedDecimal(ZXMLAttributes::ZparseDecimal(token)));
}

bool ZIDListCodec::Zsave(const juce::Array<int>& value, juce::OutputStream* s, ZAttributeName name)
{
    juce::StringArray ids;
    // IDs are held as int but written unsigned: a stored -1 becomes 4294967295, not a negative
    // number.
    for (int id : value)
        ids.add(juce::String((juce::uint32) id));
    return ZXMLAttributes::Zwrite(s, name, ids.joinIntoString(" "));
}

juce::StringArray ZControlDesignSteps::ZsplitIDList(const juce::String& text)
{
    juce::StringArray tokens;
    juce::String token;
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
        {
            // Runs of separators meet an empty token here and add nothing: "12", two blanks, "7"
            // gives just "12" and "7".
            if (token.isNotEmpty())
                tokens.add(token);
            token.clear();
        }
        else
            token += juce::String::charToString(c);
    }
    // The last token usually has no separator after it, so the loop ends with it still pending.
    if (token.isNotEmpty())
        tokens.add(token);
    return tokens;
}

juce::String ZControlDesignSteps::ZdriverListText(const juce::Array<int>& drivers)
{
    // Drivers {5, 3, 5} become {5, 3} here and "5 3" in the end.
    juce::Array<int> once;
    for (int id : drivers)
        once.addIfNotAlreadyThere(id);
    juce::StringArray ids;
    for (int id : once)
        ids.add(juce::String((juce::uint32) id));
    return ids.joinIntoString(" ");
}

void ZControlDesignSteps::ZforEachControl(const juce::Array<ZBaseObject*>& children,
                                          const std::function<bool(ZBaseObject*)>& isPage,
                                          const std::function<void(ZBaseObject*)>& visit)
{
    // Goes one level deep: a control inside another container on the page is not visited. The type
    // test before visit is what allows the collectors below to use static_cast on the object they
    // receive.
    for (auto* child : children)
        if (child != nullptr && isPage(child))
            if (auto* page = dynamic_cast<ZBaseContainer*>(child))
                for (auto* item : page->ZgetChildList())
                    if (dynamic_cast<ZControlBaseComponent*>(item) != nullptr)
                        visit(item);
}

juce::Array<int> ZControlDesignSteps::ZcollectLuaDrivers(const juce::Array<ZBaseObject*>& children,
                                                         const std::function<bool(ZBaseObject*)>& isPage)
{
    juce::Array<ZorvanObjectID> found;
    ZforEachControl(children, isPage,
                    [&](ZBaseObject* control)
                    { static_cast<ZControlBaseComponent*>(control)->ZdetermineLuaDriverProtocol(found); });
    juce::Array<int> drivers;
    // A driver used by several controls may appear repeatedly in found; this pass keeps its first
    // place and drops the rest.
    for (auto id : found)
        drivers.addIfNotAlreadyThere((int) id);
    return drivers;
}

juce::Array<ZorvanObjectID>
ZControlDesignSteps::ZcollectGenericProtocols(const juce::Array<ZBaseObject*>& children,
                                              const std::function<bool(ZBaseObject*)>& isPage)
{
    juce::Array<ZorvanObjectID> found;
    ZforEachControl(children, isPage,
                    [&](ZBaseObject* control)
                    { static_cast<ZControlBaseComponent*>(control)->ZdetermineGenericProtocol(found); });
    juce::Array<ZorvanObjectID> protocols;
    for (auto id : found)
        protocols.addIfNotAlreadyThere(id);
    return protocols;
}

bool ZControlDesignSteps::ZbuildDesignImage(juce::int64 deviceID, const Design& design, const juce::String& deviceName,
                                            const BufferMaker& makeDesign, juce::String& message)
{
    const juce::File file = ZDeviceFiles::ZgetDeviceTemporaryFile((juce::uint64) deviceID, design.fileName);
    // Removes a leftover from an earlier run, so the read further down cannot pick up old content.
    if (file.existsAsFile())
        file.deleteFile();

    const juce::String prefix(design.logPrefix);
    // Captured by reference and set before each step, so after a failure it names the step that
    // stopped. If writeElement returns false, it still holds "Error writing panel XML".
    const char* failedStep = "Error writing header";
    const auto written = ZSafeFile::ZwriteUnsynced(file,
                                                   [&](juce::OutputStream& stream)
                                                   {
                                                       failedStep = "Error writing header";
                                                       if (!ZXMLUtility::ZwriteXMLHeader(&stream, design.header))
                                                           return false;
                                                       failedStep = "Error writing panel XML";
                                                       if (!design.writeElement(stream))
                                                           return false;
                                                       failedStep = "Error writing footer";
                                                       return ZXMLUtility::ZwriteXMLFooter(&stream);
                                                   });
    if (!written.ok())
    {
        // The create and replace stages lie outside the lambda, so failedStep says nothing about
        // them and they get their own texts.
        const char* step = written.stage == ZSafeFile::Z_SAFE_CREATE_FAILED    ? "Error creating temp file"
                           : written.stage == ZSafeFile::Z_SAFE_REPLACE_FAILED ? "Error copying temp file"
                                                                               : failedStep;
        ZLogger::Zlog(ZLOG_ERROR, prefix + step + ": " + written.error);
        file.deleteFile();
        message << ZLiteral::ZgetLiteral(design.saveFailedLiteral) << deviceName << "\n";
        return false;
    }

    const bool read = zreadWhole(file, makeDesign);
    // Deleted before the result is tested, so the file goes whether or not the read worked.
    file.deleteFile();
    if (!read)
    {
        message << ZLiteral::ZgetLiteral(68) << deviceName << "\n";
        return false;
    }
    return true;
}

void ZControlDesignSteps::ZaddProtocolLibrary(const juce::Array<ZorvanObjectID>& protocols, const juce::File& file,
                                              const BufferMaker& makeProtocols, bool keepFile)
{
    // Done before any exit, so a design without protocols, or a failed write, cannot leave the
    // previous library in the buffer.
    makeProtocols(0);
    if (protocols.isEmpty())
        return;
    if (file.existsAsFile())
        file.deleteFile();
    const bool written =
        ZSafeFile::ZwriteLogged(file, "ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXML: ", false,
                                [&](juce::OutputStream& stream)
                                {
                                    if (!ZDefinitionLibraryManager::ZexportGenericProtocolXMLHeader(&stream))
                                        return false;
                                    // The general lookup can find a definition of another kind
                                    // under the same ID. Comparing its pointer with the protocol
                                    // library's own entry lets only generic protocols through.
                                    const auto& library = ZDefinitionLibraryManager::C_Singleton.genericProtocolLibrary;
                                    for (auto id : protocols)
                                        if (auto* protocol = ZDefinitionLibraryManager::ZgetDefinition(id);
                                            protocol != nullptr && library.ZgetDefinition(id) == protocol)
                                            if (!protocol->ZupdateXML(&stream))
                                                ZLogger::Zlog(ZLOG_ERROR,
                                                              "ZGenericProtocolDefinitionLibrary::"
                                                              "ZexportGenericProtocolXML: Error writing protocol XML");
                                    // A protocol that fails to write does not stop the loop, so
                                    // only the header and footer steps can make this function
                                    // report failure.
                                    return ZDefinitionLibraryManager::ZexportGenericProtocolXMLFooter(&stream);
                                });
    // Read only after a successful write; otherwise the buffer stays empty from the first step.
    if (written)
        zreadWhole(file, makeProtocols);
    if (!keepFile)
        file.deleteFile();
}
