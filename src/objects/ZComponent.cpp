/*
 * Gives a placed design object its saved fields, its modified mark, its undo-recorded edits and
 * its link to whatever contains it. Two upward links are used: requests, label checks and the
 * modified mark climb through `container`, while the device project ID is asked through
 * `containerComponent`. An upward call moves from parent to parent until a class overrides it or
 * no component is left above, where a neutral default is returned. Property edits run through
 * zrecordEdit, which opens an undo group, records the state before, makes the change and closes
 * the group.
 */
#include "objects/ZComponent.h"
#include "objects/ZUndoableContainer.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectDefinition.h"

namespace
{
constexpr ZorvanObjectID C_projectContainerObjectID = 130001;
} // namespace

namespace
{
// DISPLAY_ORDER is written when it is not -1 (none); a negative order other than -1 is not
// written either, as it never was.
struct ZDisplayOrderCodec : ZNumberCodec<juce::int32>
{
    using ZInPlace = juce::int32;
    // Zero counts as set here, so an order of 0 is written while -1 and -5 are not.
    static constexpr bool C_setWhenNotNegative = true;
    static bool Zset(juce::int32 value) { return value >= 0; }
};

const ZField<ZComponent> c_fields[] = {
    Zfield<&ZComponent::componentID, ZLowBitsCodec<juce::uint16>>("COMP_ID", ZWhen::Set),
    Zfield<&ZComponent::displayOrder, ZDisplayOrderCodec>("DISPLAY_ORDER", ZWhen::Set, -1),
    Zfield<&ZComponent::nonEditable>("NON_EDITABLE", ZWhen::Set),
    // Shown by the classes that offer them (Zshown, or by hand); an edit that changes nothing is refused.
    Zfield<&ZComponent::overrideModel>("O_MODEL", ZWhen::Set)
        .Zsheet(Z_PROPERTY_MODEL, ZSheet::Editing)
        .ZrefusingUnchanged(),
    Zfield<&ZComponent::overrideManufacturer>("O_MANUFACTURER", ZWhen::Set)
        .Zsheet(Z_PROPERTY_MANUFACTURER, ZSheet::Editing)
        .ZrefusingUnchanged(),
    Zcopied<&ZComponent::definition>(),
};

// The entries every component shows: its ID and its definition's description (the model and
// maker rows above are shown only by the classes that offer them).
const ZField<ZComponent> c_sheetRows[] = {
    Zshown<&ZComponent::componentID>(Z_PROPERTY_COMPONENT_ID, ZSheet::ReadOnly),
    Zcomputed<ZComponent>(Z_PROPERTY_DESCRIPTION, ZSheet::ReadOnly,
                          [](const ZComponent& c)
                          {
                              return juce::var(c.definition != nullptr ? c.definition->description
                                                                       : juce::String("Unknown"));
                          }),
};
} // namespace

// Defined below c_fields because objects in one source file are initialised in the order they are
// defined, and this list is built from that table.
const ZFieldList<ZComponent> ZComponent::C_fields("ZComponent", c_fields);

// These strings are built at start-up, so static initialisers in other source files cannot count
// on them being ready.
const juce::String ZComponent::C_blackColourName = "black";
const juce::String ZComponent::C_whiteColourName = "white";
const juce::String ZComponent::C_darkGreyColourName = "darkslategrey";
const juce::String ZComponent::C_limeColourName = "lime";
const juce::String ZComponent::C_transparentBlackName = "transparentBlack";
const juce::String ZComponent::C_transparentWhiteName = "transparentWhite";
const juce::String ZComponent::C_transparentName = "transparent";

ZComponent::ZComponent()
{
    classKinds |= C_classKind;
}

