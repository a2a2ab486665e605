#pragma once
// The project's control-logic schematic: a document of control-logic blocks and the links
// between their points, with the results of its last compile (largest logic buffer ID and
// the driver IDs its generic bindings use).
#include "model/devices/ZBaseDevice.h"
#include "model/containers/ZDocumentContainer.h"

class ZDSPZorvanNetlist;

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

    // Writes the control logic's block parameters into the netlist of the device that hosts
    // it; the two counts start at 0. False with status and message set on failure.
    bool ZgenerateNetlistParam(juce::uint32& parameterCount, juce::uint32& meterCount, ZDSPZorvanNetlist* netlist,
                               ZorvanResultStatus& status, juce::String& message);
    // Appends the generic protocol definition IDs the control logic uses, each once.
    void ZdetermineGenericProtocol(juce::Array<ZorvanObjectID>& ids);
    // Appends the locally installed Lua driver IDs it uses, each once, in stored order.
    void ZgetListOfLocallyInstalledLuaDriverID(juce::Array<juce::uint32>& ids);

    int maxIOBuffer = 0;
    juce::Array<int> installedDrivers;
    // The generic protocol IDs of the bound IO blocks, rebuilt by the project compile.
    juce::Array<ZorvanObjectID> genericProtocolIDs;

    static const juce::String C_allowedXMLNode[1];
    static const juce::String C_elementTag; // CTL_SCHEMATIC

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlSchematicContainer)
};
