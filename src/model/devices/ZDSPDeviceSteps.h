#pragma once
// The compile and push steps every DSP processor device shares, whatever its family: the
// schematic compile with the capture of the schematic image, the filling of the preset
// slots from the project presets, the completion of a Tolmar-form netlist with the network
// GPIO tables and the project controller's protocols and drivers (in ZTolmarNetlistSteps.cpp),
// and the hand-over of the images to the processor's proxy.
#include <juce_core/juce_core.h>

#include <functional>

#include "model/devices/ZBaseDevice.h"
#include "proxy/ZBaseProxy.h"

class ZBaseDevice;
class ZBaseObject;
class ZControlSchematicContainer;
class ZDeviceProxy;
class ZDSPTolmarNetlist;
class ZDSPZorvan3rdPartyControlConfig;
class ZDSPZorvanNetlist;
class ZDSPZorvanPreset;
class ZDSPZorvanSchematic;
class ZIO;
class ZPhysicalDevice;
class ZProjectContainer;

class ZDSPDeviceSteps
{
public:
    // The processor's identity-record ID, or 0 when it has no proxy.
    static juce::int64 ZgetProcessorID(ZPhysicalDevice* physical);

    // Validates the modules of the first schematic child, compiles it into the three
    // images, and captures the schematic's file into the schematic image through the
    // device's temporary "Schematic.xml". The caller has checked the processor's kind.
    // logPrefix begins the log line of a lost temporary file.
    static bool ZcompileSchematic(ZBaseDevice* device, const juce::Array<ZBaseObject*>& children,
                                  const juce::String& deviceName, ZPhysicalDevice* physical,
                                  ZDSPZorvanNetlist* netlist, ZDSPZorvanPreset* preset,
                                  ZDSPZorvanSchematic* schematicImage, ZDSPZorvan3rdPartyControlConfig* thirdParty,
                                  ZorvanResultStatus& status, juce::String& message, const char* logPrefix);

    // Slots 0 to slotCount-1: enabled with the project's name and NOMUTE when the preset
    // list names the ID and holds a preset of it, cleared otherwise.
    static void ZfillPresetSlots(ZProjectContainer& project, ZDSPZorvanPreset& preset, int slotCount);

    // Whether one of the children is a DSP schematic.
    static bool ZhasSchematic(const juce::Array<ZBaseObject*>& children);

    // The network GPIO tables from the first 64 network logic and the first 64 network
    // control input points; the rest of each table cleared.
    static void ZfillNetworkGPIOTables(ZDSPTolmarNetlist& netlist, const juce::OwnedArray<ZIO>& inputPoints);

    // Completes the netlist for the push: the GPIO tables; then, with the controller on,
    // the project controller's generic protocols (written to protocolFile and read into the
    // netlist) and its Lua driver list. An old protocolFile is always removed first, also
    // without a netlist.
    static void ZcompleteNetlist(ZDSPTolmarNetlist* netlist, const juce::OwnedArray<ZIO>& inputPoints,
                                 ZControlSchematicContainer* controlSchematic, bool controllerOn,
                                 const juce::File& protocolFile, const char* logPrefix);

    // Hands a load to the proxy (pooled mode): the processor and its proxy are not ready
    // (3) from before the command is queued, the proxy announcing its change ("b"); a
    // refused command restores both and appends message 67 (or refusedLiteral) and the name.
    // pushed gains the processor first.
    static bool ZhandOverToProxy(ZPhysicalDevice& physical, ZDeviceProxy* proxy, ZProxyCommandType command,
                                 ZProxyValues values, const juce::String& deviceName,
                                 juce::Array<ZPhysicalDevice*>& pushed, juce::String& message, int refusedLiteral = 67);
    // The same where the processor's physical device queues the load itself: queue is asked
    // (only with a proxy) and answers whether the proxy took the command.
    static bool ZhandOverToProxy(ZPhysicalDevice& physical, ZDeviceProxy* proxy, const std::function<bool()>& queue,
                                 const juce::String& deviceName, juce::Array<ZPhysicalDevice*>& pushed,
                                 juce::String& message, int refusedLiteral = 67);

    // Message 12, the name, message 15 and a line feed.
    static juce::String ZnotMappedText(const juce::String& deviceName);

    static const char* const C_schematicFileName; // Schematic.xml
};
