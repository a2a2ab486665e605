#pragma once
// A connectivity component whose points follow its definition's dimension table: groups 0 and 3
// once, group 1 once per input channel group, group 2 once per output channel group; or, for a
// user-defined block, per-type counts the user enters.
#include "objects/ZConnectivityComponent.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <memory>

class ZConnectivityObjectDefinition;

// The per-type point counts of a user-defined block (every count 0 until one is set), held apart
// so that other blocks carry only an empty pointer.
class ZUserPointCounts
{
public:
    using value_type = int;
    static constexpr int C_size = 21; // indexed by point type

    ZUserPointCounts() = default;
    int& operator[](int type)
    {
        if (counts == nullptr)
            counts = std::make_unique<Table>();
        return (*counts)[(size_t) type];
    }
    const int& operator[](int type) const { return (counts != nullptr ? *counts : C_zeros)[(size_t) type]; }
    // Every count 0 again.
    void Zclear() { counts.reset(); }

private:
    using Table = std::array<int, C_size>;
    static constexpr Table C_zeros{};
    std::unique_ptr<Table> counts;

    JUCE_DECLARE_NON_COPYABLE(ZUserPointCounts)
};

class ZModuleConnectivityComponent : public ZConnectivityComponent
{
public:
    static constexpr int C_numUserPointTypes = 6;

    ZModuleConnectivityComponent();
    ~ZModuleConnectivityComponent() override;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;
    // What a recorded step changed in the points, for its undo.
    struct ZPointRecord;

    // Rebuilds both lists, keeping every point whose type and direction still fit its position.
    // Refused (false, lists unchanged) without a connectivity definition or when a side would
    // need more than 256 points. The points taken out are freed.
    bool ZreConstructIOPointsFromDefinition() final;
    // The same rebuild; in a recorded step `record` (handed to the step by ZrunRecordedStep) keeps
    // the points it takes out, the points it adds and the labels it renews, else none. A subclass
    // that rebuilds more overrides this and calls its base's version first.
    virtual bool ZrebuildPoints(ZPointRecord* record);

    // The numbers of input and output points a rebuild would make.
    void ZcountPointsToBuild(juce::int64& inputs, juce::int64& outputs) const;

    // What a recorded step changed beyond the points, put back by its undo after them.
    class ZRebuildKept
    {
    public:
        virtual ~ZRebuildKept() = default;
        virtual void ZputBack(ZModuleConnectivityComponent& component) = 0;
    };
    // Runs an edit's step that may rebuild the points (and what a subclass keeps): while the
    // holding design records in a group, the points it takes out, the points it adds, the labels
    // it renews, the counts and offsets of before and the subclass's state join that group, so
    // undo puts them back (the wires on removed points are recorded as they are cut). The step
    // is handed the record (none outside a recording group) to pass to the rebuilds it runs.
    bool ZrunRecordedStep(const std::function<bool(ZPointRecord*)>& step);
    // The rebuild an edit of a count asks for, recorded.
    bool ZrebuildPointsForEdit();

    int numInputGroups = 0;        // NUM_IN
    int numOutputGroups = 0;       // NUM_OUT
    ZUserPointCounts userInputCounts;  // U_IN_t, indexed by point type
    ZUserPointCounts userOutputCounts; // U_OUT_t
    // Points come from the two user count tables; set by the user-defined block's initialisation.
    bool hasUserPoints = false;

    static const int C_userPointTypes[C_numUserPointTypes];

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    // A recorded step begins: the state a subclass's step changes beyond the points, kept now
    // and filled while the step runs (none: nothing more).
    virtual std::unique_ptr<ZRebuildKept> zbeginRecordedStep() { return nullptr; }
    // What zbeginRecordedStep made for the record (none without a record).
    static ZRebuildKept* zkeptOf(ZPointRecord* record);
    // Undo has put the points of before a recorded step back.
    virtual void zpointsPutBack() {}

private:
    // The steps of a rebuild, over one record of the two lists' next positions.
    struct RebuildSide;
    struct Rebuild;
    void zplacePoint(RebuildSide& side, int type, int direction, int group, int groupIndex,
                     const juce::String& baseText);
    void zplaceUserPoints(Rebuild& rebuild);
    void zplaceDefinitionPoints(Rebuild& rebuild, const ZConnectivityObjectDefinition& connectivity);
    void zplaceGroupTypePoints(Rebuild& rebuild, const ZConnectivityObjectDefinition& connectivity, int group,
                               int groupIndex, int type, const juce::String& suffix);
    // Takes a point out of the side's list, disconnected; kept by the side's record, else freed.
    void ztakePointOut(RebuildSide& side, int position);
    void ztrimPoints(RebuildSide& side);

    // The record of the recorded step running, handed to a step begun within it.
    ZPointRecord* stepRecord = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZModuleConnectivityComponent)
};
