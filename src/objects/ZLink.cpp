/*
 * Keeps a wire as two component IDs with point indexes and turns these into live connections
 * inside the design that holds both ends. The wire's container is its source point, and through
 * that point it finds the design, unless the design is already cached. ZreConnectLinks looks up
 * the components by ID and attaches the wire to the destination point; ZdisconnectComponent takes
 * it off both ends again. Loading only fills the fields, so a loaded wire has no live ends until
 * it is reconnected. Label changes are passed on to the points, while the route, the tag and the
 * DXF drawing are handled here.
 */
#include "objects/ZLink.h"

#include <algorithm>

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLUtility.h"
#include "objects/ZBaseContainer.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZIO.h"
#include "objects/ZMessageBox.h"
#include "objects/ZPropertyDataList.h"
#include "objects/ZUndoableContainer.h"


namespace
{
// Property IDs of the rows the wire adds itself. The three label IDs must stay the same in
// ZloadPropertyAttributes, ZdescribeEdit and ZupdatePropertyAttributes.
constexpr int C_propSourceLabel = 35;
constexpr int C_propDestinationLabel = 36;
constexpr int C_propPropagateLabel = 37;
constexpr int C_propWireTag = 199;

void zlogWithNumber(int level, const char* text, int number)
{
    ZLogger::Zlog(level, juce::String(text) + juce::String(number));
}

// The wire's saved fields in their written order; each is written when it is set.
const ZField<ZLink> c_fields[] = {
    Zfield<&ZLink::linkBehavior>("B", ZWhen::Set),
    Zfield<&ZLink::sourceComponentID, ZLowBitsCodec<unsigned short>>("SRCID", ZWhen::Set),
    Zfield<&ZLink::destinationComponentID, ZLowBitsCodec<unsigned short>>("DSTID", ZWhen::Set),
    Zfield<&ZLink::sourceIndex>("SRCIDX", ZWhen::Set),
    Zfield<&ZLink::destinationIndex>("DSTIDX", ZWhen::Set),
    Zfield<&ZLink::startX>("SX", ZWhen::Set),
    Zfield<&ZLink::startY>("SY", ZWhen::Set),
    Zfield<&ZLink::endX>("EX", ZWhen::Set),
    Zfield<&ZLink::endY>("EY", ZWhen::Set),
    Zfield<&ZLink::linkType>("T", ZWhen::Set),
    Zfield<&ZLink::isTagged>("TAG", ZWhen::Set),
    Zfield<&ZLink::tagName>("TAG_N", ZWhen::Set),
    Zcopied<&ZLink::bendX>(),
    Zcopied<&ZLink::bendY>(),
    Zcopied<&ZLink::bendCount>(),
    Zcopied<&ZLink::bendPointsPresent>(),
};

// The digit is made as '0' + i and read back as one character, so an index of 10 would give ':'
// instead of a number.
static_assert(ZLink::C_numBendPoints <= 10, "bend point names have one digit");

// Bend point i's attribute names: "P<i>X" and "P<i>Y".
void bendNames(int i, char (&x)[8], char (&y)[8])
{
    // For i = 3 the names are "P3X" and "P3Y", four of the eight bytes with the closing zero.
    // ZloadXMLAttribute parses exactly this form, so the two must change together.
    x[0] = y[0] = 'P';
    x[1] = y[1] = (char) ('0' + i);
    x[2] = 'X';
    y[2] = 'Y';
    x[3] = y[3] = 0;
}
} // namespace

// The bend entries of the table have no attribute name: ZupdateXMLAttribute and ZloadXMLAttribute
// handle the bend points, and the bend count and presence flag are worked out again on loading.
const ZFieldList<ZLink> ZLink::C_fields("ZLink", c_fields);

ZLink::ZLink()
{
    // The kind bit is set only while the ZLink part of the object exists.
    classKinds |= C_classKind;
}

ZLink::~ZLink()
{
    // Clears this one bit and leaves those of the base classes, whose destructors run after this
    // one and must no longer see a wire.
    classKinds &= (juce::uint8) ~C_classKind;
}

