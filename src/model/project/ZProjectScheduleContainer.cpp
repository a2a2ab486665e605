/*
 * Holds the project's schedule entries as children and writes them out in two ways: as part of the
 * project XML, and as a separate configuration file for the scheduler. For that file,
 * ZcompileScheduler passes ZwriteScheduleConfig to the file writer as a callback, and each entry
 * then writes its own row. Sorting happens only in the lists filled for callers; the children keep
 * their own order in both outputs. ZaddChild admits schedule entries only, which the reading of
 * saved files relies on.
 */
#include "model/project/ZProjectScheduleContainer.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "model/project/ZListEditRecord.h"

// Must equal the tag that ZProjectScheduleComponent writes around an entry, or saved entries would
// not be recognized on loading.
const juce::String ZProjectScheduleContainer::C_allowedXMLNode[1] = {"SCHEDULE_OBJECT"};
const juce::String ZProjectScheduleContainer::C_elementTag{"SCHEDULER"};

namespace
{
struct ZScheduleOrder
{
    bool byName = false;

    int compareElements(ZProjectScheduleComponent* a, ZProjectScheduleComponent* b) const
    {
        if (byName)
            return a->name.compare(b->name);
        // Compared rather than subtracted, because the difference of two 64-bit times may not fit
        // the int result.
        return a->dateTime < b->dateTime ? -1 : (a->dateTime > b->dateTime ? 1 : 0);
    }
};

const char* const C_cannotCreate = "ZProjectScheduleContainer::ZcompileScheduler: Cannot create config files. "
                                   "Scheduler NOT saved!";
const char* const C_cannotWrite = "ZProjectScheduleContainer::ZcompileScheduler: Cannot schedule config files. "
                                  "Data NOT saved!";
} // namespace

ZProjectScheduleContainer::ZProjectScheduleContainer()
{
    selectionTree = C_selectionTree;
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
    acceptedChildKinds = Z_OBJECT_KIND_COMPONENT;
}

ZProjectScheduleContainer::~ZProjectScheduleContainer() = default;

void ZProjectScheduleContainer::ZfillScheduleList(juce::Array<ZProjectScheduleComponent*>& list, bool byName)
{
    ZScheduleOrder order;
    order.byName = byName;
    for (auto* child : children)
        if (auto* entry = dynamic_cast<ZProjectScheduleComponent*>(child))
            list.addSorted(order, entry);
}

bool ZProjectScheduleContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    auto* child = owned.get();
    // Anything else would be written under its own tag and lost on reading.
    if (child != nullptr && dynamic_cast<ZProjectScheduleComponent*>(child) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectScheduleContainer::ZaddChild: Not a schedule entry. Object ID:" +
                                      juce::String(child->objectID));
        return false;
    }
    return ZNamedContainer::ZaddChild(std::move(owned));
}

bool ZProjectScheduleContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                           bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
           ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZProjectScheduleContainer::ZwriteScheduleConfig(juce::OutputStream* stream)
{
    if (!ZwriteText(stream, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n<SCHEDULE_LIST>\n"))
        return false;
    for (auto* child : children)
        if (auto* entry = dynamic_cast<ZProjectScheduleComponent*>(child))
            if (!entry->ZgenerateScheduleConfigFile(stream))
                return false;
    return ZwriteText(stream, "</SCHEDULE_LIST>\n</ZORVAN>");
}

bool ZProjectScheduleContainer::ZcompileScheduler(const juce::File& target)
{
    const ZSafeFile::ZResult result =
        ZSafeFile::Zwrite(target, [this](juce::OutputStream& stream) { return ZwriteScheduleConfig(&stream); });
    if (result.ok())
        return true;
    if (result.stage == ZSafeFile::Z_SAFE_WRITE_FAILED)
        ZLogger::Zlog(ZLOG_ERROR, C_cannotWrite);
    else if (result.stage == ZSafeFile::Z_SAFE_REPLACE_FAILED && !target.isDirectory())
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectScheduleContainer::ZcompileScheduler: Cannot replace config file. "
                                  "Scheduler NOT saved!");
    else
        ZLogger::Zlog(ZLOG_ERROR, C_cannotCreate);
    return false;
}

bool ZProjectScheduleContainer::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                                    juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_SCHEDULE;
    ZBaseObject* editor = zcreateEditor(C_editorObjectID, parent, this);
    if (editor == nullptr)
        return false;
    editors.add(editor);
    return true;
}

bool ZProjectScheduleContainer::ZsetProperty(ZorvanPropertyID id, juce::var& value)
{
    return ZsetListProperty(*this, id, value, [this, id, &value] { return ZupdatePropertyAttributes(id, value); });
}
