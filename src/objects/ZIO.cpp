/*
 * Models a connection point on a block and keeps the wires that meet there. A point owns the wires
 * that start at it (outputLinks and inOutSourceLinks) and merely refers to those that end at it
 * (inputLink and inOutDestLinks), so a wire has one owner, its start point. The direction in
 * ioBehavior, 0 for input, 1 for output, 2 for both, decides which of these a wire may join. New
 * wires are created, joined to their destination, adopted into a list, recorded for undo and then
 * announced to listeners; removal disconnects first and disposes last. Labels, saving, DXF output
 * and the bill of materials follow the same wires outwards from the point.
 */
#include "objects/ZIO.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLUtility.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZLink.h"
#include "objects/ZMessageBox.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZPropertyDataList.h"
#include "objects/ZUndoableContainer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <tuple>

namespace
{
constexpr int C_propLabel = 73;
constexpr int C_propPropagateLabel = 74;

// The number follows the text directly, so the text brings its own separator: "Point #" with 7 is
// logged as "Point #7".
void zlogWithNumber(int level, const char* text, int number)
{
    ZLogger::Zlog(level, juce::String(text) + juce::String(number));
}

// Takes a wire off a list: a list of wires that start elsewhere only forgets it; an owned
// list lets it go to its remover.
void zdropFrom(juce::Array<ZComponent*>& list, ZComponent* link)
{
    list.removeAllInstancesOf(link);
}

void zdropFrom(juce::OwnedArray<ZComponent>& list, ZComponent* link)
{
    // The false keeps JUCE from deleting the wire. The caller has to take it over afterwards, or
    // it is leaked.
    list.removeObject(link, false);
}

// The wires of a list as a plain copy, safe to walk while the list changes.
juce::Array<ZComponent*> zsnapshot(const juce::OwnedArray<ZComponent>& list)
{
    // Copies pointers, not wires. The list may shrink or grow during a walk over the copy, but a
    // wire that gets deleted leaves a dangling entry behind in it.
    juce::Array<ZComponent*> copy;
    copy.addArray(list.begin(), list.size());
    return copy;
}
} // namespace

// Indexed by ioType, in step with the two tables below: a new type needs an entry at the same
// place in all three. The names are not unique (0 and 4 are both "Audio"), so a name cannot be
// turned back into a type.
const juce::String ZIO::C_IOTypeName[ZIO::C_numIOTypes] = {"Audio",
                                                           "Logic",
                                                           "Dante",
                                                           "Net Logic",
                                                           "Audio",
                                                           "Logic",
                                                           "Control",
                                                           "Net Control",
                                                           "Control",
                                                           "Network",
                                                           "RS232",
                                                           "RS485",
                                                           "POT",
                                                           "Dante Detail",
                                                           "H/W Audio",
                                                           "H/W Logic",
                                                           "H/W Control",
                                                           "Controller Logic",
                                                           "Controller Numeric",
                                                           "Controller Byte Stream",
                                                           "USB"};

// First part of a point's XML element name; ZgetElementName adds the direction. Unlike the display
// names these are all different, so an element name identifies one type.
const juce::String ZIO::C_IOTypeElementPrefix[ZIO::C_numIOTypes] = {"LA", "LL", "NA", "NL",   "SA",   "SL",   "LC",
                                                                    "NC", "SC", "SE", "S232", "S485", "SPOT", "DD",
                                                                    "PA", "PL", "PC", "CL",   "CN",   "CB",   "SUSB"};

// The ID is 280000 plus the type's index, so type 14 has 280014. Moving an entry would give a type
// the object ID of another one.
const ZorvanObjectID ZIO::C_IOTypeToObjectID[ZIO::C_numIOTypes] = {280000, 280001, 280002, 280003, 280004, 280005,
                                                                   280006, 280007, 280008, 280009, 280010, 280011,
                                                                   280012, 280013, 280014, 280015, 280016, 280017,
                                                                   280018, 280019, 280020};

// The allowed names in this and the following tables are written out in full, in the form
// ZgetElementName builds. A changed prefix in C_IOTypeElementPrefix has to be changed here by hand
// as well.
const juce::String ZIO::C_DSPAllowedInputIO[9] = {"LA_IN", "LL_IN", "LC_IN", "PA_IN", "PL_IN",
                                                  "PC_IN", "SA_IN", "SL_IN", "SC_IN"};
const juce::String ZIO::C_DSPAllowedOutputIO[9] = {"LA_OUT", "LL_OUT", "LC_OUT", "PA_OUT", "PL_OUT",
                                                   "PC_OUT", "SA_OUT", "SL_OUT", "SC_OUT"};
// Shorter than its two neighbours: PA, PL and PC are allowed as input and as output, but have no
// in/out name here. The length stays nine, as in the other two.
const juce::String ZIO::C_DSPAllowedInputOutputIO[9] = {"LA_INOUT", "LL_INOUT", "LC_INOUT", "SA_INOUT", "SL_INOUT",
                                                        "SC_INOUT", "",         "",         ""};
const juce::String ZIO::C_CTLAllowedInputIO[3] = {"CL_IN", "CN_IN", "CB_IN"};
const juce::String ZIO::C_CTLAllowedOutputIO[3] = {"CL_OUT", "CN_OUT", "CB_OUT"};
const juce::String ZIO::C_CTLAllowedInputOutputIO[3] = {"CL_INOUT", "CN_INOUT", "CB_INOUT"};
// The system tables and the device tables further down hold the same eleven names for each
// direction, but are separate copies: a type allowed in one is not thereby allowed in the other.
const juce::String ZIO::C_SystemAllowedInputIO[11] = {"SA_IN", "SL_IN",   "SC_IN",   "NA_IN",   "NL_IN",  "NC_IN",
                                                      "SE_IN", "S232_IN", "S485_IN", "SPOT_IN", "SUSB_IN"};
const juce::String ZIO::C_SystemAllowedOutputIO[11] = {"SA_OUT",   "SL_OUT",   "SC_OUT",  "NA_OUT",
                                                       "NL_OUT",   "NC_OUT",   "SE_OUT",  "S232_OUT",
                                                       "S485_OUT", "SPOT_OUT", "SUSB_OUT"};
const juce::String ZIO::C_SystemAllowedInputOutputIO[11] = {"SA_INOUT",   "SL_INOUT",   "SC_INOUT",  "NA_INOUT",
                                                            "NL_INOUT",   "NC_INOUT",   "SE_INOUT",  "S232_INOUT",
                                                            "S485_INOUT", "SPOT_INOUT", "SUSB_INOUT"};
const juce::String ZIO::C_DeviceAllowedInputIO[11] = {"SA_IN", "SL_IN",   "SC_IN",   "NA_IN",   "NL_IN",  "NC_IN",
                                                      "SE_IN", "S232_IN", "S485_IN", "SPOT_IN", "SUSB_IN"};
const juce::String ZIO::C_DeviceAllowedOutputIO[11] = {"SA_OUT",   "SL_OUT",   "SC_OUT",  "NA_OUT",
                                                       "NL_OUT",   "NC_OUT",   "SE_OUT",  "S232_OUT",
                                                       "S485_OUT", "SPOT_OUT", "SUSB_OUT"};