// Puts the wire back to having no ends; ID 0 stands for no component. The component pointers are
// dropped without telling the points, so a wire that is still attached has to be disconnected
// first, or its points would go on holding it.
void ZLink::ZobjectInitialize()
{
    sourceComponentID = 0;
    destinationComponentID = 0;
    sourceIndex = 0;
    destinationIndex = 0;
    linkBehavior = ZORVAN_LINK_OUTPUT;
    startX = startY = endX = endY = 0;
    for (int i = 0; i < C_numBendPoints; ++i)
        bendX[i] = bendY[i] = 0;
    linkType = 0;
    bendCount = 0;
    sourceComponent = nullptr;
    destinationComponent = nullptr;
    bendPointsPresent = false;
    isTagged = false;
    tagName = {};
    ZComponent::ZobjectInitialize();
}

// The container is the source point and not the design, so the question goes one step up to the
// point. A wire without a container has no design by this way.
ZComponent* ZLink::ZgetContainerComponent()
{
    auto* point = ZobjectAs<ZComponent>(container);
    return point != nullptr ? point->ZgetContainerComponent() : nullptr;
}

// ---------------------------------------------------------------- connecting

bool ZLink::ZinitializeNewLink(ZorvanLinkBehavior behaviour, unsigned short newSourceID, int newSourceIndex,
                               unsigned short newDestinationID, int newDestinationIndex)
{
    ZASSERT_MODEL_THREAD();
    // The ends must be stored before ZreConnectLinks, which reads them from the fields. After a
    // failure the fields keep the new values and sourceComponent may already be set, but the
    // destination point has not taken the wire.
    linkBehavior = behaviour;
    sourceComponentID = newSourceID;
    sourceIndex = newSourceIndex;
    destinationComponentID = newDestinationID;
    destinationIndex = newDestinationIndex;
    linkType = 0;
    if (ZreConnectLinks())
        return true;
    ZLogger::Zlog(ZLOG_ERROR, "ZLink::ZinitializeNewLink: Error connecting link! Abourt link add");
    return false;
}

// The kind of wire decides the side on which its index counts: with sourceIndex 2 an output wire
// starts at output point 2, while an in/out wire starts at input point 2, since in/out points are
// looked up on the input side.
ZIO* ZLink::zgetSourcePoint(ZConnectivityComponent* component) const
{
    if (component == nullptr)
        return nullptr;
    return linkBehavior != ZORVAN_LINK_OUTPUT ? component->ZgetInputPoint(sourceIndex)
                                              : component->ZgetOutputPoint(sourceIndex);
}

// Both kinds of wire end on the input side. The result is null until the destination has been
// connected, even when its ID is known.
ZIO* ZLink::zgetDestinationPoint() const
{
    return destinationComponent != nullptr ? destinationComponent->ZgetInputPoint(destinationIndex) : nullptr;
}

bool ZLink::ZreConnectLinks()
{
    return ZreConnectLinks(nullptr, nullptr);
}

