#pragma once
// A typed connection point of a connectivity component, with the wires that start or end at it.
#include "objects/ZComponent.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <unordered_map>

class ZLink;
class ZConnectivityComponent;
class ZBaseContainer;

// Views of a point (its pin in an editor) implement this to hear about wires.
class ZIOListener
{
public:
    virtual ~ZIOListener() = default;
    virtual void ZIONewInputAndOutputSourceLinkCreatedHandler(ZBaseObject* link, unsigned short sourceComponentID,
                                                              int sourceIndex, unsigned short destinationComponentID,
                                                              int destinationIndex)
    {
    }
    virtual void ZIONewOutputSourceLinkCreatedHandler(ZBaseObject* link, unsigned short sourceComponentID,
                                                      int sourceIndex, unsigned short destinationComponentID,
                                                      int destinationIndex)
    {
    }
    virtual void ZIOInputAndOutputSourceLinkDeletedHandler(ZBaseObject* link) {}
    virtual void ZIOOutputSourceLinkDeletedHandler(ZBaseObject* link) {}
    virtual void ZIOClearDanteConnectionName() {}
    virtual void ZIOAddDanteConnectionName(const juce::String& name) {}
};

// The component IDs of pasted objects: each copied object's ID and the ID of its copy, in
// the same order (an old ID found twice counts at its first place; an old ID without a new
// one at its place maps to 0). Built once for a paste, looked up per wire.
class ZPastedIDMap
{
public:
    ZPastedIDMap(const juce::Array<unsigned short>& oldComponentIDs,
                 const juce::Array<unsigned short>& newComponentIDs);

    // The copy's ID of an old ID; false when the old ID is not among the copied objects.
    bool ZfindNewID(unsigned short oldID, unsigned short& newID) const;

private:
    std::unordered_map<unsigned short, unsigned short> newIDs;
};

class ZIO : public ZFieldLevel<ZIO, ZComponent>
{
public:
    static constexpr int C_numIOTypes = 21;        // point types 0 to 20
    static constexpr int C_noIOType = 21;          // reader's marker for an absent PT
    static constexpr int C_noIOBehavior = 99;      // reader's marker for an absent IO
    static constexpr int C_maxPointsPerSide = 256; // points per side of a component
    static constexpr juce::uint8 C_classKind = Z_CLASS_IO;

    ZIO();
    ~ZIO() override;

    // Labels, group, type, direction and number; a clone takes the type index, card slot and
    // connected flag too.
    static const ZFieldList<ZIO> C_fields;