const juce::String ZIO::C_DeviceAllowedInputOutputIO[11] = {"SA_INOUT",   "SL_INOUT",   "SC_INOUT",  "NA_INOUT",
                                                            "NL_INOUT",   "NC_INOUT",   "SE_INOUT",  "S232_INOUT",
                                                            "S485_INOUT", "SPOT_INOUT", "SUSB_INOUT"};

ZIO::ZIO()
{
    classKinds |= C_classKind;
}

ZIO::~ZIO()
{
    // Owned wires go with the point; the design is being destroyed, so they are not disconnected.
    outputLinks.clear();
    inOutSourceLinks.clear();
    inOutDestLinks.clear();
    ioListeners.clear();
    inputLink = nullptr;
    // The base class destructors still run after this body. With the bit cleared, a test of
    // classKinds made from there no longer takes the object for a point.
    classKinds &= (juce::uint8) ~C_classKind;
}

// Two types may be wired when they fall into the same family: 14 counts as 0, 15 as 1 and 16 as 6,
// while the rest match only themselves. So 14 goes with 0, but not with 4, although 0 and 4 share
// a display name. An invalid type is refused even against itself.
bool ZIO::ZareLinkCompatibleTypes(int typeA, int typeB)
{
    auto family = [](int t)
    {
        switch (t)
        {
        case 14:
            return 0;
        case 15:
            return 1;
        case 16:
            return 6;
        default:
            return t;
        }
    };
    return ZisValidIOType(typeA) && ZisValidIOType(typeB) && family(typeA) == family(typeB);
}

const juce::String& ZIO::ZgetIOTypeName(int type)
{
    // The function returns a reference, so the empty answer for an invalid type has to outlive the
    // call.
    static const juce::String none;
    return ZisValidIOType(type) ? C_IOTypeName[type] : none;
}

namespace
{
// Indexed by direction with the same numbers as ioBehavior: 0 input, 1 output, 2 in/out.
const char* const c_elementSuffixes[3] = {"_IN", "_OUT", "_INOUT"};
}

// Type 10 with direction 2 gives "S232_INOUT". An invalid type or direction gives an empty string,
// which ZisElementName relies on to agree with this method.
juce::String ZIO::ZgetElementName(int type, int direction)
{
    if (!ZisValidIOType(type) || !juce::isPositiveAndBelow(direction, 3))
        return {};
    return C_IOTypeElementPrefix[type] + c_elementSuffixes[direction];
}

// Same answer as comparing the tag with ZgetElementName, without building a string for it. An
// invalid type or direction therefore matches just the empty tag.
bool ZIO::ZisElementName(int type, int direction, const juce::String& tag)
{
    if (!ZisValidIOType(type) || !juce::isPositiveAndBelow(direction, 3))
        return tag.isEmpty();
    const juce::String& prefix = C_IOTypeElementPrefix[type];
    const size_t prefixBytes = prefix.getNumBytesAsUTF8();
    const char* text = tag.toRawUTF8();
    // The second comparison runs only when the prefix matched, so the tag has at least that many
    // bytes and the offset stays inside it. It compares to the end: for type 0 as input,
    // "LA_INOUT" passes the prefix "LA" but fails because "_INOUT" is not "_IN".
    return std::strncmp(text, prefix.toRawUTF8(), prefixBytes) == 0 &&
           std::strcmp(text + prefixBytes, c_elementSuffixes[direction]) == 0;
}

ZConnectivityComponent* ZIO::ZgetParentComponent() const
{
    return ZobjectAs<ZConnectivityComponent>(container);
}

// Answers 0 for a point that sits on no block, so a caller that must tell this from a real ID has
// to test ZgetParentComponent as well.
unsigned short ZIO::ZgetParentComponentID() const
{
    auto* parent = ZgetParentComponent();
    return parent != nullptr ? parent->componentID : (unsigned short) 0;
}

// Recomputed from all four places after a removal, because another wire may still be there. Adding
// a wire can simply set the flag to true.
void ZIO::ZupdateConnectedFlag()
{
    connected =
        !inOutSourceLinks.isEmpty() || !inOutDestLinks.isEmpty() || !outputLinks.isEmpty() || inputLink != nullptr;
}

// ---------------------------------------------------------------- lifecycle

void ZIO::ZobjectInitialize()
{
    // The point goes back to type 0, direction input, on no card slot. Clearing the two owned
    // lists deletes their wires without a disconnect, as the destructor does.
    ioType = 0;
    ioBehavior = 0;
    pointIndex = 0;
    typeIndex = 0;
    groupType = 0;
    groupIndex = 0;
    cardSlot = -1;
    label = {};
    baseLabel = {};
    connected = false;
    outputLinks.clear();
    inOutSourceLinks.clear();
    inOutDestLinks.clear();
    inputLink = nullptr;
    ZComponent::ZobjectInitialize();
}

// The new wire is not in a list yet and belongs to the caller, who has to hand it to ZadoptLink or
// add it to a list. Callers test for null, as the creation can fail.
std::unique_ptr<ZLink> ZIO::zcreateLinkObject(ZIO* owner)
{
    return ZownedAs<ZLink>(
        std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(ZgetLinkObjectID(), owner, nullptr)));
}

// Ownership moves only on success: on true the list owns the wire and the caller's pointer is
// empty; on false the caller still holds it and frees it. A wire already attached to a destination
// must be detached there before that happens.
bool ZIO::ZadoptLink(std::unique_ptr<ZLink>& link, bool inOut)
{
    if (link == nullptr)
        return false;
    const bool added = inOut ? ZaddInOutSourceLink(link.get()) : ZaddOutputLink(link.get());
    if (added)
        link.release(); // the point's wire list owns it now
    return added;
}

void ZIO::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    // The base copies the fields; wires are copied only for a new object. Just the wires that
    // start here are duplicated, since inputLink and inOutDestLinks refer to wires that other
    // points own, and the copy must not claim them.
    ZFieldLevel::ZobjectClone(target, asNewObject);
    auto* point = dynamic_cast<ZIO*>(target);
    if (point == nullptr || !asNewObject)
        return;

    // The copied wires belong to the target point, which holds and writes them.
    auto copyList = [point](const juce::OwnedArray<ZComponent>& from, juce::OwnedArray<ZComponent>& to)
    {
        for (auto* entry : from)
        {
            auto* link = dynamic_cast<ZLink*>(entry);
            if (link == nullptr)
                continue;
            std::unique_ptr<ZLink> copy = point->zcreateLinkObject(point);
            if (copy == nullptr)
            {
                ZLogger::Zlog(ZLOG_ERROR, "ZIO::ZobjectClone: Cannot create link object");
                continue;
            }
            link->ZobjectClone(copy.get(), true);
            // Added straight to the list, past the direction check of zaddLinkTo, so the target
            // takes over the same split between the two lists as the source.
            to.add(std::move(copy));
        }
    };
    copyList(outputLinks, point->outputLinks);
    copyList(inOutSourceLinks, point->inOutSourceLinks);
    // The connected flag is among the copied fields, so it may say true because of an incoming
    // wire the copy does not have. It is recomputed from the target's own wires.
    point->ZupdateConnectedFlag();
}

