/*
 * Saves and loads a Lua driver as one XML library holding a driver definition and an interface
 * made of Lua control pages, and supplies the editors for both. ZsaveDriverXML first refreshes the
 * signature, date and control targets in memory, then writes through ZSafeFile and puts the old
 * values back if that fails. ZloadDriverXML finds the library element and hands it to ZloadXML,
 * which needs a definition and then an interface. Pages enter through ZaddChild, which admits only
 * Lua pages.
 */
#include "model/containers/ZLuaDriverContainer.h"

#include "core/ZFieldTable.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"
#include "ids/ZProtocolParameter.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZFieldLevel.h"
#include "objects/ZPropertyDataList.h"

#include <juce_cryptography/juce_cryptography.h>

#include <vector>

const juce::String ZLuaDriverContainer::C_allowedXMLNode[1] = {"LUA_PANEL"};

namespace
{
const char* const C_libraryTag = "LIBRARY";
const char* const C_driverTag = "DRIVER_DEF";
const char* const C_definitionTag = "DEFINITION";
const char* const C_interfaceTag = "LUA_INTERFACE_DEF";

// The sheet leaves off the component's name, geometry, colours and font.
using L = ZLuaDriverContainer;
const ZField<L> c_sheetRows[] = {
    Zhidden<L>(1), Zhidden<L>(3), Zhidden<L>(4), Zhidden<L>(5), Zhidden<L>(6),
    Zhidden<L>(7), Zhidden<L>(8), Zhidden<L>(9), Zhidden<L>(22),
};

// Tag names are matched without regard to case when reading, while saving writes them as spelled
// in the constants above.
bool zisTag(const juce::XmlElement& element, const char* tag)
{
    return element.getTagName().equalsIgnoreCase(tag);
}

// What a save changes in the page controls, kept so that a failed save can put it back.
struct ZLuaTargetChanges
{
    // The pointers are not owned and stay valid only while the pages keep their controls, so a
    // record serves a single save and is not kept after it.
    std::vector<std::pair<ZControlBaseComponent*, int>> kinds;
    std::vector<std::pair<ZProtocolParameter*, juce::uint32>> protocols;

    void ZrestoreAll()
    {
        for (auto& [control, kind] : kinds)
            control->ZsetControlType(kind);
        for (auto& [parameter, protocol] : protocols)
            parameter->ZsetProtocolID(protocol);
    }
};

// Controls on Lua pages bound first to a generic parameter become Lua-driver controls of the driver.
void zsetLuaTargets(const juce::OwnedArray<ZBaseObject>& pages, juce::uint32 driverID, ZLuaTargetChanges& changes)
{
    for (auto* object : pages)
    {
        // Only direct children of Lua pages are visited; a control nested deeper keeps its type
        // and protocol.
        auto* page = dynamic_cast<ZControlPanelLuaContainer*>(object);
        if (page == nullptr)
            continue;
        for (auto* child : page->children)
        {
            auto* control = dynamic_cast<ZControlBaseComponent*>(child);
            if (control == nullptr || control->parameterList.isEmpty())
                continue;
            auto* first = control->parameterList.getFirst();
            auto* generic = first != nullptr ? first->ZgetProtocolParameter() : nullptr;
            if (generic == nullptr)
                continue;
            // The old type is noted for each control that is touched, even one that is already a
            // Lua-driver control, so restoring needs no further test.
            changes.kinds.emplace_back(control, control->ZgetControlType());
            control->ZsetControlType(Z_CONTROL_TYPE_LUA_DRIVER);
            // Noted only on a real change. If two controls share a parameter, the second finds the
            // new ID already set and adds no entry, so the recorded value remains the original
            // one.
            if (generic->ZgetProtocolID() != driverID)
            {
                changes.protocols.emplace_back(generic, generic->ZgetProtocolID());
                generic->ZsetProtocolID(driverID);
            }
        }
    }
}
} // namespace

