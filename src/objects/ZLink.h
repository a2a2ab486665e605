#pragma once
// One wire of a design, from a source point to a destination point, named by component ID and point index.
#include "objects/ZComponent.h"

#include <juce_core/juce_core.h>

class ZIO;
class ZConnectivityComponent;
class ZBaseContainer;

// How a wire runs: from an output to an input point, or between in/out points.
using ZorvanLinkBehavior = int;
enum : int
{
    ZORVAN_LINK_OUTPUT = 0,
    ZORVAN_LINK_INOUT = 1
};

class ZLink : public ZFieldLevel<ZLink, ZComponent>
{
public:
    static constexpr int C_numBendPoints = 6;
    static constexpr juce::uint8 C_classKind = Z_CLASS_LINK;

    ZLink();
    ~ZLink() override;

    // The wire's fields; a clone takes the bend points too (written by hand: run-time names).
    static const ZFieldList<ZLink> C_fields;

    // ZBaseObject / ZComponent
    void ZobjectInitialize() override;
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // The wire's label entries set its points' labels, each recorded by the point.
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;
    bool ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                   unsigned int& handle) override;
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    void ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool newItem,
                      int& itemNumber, int& subItemNumber) override;
    bool ZtriggerConnectivityComponentCheckLabelName(bool propagate, ZComponent* origin, ZComponent* target,
                                                     juce::String& name, juce::String& message) override;
    bool ZtriggerConnectivityComponentLabelChange(bool propagate, ZComponent* origin, ZComponent* target, bool flag,
                                                  juce::String& text) override;
    bool ZtriggerConnectivityComponentPostLabelChangeProcessing(bool propagate, ZComponent* origin, ZComponent* target,
                                                                juce::String& text) override;
    ZComponent* ZgetContainerComponent() override;
    void ZdisconnectComponent() override;
    ZComponent* ZgetUndoSubject() override { return this; }

    // Makes a fresh wire describe a connection and connects it to its destination point.
    virtual bool ZinitializeNewLink(ZorvanLinkBehavior behaviour, unsigned short sourceComponentID, int sourceIndex,
                                    unsigned short destinationComponentID, int destinationIndex);

    // Finds both components by ID in the design and attaches the wire to its destination point.
    bool ZreConnectLinks();
    // The same where the caller knows a design: the wire's holder as a component (holder) and as
    // a container (design); a wire held by another holder finds its own.
    bool ZreConnectLinks(const ZComponent* holder, ZBaseContainer* design);
    // Detaches the wire from its destination point only (used before a refused wire is freed).
    void ZdisconnectDestination();
    void ZcopyLinkPositionWithOffset(ZLink* target, int dx, int dy);

    // The drawn route: ends, bends, kind and behaviour.
    struct Route
    {
        int startX = 0, startY = 0, endX = 0, endY = 0;
        int bendX[C_numBendPoints] = {};
        int bendY[C_numBendPoints] = {};
        int linkType = 0;
        int bendCount = 0;
        ZorvanLinkBehavior linkBehavior = ZORVAN_LINK_OUTPUT;
        bool bendPointsPresent = false;
    };
    Route ZgetRoute() const;
    // Sets the route. A wire's route follows the blocks it joins, so a change is recorded for
    // undo only as part of an open gesture (a move of blocks or of the wire itself).
    void ZsetRoute(const Route& route);
    ZIO* ZreObtainSourceIOObject();
    bool ZcheckLinkTagName(const juce::String& name);
    bool ZsupportWireTag();

    bool ZisInOutLink() const { return linkBehavior != ZORVAN_LINK_OUTPUT; }

    unsigned short sourceComponentID = 0;                   // SRCID
    unsigned short destinationComponentID = 0;              // DSTID
    int sourceIndex = 0;                                    // SRCIDX
    int destinationIndex = 0;                               // DSTIDX
    ZConnectivityComponent* sourceComponent = nullptr;      // not owned
    ZConnectivityComponent* destinationComponent = nullptr; // not owned
    ZorvanLinkBehavior linkBehavior = ZORVAN_LINK_OUTPUT;   // B
    int startX = 0, startY = 0, endX = 0, endY = 0;         // SX, SY, EX, EY
    int bendX[C_numBendPoints] = {};                        // P0X..P5X
    int bendY[C_numBendPoints] = {};                        // P0Y..P5Y
    int linkType = 0;                                       // T
    int bendCount = 0;
    bool bendPointsPresent = false;
    bool isTagged = false; // TAG
    juce::String tagName;  // TAG_N

    // Bend points in use for a link type: 2, 4 and 6 for types 2, 3 and 4, else 0.
    static int ZbendCountForType(int type) { return (type >= 2 && type <= 4) ? 2 * type - 2 : 0; }

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    // The point at the source index (output list, or input list for an in/out wire) of `component`.
    ZIO* zgetSourcePoint(ZConnectivityComponent* component) const;
    // The point at the destination index of the destination component's input list, or none.
    ZIO* zgetDestinationPoint() const;
    void zdisconnectSource();

    JUCE_DECLARE_NON_COPYABLE(ZLink)
};