// Climbs through the chain of containers until one of them answers; a point without a parent
// component answers null.
ZComponent* ZIO::ZgetContainerComponent()
{
    auto* parent = ZobjectAs<ZComponent>(container);
    return parent != nullptr ? parent->ZgetContainerComponent() : nullptr;
}

void ZIO::ZupdateParentContainer(ZComponent* parent)
{
    ZASSERT_MODEL_THREAD();
    ZComponent::ZupdateParentContainer(parent);
    // Only owned wires are told: an incoming wire gets its parent through its own start point. The
    // callback returns true because a false would make zforEachOwnedLink report a failure.
    zforEachOwnedLink(
        [parent](ZComponent* link)
        {
            link->ZupdateParentContainer(parent);
            return true;
        });
}

bool ZIO::ZpropagateChildModifiedState(bool modifiedState)
{
    bool changed = ZComponent::ZpropagateChildModifiedState(modifiedState);
    // Clearing: the wires hold no mark once no component does.
    if (!modifiedState && ZModifiedMark::ZnoneHeld())
        return changed;
    // The call stands on its own before the flag is set, so every wire gets the new state even
    // when an earlier one has already changed. Writing it as changed || call would skip the rest
    // after the first change. Incoming wires are left to their start points.
    for (auto* list : {&outputLinks, &inOutSourceLinks})
        for (auto* link : *list)
            if (link != nullptr && link->ZpropagateChildModifiedState(modifiedState))
                changed = true;
    return changed;
}

bool ZIO::ZsetDanteIndex(int)
{
    ZASSERT_MODEL_THREAD();
    return false;
}

// ---------------------------------------------------------------- wiring rules

ZorvanObjectID ZIO::ZgetLinkObjectID()
{
    return 90000;
}

// Shared by the three list adders; a template because two lists own their wires and inOutDestLinks
// does not. It answers true when the wire is in the list afterwards, so a wire that was already
// there gives a warning and still counts as success.
template <typename List>
bool ZIO::zaddLinkTo(List& links, ZComponent* link, int behaviour, const char* wrongTypeText, const char* presentText)
{
    if (ioBehavior != behaviour)
    {
        zlogWithNumber(ZLOG_ERROR, wrongTypeText, pointIndex);
        return false;
    }
    // This test also protects ownership: the same wire entered twice in an owned list would be
    // deleted twice when the list is cleared.
    if (links.contains(link))
    {
        zlogWithNumber(ZLOG_WARNING, presentText, pointIndex);
        return true;
    }
    links.add(link);
    // Most points carry one wire: its list holds that one, not the framework's eight.
    if (links.size() == 1)
        links.minimiseStorageOverheads();
    connected = true;
    return true;
}

// Stricter than adding: a wire that is not in the list is an error and gives false. Taken off an
// owned list the wire stays alive, and the caller becomes responsible for it.
template <typename List>
bool ZIO::zremoveLinkFrom(List& links, ZComponent* link, int behaviour, const char* wrongTypeText,
                          const char* missingText)
{
    if (ioBehavior != behaviour)
    {
        zlogWithNumber(ZLOG_ERROR, wrongTypeText, pointIndex);
        return false;
    }
    if (!links.contains(link))
    {
        zlogWithNumber(ZLOG_ERROR, missingText, pointIndex);
        return false;
    }
    zdropFrom(links, link);
    ZupdateConnectedFlag();
    return true;
}

// On true the point owns the wire, so the caller must not free it. Only an output (1) accepts it.
bool ZIO::ZaddOutputLink(ZComponent* link)
{
    ZASSERT_MODEL_THREAD();
    return zaddLinkTo(outputLinks, link, 1, "ZIO::ZaddOutputLink: Wrong point type cannot add output to input point: ",
                      "ZIO::ZaddOutputLink: IO point already has the link added to point: ");
}

// Also takes ownership, but for in/out points (2). A wire between two in/out points is owned at
// its source end and merely listed at the other one by ZaddInOutDestLink.
bool ZIO::ZaddInOutSourceLink(ZComponent* link)
{
    ZASSERT_MODEL_THREAD();
    return zaddLinkTo(inOutSourceLinks, link, 2,
                      "ZIO::ZaddInOutSourceLink: Wrong point type cannot add INOUT link to point: ",
                      "ZIO::ZaddInOutSourceLink: IO point already has the link added to point: ");
}

// Remembers the wire without owning it. Unlike inputLink, which holds one wire, this list lets
// several wires end at an in/out point.
bool ZIO::ZaddInOutDestLink(ZComponent* link)
{
    ZASSERT_MODEL_THREAD();
    return zaddLinkTo(inOutDestLinks, link, 2,
                      "ZIO::ZaddInOutDestLink: Wrong point type cannot add INOUT link to point: ",
                      "ZIO::ZaddInOutDestLink: IO point already has the link added to point: ");
}

bool ZIO::ZaddInputLink(ZComponent* link)
{
    ZASSERT_MODEL_THREAD();
    if (ioBehavior != 0 && ioBehavior != 2)
    {
        zlogWithNumber(ZLOG_ERROR,
                       "ZIO::ZaddInputLink: Wrong point type cannot add input link pointer to point: ", pointIndex);
        return false;
    }
    // An input takes a single wire: a different one is refused until ZremoveInputLink has run,
    // while the same wire offered again is accepted.
    if (inputLink != nullptr && inputLink != link)
    {
        zlogWithNumber(ZLOG_ERROR, "ZIO::ZaddInputLink: Input alrady connected, cannot add link: ", pointIndex);
        return false;
    }
    inputLink = link;
    connected = true;
    return true;
}

bool ZIO::ZremoveOutputLink(ZComponent* link)
{
    ZASSERT_MODEL_THREAD();
    return zremoveLinkFrom(outputLinks, link, 1,
                           "ZIO::ZremoveOutputLink: Wrong point type cannot remote output to input point: ",
                           "ZIO::ZremoveOutputLink: Cannot remove output link for point: ");
}

bool ZIO::ZremoveInOutSourceLink(ZComponent* link)
{
    ZASSERT_MODEL_THREAD();
    return zremoveLinkFrom(inOutSourceLinks, link, 2,
                           "ZIO::ZremoveInOutSourceLink: Wrong point type cannot remote output to input point: ",
                           "ZIO::ZremoveInOutSourceLink: Cannot remove output link for point: ");
}

bool ZIO::ZremoveInOutDestLink(ZComponent* link)
{
    ZASSERT_MODEL_THREAD();
    return zremoveLinkFrom(inOutDestLinks, link, 2,
                           "ZIO::ZremoveInOutDestLink: Wrong point type cannot remote output to input point: ",
                           "ZIO::ZremoveInOutDestLink: Cannot remove output link for point: ");
}

