// Schematic files (".sxml"): the XML header of type 1, the schematic element and the footer.
// The same text is the schematic image a DSP device stores.
#include "model/schematic/ZSchematicContainer.h"

#include "core/ZFileFormUpgrade.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZOutputBuffer.h"
#include "core/ZSafeFile.h"
#include "core/ZXMLUtility.h"
#include "core/ZUtility.h"
#include "definitions/ZAWSuperModuleDefinition.h"
#include "definitions/ZDefinitionAttributes.h"
#include "model/modules/ZAWDSPModuleComponent.h"
#include "objects/ZObjectFactory.h"

#include <cstring>

// Hands ZSafeFile a writer for the three parts of the file, then turns the stage it reports into
// log lines and a bool. The parts have to be written in this order, and the first one that fails
// ends the writer with false, so the later ones are not attempted. syncBehind only chooses which
// ZSafeFile routine runs the writer.
bool ZSchematicContainer::ZsaveSchematicXML(const juce::File& target, bool withValues, bool syncBehind)
{
    const ZSafeFile::ZContentWriter content = [this, withValues](juce::OutputStream& file)
    {
        ZOutputBuffer stream(file);
        if (!ZXMLUtility::ZwriteXMLHeader(&stream, ZORVAN_XML_SCHEMATIC))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsaveSchematicXML: "
                                      "Error writing header");
            return false;
        }
        if (!ZupdateXML(&stream, withValues, false, false))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsaveSchematicXML: "
                                      "Error writing schematic XML");
            return false;
        }
        if (!ZXMLUtility::ZwriteXMLFooter(&stream))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsaveSchematicXML: "
                                      "Error writing footer");
            return false;
        }
        // Text may still sit in the buffer here, so the writer's success depends on the final
        // flush as well as on the three parts.
        return stream.Zfinish();
    };
    const auto result =
        syncBehind ? ZSafeFile::ZwriteSyncedBehind(target, content) : ZSafeFile::Zwrite(target, content);
    switch (result.stage)
    {
    case ZSafeFile::Z_SAFE_OK:
        // The modified marks are cleared on this path alone; after a failed save the schematic
        // still counts as changed.
        ZpropagateChildModifiedState(false);
        return true;
    case ZSafeFile::Z_SAFE_CREATE_FAILED:
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsaveSchematicXML: Error creating temp file");
        break;
    case ZSafeFile::Z_SAFE_WRITE_FAILED:
        break; // the writer said which part failed, or the reason below says the flush did
    default:
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsaveSchematicXML: Error copying temp file");
        break;
    }
    // This comes on top of the stage's own line, so one failed save can log twice.
    if (result.error.isNotEmpty())
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsaveSchematicXML: " + result.error);
    return false;
}

bool ZSchematicContainer::ZloadSchematicXML(const juce::File& source)
{
    if (source.getFullPathName().isEmpty() || !source.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZloadSchematicXML: Schematic file does not exists!");
        return false;
    }
    juce::String error;
    std::unique_ptr<juce::XmlElement> root = ZInputText::ZparseXMLFile(source, &error);
    // The upgrade works on the parsed tree and has to come before the search, so that both the
    // search and ZloadXML see the current form.
    if (root != nullptr)
        ZFileFormUpgrade::ZupgradeTree(*root);
    // The element belongs to the tree held by root, which must stay alive until ZloadXML returns.
    // A failed parse also gets here, with a null root.
    if (auto* element = zfindSchematicElement(root.get()))
        return ZloadXML(element);
    ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZloadSchematicXML: Schematic Node not found, Invalid XML file!");
    return false;
}

namespace
{
const juce::Identifier c_moduleNameKey("mod_name");
const juce::Identifier c_classIDKey("classID");

// Whether the object factory makes an Audio Weaver module for the ID; asked before anything is made.
bool isAudioWeaverClass(ZorvanObjectID id)
{
    const auto* row = ZObjectFactory::ZfindTableRow(id);
    // The comparison is by the text of the class name, so this string has to stay equal to the one
    // in the factory table.
    return row != nullptr && std::strcmp(row->className, "ZAWDSPModuleComponent") == 0;
}
} // namespace

// Imports at most one module from a JSON array. Bad JSON, a class that is not Audio Weaver and a
// failed creation or add return false, while JSON without a usable entry counts as success and
// changes nothing.
bool ZSchematicContainer::ZloadContainerAWJsonFromDataBuffer(const unsigned char* data, juce::uint32 size)
{
    // One character a byte, up to the first zero byte; then the quoting of a sent text undone.
    const juce::String bytes =
        data == nullptr ? juce::String() : ZAWSuperModuleDefinition::ZdecodeControlListBytes(data, size);
    juce::var root;
    const auto parsed = ZInputText::ZparseJSON(ZUtility::ZunescapeString(bytes), root);
    if (parsed.failed())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZloadContainerAWJsonFromDataBuffer: Error parsing JSON : " +
                                      parsed.getErrorMessage());
        return false;
    }
    const juce::DynamicObject* entry = nullptr;
    // The first object having both keys wins and later ones are ignored. A root that is not an
    // array leaves entry null.
    if (const auto* entries = root.getArray())
        for (const auto& candidate : *entries)
            if (auto* object = candidate.getDynamicObject();
                object != nullptr && object->hasProperty(c_moduleNameKey) && object->hasProperty(c_classIDKey))
            {
                entry = object;
                break;
            }
    if (entry == nullptr)
        return true; // nothing to import

    // The class ID is hex text and only its low 16 bits are kept: a parsed 0x2BF21 becomes 0xBF21.
    const auto objectID =
        (ZorvanObjectID) (ZDefinitionText::ZparseHex(entry->getProperty(c_classIDKey).toString()) & 0xFFFF);
    if (!isAudioWeaverClass(objectID))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZloadContainerAWJsonFromDataBuffer: Not an Audio Weaver "
                                  "module class:" +
                                      juce::String((int) objectID));
        return false;
    }
    // Made for this schematic, as a module dropped on it is.
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(objectID, this, nullptr));
    // A borrowed pointer: object keeps ownership, so a module of the wrong type is freed on the
    // early return.
    auto* module = dynamic_cast<ZAWDSPModuleComponent*>(object.get());
    if (module == nullptr)
        return false;
    // Geometry, name and I/O points are set while the module is still outside the schematic, so it
    // is complete when ZaddChild receives it.
    module->x = 10;
    module->y = 10;
    module->width = 100;
    module->height = 60;
    module->name = entry->getProperty(c_moduleNameKey).toString();
    module->ZreConstructIOPointsFromDefinition();
    // Ownership is handed over here, so module must not be used after this call.
    if (!ZaddChild(std::move(object)))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZloadContainerAWJsonFromDataBuffer: Error adding the module");
        return false;
    }
    return true;
}
