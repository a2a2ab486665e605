#pragma once
// The project's control-logic schematic: a document of control-logic blocks and the links
// between their points, with the results of its last compile (largest logic buffer ID and
// the driver IDs its generic bindings use).
#include "model/devices/ZBaseDevice.h"
#include "model/containers/ZDocumentContainer.h"

class ZDSPZorvanNetlist;
class ZCTLCompilableComponent;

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
    // The control-logic canvas, without a GUI twin; panel type: control logic.
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;

    // Control-logic blocks get device type 1.
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;

    // Orders the blocks into their evaluation sequence by level (output blocks last) and gives
    // their points logic buffer IDs from the installed logic pool. sequence gets every block
    // once; blockCount their number; largestID the largest logic buffer ID handed out (0: none).
    // A block that never gets a level (a loop without a feedback block) fails with CTL0002.
    bool zpreCompileSchematic(juce::Array<ZCTLCompilableComponent*>& sequence, juce::uint16& blockCount,
                              juce::uint16& largestID, ZorvanResultStatus& status, juce::String& message);

    // Writes every block value as a "/CTL/" parameter entry into the netlist of the device that
    // hosts the control logic (a Tolmar netlist); the two counts start at 0 and run across calls.
    // False with status 2 and a message naming the exceeded limit on failure.
    bool ZgenerateNetlistParam(juce::uint32& parameterCount, juce::uint32& meterCount, ZDSPZorvanNetlist* netlist,
                               ZorvanResultStatus& status, juce::String& message);
    // Enforced limits of one generation: entries refused above these counts.
    static constexpr juce::uint32 C_maxParameterCount = 16384;
    static constexpr juce::uint32 C_maxMeterCount = 2048;

    // Appends the protocol definition IDs of the I/O blocks' generic bindings, each once.
    void ZdetermineGenericProtocol(juce::Array<ZorvanObjectID>& ids);
    // genericProtocolIDs := the distinct protocol IDs of the generic bindings, in child order.
    void ZrebuildGenericProtocolIDs();
    // Appends the locally installed Lua driver IDs it uses, each once, in stored order.
    void ZgetListOfLocallyInstalledLuaDriverID(juce::Array<juce::uint32>& ids);

    int maxIOBuffer = 0;
    juce::Array<int> installedDrivers;
    // The generic protocol IDs of the bound IO blocks, rebuilt by the project compile.
    juce::Array<ZorvanObjectID> genericProtocolIDs;

    static const juce::String C_allowedXMLNode[1];
    static const juce::String C_elementTag; // CTL_SCHEMATIC
    static constexpr ZorvanObjectID C_editorObjectID = 220017;

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlSchematicContainer)
};