bool ZIO::ZremoveInputLink(ZComponent* link)
{
    ZASSERT_MODEL_THREAD();
    if (ioBehavior != 0 && ioBehavior != 2)
    {
        zlogWithNumber(ZLOG_ERROR,
                       "ZIO::ZremoveInputLink: Wrong point type cannot remove input to output point: ", pointIndex);
        return false;
    }
    // With no wire attached inputLink is null and would equal a null argument, so null is refused
    // separately. A wire other than the attached one is refused too, and the attached one stays.
    if (inputLink != link || link == nullptr)
    {
        zlogWithNumber(ZLOG_WARNING, "ZIO::ZremoveInputLink: Cannot remove input link for point : ", pointIndex);
        return false;
    }
    inputLink = nullptr;
    ZupdateConnectedFlag();
    return true;
}

// Renumbers the point and the end of each wire that touches it, leaving the far end alone. Going
// from 2 to 3, an outgoing wire gets sourceIndex 3 and keeps its destinationIndex. Wires store
// numbers, not points, so without this a saved wire would name the wrong point.
void ZIO::ZsetPointIndex(int index)
{
    ZASSERT_MODEL_THREAD();
    if (index == pointIndex)
        return;
    pointIndex = index;
    // Sets one end (source or destination index) of a wire to this point's new index.
    auto setEnd = [index](ZComponent* entry, int ZLink::*end)
    {
        // A missing inputLink arrives here as null and is skipped by the cast. Wires that already
        // have the index send no change message.
        if (auto* link = dynamic_cast<ZLink*>(entry))
            if (link->*end != index)
            {
                link->*end = index;
                link->sendChangeMessage();
            }
    };
    setEnd(inputLink, &ZLink::destinationIndex);
    for (auto* link : inOutDestLinks)
        setEnd(link, &ZLink::destinationIndex);
    for (auto* link : inOutSourceLinks)
        setEnd(link, &ZLink::sourceIndex);
    for (auto* link : outputLinks)
        setEnd(link, &ZLink::sourceIndex);
}

// An output takes plain wires and an in/out point takes in/out wires. An input (0) fits neither
// case and refuses both kinds.
bool ZIO::ZacceptsLoadedLink(const ZLink& link) const
{
    // A wire of the wrong behaviour would be looked for in the other list when disconnected.
    if ((ioBehavior == 1 && !link.ZisInOutLink()) || (ioBehavior == 2 && link.ZisInOutLink()))
        return true;
    zlogWithNumber(ZLOG_ERROR, "ZIO::ZacceptsLoadedLink: Wire behaviour does not fit the point, wire dropped. Point #",
                   pointIndex);
    return false;
}

// Ends the life of a wire that has been disconnected: the undo buffer takes it over when there is
// one, otherwise it is deleted on return. This point's owned lists must have let go of it before
// the call, or they would keep a pointer to a freed wire.
void ZIO::zdisposeDetached(ZComponent* link, ZUndoableContainer* undo)
{
    // A wire another start point still holds is that point's (this point lets go of its own).
    auto* owner = dynamic_cast<ZIO*>(link->container);
    // The owner test matters for incoming wires, whose start is another point. If the disconnect
    // did not take the wire off that point's list, freeing it here would lead to a second delete
    // there.
    if (owner != nullptr && owner != this &&
        (owner->outputLinks.contains(link) || owner->inOutSourceLinks.contains(link)))
        return;
    std::unique_ptr<ZBaseObject> detached(link);
    if (undo != nullptr)
        undo->ZrecordDelete(std::move(detached));
}

// Expects a separate copy and not one of the point's own lists, because both the disconnect and
// the drops below change those lists.
void ZIO::zdisconnectAndFree(const juce::Array<ZComponent*>& links)
{
    for (auto* entry : links)
    {
        if (entry == nullptr)
            continue;
        // Fetched while the wire is still attached, as it is needed after the disconnect to decide
        // where the wire goes.
        auto* undo = entry->ZgetHoldingUndoBuffer();
        entry->ZdisconnectComponent();
        // A wire whose start was never found is still listed here: it leaves with the rest.
        zdropFrom(outputLinks, entry);
        zdropFrom(inOutSourceLinks, entry);
        zdisposeDetached(entry, undo);
    }
}

// Removes every wire at the point, incoming ones included, and leaves the point itself in place.
// The three lists are copied before the first disconnect, since disconnecting changes them. An
// incoming wire is disposed of here only if its start point no longer holds it.
void ZIO::ZdisconnectComponent()
{
    ZASSERT_MODEL_THREAD();
    const juce::Array<ZComponent*> outputs(zsnapshot(outputLinks));
    const juce::Array<ZComponent*> inOutSources(zsnapshot(inOutSourceLinks));
    const juce::Array<ZComponent*> inOutDests(inOutDestLinks);

    zdisconnectAndFree(outputs);
    zdisconnectAndFree(inOutSources);
    if (inputLink != nullptr)
    {
        // Kept in a local because inputLink is emptied before the wire is disposed of, so the
        // point never refers to a freed wire.
        ZComponent* link = inputLink;
        auto* undo = link->ZgetHoldingUndoBuffer();
        link->ZdisconnectComponent();
        inputLink = nullptr;
        zdisposeDetached(link, undo);
    }
    zdisconnectAndFree(inOutDests);
    // This list does not own its wires, so clearing it just forgets what the disconnects may have
    // left in it.
    inOutDestLinks.clear();
    ZupdateConnectedFlag();
}

// Works on the point where the wire starts, found through its container, which need not be the
// point the method is called on. False means the wire was null, is held by no start point, or was
// still held after the disconnect; in those cases it is not deleted.
bool ZIO::ZdeleteLink(ZLink* link)
{
    ZASSERT_MODEL_THREAD();
    auto* point = link != nullptr ? dynamic_cast<ZIO*>(link->container) : nullptr;
    if (point == nullptr || !(point->outputLinks.contains(link) || point->inOutSourceLinks.contains(link)))
        return false;
    // Asked before the disconnect, because afterwards neither list holds the wire and the right
    // listener call could not be chosen.
    const bool fromInOut = point->inOutSourceLinks.contains(link);
    auto* undo = link->ZgetHoldingUndoBuffer();
    // The group makes the disconnect and the deletion a single undo step. Each way out below has
    // to close it again.
    if (undo != nullptr)
        undo->ZbeginUndoGroup();
    link->ZdisconnectComponent();
    // Still listed means that the disconnect did not work. Disposing of the wire now would leave
    // its start point with a freed pointer.
    if (point->outputLinks.contains(link) || point->inOutSourceLinks.contains(link))
    {
        if (undo != nullptr)
            undo->ZendUndoGroup();
        return false;
    }
    // Listeners may unregister themselves or others while being called, so the walk uses a copy
    // and checks each one against the live list before calling it.
    const auto listeners = point->ioListeners;
    for (int i = listeners.size(); --i >= 0;)
    {
        if (!point->ioListeners.contains(listeners.getUnchecked(i)))
            continue;
        if (fromInOut)
            listeners.getUnchecked(i)->ZIOInputAndOutputSourceLinkDeletedHandler(link);
        else
            listeners.getUnchecked(i)->ZIOOutputSourceLinkDeletedHandler(link);
    }
    // The listeners have been called by now, with the wire still alive; the next step may free it.
    point->ZpropagateParentModifiedState(true);
    point->zdisposeDetached(link, undo);
    if (undo != nullptr)
        undo->ZendUndoGroup();
    return true;
}