ZLuaDriverContainer::ZLuaDriverContainer()
{
    objectID = C_objectID;
    // Only the address of the static array is kept, so the count beside it must match the array's
    // length.
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
    acceptedChildKinds = Z_OBJECT_KIND_CONTAINER;
}

ZLuaDriverContainer::~ZLuaDriverContainer() = default;

// Hashes the UTF-8 bytes of four texts joined without separators. Their order and the lack of
// separators are part of the result, so changing either changes the signatures. The modification
// date is left out, hence saving an unchanged definition twice gives the same signature.
juce::String ZLuaDriverContainer::ZcomputeSignature(const ZLuaDeviceDriverDefinition& definition)
{
    juce::MemoryOutputStream joined;
    for (const auto* text : {&definition.description, &definition.manufacturer, &definition.author,
                             &definition.creationDate})
        joined.write(text->toRawUTF8(), text->getNumBytesAsUTF8());
    return juce::MD5(joined.getData(), joined.getDataSize()).toHexString();
}

// Writes header, library element and footer in file order and stops at the first failure. Each
// failure is logged here, which is why ZsaveDriverXML does not log it again.
bool ZLuaDriverContainer::ZwriteDriverFile(juce::OutputStream* stream)
{
    if (!ZXMLUtility::ZwriteXMLHeader(stream, ZORVAN_XML_LUA_DRIVER) ||
        !ZwriteText(stream, juce::String("\n<") + C_libraryTag + ">\n"))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZLuaDriverContainer::ZsaveDriverXML: Error writing header");
        return false;
    }
    if (!ZupdateXML(stream, false, false, false))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZLuaDriverContainer::ZsaveDriverXML: Error writing container data");
        return false;
    }
    if (!ZwriteText(stream, juce::String("\n</") + C_libraryTag + ">\n") || !ZXMLUtility::ZwriteXMLFooter(stream))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZLuaDriverContainer::ZsaveDriverXML: Error writing end tag and footer");
        return false;
    }
    return true;
}

bool ZLuaDriverContainer::ZsaveDriverXML(const juce::String& path)
{
    if (!juce::File::isAbsolutePath(path))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZLuaDriverContainer::ZsaveDriverXML: Driver file path is not absolute :" + path);
        return false;
    }
    // The new SIGN, M_DATE and targets go into the file; the document keeps them only once it is in place.
    const juce::String oldSignature = driverDefinition.signature;
    const juce::String oldModificationDate = driverDefinition.modificationDate;
    driverDefinition.signature = ZcomputeSignature(driverDefinition);
    driverDefinition.modificationDate = ZUtility::ZgetCurrentTimeStampUpToSecond();
    ZLuaTargetChanges changes;
    // Has to run before the write, since the file must carry the new control types and protocol
    // IDs; the changes are collected for the failure branch below.
    zsetLuaTargets(children, driverDefinition.definitionID, changes);

    // Tells the two kinds of failure apart: true when the content could not be written, which is
    // already logged, and false when ZSafeFile itself failed.
    bool contentFailed = false;
    const ZSafeFile::ZResult result = ZSafeFile::Zwrite(juce::File(path), [this, &contentFailed](juce::OutputStream& stream) {
        contentFailed = !ZwriteDriverFile(&stream);
        return !contentFailed;
    });
    if (!result.ok())
    {
        if (!contentFailed)
            ZLogger::Zlog(ZLOG_ERROR, "ZLuaDriverContainer::ZsaveDriverXML: Error copying temp file" +
                                          (result.error.isNotEmpty() ? " : " + result.error : juce::String()));
        driverDefinition.signature = oldSignature;
        driverDefinition.modificationDate = oldModificationDate;
        changes.ZrestoreAll();
        return false;
    }
    // The modified state is cleared only after a successful write, so a failed save leaves the
    // document marked as still needing one.
    ZpropagateChildModifiedState(false);
    return true;
}