    // ZBaseObject / ZComponent
    void ZobjectInitialize() override;
    // The fields; a new object also gets copies of the wires.
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    bool ZloadXML(juce::XmlElement* element) override;
    // Type and direction are checked before the fields are read.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                   unsigned int& handle) override;
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    void ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool newItem,
                      int& itemNumber, int& subItemNumber) override;
    bool ZpropagateChildModifiedState(bool modifiedState) override;
    bool ZtriggerConnectivityComponentCheckLabelName(bool propagate, ZComponent* origin, ZComponent* target,
                                                     juce::String& name, juce::String& message) override;
    bool ZtriggerConnectivityComponentLabelChange(bool propagate, ZComponent* origin, ZComponent* target, bool flag,
                                                  juce::String& text) override;
    bool ZtriggerConnectivityComponentPostLabelChangeProcessing(bool propagate, ZComponent* origin, ZComponent* target,
                                                                juce::String& text) override;
    ZComponent* ZgetContainerComponent() override;
    void ZdisconnectComponent() override;
    // A point's change is undone by restoring the block that holds it.
    ZComponent* ZgetUndoSubject() override;
    void ZupdateParentContainer(ZComponent* parent) override;

    // Wire kind this point creates, and the wiring rules.
    virtual ZorvanObjectID ZgetLinkObjectID();
    // The output and in/out source lists own what they take: a wire added there is the
    // point's to free; one taken off again is its remover's (or the undo buffer's).
    virtual bool ZaddOutputLink(ZComponent* link);
    virtual bool ZaddInputLink(ZComponent* link);
    virtual bool ZaddInOutSourceLink(ZComponent* link);
    virtual bool ZaddInOutDestLink(ZComponent* link);
    virtual bool ZremoveOutputLink(ZComponent* link);
    virtual bool ZremoveInputLink(ZComponent* link);
    virtual bool ZremoveInOutSourceLink(ZComponent* link);
    virtual bool ZremoveInOutDestLink(ZComponent* link);
    // Adds a wire that starts here to the in/out source or the output list, which owns it then;
    // refused, it stays with the caller.
    bool ZadoptLink(std::unique_ptr<ZLink>& link, bool inOut);
    // Whether a wire read from a file fits this point: output wires on output points, in/out
    // wires on in/out points; logs the refusal otherwise.
    bool ZacceptsLoadedLink(const ZLink& link) const;
    // Network-audio points keep a Dante index; true when this point does and took it.
    virtual bool ZsetDanteIndex(int index);

    void ZsetPointIndex(int index);

    bool ZcheckLinkAlreadyExists(unsigned short sourceComponentID, int sourceIndex,
                                 unsigned short destinationComponentID, int destinationIndex);
    ZLink* ZcreateNewOutputLink(unsigned short sourceComponentID, int sourceIndex,
                                unsigned short destinationComponentID, int destinationIndex);
    ZLink* ZcreateNewInputAndOutputSourceLink(unsigned short sourceComponentID, int sourceIndex,
                                              unsigned short destinationComponentID, int destinationIndex);
    // Reconnects the wires this point starts; holder and design as ZLink::ZreConnectLinks takes them.
    bool ZreConnectIOLinks(const ZComponent* holder = nullptr, ZBaseContainer* design = nullptr);
    // Re-creates on this pasted point the wires of the point it was copied from that lead to
    // other copied objects, moved by dx, dy.
    bool ZreConnectIOLinksFromPastedObjects(ZIO* copiedFrom, const ZPastedIDMap& pastedIDs, int dx, int dy);
    bool ZreConnectIOLinksFromPastedObjects(ZIO* copiedFrom, juce::Array<unsigned short>& oldComponentIDs,
                                            juce::Array<unsigned short>& newComponentIDs, int dx, int dy);
    // Removes later wires of the output list that repeat an earlier wire's two ends.
    void ZremoveDuplicateOutputLinks();
    // Deletes a wire as one change: takes it off both its points, tells the source point's
    // listeners, marks the design modified, and records the removal in the design's undo
    // buffer (which keeps the wire) or destroys it. False, with the wire left as it is, when
    // no source point holds it.
    static bool ZdeleteLink(ZLink* link);

    // Sets the label (a blank text: none); a change is recorded, with the label of before, in the
    // nearest undo buffer above the point whose group is open.
    void ZtakeLabel(const juce::String& text);

    // The point's owning connectivity component, or none.
    ZConnectivityComponent* ZgetParentComponent() const;
    // The component ID wires use for this point's side (its owning component's ID; 0 without one).
    unsigned short ZgetParentComponentID() const;
    // Recomputes the connected flag from the four wire places.
    void ZupdateConnectedFlag();
    bool ZisInput() const { return ioBehavior == 0; }
    bool ZisOutput() const { return ioBehavior == 1; }
    bool ZisInOut() const { return ioBehavior == 2; }
    // The label shown for the point: its label, or the base label when that is empty.
    const juce::String& ZgetDisplayLabel() const { return label.isEmpty() ? baseLabel : label; }

    // Wires of two point types may join: equal types, where the hardware types 14, 15 and 16
    // count as the local types 0, 1 and 6 whose wires they create.
    static bool ZareLinkCompatibleTypes(int typeA, int typeB);
    static bool ZisValidIOType(int type) { return type >= 0 && type < C_numIOTypes; }
    // Asks for every cache line of the point's own fields ahead of a walk that reads them (a
    // save reads fields spread over all of them).
    void ZprefetchFields() const
    {
        const char* bytes = reinterpret_cast<const char*>(this);
        for (size_t at = 0; at < sizeof(ZIO); at += 64)
            __builtin_prefetch(bytes + at);
        __builtin_prefetch(bytes + sizeof(ZIO) - 1);
    }
    // The printable name of a type, or an empty text for a value outside 0 to 20.
    static const juce::String& ZgetIOTypeName(int type);
    // The element name of a point of a type and direction: the type's prefix and "_IN", "_OUT"
    // or "_INOUT" (for example "LA_OUT"); empty for a type or direction out of range.
    static juce::String ZgetElementName(int type, int direction);
    // Whether the tag is ZgetElementName (type, direction), compared without making the name.
    static bool ZisElementName(int type, int direction, const juce::String& tag);

    int ioType = 0;                                // PT
    int ioBehavior = 0;                            // IO: 0 input, 1 output, 2 in/out
    int pointIndex = 0;                            // NU
    juce::OwnedArray<ZComponent> outputLinks;      // the wires that start here
    ZComponent* inputLink = nullptr;               // not owned
    juce::OwnedArray<ZComponent> inOutSourceLinks; // the in/out wires that start here
    juce::Array<ZComponent*> inOutDestLinks;       // not owned
    juce::Array<ZIOListener*> ioListeners;         // not owned
    juce::String label;                            // LBL
    juce::String baseLabel;                        // BLBL
    int typeIndex = 0;                             // index among neighbouring points of the same type
    int groupType = 0;                             // GT
    int groupIndex = 0;                            // GI
    int cardSlot = -1;
    bool connected = false;
    int dragOffset = 0; // set by the owning block while a pin is dragged
    juce::uint32 dxfLabelColour = 0xFFFFFFFF;

    static const juce::String C_IOTypeName[C_numIOTypes];
    // Element prefix of each point type ("LA", "LL", "NA", ...).
    static const juce::String C_IOTypeElementPrefix[C_numIOTypes];
    static const ZorvanObjectID C_IOTypeToObjectID[C_numIOTypes];

    // Element names a component accepts for its points, per view.
    static const juce::String C_DSPAllowedInputIO[9];
    static const juce::String C_DSPAllowedOutputIO[9];
    static const juce::String C_DSPAllowedInputOutputIO[9];
    static const juce::String C_CTLAllowedInputIO[3];
    static const juce::String C_CTLAllowedOutputIO[3];
    static const juce::String C_CTLAllowedInputOutputIO[3];
    static const juce::String C_SystemAllowedInputIO[11];
    static const juce::String C_SystemAllowedOutputIO[11];
    static const juce::String C_SystemAllowedInputOutputIO[11];
    static const juce::String C_DeviceAllowedInputIO[11];
    static const juce::String C_DeviceAllowedOutputIO[11];
    static const juce::String C_DeviceAllowedInputOutputIO[11];