// A point is no undo subject of its own: it passes the question to its block and answers null when
// it sits on none.
ZComponent* ZIO::ZgetUndoSubject()
{
    auto* parent = ZgetParentComponent();
    return parent != nullptr ? static_cast<ZComponent*>(parent)->ZgetUndoSubject() : nullptr;
}

// Two wires are duplicates when source component, source index, destination component and
// destination index all agree. With two wires (5,0,9,1) the first in the list stays and the second
// goes. In/out wires are not examined, and the removal is not recorded for undo.
void ZIO::ZremoveDuplicateOutputLinks()
{
    ZASSERT_MODEL_THREAD();
    std::set<std::tuple<int, int, int, int>> seen;
    juce::Array<ZLink*> duplicates;
    for (auto* entry : outputLinks)
    {
        auto* link = dynamic_cast<ZLink*>(entry);
        if (link == nullptr || duplicates.contains(link))
            continue;
        auto key = std::make_tuple((int) link->sourceComponentID, link->sourceIndex, (int) link->destinationComponentID,
                                   link->destinationIndex);
        if (!seen.insert(key).second)
            duplicates.add(link);
    }
    // Removal waits until the search is over, so the list does not change while it is being
    // walked.
    for (auto* link : duplicates)
    {
        // The pointer takes the wire over from the list and deletes it at the end of this turn,
        // after the destination has been told to forget it.
        const std::unique_ptr<ZComponent> dropped(outputLinks.removeAndReturn(outputLinks.indexOf(link)));
        link->ZdisconnectDestination();
        ZLogger::Zlog(ZLOG_ERROR, "ZIO::ZremoveDuplicateOutputLinks: Detected duplicate links! Removing duplicates");
    }
    ZupdateConnectedFlag();
}

// ---------------------------------------------------------------- creating and relinking wires

bool ZIO::zisSourceComponent(unsigned short sourceComponentID, const char* errorText) const
{
    // The block is tested first because ZgetParentComponentID answers 0 without one, which would
    // wrongly match a source ID of 0.
    if (ZgetParentComponent() != nullptr && ZgetParentComponentID() == sourceComponentID)
        return true;
    zlogWithNumber(ZLOG_ERROR, errorText, sourceComponentID);
    return false;
}

// Compares all four numbers with the wires that start here, both plain and in/out. False has two
// meanings: no such wire, or a source that is not this point's block, which is logged as an error.
bool ZIO::ZcheckLinkAlreadyExists(unsigned short sourceComponentID, int sourceIndex,
                                  unsigned short destinationComponentID, int destinationIndex)
{
    if (!zisSourceComponent(sourceComponentID, "ZIO::ZcheckLinkAlreadyExists: Cannot Add link. Expected Comp ID : "))
        return false;
    // The callback answers true for a wire that differs, so the walk as a whole is true when none
    // matches; the result is therefore inverted on return.
    const bool noneMatches = zforEachOwnedLink(
        [&](ZComponent* entry)
        {
            auto* link = dynamic_cast<ZLink*>(entry);
            return !(link != nullptr && link->sourceComponentID == sourceComponentID &&
                     link->sourceIndex == sourceIndex && link->destinationComponentID == destinationComponentID &&
                     link->destinationIndex == destinationIndex);
        });
    return !noneMatches;
}

void ZIO::znotifyLinkCreated(bool inOut, ZLink* link, unsigned short sourceComponentID, int sourceIndex,
                             unsigned short destinationComponentID, int destinationIndex)
{
    // Last to first; a listener may remove itself while it is called.
    for (int i = ioListeners.size(); --i >= 0;)
    {
        // Reached when a call removed several listeners at once. With four listeners, if the call
        // for index 3 removes three, index 2 lies beyond the one left: i is set to 1, and the
        // loop's decrement moves it to 0.
        if (i >= ioListeners.size())
        {
            i = ioListeners.size();
            continue;
        }
        auto* listener = ioListeners.getUnchecked(i);
        if (listener == nullptr)
            continue;
        if (inOut)
            listener->ZIONewInputAndOutputSourceLinkCreatedHandler(link, sourceComponentID, sourceIndex,
                                                                   destinationComponentID, destinationIndex);
        else
            listener->ZIONewOutputSourceLinkCreatedHandler(link, sourceComponentID, sourceIndex, destinationComponentID,
                                                           destinationIndex);
    }
}

// Common path for new and pasted wires. On success the wire is owned by this point and the
// returned pointer is just a reference to it; on null the half-made wire has been freed. A
// geometryFrom wire lends its drawn position, shifted by dx and dy.
ZLink* ZIO::zcreateNewLink(int behaviour, unsigned short sourceComponentID, int sourceIndex,
                           unsigned short destinationComponentID, int destinationIndex, ZLink* geometryFrom, int dx,
                           int dy, const char* createText, bool& created)
{
    created = false;
    std::unique_ptr<ZLink> made = zcreateLinkObject(this);
    if (made == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, createText);
        return nullptr;
    }
    created = true;
    // A plain pointer is kept because ZadoptLink empties the owning one, while the wire is still
    // needed for undo, listeners and the return value.
    ZLink* link = made.get();
    // A wire that cannot reach its destination is not kept: saved, it would make the design
    // fail to load again.
    if (!link->ZinitializeNewLink(behaviour, sourceComponentID, sourceIndex, destinationComponentID, destinationIndex))
    {
        link->ZdisconnectDestination();
        return nullptr;
    }
    if (geometryFrom != nullptr)
        geometryFrom->ZcopyLinkPositionWithOffset(link, dx, dy);

    const bool inOut = behaviour != ZORVAN_LINK_OUTPUT;
    if (!ZadoptLink(made, inOut))
    {
        // A refused wire must not stay attached to its destination point once freed.
        link->ZdisconnectDestination();
        return nullptr;
    }
    // Runs once the wire is in the list, so undo and the listeners after it see a finished wire,
    // and a refused wire leaves no trace in either.
    if (auto* undo = ZgetHoldingUndoBuffer())
        undo->ZrecordLinkAdded(*link);
    znotifyLinkCreated(inOut, link, sourceComponentID, sourceIndex, destinationComponentID, destinationIndex);
    ZpropagateParentModifiedState(true);
    return link;
}