// Looks up both ends by ID and attaches the wire to its destination point. The answer is false
// only when a destination component was found but its point is absent, does not fit or refuses the
// wire. True therefore also covers a wire that has nothing to connect to yet, so test
// destinationComponent to learn whether it is attached.
bool ZLink::ZreConnectLinks(const ZComponent* knownHolder, ZBaseContainer* knownDesign)
{
    ZASSERT_MODEL_THREAD();
    // The design that holds both ends, cached at initialisation and kept by ZupdateParentContainer.
    ZComponent* holder = containerComponent != nullptr ? containerComponent : ZgetContainerComponent();
    // A caller that reconnects many wires of one design can pass the holder and its design to
    // spare a dynamic_cast per wire. The pair is not checked, so knownDesign must be the same
    // object as knownHolder.
    auto* design = holder != nullptr && holder == knownHolder ? knownDesign : dynamic_cast<ZBaseContainer*>(holder);
    if (design == nullptr)
        return true;

    if (sourceComponentID != 0)
    {
        auto* source = ZobjectAs<ZConnectivityComponent>(design->ZgetChildComponent(sourceComponentID));
        if (source != nullptr)
        {
            if (sourceComponent != nullptr && sourceComponent != source)
                ZLogger::Zlog(ZLOG_WARNING, "ZLink::ZreConnectLinks: Reconnecting with a different source object");
            // Only the pointer is set here. The source point's lists are not touched, so putting
            // the wire into one of them is a separate step.
            sourceComponent = source;
        }
    }
    if (destinationComponentID == 0)
        return true;
    auto* destination = ZobjectAs<ZConnectivityComponent>(design->ZgetChildComponent(destinationComponentID));
    // An unknown destination is not an error: the IDs stay in place, and a later call can finish
    // the connection once the component is there.
    if (destination == nullptr)
        return true;
    if (destinationComponent != nullptr && destinationComponent != destination)
        ZLogger::Zlog(ZLOG_WARNING, "ZLink::ZreConnectLinks: Reconnecting with a different destination object");

    ZIO* point = destination->ZgetInputPoint(destinationIndex);
    if (point == nullptr)
    {
        zlogWithNumber(ZLOG_ERROR,
                       "ZLink::ZreConnectLinks: Cannot get point. Error connecting inputs for destination object :",
                       destinationComponentID);
        return false;
    }
    // Both ends must carry the same signal type.
    if (auto* sourcePoint = ZobjectAs<ZIO>(container))
        if (!ZIO::ZareLinkCompatibleTypes(sourcePoint->ioType, point->ioType))
        {
            // The type check comes before anything is attached, so a refused wire leaves the
            // destination point as it was. It is skipped when the wire has no point as its
            // container.
            zlogWithNumber(
                ZLOG_ERROR,
                "ZLink::ZreConnectLinks: Point type mismatch. Error connecting inputs for destination object :",
                destinationComponentID);
            return false;
        }
    // The direction of the destination point, not linkBehavior, chooses the place where the wire
    // is attached.
    if (point->ZisInOut())
    {
        if (destination->ZconnectInOutDestPoint(destinationIndex, this))
        {
            // Set only after the point took the wire, because ZdisconnectDestination reads a set
            // pointer as a connection that has to be undone.
            destinationComponent = destination;
            return true;
        }
        zlogWithNumber(ZLOG_ERROR, "ZLink::ZreConnectLinks: Error connecting inout for destination object :",
                       destinationComponentID);
        return false;
    }
    // An output point found on the input side cannot end a wire.
    if (!point->ZisInput())
    {
        zlogWithNumber(ZLOG_ERROR,
                       "ZLink::ZreConnectLinks: Invlid type. Error connecting inputs for destination object :",
                       destinationComponentID);
        return false;
    }
    if (destination->ZconnectInputPoint(destinationIndex, this))
    {
        destinationComponent = destination;
        return true;
    }
    zlogWithNumber(ZLOG_ERROR,
                   "ZLink::ZreConnectLinks: Error connecting inputs for destination object :", destinationComponentID);
    return false;
}

// Takes the wire off its destination and leaves the source alone. The point is found again through
// destinationIndex, so the index must not change between connecting and disconnecting.
void ZLink::ZdisconnectDestination()
{
    ZASSERT_MODEL_THREAD();
    if (destinationComponent == nullptr)
        return;
    ZIO* point = zgetDestinationPoint();
    // The destination's direction chose where the wire was attached, so it is taken from there.
    bool done = false;
    if (point != nullptr)
    {
        // Membership is tested first, so that a wire never removes another one that has taken its
        // place at the point.
        if (point->ZisInOut() && point->inOutDestLinks.contains(this))
            done = point->ZremoveInOutDestLink(this);
        else if (point->inputLink == this)
            done = point->ZremoveInputLink(this);
    }
    if (!done)
    {
        if (linkBehavior != ZORVAN_LINK_OUTPUT)
            zlogWithNumber(
                ZLOG_ERROR,
                "ZConnectivityComponent::ZdisconnectInOutDestPoint: Error disconnecting InOut Source Point index:",
                destinationIndex);
        else
            zlogWithNumber(ZLOG_ERROR,
                           "ZConnectivityComponent::ZdisconnectInputPoint: Error disconnecting Input Point index:",
                           destinationIndex);
    }
    // Cleared even when the removal failed: the error is logged once, and a second call returns at
    // the top.
    destinationComponent = nullptr;
}