// Runs after the derived parts are gone, so a virtual call made by a listener on this component
// reaches the version of this class or a base, not a subclass override.
ZComponent::~ZComponent()
{
    // Listeners may remove themselves (or others) while being told.
    for (int position = destroyedListeners.size(); position > 0; --position)
    {
        // The list may have shrunk during the last call, so the position is cut back to its
        // present size. With five listeners, the one at index 4 is told first; if it takes off
        // itself and two others, position 4 is cut to 2 and index 1 is told next.
        position = juce::jmin(position, destroyedListeners.size());
        // An emptied list cuts the position to 0, and getUnchecked would then be asked for index
        // -1.
        if (position <= 0)
            break;
        if (auto* listener = destroyedListeners.getUnchecked(position - 1))
            listener->ZcomponentDestroyedHandler(this);
    }
    destroyedListeners.clear();
    removeAllChangeListeners();
    // Undoes the bit set in the constructor, so the object no longer counts as a component while
    // its base classes are destroyed.
    classKinds &= (juce::uint8) ~C_classKind;
}

void ZComponent::zinitializeComponent()
{
    // The lookup goes by objectID, so the ID has to be in place before initialisation runs.
    definition = ZDefinitionLibraryManager::ZgetDefinition((unsigned int) objectID);
    containerComponent = ZgetContainerComponent();
    nonEditable = false;
    modified = false;
    overrideModel = juce::String();
    overrideManufacturer = juce::String();
    displayOrder = -1;
    guiObjectID = Z_OBJECT_ID_NONE;
}

void ZComponent::ZobjectInitialize()
{
    zinitializeComponent();
}

bool ZComponent::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    return ZloadXMLAttribute(element);
}

bool ZComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // The base is given false whatever the caller passed in withChildren; a class that has
    // children to write needs its own override.
    return ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget);
}

bool ZComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZloadSheetFields(*this, list, editing, dragAndDrop, c_sheetRows);
    return true;
}

void ZComponent::ZreMapObjectID(ZorvanObjectID id)
{
    ZASSERT_MODEL_THREAD();
    objectID = id;
    // Looked up again with the new ID so that ID and definition stay in step; the override texts
    // and the display order are kept.
    definition = ZDefinitionLibraryManager::ZgetDefinition((unsigned int) id);
}

void ZComponent::ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool newItem,
                              int& itemNumber, int& subItemNumber)
{
    if (row == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZComponent::ZfillBOMList: null bomData");
        added = false;
        return;
    }
    // Only one counter moves per row. From item 3 and sub-item 2, a new item gives row 4/0 and
    // leaves the sub-item counter at 2; a following row that is not a new item becomes 4/3.
    if (newItem)
        ++itemNumber;
    else
        ++subItemNumber;
    row->itemNumber = itemNumber;
    // A new item's row has no cable of its own until a cable fills it: it never carries the
    // number of the cable listed before it.
    row->subItemNumber = newItem ? 0 : subItemNumber;
    // Without addToList the row is still numbered, and `added` keeps the value the caller gave it.
    if (addToList)
    {
        added = true;
        list.add(row);
    }
}

bool ZComponent::ZallowDelete()
{
    return true;
}

bool ZComponent::ZallowCopy()
{
    return true;
}

ZComponent* ZComponent::zgetParentComponent() const
{
    // Gives null both for an object without a container and for a container that is not a
    // component; either one ends an upward climb.
    return dynamic_cast<ZComponent*>(container);
}

void ZComponent::ZpropagateParentModifiedState(bool state)
{
    const bool changed = state != modified;
    modified = state;
    // Sent on each call with true, even when the mark was already set; clearing the mark sends
    // nothing.
    if (state)
        sendChangeMessage();
    // The climb stops at the first container whose mark already agrees. If the direct container is
    // already modified, it sends its message but its own container is not called.
    if (changed)
        if (auto* parent = zgetParentComponent())
            parent->ZpropagateParentModifiedState(state);
}

bool ZComponent::ZpropagateChildModifiedState(bool state)
{
    const bool changed = state != modified;
    modified = state;
    if (state)
        sendChangeMessage();
    // Tells whether the mark flipped, not whether a message went out: a second call with true
    // sends again and returns false. Nothing below this component is visited here.
    return changed;
}