protected:
    // Creates a wire of this point's kind with `owner` as its container; none when that fails.
    std::unique_ptr<ZLink> zcreateLinkObject(ZIO* owner);
    ZLink* zcreateNewLink(int behaviour, unsigned short sourceComponentID, int sourceIndex,
                          unsigned short destinationComponentID, int destinationIndex, ZLink* geometryFrom, int dx,
                          int dy, const char* operationName, bool& created);
    void znotifyLinkCreated(bool inOut, ZLink* link, unsigned short sourceComponentID, int sourceIndex,
                            unsigned short destinationComponentID, int destinationIndex);
    // Calls `visit` on each owned wire (outputs, then in/out sources), skipping empty entries;
    // stops and gives false at the first wire it answers false for.
    template <typename Visit>
    bool zforEachOwnedLink(Visit&& visit)
    {
        for (const auto* list : {&outputLinks, &inOutSourceLinks})
            for (auto* link : *list)
                if (link != nullptr && !visit(link))
                    return false;
        return true;
    }
    // True when the owning component has the wire's source ID; otherwise logs errorText with the ID.
    bool zisSourceComponent(unsigned short sourceComponentID, const char* errorText) const;
    // Adds to or removes from one wire list of a point whose behaviour must be `behaviour`;
    // the texts are the log lines for a wrong point kind and for a wire already there / not there.
    // Nothing is recorded for undo here: the wire mutators record.
    template <typename List>
    bool zaddLinkTo(List& links, ZComponent* link, int behaviour, const char* wrongTypeText, const char* presentText);
    template <typename List>
    bool zremoveLinkFrom(List& links, ZComponent* link, int behaviour, const char* wrongTypeText,
                         const char* missingText);
    // Disconnects every wire of a snapshot and disposes of it (zdisposeDetached).
    void zdisconnectAndFree(const juce::Array<ZComponent*>& links);
    // A wire taken off its points: unless a point still holds it, the design's undo buffer
    // (looked up before the wire was disconnected) records its removal and keeps it, or it is
    // destroyed.
    void zdisposeDetached(ZComponent* link, ZUndoableContainer* undo);

    JUCE_DECLARE_NON_COPYABLE(ZIO)
};