// The source point owns the wire through its list, so a successful removal here also ends that
// ownership.
void ZLink::zdisconnectSource()
{
    if (sourceComponent == nullptr)
        return;
    ZIO* point = zgetSourcePoint(sourceComponent);
    bool done = false;
    // linkBehavior picks both the point and the list to search. It must still be the value the
    // wire was attached with, or the wire is looked for in the wrong list.
    if (linkBehavior != ZORVAN_LINK_OUTPUT)
    {
        if (point != nullptr && point->ZisInOut())
            done = point->ZremoveInOutSourceLink(this);
        if (!done)
            zlogWithNumber(
                ZLOG_ERROR,
                "ZConnectivityComponent::ZdisconnectInOutSourcePoint: Error disconnecting InOut Source Point index:",
                sourceIndex);
    }
    else
    {
        if (point != nullptr)
            done = point->ZremoveOutputLink(this);
        if (!done)
            zlogWithNumber(ZLOG_ERROR,
                           "ZConnectivityComponent::ZdisconnectOutputPoint: Error disconnecting Output Point index:",
                           sourceIndex);
    }
    sourceComponent = nullptr;
}

// Detaches both ends but does not delete the wire. Once the source point has let go of it, the
// caller has to destroy it or hand it to a new owner. An end that was never resolved is skipped.
void ZLink::ZdisconnectComponent()
{
    ZASSERT_MODEL_THREAD();
    ZdisconnectDestination();
    zdisconnectSource();
}

// A snapshot of the geometry with the wire's type and kind. The ends and the tag are not part of
// it, so restoring a route does not reconnect anything.
ZLink::Route ZLink::ZgetRoute() const
{
    Route route;
    route.startX = startX;
    route.startY = startY;
    route.endX = endX;
    route.endY = endY;
    std::copy(std::begin(bendX), std::end(bendX), std::begin(route.bendX));
    std::copy(std::begin(bendY), std::end(bendY), std::begin(route.bendY));
    route.linkType = linkType;
    route.bendCount = bendCount;
    route.linkBehavior = linkBehavior;
    route.bendPointsPresent = bendPointsPresent;
    return route;
}

void ZLink::ZsetRoute(const Route& route)
{
    ZASSERT_MODEL_THREAD();
    // An unchanged route returns early and so leaves no undo row. The whole bend arrays are
    // compared, including entries past bendCount.
    const bool same = route.startX == startX && route.startY == startY && route.endX == endX && route.endY == endY &&
                      std::equal(std::begin(bendX), std::end(bendX), std::begin(route.bendX)) &&
                      std::equal(std::begin(bendY), std::end(bendY), std::begin(route.bendY)) &&
                      route.linkType == linkType && route.bendCount == bendCount &&
                      route.linkBehavior == linkBehavior && route.bendPointsPresent == bendPointsPresent;
    if (same)
        return;
    // Within a gesture the route of before is recorded as a row, never a copy of the wire.
    if (auto* undo = ZgetHoldingUndoBuffer(); undo != nullptr && undo->ZisInUndoGroup())
        undo->ZrecordRoute(*this);
    // The fields are overwritten only after the recording above, which is handed this wire and
    // needs to find the old route in it.
    startX = route.startX;
    startY = route.startY;
    endX = route.endX;
    endY = route.endY;
    std::copy(std::begin(route.bendX), std::end(route.bendX), std::begin(bendX));
    std::copy(std::begin(route.bendY), std::end(route.bendY), std::begin(bendY));
    linkType = route.linkType;
    bendCount = route.bendCount;
    linkBehavior = route.linkBehavior;
    bendPointsPresent = route.bendPointsPresent;
}

