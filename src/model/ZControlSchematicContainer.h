#pragma once
// The project's control-logic schematic: a document of control-logic blocks and the links
// between their points, with the results of its last compile (largest logic buffer ID and
// the driver IDs its generic bindings use).
#include "model/ZBaseDevice.h"
#include "model/ZDocumentContainer.h"

class ZControlSchematicContainer : public ZDocumentContainer
{
public:
    ZControlSchematicContainer();
    ~ZControlSchematicContainer() override;

    bool ZloadXML(juce::XmlElement* element) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    // Bit 8 (256) of the pasted objects' kind mask: control-logic blocks.
    bool ZallowComponentPaste(unsigned int pasteMask) override;
    // The control logic belongs to the project, not to one device.
    unsigned short ZgetAssociatedDeviceProjectID() override;

    // Orders the blocks into their evaluation sequence and gives their points logic buffer
    // IDs from the installed allocators. The prepared blocks are appended to modules;
    // maxIOBufferOut is the largest logic buffer ID handed out.
    bool zpreCompileSchematic(juce::Array<ZBaseObject*>& modules, juce::uint16& levels, juce::uint16& audioBuffers,
                              juce::uint16& logicBuffers, juce::uint16& maxIOBufferOut, ZorvanResultStatus& status,
                              juce::String& message);

    int maxIOBuffer = 0;
    juce::Array<int> installedDrivers;

    static const juce::String C_allowedXMLNode[1];
    static const juce::String C_elementTag; // CTL_SCHEMATIC

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlSchematicContainer)
};