bool ZLuaDriverContainer::ZloadDriverXML(const juce::String& path)
{
    // juce::File expects an absolute path; any other text is mapped to the null file, which the
    // next test reports as missing.
    const juce::File file = juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
    if (file == juce::File() || !file.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZLuaDriverContainer::ZloadDriverXML: Driver file does not exists :" + path);
        return false;
    }
    juce::String error;
    auto root = ZInputText::ZparseXMLFile(file, &error);
    if (root == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZLuaDriverContainer::ZloadDriverXML: Cannot Parse XML from file:" +
                                      file.getFileName() + " *** Error : " + error);
        return false;
    }
    if (!zisTag(*root, "ZORVAN"))
        return false;
    // The first library element decides: its result is returned and a later one is not tried.
    for (auto* library : root->getChildIterator())
        if (zisTag(*library, C_libraryTag))
            return ZloadXML(library);
    return false;
}

bool ZLuaDriverContainer::ZloadXML(juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    // The first definition that loads is taken, across all driver elements. One that fails is
    // passed over, and two breaks are needed because the search is nested two deep.
    bool definitionLoaded = false;
    for (auto* driver : element->getChildIterator())
    {
        if (!zisTag(*driver, C_driverTag))
            continue;
        for (auto* definition : driver->getChildIterator())
            if (zisTag(*definition, C_definitionTag) && driverDefinition.ZloadXML(definition) != 0)
            {
                definitionLoaded = true;
                break;
            }
        if (definitionLoaded)
            break;
    }
    if (!definitionLoaded)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZLuaDriverContainer::ZloadXML: Driver tag not found!");
        return false;
    }

    // Reached only with a definition in place. Attributes are read before the pages, and an
    // interface that fails in either step is skipped for the next one. If none loads, the result
    // is false although driverDefinition already holds the new definition.
    bool interfaceLoaded = false;
    for (auto* ui : element->getChildIterator())
        if (zisTag(*ui, C_interfaceTag) && ZloadXMLAttribute(ui) && ZloadContainerXML(ui))
        {
            interfaceLoaded = true;
            break;
        }
    if (!interfaceLoaded)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZLuaDriverContainer::ZloadXML: Interface tag not found!");
        return false;
    }
    // Filling the container is not an edit, so any modified marks set while loading are cleared.
    ZpropagateChildModifiedState(false);
    return true;
}

bool ZLuaDriverContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                     bool deviceTarget)
{
    // The chained && keeps the pieces in order and ends at the first failed write. The interface
    // start tag is written without its closing bracket because the base object's output comes
    // right after the tag name.
    return ZwriteText(stream, juce::String("\n<") + C_driverTag + ">\n") && driverDefinition.ZupdateXML(stream) &&
           ZwriteText(stream, juce::String("\n</") + C_driverTag + ">\n") &&
           ZwriteText(stream, juce::String("\n<") + C_interfaceTag) &&
           ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
           ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, juce::String("\n</") + C_interfaceTag + ">\n");
}

// Shared by the setters below; field is a member of driverDefinition. Setting an equal text
// returns early, so merely confirming a value does not mark the document modified.
void ZLuaDriverContainer::zsetDefinitionText(juce::String& field, const juce::String& text)
{
    if (field == text)
        return;
    field = text;
    ZpropagateParentModifiedState(true);
}

// The description goes into the signature, but the stored signature keeps its old value until the
// next save recomputes it. The same holds for the author.
void ZLuaDriverContainer::ZsetDriverDescription(const juce::String& text)
{
    zsetDefinitionText(driverDefinition.description, text);
}

void ZLuaDriverContainer::ZsetDriverVersion(const juce::String& text)
{
    zsetDefinitionText(driverDefinition.luaDriverVersion, text);
}

void ZLuaDriverContainer::ZsetDriverCat2(const juce::String& text)
{
    zsetDefinitionText(driverDefinition.category2, text);
}