// The source has to be this point's own block, or nothing is created. A point that is not an
// output gets null as well: the wire is made, refused by the list's direction check, detached and
// freed.
ZLink* ZIO::ZcreateNewOutputLink(unsigned short sourceComponentID, int sourceIndex,
                                 unsigned short destinationComponentID, int destinationIndex)
{
    ZASSERT_MODEL_THREAD();
    if (!zisSourceComponent(sourceComponentID, "ZIO::ZcreateNewOutputLink: Cannot Add link. Expected Comp ID : "))
        return nullptr;
    bool created = false;
    return zcreateNewLink(ZORVAN_LINK_OUTPUT, sourceComponentID, sourceIndex, destinationComponentID, destinationIndex,
                          nullptr, 0, 0, "ZIO::ZcreateNewOutputLink: Cannot create link object", created);
}

// As ZcreateNewOutputLink, but the wire goes to inOutSourceLinks and needs a point with direction
// 2.
ZLink* ZIO::ZcreateNewInputAndOutputSourceLink(unsigned short sourceComponentID, int sourceIndex,
                                               unsigned short destinationComponentID, int destinationIndex)
{
    ZASSERT_MODEL_THREAD();
    if (!zisSourceComponent(sourceComponentID,
                            "ZIO::ZcreateNewInputAndOutputSourceLink: Cannot Add link. Expected Comp ID : "))
        return nullptr;
    bool created = false;
    return zcreateNewLink(ZORVAN_LINK_INOUT, sourceComponentID, sourceIndex, destinationComponentID, destinationIndex,
                          nullptr, 0, 0, "ZIO::ZcreateNewInputAndOutputSourceLink: Cannot create link object", created);
}

bool ZIO::ZreConnectIOLinks(const ZComponent* holder, ZBaseContainer* design)
{
    // An input owns no wires, so it has nothing to relink; wires that end at it are relinked from
    // their start points.
    if (ioBehavior == 0)
        return true;
    bool result = true;
    auto relink = [&result, holder, design](const juce::OwnedArray<ZComponent>& links)
    {
        for (int i = 0; i < links.size(); ++i)
            if (auto* link = ZobjectAs<ZLink>(links.getUnchecked(i)))
                if (!link->ZreConnectLinks(holder, design))
                {
                    zlogWithNumber(ZLOG_ERROR, "ZIO::ZreConnectIOLinks: Error reconnecting output link number:", i);
                    // The remaining wires are still tried after a failure, and the one that failed
                    // stays in its list.
                    result = false;
                }
    };
    relink(outputLinks);
    relink(inOutSourceLinks);
    return result;
}

// Pairs the two lists by position. Old {4, 7, 9} with new {12, 13} gives 4 to 12, 7 to 13 and 9 to
// 0, as there is no third new ID. If an old ID occurs twice, its first pairing stays.
ZPastedIDMap::ZPastedIDMap(const juce::Array<unsigned short>& oldComponentIDs,
                           const juce::Array<unsigned short>& newComponentIDs)
{
    newIDs.reserve((size_t) oldComponentIDs.size());
    for (int k = 0; k < oldComponentIDs.size(); ++k)
        newIDs.emplace(oldComponentIDs.getUnchecked(k),
                       k < newComponentIDs.size() ? newComponentIDs.getUnchecked(k) : (unsigned short) 0);
}

// When the old ID is unknown, newID is left as it was, so the return value must be tested. An old
// ID that was paired with 0 counts as found.
bool ZPastedIDMap::ZfindNewID(unsigned short oldID, unsigned short& newID) const
{
    const auto found = newIDs.find(oldID);
    if (found == newIDs.end())
        return false;
    newID = found->second;
    return true;
}

// Builds the map for this one call. A caller with many points to paste can build a single
// ZPastedIDMap and use the other overload.
bool ZIO::ZreConnectIOLinksFromPastedObjects(ZIO* copiedFrom, juce::Array<unsigned short>& oldComponentIDs,
                                             juce::Array<unsigned short>& newComponentIDs, int dx, int dy)
{
    return ZreConnectIOLinksFromPastedObjects(copiedFrom, ZPastedIDMap(oldComponentIDs, newComponentIDs), dx, dy);
}

// Gives this point copies of the wires of copiedFrom whose destination was pasted too. With 7
// mapped to 13, an old wire from 4 to 7 becomes a wire from this point's block to 13, with the
// same two indexes. A wire to a component not in the map is skipped, and that is no error.
bool ZIO::ZreConnectIOLinksFromPastedObjects(ZIO* copiedFrom, const ZPastedIDMap& pastedIDs, int dx, int dy)
{
    if (ZgetParentComponent() == nullptr)
        return false;
    if (ioBehavior == 0 || copiedFrom == nullptr)
    {
        // Nothing to recreate here, but a cloned point may carry a connected flag that no longer
        // holds, so it is refreshed.
        ZupdateConnectedFlag();
        return true;
    }
    bool result = true;
    const unsigned short newSourceID = ZgetParentComponentID();

    auto recreate = [&](const juce::OwnedArray<ZComponent>& links, int behaviour, const char* createText)
    {
        // Snapshot: pasting onto the point it was copied from must not walk the wires it adds.
        const juce::Array<ZComponent*> snapshot(zsnapshot(links));
        for (int i = 0; i < snapshot.size(); ++i)
        {
            auto* old = dynamic_cast<ZLink*>(snapshot.getUnchecked(i));
            if (old == nullptr)
                continue;
            unsigned short newDestinationID = 0;
            if (!pastedIDs.ZfindNewID(old->destinationComponentID, newDestinationID))
                continue; // led outside the pasted objects
            bool created = false;
            ZLink* link = zcreateNewLink(behaviour, newSourceID, old->sourceIndex, newDestinationID,
                                         old->destinationIndex, old, dx, dy, createText, created);
            // Either failure makes the result false, yet the other wires are still tried. A wire
            // that was created but could not be relinked stays with the point.
            if (link == nullptr || !link->ZreConnectLinks())
            {
                zlogWithNumber(ZLOG_ERROR,
                               "ZIO::ZreConnectIOLinksFromPastedObjects: Error reconnecting output link number:", i);
                result = false;
            }
        }
    };
    recreate(copiedFrom->outputLinks, ZORVAN_LINK_OUTPUT,
             "ZIO::ZcreateNewOutputLinkWithExistingPosition: Cannot create link object");
    recreate(copiedFrom->inOutSourceLinks, ZORVAN_LINK_INOUT,
             "ZIO::ZcreateNewInputAndOutputSourceLinkWithExistingPosition: Cannot create link object");
    ZupdateConnectedFlag();
    return result;
}

// ---------------------------------------------------------------- XML

