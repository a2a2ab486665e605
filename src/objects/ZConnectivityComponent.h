#pragma once
// A named component that owns connection points: an input list (inputs and in/outs) and an output list.
#include "objects/ZNamedComponent.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ZIO;

class ZConnectivityComponent : public ZFieldLevel<ZConnectivityComponent, ZNamedComponent>
{
public:
    // Points per side that walks, writers and readers handle.
    static constexpr int C_maxPointsPerSide = 256;
    static constexpr juce::uint8 C_classKind = Z_CLASS_CONNECTIVITY;

    ZConnectivityComponent();
    ~ZConnectivityComponent() override;

    // Point counts and channel offsets; a clone takes the point tag tables too, not the offsets.
    static const ZFieldList<ZConnectivityComponent> C_fields;

    // ZBaseObject / ZComponent
    void ZobjectInitialize() override;
    // The fields, then the target's points rebuilt and each point cloned.
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The point lists' blocks.
    void ZprefetchForSave() const override;
    bool ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                   unsigned int& handle) override;
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    void ZreMapObjectID(ZorvanObjectID id) override;
    void ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool newItem,
                      int& itemNumber, int& subItemNumber) override;
    bool ZpropagateChildModifiedState(bool modifiedState) override;
    bool ZtriggerConnectivityComponentCheckLabelName(bool propagate, ZComponent* source, ZComponent* origin,
                                                     juce::String& name, juce::String& message) override;
    bool ZtriggerConnectivityComponentLabelChange(bool propagate, ZComponent* source, ZComponent* origin, bool flag,
                                                  juce::String& label) override;
    bool ZtriggerConnectivityComponentPostLabelChangeProcessing(bool propagate, ZComponent* source, ZComponent* origin,
                                                                juce::String& label) override;
    void ZdisconnectComponent() override;
    void ZupdateParentContainer(ZComponent* parent) override;

    // (Re)builds the point lists from the definition; subclasses override it.
    virtual bool ZreConstructIOPointsFromDefinition();
    // True when following the wires from this component does not lead back to `target`.
    virtual bool ZcheckLinkLoop(ZComponent* target, bool flag, unsigned int visitStamp);

    bool ZconnectInputPoint(int index, ZComponent* link);
    bool ZconnectInOutDestPoint(int index, ZComponent* link);
    // Appends, per position from `first` to the count - 1, the point's label (or base label when empty),
    // or a null entry where there is no point.
    void ZgetInputPointLabelList(int first, juce::Array<juce::String*>& labels);
    void ZgetOutputPointLabelList(int first, juce::Array<juce::String*>& labels);

    // The point at a position of a list, or none outside the list.
    ZIO* ZgetInputPoint(int index) const;
    ZIO* ZgetOutputPoint(int index) const;
    // Renumbers the Dante indexes of the network-audio points, each list from 0.
    void ZrenumberDantePoints();

    // Element names accepted for points in the per-point form (fixed tables of ZIO, never freed).
    const juce::String* allowedInputTags = nullptr;
    const juce::String* allowedOutputTags = nullptr;
    const juce::String* allowedInOutTags = nullptr;
    int allowedTagCount = 0;

    juce::OwnedArray<ZIO> inputPoints; // inputs and in/outs
    juce::OwnedArray<ZIO> outputPoints;
    int numInputPoints = 0;         // NUM_IN_IO
    int numOutputPoints = 0;        // NUM_OUT_IO
    bool channelOffsetDone = false; // CH_OFFSET_DONE
    int inputOffset = 0;            // IN_OFFSET
    int outputOffset = 0;           // OUT_OFFSET

    // Undoes a recorded point rebuild on one of this block's sides: each point in `list` goes back to
    // its position of before (`originOf` gives it from its position now, -1 for a point the rebuild
    // made, which goes), and the points the rebuild took out go back to theirs; `size` positions.
    void ZputPointsBack(juce::OwnedArray<ZIO>& list, size_t size, const std::function<int(int)>& originOf,
                        std::vector<std::pair<int, std::unique_ptr<ZIO>>>& removed);

protected:
    // Number of list positions a walk visits: below the count, the list size and 256.
    static int zwalkLimit(int count, const juce::OwnedArray<ZIO>& list);
    // Disconnects and deletes every point, and empties both lists.
    void zdeleteAllPoints(bool disconnect);
    bool zloadLegacyPoints(juce::XmlElement* element);
    bool zloadPerPointForm(juce::XmlElement* element);
    // The output point that mirrors `point` for label propagation, or none.
    ZIO* zfindTwinOutputPoint(ZIO* point, ZComponent* origin) const;
    bool zallowsLabelPropagation() const;

    JUCE_DECLARE_NON_COPYABLE(ZConnectivityComponent)
};