// Copies the geometry only: the target keeps its own ends, kind and tag.
void ZLink::ZcopyLinkPositionWithOffset(ZLink* target, int dx, int dy)
{
    if (target == nullptr)
        return;
    target->startX = startX + dx;
    target->startY = startY + dy;
    target->endX = endX + dx;
    target->endY = endY + dy;
    for (int k = 0; k < C_numBendPoints; ++k)
    {
        // Only bends in use are moved. With bendCount 2 and dx 10, bends 0 and 1 shift by 10,
        // while an unused bend at 0, 0 stays there. If it moved too, it would no longer count as
        // unset and would be written to the file.
        const bool moved = k < bendCount;
        target->bendX[k] = bendX[k] + (moved ? dx : 0);
        target->bendY[k] = bendY[k] + (moved ? dy : 0);
    }
    target->linkType = linkType;
    target->bendCount = bendCount;
    target->bendPointsPresent = bendPointsPresent;
}

ZIO* ZLink::ZreObtainSourceIOObject()
{
    // The design has to be found before container is replaced below, because the search for it
    // goes through the container.
    auto* design = dynamic_cast<ZBaseContainer*>(ZgetContainerComponent());
    if (design == nullptr || sourceComponentID == 0)
        return nullptr;
    auto* source = dynamic_cast<ZConnectivityComponent*>(design->ZgetChildComponent(sourceComponentID));
    if (source == nullptr)
    {
        zlogWithNumber(ZLOG_ERROR, "ZLink::ZreObtainSourceDestintaionIOObject: Source Component Not found for ID :",
                       sourceComponentID);
        return nullptr;
    }
    sourceComponent = source;
    ZIO* point = zgetSourcePoint(source);
    // The wire is bound to the point at sourceIndex again. If there is none, container becomes
    // null and the wire can no longer reach its design through it.
    container = point;
    return point;
}

bool ZLink::ZsupportWireTag()
{
    // Both ends must be connected, and the wire must lead from an output point to an input point;
    // in/out wires take no tag.
    ZIO* source = zgetSourcePoint(sourceComponent);
    ZIO* destination = zgetDestinationPoint();
    return source != nullptr && source->ZisOutput() && destination != nullptr && destination->ZisInput();
}

