#pragma once
// A connectivity component whose points follow its definition's dimension table: groups 0 and 3
// once, group 1 once per input channel group, group 2 once per output channel group; or, for a
// user-defined block, per-type counts the user enters.
#include "objects/ZConnectivityComponent.h"

#include <juce_core/juce_core.h>

class ZConnectivityObjectDefinition;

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
    // Rebuilds both lists, keeping every point whose type and direction still fit its position.
    // Refused (false, lists unchanged) without a connectivity definition or when a side would
    // need more than 256 points.
    bool ZreConstructIOPointsFromDefinition() override;

    // The numbers of input and output points a rebuild would make.
    void ZcountPointsToBuild(juce::int64& inputs, juce::int64& outputs) const;

    int numInputGroups = 0;        // NUM_IN
    int numOutputGroups = 0;       // NUM_OUT
    int userInputCounts[21] = {};  // U_IN_t, indexed by point type
    int userOutputCounts[21] = {}; // U_OUT_t
    // Points come from the two user count tables; set by the user-defined block's initialisation.
    bool hasUserPoints = false;

    static const int C_userPointTypes[C_numUserPointTypes];

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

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

    JUCE_DECLARE_NON_COPYABLE(ZModuleConnectivityComponent)
};