namespace
{
// The point's saved fields, each written when set. Type and direction are checked on load by hand.
// A label edit, checked (the check may rewrite the text) and carried along the wires when Spread;
// a refused one is told even with no reason given.
template <bool Spread>
bool ztakeLabel(ZIO& io, const juce::var& value, juce::String&)
{
    // The order is check, change, follow-up, refresh. When the label spreads, the check runs along
    // the wires before the first label is changed, so a refusal further along leaves all of them
    // as they were.
    juce::String text = value.toString();
    juce::String reason;
    if (!io.ZtriggerConnectivityComponentCheckLabelName(Spread, &io, &io, text, reason))
    {
        ZMessageBox::ZshowWarningMessage(reason);
        return false;
    }
    io.ZtriggerConnectivityComponentLabelChange(Spread, &io, &io, false, text);
    io.ZtriggerConnectivityComponentPostLabelChangeProcessing(Spread, &io, &io, text);
    io.ZtriggerSizableComponentDataModelUpdatedCallback();
    return true;
}

// A label edit records each point's label it changes (along the wires too) in the edit's group.
const ZField<ZIO> c_fields[] = {
    Zfield<&ZIO::label>("LBL", ZWhen::Set).Zsheet(C_propLabel, ZSheet::Editing).ZtakenBy(ztakeLabel<false>, ZKeep::Steps),
    // The entry that spreads a label along the wires shows no text of its own.
    Zcomputed<ZIO>(C_propPropagateLabel, ZSheet::Editing, [](const ZIO&) { return juce::var(juce::String()); })
        .ZonlyWhen([](const ZIO& io) { return io.ioBehavior == 1; })
        .ZtakenBy(ztakeLabel<true>, ZKeep::Steps),
    Zfield<&ZIO::baseLabel>("BLBL", ZWhen::Set),
    Zfield<&ZIO::groupType>("GT", ZWhen::Set),
    Zfield<&ZIO::groupIndex>("GI", ZWhen::Set),
    Zfield<&ZIO::ioType>("PT", ZWhen::Set, 0, ZLoad::No),
    Zfield<&ZIO::ioBehavior>("IO", ZWhen::Set, 0, ZLoad::No),
    Zfield<&ZIO::pointIndex>("NU", ZWhen::Set),
    Zcopied<&ZIO::typeIndex>(),
    Zcopied<&ZIO::cardSlot>(),
    Zcopied<&ZIO::connected>(),
};
} // namespace

const ZFieldList<ZIO> ZIO::C_fields("ZIO", c_fields);

bool ZIO::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // The base is told to write no children because the wires are written by the walk below. That
    // walk runs whatever withChildren says and merely passes it on to them.
    if (!ZComponent::ZupdateXML(stream, false, panelTarget, deviceTarget))
        return false;
    // A wire that cannot be written makes the save fail.
    return zforEachOwnedLink([&](ZComponent* link)
                             { return link->ZupdateXML(stream, withChildren, panelTarget, deviceTarget); });
}

bool ZIO::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZComponent::ZloadXMLAttribute(element))
        return false;
    // The two defaults stand for an attribute that is absent, which is allowed. Both values are
    // checked before a field of this class is set, so a bad type or direction does not leave the
    // point half changed.
    const int type = ZXMLAttributes::ZreadInteger<int>(*element, "PT", C_noIOType);
    const int behaviour = ZXMLAttributes::ZreadInteger<int>(*element, "IO", C_noIOBehavior);
    if (type != C_noIOType && !ZisValidIOType(type))
    {
        zlogWithNumber(ZLOG_ERROR, "ZIO::ZloadXMLAttribute: Invalid point type: ", type);
        return false;
    }
    // A direction other than input, output or in/out has no element name to be written under.
    if (behaviour != C_noIOBehavior && !juce::isPositiveAndBelow(behaviour, 3))
    {
        zlogWithNumber(ZLOG_ERROR, "ZIO::ZloadXMLAttribute: Invalid point direction: ", behaviour);
        return false;
    }
    // The field table marks PT and IO as not loaded, so this call passes them over. They are set
    // below only when present: a missing attribute keeps the current type or direction.
    ZloadFields(*this, *element, C_fields);
    if (type != C_noIOType)
        ioType = type;
    if (behaviour != C_noIOBehavior)
        ioBehavior = behaviour;
    return true;
}