void ZLuaDriverContainer::ZsetDriverAuthor(const juce::String& text)
{
    zsetDefinitionText(driverDefinition.author, text);
}

void ZLuaDriverContainer::ZcontainerClone(ZBaseContainer* target)
{
    // The named-container part is copied for whatever target is given; the definition follows only
    // when the target is a Lua driver too.
    ZNamedContainer::ZcontainerClone(target);
    if (auto* driver = dynamic_cast<ZLuaDriverContainer*>(target))
        driverDefinition.ZcloneObject(&driver->driverDefinition);
}

// Fills the list in a fixed order: the driver editor, the script editor, then one editor per
// control page in child order. An editor that could not be created is left out, so positions in
// the list may shift.
bool ZLuaDriverContainer::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                              juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_MULTI_PAGE;
    editors.clear();
    auto add = [&editors](ZBaseObject* editor) {
        if (editor == nullptr)
            return;
        editor->guiObjectID = Z_OBJECT_ID_NONE;
        editors.add(editor);
    };
    add(zcreateEditor(C_driverEditorObjectID, parent, this));
    add(zcreateEditor(C_scriptEditorObjectID, parent, this));
    for (auto* child : children)
    {
        if (child == nullptr)
            break;
        if (auto* page = dynamic_cast<ZControlPanelContainer*>(child))
            add(zcreateEditor(C_panelEditorObjectID, parent, page));
    }
    return true;
}

ZBaseObject* ZLuaDriverContainer::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    auto* page = dynamic_cast<ZControlPanelLuaContainer*>(child);
    // A null child fails the cast, and a page belonging to another container fails the contains
    // test, so an editor is made only for this driver's own pages.
    if (page == nullptr || !children.contains(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZLuaDriverContainer->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    auto* editor = zcreateEditor(C_panelEditorObjectID, parent, page);
    if (editor != nullptr)
        editor->guiObjectID = Z_OBJECT_ID_NONE;
    return editor;
}

bool ZLuaDriverContainer::ZcreateDefaultChild()
{
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(ZControlPanelLuaContainer::C_objectID, this, nullptr));
    auto* page = dynamic_cast<ZControlPanelLuaContainer*>(made.get());
    if (page == nullptr)
        return false;
    // The page pointer is used only while made still owns the object; ZaddChild then takes it over
    // and applies the same type check as for other pages.
    page->guiObjectID = Z_OBJECT_ID_NONE;
    page->ZsetName("Page 1");
    return ZaddChild(std::move(made));
}

bool ZLuaDriverContainer::zacceptsLoadedChild(ZBaseObject& child)
{
    // Both tests are needed: the ID rules out derived page kinds with an ID of their own, and the
    // cast rules out an object that merely carries the ID.
    return child.objectID == ZControlPanelLuaContainer::C_objectID &&
           dynamic_cast<ZControlPanelLuaContainer*>(&child) != nullptr;
}

bool ZLuaDriverContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // The raw pointer serves the check and the log text before ownership moves on. A refused child
    // is destroyed on return because owned is taken by value; null is refused too and logged as ID
    // 0.
    auto* child = owned.get();
    if (child == nullptr || !zacceptsLoadedChild(*child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZLuaDriverContainer::ZaddChild: Not a Lua driver page. Object ID:" +
                                      juce::String(child != nullptr ? (int) child->objectID : 0));
        return false;
    }
    return ZNamedContainer::ZaddChild(std::move(owned));
}

bool ZLuaDriverContainer::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZNamedContainer::ZloadPropertyAttributes(list, editing, dragAndDrop);
    // Follows the base call so that the hidden rows of c_sheetRows are applied to a list that
    // already has the inherited entries; the UI names are added last.
    ZloadSheetFields(*this, list, editing, dragAndDrop, c_sheetRows);
    list.ZaddPropertyData((ZorvanPropertyID) C_propertyAvailableUINames, false, juce::var(availableUINames));
    return true;
}
