/*
 * Keeps a list of entries bound to DSP parameters and controls how it is changed, sorted, written
 * and edited. The check before adding and the rename both find their entry through one linear
 * search by parameter ID. The check merely answers: adding is a separate call to ZaddChild, which
 * tests the class here but not the parameter, so the check has to come first if a parameter is to
 * have a single entry. Renaming goes through the shared name set and marks the project modified
 * when a name really changed.
 */
#include "model/project/ZProjectThirdPartyControlContainer.h"

#include "core/ZLogger.h"
#include "core/ZUniqueName.h"
#include "model/project/ZListEditRecord.h"
#include "texts/ZLiteral.h"

const juce::String ZProjectThirdPartyControlContainer::C_allowedXMLNode[1] = {"THIRD_PARTY_CONTROL_OBJECT"};
const juce::String ZProjectThirdPartyControlContainer::C_elementTag{"THIRD_PARTY_CONTROL"};

namespace
{
// The comparator for juce::Array::addSorted: negative puts a before b, zero means equal, positive
// puts a after b.
struct ZControlOrder
{
    bool byName = false;

    int compareElements(ZProjectThirdPartyControlComponent* a, ZProjectThirdPartyControlComponent* b) const
    {
        // The comparison is case-sensitive and goes by character code, so "Beta" comes before
        // "alpha" (66 is less than 97).
        if (byName)
            return a->name.compare(b->name);
        const auto da = a->parameterID.ZgetDeviceProjectPermID();
        const auto db = b->parameterID.ZgetDeviceProjectPermID();
        // Compared rather than subtracted, since a difference of two IDs could wrap and turn the
        // order round. IDs 3 and 7 give -1, 7 and 3 give 1, 7 and 7 give 0.
        return da < db ? -1 : (da > db ? 1 : 0);
    }
};
} // namespace

ZProjectThirdPartyControlContainer::ZProjectThirdPartyControlContainer()
{
    // The base receives a bare pointer without a length, so the count below must be kept equal to
    // the size of the static array.
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
    acceptedChildKinds = Z_OBJECT_KIND_COMPONENT;
}

ZProjectThirdPartyControlContainer::~ZProjectThirdPartyControlContainer() = default;

ZProjectThirdPartyControlComponent* ZProjectThirdPartyControlContainer::zfindEntry(ZDSPZorvanParameterID* id)
{
    // Children of another class are passed over, and the first match in child order wins if two
    // entries have the same parameter.
    for (auto* child : children)
        if (auto* entry = dynamic_cast<ZProjectThirdPartyControlComponent*>(child))
            if (entry->parameterID.ZisTheSame(id))
                return entry;
    return nullptr;
}

bool ZProjectThirdPartyControlContainer::ZaddControlParameterOkay(ZDSPZorvanParameterID* id, juce::String& message)
{
    // A null ID is treated as a caller's error: it is logged and message stays as it was, while
    // the two refusals below give a text to show.
    if (id == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectThirdPartyControlContainer::ZaddControlParameterOkay: null parameter");
        return false;
    }
    // Tested before the search, so a parameter of module type 1 gets this reason even if an entry
    // for it exists.
    if (id->ZgetDSPModType() == 1)
    {
        message = ZLiteral::ZgetLiteral(C_notSupportedMessage);
        return false;
    }
    if (zfindEntry(id) != nullptr)
    {
        message = ZLiteral::ZgetLiteral(C_alreadyExistsMessage);
        return false;
    }
    return true;
}

bool ZProjectThirdPartyControlContainer::ZrenameControlObjectName(ZDSPZorvanParameterID* id, juce::String& name,
                                                                  juce::String& message)
{
    // A null ID ends in the same "not found" answer as a parameter without an entry, so the search
    // is not run with null.
    auto* entry = id != nullptr ? zfindEntry(id) : nullptr;
    if (entry == nullptr)
    {
        message = ZLiteral::ZgetLiteral(C_notFoundMessage);
        return false;
    }
    if (name.isEmpty())
    {
        message = ZLiteral::ZgetLiteral(C_emptyNameMessage);
        return false;
    }
    // Must come before the name set is asked, because the entry's own name is in use there and
    // would be refused. Renaming "Gain" to "Gain" succeeds and marks nothing as modified.
    if (name == entry->name)
        return true;
    // Without a name set this test is skipped and ZreplaceName below has the last word.
    if (uniqueNames != nullptr && uniqueNames->ZisNameUsed(name))
    {
        message = ZLiteral::ZgetLiteral(C_nameUsedMessage);
        return false;
    }
    // Through the container's name set: the new name is taken and the old one given back.
    if (!entry->ZreplaceName(name))
    {
        message = ZLiteral::ZgetLiteral(C_nameUsedMessage);
        return false;
    }
    // Reached after a real change only, so refused and unchanged names leave the modified state
    // alone.
    entry->ZpropagateParentModifiedState(true);
    return true;
}

void ZProjectThirdPartyControlContainer::Zfill3rdPartyControlList(
    juce::Array<ZProjectThirdPartyControlComponent*>& list, bool byName)
{
    // The list passed in must already be sorted in this same order, since both the append and the
    // binary search rely on it. With device IDs 10 and 20 in the list, 30 compares greater than
    // the last and is appended, while 15 or a second 20 goes through addSorted.
    ZControlOrder order;
    order.byName = byName;
    // Counts all children, including those the loop passes over, so this is an upper bound that
    // spares regrowing the array.
    list.ensureStorageAllocated(list.size() + children.size());
    for (auto* child : children)
        if (auto* entry = dynamic_cast<ZProjectThirdPartyControlComponent*>(child))
        {
            // Past the last one: where the sorted insert would put it too, found in one comparison
            // (entries already in order are the usual case).
            if (!list.isEmpty() && order.compareElements(entry, list.getLast()) > 0)
                list.add(entry);
            else
                list.addSorted(order, entry);
        }
}

bool ZProjectThirdPartyControlContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // The raw pointer is for inspection; ownership stays in owned, so a refused child is destroyed
    // on return. A null child passes this check and is left to the base to judge.
    auto* child = owned.get();
    // Anything else would be written under its own tag and lost on reading.
    if (child != nullptr && dynamic_cast<ZProjectThirdPartyControlComponent*>(child) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectThirdPartyControlContainer::ZaddChild: Not a control object. Object ID:" +
                                      juce::String(child->objectID));
        return false;
    }
    return ZNamedContainer::ZaddChild(std::move(owned));
}

bool ZProjectThirdPartyControlContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                                    bool deviceTarget)
{
    // The base object writes its own part with children switched off, because ZupdateContainerXML
    // writes them next; passing withChildren in both places would risk writing them twice.
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
           ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZProjectThirdPartyControlContainer::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                                             juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_EDITOR;
    // The panel type is set before the attempt, so the caller sees it changed even when the result
    // is false and no editor was added.
    ZBaseObject* editor = zcreateEditor(C_editorObjectID, parent, this);
    if (editor == nullptr)
        return false;
    editors.add(editor);
    return true;
}

bool ZProjectThirdPartyControlContainer::ZsetProperty(ZorvanPropertyID id, juce::var& value)
{
    // The lambda holds value by reference, so it may run only while this call lasts and must not
    // be stored for later.
    return ZsetListProperty(*this, id, value, [this, id, &value] { return ZupdatePropertyAttributes(id, value); });
}