// True when no wire from another output point in the design carries the tag. False can also mean
// that the source point or the design could not be found, so it does not prove a clash.
bool ZLink::ZcheckLinkTagName(const juce::String& name)
{
    ZIO* ownSource = zgetSourcePoint(sourceComponent);
    if (ownSource == nullptr)
        return false;
    auto* design = dynamic_cast<ZBaseContainer*>(ZgetContainerComponent());
    if (design == nullptr)
        return false;
    for (auto* child : design->children)
    {
        auto* component = dynamic_cast<ZConnectivityComponent*>(child);
        if (component == nullptr)
            continue;
        // The smallest of the three bounds keeps the unchecked access below within the array: a
        // count of 8 with only 6 stored points gives 6.
        const int limit = juce::jmin(component->numOutputPoints, component->outputPoints.size(),
                                     ZConnectivityComponent::C_maxPointsPerSide);
        for (int j = 0; j < limit; ++j)
        {
            ZIO* point = component->outputPoints.getUnchecked(j);
            // Wires that start at the same output point may share a tag, so the wire's own source
            // point is left out.
            if (point == nullptr || point == ownSource)
                continue;
            if (!point->ZisOutput())
            {
                ZLogger::Zlog(ZLOG_ERROR, "ZIO::ZcheckLinkTagName: Trying to check name tag for an input point");
                return false;
            }
            // A name left in tagName does not count while isTagged is off. The comparison is
            // case-sensitive.
            for (auto* entry : point->outputLinks)
                if (auto* other = dynamic_cast<ZLink*>(entry))
                    if (other->isTagged && other->tagName == name)
                        return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- XML

bool ZLink::ZupdateXML(juce::OutputStream* stream, bool, bool panelTarget, bool deviceTarget)
{
    // Children are never written for a wire, whatever the caller asks for.
    return ZComponent::ZupdateXML(stream, false, panelTarget, deviceTarget);
}

bool ZLink::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZFieldLevel::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    for (int i = 0; i < C_numBendPoints; ++i)
    {
        // A bend at 0, 0 counts as unset and is left out; the loader starts from zeros and so gets
        // the same values back.
        if (bendX[i] == 0 && bendY[i] == 0)
            continue;
        char x[8], y[8];
        bendNames(i, x, y);
        // Each coordinate is written on its own: bend 1 at 0, 40 gives only P1Y with 40, and the
        // absent P1X is read as 0.
        if ((bendX[i] != 0 && !ZXMLAttributes::Zwrite(stream, x, bendX[i])) ||
            (bendY[i] != 0 && !ZXMLAttributes::Zwrite(stream, y, bendY[i])))
            return false;
    }
    return true;
}

// Reads the attributes and no child elements. The ends stay plain IDs until ZreConnectLinks is
// called.
bool ZLink::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    return ZloadXMLAttribute(element);
}

bool ZLink::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (element == nullptr || !ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    // The count is not saved but follows from the type, so this has to come after the field table
    // has read linkType.
    bendCount = ZbendCountForType(linkType);
    bendPointsPresent = false;
    // "P<i>X" and "P<i>Y" in one walk over the attributes; the first of a repeated name counts.
    bool seenX[C_numBendPoints] = {}, seenY[C_numBendPoints] = {};
    // Cleared first, since an absent attribute means 0 and the wire may hold bends from before.
    for (int i = 0; i < C_numBendPoints; ++i)
        bendX[i] = bendY[i] = 0;
    ZXMLAttributes::ZforEachAttribute(*element,
                                      [&](const juce::String& name, const juce::String& value)
                                      {
                                          const char* n = name.getCharPointer().getAddress();
                                          // The tests run from left to right and stop at the first
                                          // mismatch, so a short name such as "P" is never read
                                          // past its closing zero. "P12X" fails at the third
                                          // character.
                                          if (n[0] != 'P' || n[1] < '0' || n[1] >= '0' + C_numBendPoints ||
                                              (n[2] != 'X' && n[2] != 'Y') || n[3] != 0)
                                              return;
                                          const int i = n[1] - '0';
                                          // X and Y are tracked apart, so a repeated P0X does not
                                          // block P0Y.
                                          bool& seen = n[2] == 'X' ? seenX[i] : seenY[i];
                                          if (seen)
                                              return;
                                          seen = true;
                                          (n[2] == 'X' ? bendX : bendY)[i] = ZXMLAttributes::ZdecimalAs<int>(value);
                                      });
    // Worked out from the values: bend attributes that are all 0 count as no bends.
    for (int i = 0; i < C_numBendPoints; ++i)
        if (bendX[i] != 0 || bendY[i] != 0)
            bendPointsPresent = true;
    return true;
}

// ---------------------------------------------------------------- properties and labels

bool ZLink::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    const bool readOnly = !editing;
    if (ZIO* source = sourceComponent != nullptr ? sourceComponent->ZgetOutputPoint(sourceIndex) : nullptr)
        list.ZaddPropertyData((ZorvanPropertyID) C_propSourceLabel, readOnly, juce::var(source->ZgetDisplayLabel()));
    if (ZIO* destination = zgetDestinationPoint())
    {
        list.ZaddPropertyData((ZorvanPropertyID) C_propDestinationLabel, readOnly,
                              juce::var(destination->ZgetDisplayLabel()));
        // This row starts empty because it shows no stored value; it only takes a text to be given
        // to both ends.
        list.ZaddPropertyData((ZorvanPropertyID) C_propPropagateLabel, readOnly, juce::var(juce::String()));
    }
    if (isTagged)
        list.ZaddPropertyData((ZorvanPropertyID) C_propWireTag, readOnly, juce::var(tagName));
    return true;
}

// The base is asked first. The three label edits add no row for the wire, as the labels are kept
// by the points and not in a field here.
ZBaseObject::ZEditRecord ZLink::ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const
{
    const auto below = ZFieldLevel::ZdescribeEdit(id, rows);
    if (below != ZEditRecord::None)
        return below;
    switch ((int) id)
    {
    case C_propSourceLabel:
    case C_propDestinationLabel:
    case C_propPropagateLabel:
        return ZEditRecord::Recorded;
    default:
        return ZEditRecord::None;
    }
}