bool ZComponent::ZpropagateParentCheck3rdPartyControlConfigNameRequest(unsigned short deviceID, juce::String& name)
{
    if (auto* parent = zgetParentComponent())
        return parent->ZpropagateParentCheck3rdPartyControlConfigNameRequest(deviceID, name);
    // Reached when nobody above took the request; `name` is then left as the caller passed it.
    return false;
}

int ZComponent::ZpropagateParentCheck3rdPartyControlConfigCountRequest(unsigned short deviceID)
{
    if (auto* parent = zgetParentComponent())
        return parent->ZpropagateParentCheck3rdPartyControlConfigCountRequest(deviceID);
    return 0;
}

bool ZComponent::ZpropagateParentSet3rdPartyControlConfigRequest(int entry, unsigned short deviceID,
                                                                 unsigned short item, juce::String& name)
{
    if (auto* parent = zgetParentComponent())
        return parent->ZpropagateParentSet3rdPartyControlConfigRequest(entry, deviceID, item, name);
    return false;
}

bool ZComponent::ZpropagateParentRemove3rdPartyControlConfigRequest(int entry, unsigned short deviceID,
                                                                    unsigned short item)
{
    if (auto* parent = zgetParentComponent())
        return parent->ZpropagateParentRemove3rdPartyControlConfigRequest(entry, deviceID, item);
    return false;
}

bool ZComponent::ZpropagateParentCheckConfigIPUsedRequest(juce::String& ip, juce::String& name)
{
    if (auto* parent = zgetParentComponent())
        return parent->ZpropagateParentCheckConfigIPUsedRequest(ip, name);
    return false;
}

void ZComponent::ZtriggerSizableComponentDataModelUpdatedCallback()
{
    if (auto* parent = zgetParentComponent())
        parent->ZtriggerSizableComponentDataModelUpdatedCallback();
}

bool ZComponent::ZtriggerConnectivityComponentCheckLabelName(bool flag, ZComponent* component, ZComponent* point,
                                                             juce::String& label, juce::String& message)
{
    if (auto* parent = zgetParentComponent())
        return parent->ZtriggerConnectivityComponentCheckLabelName(flag, component, point, label, message);
    return false;
}

bool ZComponent::ZtriggerConnectivityComponentLabelChange(bool flag, ZComponent* component, ZComponent* point,
                                                          bool change, juce::String& label)
{
    if (auto* parent = zgetParentComponent())
        return parent->ZtriggerConnectivityComponentLabelChange(flag, component, point, change, label);
    return false;
}

bool ZComponent::ZtriggerConnectivityComponentPostLabelChangeProcessing(bool flag, ZComponent* component,
                                                                        ZComponent* point, juce::String& label)
{
    if (auto* parent = zgetParentComponent())
        return parent->ZtriggerConnectivityComponentPostLabelChangeProcessing(flag, component, point, label);
    // Unlike the two label requests above, this one answers true when no component is above to
    // handle it.
    return true;
}

ZComponent* ZComponent::ZgetContainerComponent()
{
    // A class whose edits belong in its holder's undo buffer has to override this, since
    // ZgetHoldingUndoBuffer finds the buffer through it.
    return nullptr;
}

ZUndoableContainer* ZComponent::ZgetHoldingUndoBuffer()
{
    // Asks the virtual method and not the containerComponent field, so ZupdateParentContainer
    // alone does not redirect this lookup.
    auto* holder = ZgetContainerComponent();
    return holder != nullptr ? holder->ZgetUndoBuffer() : nullptr;
}

bool ZComponent::zrecordChange(bool onlyInGroup)
{
    ZComponent* subject = ZgetUndoSubject();
    if (subject == nullptr)
        return false;
    // The buffer is that of the design holding the subject, which may be another object than this
    // one.
    auto* undo = subject->ZgetHoldingUndoBuffer();
    if (undo != nullptr && (!onlyInGroup || undo->ZisInUndoGroup()))
        return undo->ZrecordChange(subject);
    return false;
}

