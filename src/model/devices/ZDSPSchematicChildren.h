#pragma once
// What a DSP processor device forwards to its schematic children, whatever its family:
// module and parameter names and ranges (from the first child when it is a schematic),
// presets, third-party control configurations and validation (over every schematic child,
// in order).
#include <juce_core/juce_core.h>

#include <memory>

#include "model/devices/ZBaseDevice.h"

class ZBaseContainer;
class ZBaseObject;
class ZComponent;
class ZDSPBaseDevice;
class ZIO;
struct ZDSP3rdPartyConfigData;
class ZModuleValue;
class ZSchematicContainer;
class ZTolmarDeviceDefinition;
class ZUniqueName;

class ZDSPSchematicChildren
{
public:
    using Children = juce::OwnedArray<ZBaseObject>;

    // The first child when it is a schematic.
    static ZSchematicContainer* ZgetFirstSchematic(const Children& children);
    // The first child that is a schematic, wherever it stands.
    static ZSchematicContainer* ZfindSchematic(const Children& children);
    // Whether a child may join a device that holds only schematics: a schematic written as
    // SCHEMATIC; else an ERROR line "<logPrefix>: Not a schematic: <object ID>".
    static bool ZisSchematicChild(const ZBaseObject* child, const char* logPrefix);

    static juce::String ZgetDSPModuleName(const Children& children, juce::uint16 module);
    static juce::String ZgetDSPModuleParamName(const Children& children, juce::uint16 module, juce::uint8 parameter);
    static void ZgetDSPModuleParameterRange(const Children& children, juce::uint16 module, juce::uint8 parameter,
                                            double& minimum, double& maximum, int& step, int& decimals,
                                            juce::String& unit);

    static bool ZhasPresetDefined(const Children& children, juce::uint16 presetID);
    static bool Zhas3rdPartyConfigDefined(const Children& children);
    // False at the first schematic that fails.
    static bool ZsetCurrentValueToPreset(const Children& children, juce::uint16 presetID);
    static bool ZcopyPresetValues(const Children& children, juce::uint16 from, juce::uint16 to);
    static void ZremovePresetValues(const Children& children, juce::uint16 presetID);
    static void ZapplyOfflinePreset(const Children& children, juce::uint16 presetID);
    static void ZsetCurrentValueFromPhysicalDevice(const Children& children, juce::int64 physicalID);

    // Adds every schematic's configurations to count (a negative count starts at 0).
    static void Zcheck3rdPartyControlConfigCount(const Children& children, int& count);
    static void Zregenerate3rdPartyControlNameChecker(const Children& children, ZUniqueName& checker);
    // One running counter from 0 across the schematics.
    static void ZfillDevice3rdPartyControlConfigList(const Children& children,
                                                     juce::Array<ZDSP3rdPartyConfigData*>& list,
                                                     juce::uint16 deviceID, const juce::String& deviceName);
    static void ZfillDevicePresetList(const Children& children, juce::Array<ZModuleValue*>& list,
                                      juce::uint16 presetID, const juce::String& deviceName);
    static bool Zset3rdPartyControlConfig(const Children& children, int index, juce::uint16 module,
                                          juce::String& name, ZUniqueName& checker, juce::uint32& count);
    static bool Zremove3rdPartyControlConfig(const Children& children, int index, juce::uint16 module,
                                             ZUniqueName& checker, juce::uint32& count);

    // The definition's hardware channel counts, DSP type and cores, and its processor's
    // resources and sampling rates (none without a processor) into one schematic.
    static void ZapplyDefinitionLimits(ZSchematicContainer& schematic, const ZTolmarDeviceDefinition& device);

    // The device's own point a label change of a point names: an input or output, found by its
    // place among the points of its type (byType) or in its list; null when there is none.
    static ZIO* ZfindLabelledPoint(const juce::OwnedArray<ZIO>& inputs, const juce::OwnedArray<ZIO>& outputs,
                                   const ZIO& io, bool byType);
    // The point's place among the points of its type and direction listed before it.
    static int ZgetPointRank(const juce::OwnedArray<ZIO>& inputs, const juce::OwnedArray<ZIO>& outputs, const ZIO& io);

    // The device's own point takes a label change of a point (an input or output, see
    // ZfindLabelledPoint): a blank label clears it; the device announces the change. False
    // when no point of the device is named.
    static bool ZtakePointLabel(ZComponent& device, const juce::OwnedArray<ZIO>& inputs,
                                const juce::OwnedArray<ZIO>& outputs, ZComponent* point, bool byType,
                                const juce::String& label);
    // The label of a device point passed to the first schematic child's IO module point of the
    // same type, direction and rank.
    static void ZlabelIOModulePoint(const Children& children, const juce::OwnedArray<ZIO>& inputs,
                                    const juce::OwnedArray<ZIO>& outputs, ZComponent* point,
                                    const juce::String& label);

    // A device's third-party control requests, passed to its container under the device's
    // own ID (false, or 0, without a container).
    static bool ZpassUpConfigNameRequest(ZComponent& device, juce::String& name);
    static int ZpassUpConfigCountRequest(ZComponent& device);
    static bool ZpassUpSetConfigRequest(ZComponent& device, int entry, unsigned short item, juce::String& name);
    static bool ZpassUpRemoveConfigRequest(ZComponent& device, int entry, unsigned short item);
    // The third-party configuration count and names of a loaded device recounted from its
    // schematics.
    static void ZrestoreConfigs(ZDSPBaseDevice& device, juce::uint32& count);

    // Reads a schematic file into a fresh schematic (none: message 140) for a device whose designs
    // are of dspType: null, with message 260 when the file does not read and 261 when its DSP
    // type differs, into errorText on failure.
    static std::unique_ptr<ZSchematicContainer> ZreadSchematicFile(std::unique_ptr<ZSchematicContainer> schematic,
                                                                   const juce::File& file, int dspType,
                                                                   juce::String& errorText);

    // The imported schematic in place of every child of the device; false when the device
    // refuses it.
    static bool ZreplaceChildrenWith(ZBaseContainer& device, std::unique_ptr<ZSchematicContainer> schematic);

    // ZvalidateSchematic on every schematic; false at the first failure.
    static bool ZvalidateForSave(const Children& children, ZBaseDevice* device, ZorvanResultStatus& status,
                                 juce::String& message);
};
