#pragma once
// A generic device block of the system view (speaker, amplifier, source, Dante virtual device,
// switch, ...): it documents the wiring with its typed points, draws itself into DXF drawings and
// lists itself with its cables in the bill of materials. It has no network presence.
#include "objects/ZModuleConnectivityComponent.h"

class ZSystemComponent : public ZFieldLevel<ZSystemComponent, ZModuleConnectivityComponent>
{
public:
    ZSystemComponent();
    ~ZSystemComponent() override;

    // Manufacturer (20) and model (42) on the property sheet, read-only only when not editing.
    static const ZFieldList<ZSystemComponent> C_fields;

    // The module-connectivity initialisation, the system point tag tables and the project
    // canvas as the only paste target.
    void ZobjectInitialize() override;
    // "\n<COMPONENT", the attributes, the points with their cables, "\n</COMPONENT>".
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The named body with its title bar, then the definition's image below the title bar.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    // The block's row (name, manufacturer, model, first connection) and a row per further cable.
    void ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool newItem,
                      int& itemNumber, int& subItemNumber) override;

    // The IMAGE of the block's system-component definition; empty without one.
    juce::String ZgetImageName() const;

    static constexpr unsigned int C_projectCanvasPasteBit = 0x001;

private:
    JUCE_DECLARE_NON_COPYABLE(ZSystemComponent)
};

// Registers the device block class with the object factory.
bool ZregisterSystemComponentObjects();
