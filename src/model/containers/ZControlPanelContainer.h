#pragma once
// A control panel page: controls and drawing items on a canvas, with an optional password.
// The Tolmar control-screen page (TOLMAR_PANEL) is the kind the Tolmar devices hold.
#include "objects/ZUndoableContainer.h"

class ZControlPanelContainer : public ZFieldLevel<ZControlPanelContainer, ZUndoableContainer>
{
public:
    ZControlPanelContainer();
    ~ZControlPanelContainer() override;

    // PASSWORD when set; a clone keeps its own.
    static const ZFieldList<ZControlPanelContainer> C_fields;

    bool ZloadXML(juce::XmlElement* element) override;

    // Points the panel's DSP-bound controls at a device of the project (component ID) and
    // its processor (physical ID, 0 when not known yet).
    virtual void ZupdateTolmarControlObjectTargetDeviceID(juce::uint16 componentID, juce::int64 physicalID);

    juce::String password;
    juce::uint16 targetComponentID = 0;
    juce::int64 targetPhysicalID = 0;

    static const juce::String C_allowedXMLNode[1];

protected:
    // The panel's element under the kind's own tag: attributes, then the children.
    bool zupdateElementXML(const juce::String& tag, juce::OutputStream* stream, bool withChildren, bool panelTarget,
                           bool deviceTarget);

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlPanelContainer)
};

// The control-screen page of a Tolmar control device (object 130020).
class ZTolmarControlPanelContainer : public ZControlPanelContainer
{
public:
    ZTolmarControlPanelContainer();
    ~ZTolmarControlPanelContainer() override;

    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    static const juce::String C_elementTag; // TOLMAR_PANEL
    static constexpr ZorvanObjectID C_objectID = 130020;

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarControlPanelContainer)
};
