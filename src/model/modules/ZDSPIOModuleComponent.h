#pragma once
// The processor's own inputs and outputs of one signal kind in a DSP schematic: signals enter
// at the output points of a source module and leave at the input points of an output module.
// The module knows how many physical channels of its kind the device offers and hands label
// changes of its points on to the device's matching physical point.
#include "model/modules/ZDSPModuleComponent.h"

// Relabels the point at `index` of a module's point list from the device side: a blank label
// clears it, and the module's views are told. False (nothing changed) without such a point.
bool ZsetModulePointLabel(ZComponent& module, const juce::OwnedArray<ZIO>& points, int index,
                          const juce::String& label);
// The rule for Dante output channel labels: not blank, and no other point of `pointType` in the
// list shows the same label. False with the user's message otherwise.
bool ZcheckDanteOutputLabel(const juce::OwnedArray<ZIO>& inputPoints, const ZIO& askingPoint, int pointType,
                            const juce::String& label, juce::String& message);
// The list a module keeps a point of that direction in: inputs for 0, outputs for 1; none for
// another direction or another object than a point.
const juce::OwnedArray<ZIO>* ZgetPointSideList(const ZConnectivityComponent& module, ZComponent* point);
// Tells the container (and through it the device) that the device's point of this type and
// number, on the opposite side of `point`, takes the label: a stand-in for that point is handed as
// the point.
void ZpassLabelToDevice(ZComponent& container, const ZIO& point, int number, int type, juce::String& label);

class ZDSPIOModuleComponent : public ZFieldLevel<ZDSPIOModuleComponent, ZDSPCompilableComponent>
{
public:
    ~ZDSPIOModuleComponent() override;

    // Nothing saved; a clone takes the physical connection counts. The sheet leaves off the
    // group counts (10, 11) on a Varnello-family schematic.
    static const ZFieldList<ZDSPIOModuleComponent> C_fields;

    void ZobjectInitialize() override;
    // Marks in a drawing the points that have a physical channel behind them.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    bool ZallowDelete() override;
    bool ZallowCopy() override;
    // Dante output channels (the input points of a network module) need unique, non-empty labels.
    bool ZtriggerConnectivityComponentCheckLabelName(bool flag, ZComponent* askingPoint, ZComponent* initiator,
                                                     juce::String& label, juce::String& message) override;
    // Passes a new point label to the device as the label of its matching physical point.
    bool ZtriggerConnectivityComponentPostLabelChangeProcessing(bool flag, ZComponent* point, ZComponent* initiator,
                                                                juce::String& label) override;
    int ZgetPhysicalInputConnection() override;
    int ZgetPhysicalOutputConnection() override;

    // The device offers this many physical inputs and outputs of the module's kind: a source
    // module takes the inputs as its connected outputs, any other the outputs as its connected
    // inputs; the module's views are told.
    void ZsetAvailablePhysicalIO(int inputs, int outputs);
    // Relabel one point from the device side (blank labels clear); an index outside the list
    // or without a point changes nothing.
    void ZsetInputPointLabel(int index, juce::String& label);
    void ZsetOutputPointLabel(int index, juce::String& label);

    static constexpr juce::uint32 C_physicalPointColour = 0xFF00EE33;

    const ZorvanIOType physicalIOType; // set by the kind, never saved
    int physicalInputConnection = 0;   // input points with a physical output channel behind them
    int physicalOutputConnection = 0;  // output points with a physical input channel behind them

protected:
    explicit ZDSPIOModuleComponent(ZorvanIOType type);

private:
    bool zhasPhysicalPoint() const;

    JUCE_DECLARE_NON_COPYABLE(ZDSPIOModuleComponent)
};

class ZDSPAudioIOModuleComponent : public ZDSPIOModuleComponent
{
public:
    ZDSPAudioIOModuleComponent();
    ~ZDSPAudioIOModuleComponent() override;
};

class ZDSPLogicIOModuleComponent : public ZDSPIOModuleComponent
{
public:
    ZDSPLogicIOModuleComponent();
    ~ZDSPLogicIOModuleComponent() override;
};

class ZDSPControlIOModuleComponent : public ZDSPIOModuleComponent
{
public:
    ZDSPControlIOModuleComponent();
    ~ZDSPControlIOModuleComponent() override;
};

class ZDSPNetworkIOModuleComponent : public ZDSPIOModuleComponent
{
public:
    ZDSPNetworkIOModuleComponent();
    ~ZDSPNetworkIOModuleComponent() override;
};