bool ZLink::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    // A property taken by the base ends here, without the label steps or the notifications below.
    if (ZFieldLevel::ZupdatePropertyAttributes(id, value))
        return true;
    juce::String text = value.toString();
    juce::String reason;
    ZIO* source = sourceComponent != nullptr ? sourceComponent->ZgetOutputPoint(sourceIndex) : nullptr;
    ZIO* destination = zgetDestinationPoint();
    ZIO* changedLast = nullptr;

    // Relabels one point in a fixed order: check, change, post-processing. A refused name shows
    // the reason and changes nothing. The text is passed by reference, so each step sees what the
    // one before left in it.
    auto relabel = [&](ZIO* point, bool propagate)
    {
        if (!point->ZtriggerConnectivityComponentCheckLabelName(propagate, point, point, text, reason))
        {
            ZMessageBox::ZshowWarningMessage(reason);
            return false;
        }
        point->ZtriggerConnectivityComponentLabelChange(propagate, point, point, false, text);
        point->ZtriggerConnectivityComponentPostLabelChangeProcessing(propagate, point, point, text);
        return true;
    };

    switch ((int) id)
    {
    case C_propSourceLabel:
        if (source == nullptr || !relabel(source, false))
            return false;
        changedLast = source;
        break;
    case C_propDestinationLabel:
        if (destination == nullptr || !relabel(destination, false))
            return false;
        changedLast = destination;
        break;
    case C_propPropagateLabel:
        if (source == nullptr || destination == nullptr)
            return false;
        // Both points are checked before either is changed; otherwise a refusal at the destination
        // would leave the source already relabelled. Only the destination is asked to propagate.
        if (!source->ZtriggerConnectivityComponentCheckLabelName(false, source, source, text, reason) ||
            !destination->ZtriggerConnectivityComponentCheckLabelName(true, destination, destination, text, reason))
        {
            ZMessageBox::ZshowWarningMessage(reason);
            return false;
        }
        source->ZtriggerConnectivityComponentLabelChange(false, source, source, false, text);
        source->ZtriggerConnectivityComponentPostLabelChangeProcessing(false, source, source, text);
        // The source is notified here because the call after the switch reaches only changedLast,
        // which is the destination in this case.
        source->ZtriggerSizableComponentDataModelUpdatedCallback();
        destination->ZtriggerConnectivityComponentLabelChange(true, destination, destination, false, text);
        destination->ZtriggerConnectivityComponentPostLabelChangeProcessing(true, destination, destination, text);
        changedLast = destination;
        break;
    default:
        return false;
    }
    // changedLast cannot be null here: each case sets it before its break, and the other paths
    // return.
    changedLast->ZtriggerSizableComponentDataModelUpdatedCallback();
    ZpropagateParentModifiedState(true);
    return true;
}

// Passes the check on to the point at the far end, which becomes the new origin while the target
// stays the same. An unattached wire agrees, so it does not block a label change.
bool ZLink::ZtriggerConnectivityComponentCheckLabelName(bool propagate, ZComponent*, ZComponent* target,
                                                        juce::String& name, juce::String& message)
{
    ZIO* point = zgetDestinationPoint();
    if (point == nullptr)
        return true;
    return point->ZtriggerConnectivityComponentCheckLabelName(propagate, point, target, name, message);
}

bool ZLink::ZtriggerConnectivityComponentLabelChange(bool propagate, ZComponent*, ZComponent* target, bool flag,
                                                     juce::String& text)
{
    ZIO* point = zgetDestinationPoint();
    if (point == nullptr)
        return true;
    // The view update is triggered only when the point accepted the change; a refusal goes
    // straight back to the caller.
    if (!point->ZtriggerConnectivityComponentLabelChange(propagate, point, target, flag, text))
        return false;
    point->ZtriggerSizableComponentDataModelUpdatedCallback();
    return true;
}

