#pragma once
// The CAN bus panels of a Tolmar DSP processor (object 130025, element CAN_CONTROLLER),
// created, cloned, read and written with the processor. Panels are added without undo.
#include "objects/ZNamedContainer.h"

class ZControlPanelCANContainer;

class ZCANControllerContainer : public ZNamedContainer
{
public:
    ZCANControllerContainer();
    ~ZCANControllerContainer() override;

    bool ZloadXML(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // A new CAN panel read from the built-in template, named, with the bus ID (0 to 15) and the
    // template's name, added. Null with an ERROR line for another bus ID or a template that
    // cannot be read; nothing is added then.
    ZControlPanelCANContainer* ZcreateSpecificChild(const juce::String& resourceName, const juce::String& name,
                                                    juce::uint8 busID);
    // The controller makes no default panel (ERROR line, false).
    bool ZcreateDefaultChild() override;
    // One mini-panel editor per CAN panel, in child order.
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;

    static const juce::String C_allowedXMLNode[1]; // CAN_PANEL
    static const juce::String C_elementTag;        // CAN_CONTROLLER
    static constexpr ZorvanObjectID C_objectID = 130025;
    static constexpr ZorvanObjectID C_panelEditorObjectID = 220019;

protected:
    // Only CAN panels are read as children.
    bool zacceptsLoadedChild(ZBaseObject& child) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZCANControllerContainer)
};