bool ZComponent::zrecordEdit(const std::function<ZEditRecord(std::vector<ZKeptField>&)>& describe,
                             const std::function<bool()>& change)
{
    ZASSERT_MODEL_THREAD();
    ZComponent* subject = ZgetUndoSubject();
    auto* undo = subject != nullptr ? subject->ZgetHoldingUndoBuffer() : nullptr;
    // A container no other buffer records for records its own entries in its own buffer, by rows
    // only.
    ZUndoableContainer* ownBuffer = undo == nullptr ? ZgetUndoBuffer() : nullptr;
    // ZgetUndoBuffer may answer with a buffer that is not this object, so the two are compared as
    // their common base and the buffer is taken only when it is this very object.
    const bool own = ownBuffer != nullptr && static_cast<ZBaseObject*>(ownBuffer) == this;
    if (own)
        undo = ownBuffer;
    if (undo != nullptr)
        undo->ZbeginUndoGroup();
    // An edit of field rows alone records their values of before, one whose steps record what they
    // change records nothing more; any other a copy of the whole object, decided before anything
    // is copied.
    std::vector<ZKeptField> rows;
    // Asked before change() runs, because the rows have to carry the old values.
    const ZEditRecord record = undo != nullptr ? describe(rows) : ZEditRecord::None;
    // Rows describe this object, so they serve only when it is its own undo subject or its own
    // buffer. An edit of a point whose subject is its block falls through to a copy of the block.
    const bool byRows =
        (subject == this || own) && ZUndoableContainer::ZrestoresRows(*this) && record == ZEditRecord::Rows;
    ZUndoableContainer::ZPendingRows pending;
    if (byRows)
        pending = undo->ZrecordRows(*this, std::move(rows));
    else if (record != ZEditRecord::Recorded && !own)
        zrecordChange();
    // From here the old state is recorded, if a buffer takes it. The undo group is still open, so
    // entries made by changes that follow from this one join it.
    const bool changed = change();
    if (byRows)
        undo->ZkeepChangedRows(*this, pending);
    if (undo != nullptr)
        undo->ZendUndoGroup();
    return changed;
}

bool ZComponent::ZsetProperty(ZorvanPropertyID id, juce::var& value)
{
    // One group: a change may carry on to other objects (a label along its wires).
    return zrecordEdit([this, id](std::vector<ZKeptField>& rows) { return ZdescribeEdit(id, rows); },
                       [this, id, &value] { return ZupdatePropertyAttributes(id, value); });
}

unsigned short ZComponent::ZgetAssociatedDeviceProjectID()
{
    // Climbs by the containerComponent field, so the answer follows ZupdateParentContainer; 0
    // means no container knows a device project.
    if (containerComponent != nullptr)
        return containerComponent->ZgetAssociatedDeviceProjectID();
    return 0;
}

void ZComponent::ZdisconnectComponent()
{
    ZASSERT_MODEL_THREAD();
}

void ZComponent::ZupdateParentContainer(ZComponent* component)
{
    ZASSERT_MODEL_THREAD();
    // Sets only this pointer and takes no ownership; `container`, which the modified mark and the
    // requests climb, stays as it was.
    containerComponent = component;
}

void ZComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // Marks this component alone and passes the news to its own listeners; the containers above
    // are not marked from here.
    modified = true;
    sendChangeMessage();
}

void ZComponent::actionListenerCallback(const juce::String& message)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZComponent::actionListenerCallback: Unhandled Action:" + message);
}

ZBaseObject* ZComponent::ZgetContainerProject()
{
    if (objectID == C_projectContainerObjectID)
        return this;
    ZBaseObject* current = this;
    while (current != nullptr)
    {
        ZBaseObject* parent = current->container;
        if (parent == nullptr)
            return nullptr;
        // The ID is tested before the component test below, so the project container is found even
        // if it is not itself a component.
        if (parent->objectID == C_projectContainerObjectID)
            return parent;
        // An object in between that is not a component breaks the chain, and the search ends with
        // none even if a project container lies further up.
        if (ZobjectAs<ZComponent>(parent) == nullptr)
            return nullptr;
        current = parent;
    }
    return nullptr;
}