bool ZLink::ZtriggerConnectivityComponentPostLabelChangeProcessing(bool propagate, ZComponent*, ZComponent* target,
                                                                   juce::String& text)
{
    ZIO* point = zgetDestinationPoint();
    if (point == nullptr)
        return true;
    return point->ZtriggerConnectivityComponentPostLabelChangeProcessing(propagate, point, target, text);
}

// ---------------------------------------------------------------- DXF and bill of materials

bool ZLink::ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                      unsigned int& handle)
{
    // With C_noColour the entity is written without a colour entry.
    return ZprintDXFAttribute(stream, origin, size, handle, ZDxfDocWriter::C_noColour);
}

bool ZLink::ZprintDXFAttribute(juce::OutputStream* target, juce::Point<int>*, juce::Point<int>*, unsigned int& handle,
                               unsigned int colour)
{
    if (target == nullptr)
        return false;
    // The entity is gathered and written in one write, whose result is the answer.
    juce::MemoryOutputStream buffer;
    auto* stream = &buffer;
    // The drawing origin comes from the shared writer and not from the origin parameter, so it
    // must be set before wires are printed.
    const juce::Point<int> drawingOrigin = ZDxfDocWriter::C_SingletonDXF.containerOrigin;
    juce::Array<juce::Point<int>> vertices;
    vertices.add({startX, startY});
    // Start, bends in use and end: a wire with two bends gives four vertices. The cap keeps a
    // bendCount that is too large from reading past the arrays.
    for (int i = 0; i < juce::jmin(bendCount, (int) C_numBendPoints); ++i)
        vertices.add({bendX[i], bendY[i]});
    vertices.add({endX, endY});

    // DXF is a sequence of group codes, each followed by its value, so these calls belong together
    // in pairs and their order matters.
    ZDxfDocWriter::ZwriteInt(stream, 0);
    ZDxfDocWriter::ZwriteText(stream, "LWPOLYLINE");
    ZDxfDocWriter::ZwriteInt(stream, 5);
    // The handle is used and then advanced for the next entity. It moves on even if the final
    // write fails.
    ZDxfDocWriter::ZwriteInt(stream, (int) handle++);
    ZDxfDocWriter::ZwriteInt(stream, 100);
    ZDxfDocWriter::ZwriteText(stream, "AcDbEntity");
    if (colour != ZDxfDocWriter::C_noColour)
    {
        ZDxfDocWriter::ZwriteInt(stream, 420);
        // The top byte is masked off to leave 24-bit RGB: 0xFF112233 becomes 0x112233.
        ZDxfDocWriter::ZwriteInt(stream, (int) (colour & 0x00FFFFFFu));
    }
    ZDxfDocWriter::ZwriteInt(stream, 100);
    ZDxfDocWriter::ZwriteText(stream, "AcDbPolyline");
    ZDxfDocWriter::ZwriteInt(stream, 90);
    // Must equal the number of coordinate pairs written below.
    ZDxfDocWriter::ZwriteInt(stream, vertices.size());
    for (const auto& v : vertices)
    {
        ZDxfDocWriter::ZwriteInt(stream, 10);
        ZDxfDocWriter::ZwriteInt(stream, drawingOrigin.x + v.x);
        ZDxfDocWriter::ZwriteInt(stream, 20);
        // Y is subtracted because DXF counts upwards while the design counts downwards: origin
        // 1000 and vertex 50 give 950.
        ZDxfDocWriter::ZwriteInt(stream, drawingOrigin.y - v.y);
    }
    return ZDxfDocWriter::ZflushEntity(target, buffer);
}

void ZLink::ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool newItem,
                         int& itemNumber, int& subItemNumber)
{
    // Without a row nothing is numbered: both counters and the added flag keep their values.
    if (row == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZLink::ZfillBOMList: null bomData");
        return;
    }
    // The counters belong to the caller and run on across calls. With item 4 and sub-item 2 coming
    // in, a row that is not a new item gets 4 and 3.
    if (newItem)
        ++itemNumber;
    else
        ++subItemNumber;
    row->itemNumber = itemNumber;
    row->subItemNumber = subItemNumber;
    if (addToList)
        list.add(row);
    // Reports that the row was numbered, even when addToList is false and the row was not put in
    // the list.
    added = true;
}