bool ZIO::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    // The attributes come first because the direction read there decides whether wires are looked
    // for at all.
    if (!ZloadXMLAttribute(element))
        return false;
    // An input starts no wires, so LNK elements below it are not read.
    if (ioBehavior != 1 && ioBehavior != 2)
        return true;
    for (auto* child : element->getChildIterator())
    {
        if (!child->getTagName().equalsIgnoreCase("LNK"))
            continue;
        std::unique_ptr<ZLink> link = zcreateLinkObject(this);
        if (link == nullptr || !link->ZloadXML(child))
        {
            zlogWithNumber(ZLOG_ERROR, "ZIO::ZloadXML: Error loading OLD Link for point #", pointIndex);
            return false;
        }
        // A readable wire of the wrong kind is dropped and the load goes on, whereas a wire that
        // cannot be read makes the load fail.
        if (ZisOutput() && !ZacceptsLoadedLink(*link))
            continue;
        if (!ZadoptLink(link, false))
        {
            zlogWithNumber(ZLOG_ERROR, "ZIO::ZloadXML: Error Adding OLD Link for point #", pointIndex);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- properties and labels

bool ZIO::ZtriggerConnectivityComponentCheckLabelName(bool propagate, ZComponent* origin, ZComponent* target,
                                                      juce::String& name, juce::String& message)
{
    // A given origin means the block is asked first, and without propagate its answer is final. A
    // null origin leaves the block out and goes straight to the wires. A point with no parent
    // component refuses the name when an origin is given.
    if (origin != nullptr)
    {
        auto* parent = dynamic_cast<ZComponent*>(container);
        if (parent == nullptr)
            return false;
        const bool answer =
            parent->ZtriggerConnectivityComponentCheckLabelName(propagate, origin, target, name, message);
        if (!propagate || !answer)
            return answer;
    }
    else if (!propagate)
        return true;
    // Only plain output wires carry the question on, with this point as the new origin; an in/out
    // point stops here. The first refusal ends the walk. The copy allows the list to change during
    // the calls.
    if (ioBehavior == 1)
        for (auto* link : zsnapshot(outputLinks))
            if (link != nullptr &&
                !link->ZtriggerConnectivityComponentCheckLabelName(true, this, target, name, message))
                return false;
    return true;
}

namespace
{
// A point's label of before, put back on the point found again by its block's place below the
// container and its own place on the block.
class ZPointLabelUndo : public ZUndoAction
{
public:
    // Keeps component IDs and a position instead of pointers, so the action does not depend on the
    // block or the point still being the same object when it is undone.
    ZPointLabelUndo(std::vector<unsigned short> pathToBlock, bool onOutputs, int place, juce::String before)
        : path(std::move(pathToBlock)), outputs(onOutputs), position(place), label(std::move(before))
    {
    }

    void ZundoIn(ZUndoableContainer& container) override
    {
        // Follows the IDs downwards: path {3, 8} goes from the container to its child 3 and from
        // there to child 8, the block. A step that finds nothing leaves null, which the later
        // casts carry through to the single error below.
        ZBaseObject* at = &container;
        for (const auto id : path)
        {
            auto* holder = dynamic_cast<ZBaseContainer*>(at);
            at = holder != nullptr ? holder->ZgetChildComponent(id) : nullptr;
        }
        auto* block = dynamic_cast<ZConnectivityComponent*>(at);
        const auto* list = block != nullptr ? (outputs ? &block->outputPoints : &block->inputPoints) : nullptr;
        ZIO* point = list != nullptr && juce::isPositiveAndBelow(position, list->size()) ? (*list)[position] : nullptr;
        if (point == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZIO::ZtakeLabel: Cannot obtain the point to undo its label");
            return;
        }
        // Set directly and not through ZtakeLabel, so that undoing does not record a new action.
        point->label = label;
        point->ZtriggerSizableComponentDataModelUpdatedCallback();
        block->sendChangeMessage();
    }

private:
    std::vector<unsigned short> path;
    bool outputs;
    int position;
    juce::String label;
};
} // namespace

// Text of nothing but blanks becomes an empty label; other text is kept as it is, outer blanks
// included. An unchanged label returns early, which keeps empty steps out of the undo buffer.
void ZIO::ZtakeLabel(const juce::String& text)
{
    ZASSERT_MODEL_THREAD();
    const juce::String newLabel = text.trim().isEmpty() ? juce::String() : text;
    if (newLabel == label)
        return;
    auto* block = ZgetParentComponent();
    const int onInputs = block != nullptr ? block->inputPoints.indexOf(this) : -1;
    const int onOutputs = block != nullptr ? block->outputPoints.indexOf(this) : -1;
    std::vector<unsigned short> path;
    // A point found in neither of its block's lists could not be found again for undo. The climb
    // is skipped then, but the label still changes.
    ZBaseObject* at = block != nullptr && (onInputs >= 0 || onOutputs >= 0) ? block : nullptr;
    // Climbs from the block and collects IDs until an undoable container takes the action. Block 8
    // inside component 3 gives {8, 3}, reversed to {3, 8} for the way down. A container that is
    // not recording ends the search; one that records but has no open group is passed, and its ID
    // joins the path for a container further out.
    while (at != nullptr)
    {
        path.push_back(at->componentID);
        at = at->container;
        auto* undo = dynamic_cast<ZUndoableContainer*>(at);
        if (undo == nullptr)
            continue;
        if (!undo->ZisRecording())
            break;
        if (undo->ZisInUndoGroup())
        {
            std::reverse(path.begin(), path.end());
            undo->ZrecordAction(std::make_unique<ZPointLabelUndo>(std::move(path), onOutputs >= 0,
                                                                  onOutputs >= 0 ? onOutputs : onInputs, label));
            break;
        }
    }
    // Comes last because the undo action needs the old label, which is still in the field until
    // here.
    label = newLabel;
}

bool ZIO::ZtriggerConnectivityComponentLabelChange(bool propagate, ZComponent* origin, ZComponent* target, bool flag,
                                                   juce::String& text)
{
    ZtakeLabel(text); // a label carried along the wires joins the change that started it
    if (!propagate)
        return true;
    // Spreading depends on the direction: an input passes the label to its block, an output to its
    // wires, and an in/out point changes only itself. An input without a parent component has
    // already taken the label when it answers false.
    if (ioBehavior == 0)
    {
        auto* parent = dynamic_cast<ZComponent*>(container);
        return parent != nullptr && parent->ZtriggerConnectivityComponentLabelChange(true, origin, target, flag, text);
    }
    if (ioBehavior == 1)
        for (auto* link : zsnapshot(outputLinks))
            if (link != nullptr && !link->ZtriggerConnectivityComponentLabelChange(true, this, target, flag, text))
                return false;
    return true;
}

bool ZIO::ZtriggerConnectivityComponentPostLabelChangeProcessing(bool propagate, ZComponent* origin, ZComponent* target,
                                                                 juce::String& text)
{
    // Same route as the label check, with one difference: a missing parent component counts as
    // agreement here, while there it is a refusal.
    if (origin != nullptr)
    {
        auto* parent = dynamic_cast<ZComponent*>(container);
        const bool answer =
            parent == nullptr ||
            parent->ZtriggerConnectivityComponentPostLabelChangeProcessing(propagate, origin, target, text);
        if (!propagate || !answer)
            return answer;
    }
    else if (!propagate)
        return true;
    if (ioBehavior == 1)
        for (auto* link : zsnapshot(outputLinks))
            if (link != nullptr &&
                !link->ZtriggerConnectivityComponentPostLabelChangeProcessing(true, this, target, text))
                return false;
    return true;
}

// ---------------------------------------------------------------- DXF and bill of materials

bool ZIO::ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size, unsigned int& handle)
{
    if (!ZprintDXFAttribute(stream, origin, size, handle, 0xFF000000u))
        return false;
    // The handle counter is passed on by reference, so the wires continue from where the point's
    // label left it. The first wire that cannot be printed ends the output with false.
    return zforEachOwnedLink([&](ZComponent* link) { return link->ZprintDXF(stream, origin, size, handle); });
}

bool ZIO::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                             unsigned int& handle, unsigned int)
{
    if (stream == nullptr || origin == nullptr || size == nullptr)
        return false;
    // An output's label lies left of the point, others to the right. With the origin at (100, 50)
    // and a width of 40, an output's label starts at x 58 and ends at 98, while an input's starts
    // at 115; both have y 49. An in/out point is placed like an input.
    const bool output = ioBehavior == 1;
    const juce::Point<int> at = output ? juce::Point<int>(origin->x - size->x - 2, origin->y - 1)
                                       : juce::Point<int>(origin->x + 15, origin->y - 1);
    return ZDxfDocWriter::ZwriteString(stream, handle, ZgetDisplayLabel(), at, size->x, 6, 5.0f, output ? 6 : 4,
                                       dxfLabelColour);
}

void ZIO::ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool, int& itemNumber,
                       int& subItemNumber)
{
    // There are two ways to call this: with addToList and no row, every incoming wire gets a new
    // row; without addToList, the given row is filled. Both together is an error, and neither does
    // nothing.
    if (addToList && row != nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZIO::ZfillBOMList: bomData should be null");
        return;
    }
    if (!addToList && row == nullptr)
        return;
    juce::Array<ZComponent*> incoming;
    if (inputLink != nullptr)
        incoming.add(inputLink);
    incoming.addArray(inOutDestLinks);
    // Indexes count from 0 but are shown from 1: the first point of type 0 reads "Input 1(Audio)".
    const juce::String connection = "Input " + juce::String(pointIndex + 1) + "(" + ZgetIOTypeName(ioType) + ")";
    // A given row takes the first wire; every later wire gets a row of its own in the list.
    for (auto* link : incoming)
    {
        if (link == nullptr)
            continue;
        // The given row is used once and then set to null, so with three wires the first fills it
        // and the other two get fresh rows. In addToList mode the row is null from the start.
        const bool own = addToList || row == nullptr;
        std::unique_ptr<ZBOMData> fresh(own ? new ZBOMData() : nullptr);
        ZBOMData* target = own ? fresh.get() : row;
        row = nullptr;
        target->connection = connection;
        link->ZfillBOMList(target, own, added, list, false, itemNumber, subItemNumber);
        // Released only if the wire really put the row into the list. A row that was not taken is
        // freed at the end of this turn.
        if (own && list.contains(target))
            fresh.release(); // in the bill's list: the caller of ZfillBOMList owns its rows
    }
}
