#pragma once
// The steps that every device drawn as a block with connection points shares, whatever
// component it is built on: the maker and model properties and bill-of-material fields,
// the Dante output label check, the config-IP check, the control-IP load, mapping and
// control-IP changes that mark the project modified, the design import and export
// queries, and the Dante name refresh, mute and push.
#include <juce_core/juce_core.h>

class ZBaseContainer;
class ZBaseDevice;
class ZBaseObject;
class ZComponent;
class ZDeviceDefinitionFields;
class ZDragableDefinition;
class ZIO;
class ZPhysicalDevice;
class ZPropertyDataList;
class ZSystemNetworkAudioIO;
struct ZBOMData;

class ZBlockDeviceSteps
{
public:
    // ---- Properties and bill of material
    // Properties 20 and 42: read-only MANUFACTURER and DESC for a maker's definition; for an
    // "Unknown" maker the block's own texts (else "Unknown" and DESC), editable; without a
    // definition the block's own texts, editable.
    static void ZaddMakerProperties(ZPropertyDataList& list, const ZDragableDefinition* definition,
                                    const juce::String& ownManufacturer, const juce::String& ownModel);
    // The row's manufacturer and model: the block's own texts where set, else the
    // definition's MANUFACTURER and DESC.
    static void ZfillBOMMaker(ZBOMData& row, const ZDragableDefinition* definition,
                              const juce::String& ownManufacturer, const juce::String& ownModel);

    // ---- Labels and addresses
    // Whether a new Dante output label may be taken: not empty (message 224) and no other
    // network-audio output shows it (message 225 and the name). Other points pass.
    static bool ZcheckDanteOutputLabel(const juce::OwnedArray<ZIO>& outputPoints, ZComponent* origin,
                                       const juce::String& name, juce::String& message);
    // Whether a network-audio output is asked about (the label check applies).
    static bool ZisDanteOutput(ZComponent* origin);
    // True with messages 233, the IP, 234, the name and 235 when the IP is the control IP.
    static bool ZcheckConfigIPUsed(const ZBaseDevice& device, const juce::String& deviceName, const juce::String& ip,
                                   juce::String& message);
    // The control device ID of a loaded control IP: 0 without one (an empty control IP
    // saves no attribute), else derived as setting it does.
    static void ZapplyLoadedControlIP(ZBaseDevice& device);

    // ---- Mapping and control IP, each marking the project modified
    static bool ZmapPhysicalDevice(ZBaseDevice& device, ZComponent& block, juce::int64 id);
    static bool ZunMapPhysicalDevice(ZBaseDevice& device, ZComponent& block);
    static bool ZsetControlDeviceID(ZBaseDevice& device, ZComponent& block, const juce::String& ip);
    static bool ZclearControlDeviceID(ZBaseDevice& device, ZComponent& block);

    // ---- Children
    // A site manager's children, each made with the device as its container and added in turn:
    // its web server (with its first page), third-party control list and scheduler. False when
    // one cannot be made (an ERROR line "<logPrefix>: Error creating child web panel") or is
    // refused.
    static bool ZaddSiteManagerChildren(ZBaseObject& device, ZBaseContainer& container, const char* logPrefix);

    // ---- Design import and export (IMPORT_DSG, EXPORT_DSG); false without a definition
    static bool ZsupportsImport(const ZDeviceDefinitionFields* definition);
    static bool ZsupportsExport(const ZDeviceDefinitionFields* definition);

    // ---- Dante
    // Which reported transmit text an output point takes on refresh.
    enum class TransmitText
    {
        labelElseName, // the channel's label, or its name when the label is empty
        nameOnly       // the channel's name
    };
    // The network-audio points of one list, in list order.
    static juce::Array<ZSystemNetworkAudioIO*> ZdantePoints(const juce::OwnedArray<ZIO>& points);
    // Takes the reported channel names into the points, each side bounded by its own channel
    // count and by the table reported; logs (warning) and stops for a device without a Dante side.
    static void ZrefreshDanteNames(ZPhysicalDevice* device, const juce::OwnedArray<ZIO>& inputPoints,
                                   const juce::OwnedArray<ZIO>& outputPoints, int& inputs, int& outputs,
                                   TransmitText transmitText, const char* logPrefix);
    // Mutes or unmutes the transmit channels of the network-audio outputs, within the
    // device's transmit channel count.
    static void ZmuteTransmitChannels(ZPhysicalDevice* device, const juce::OwnedArray<ZIO>& outputPoints, bool mute);
    // Transmit labels, receive names and subscriptions of the points, then the channels
    // beyond the points cleared. skipEmptyLabels keeps a channel's label when the point's
    // effective label is empty.
    static void ZpushDanteSettings(ZPhysicalDevice* device, const juce::OwnedArray<ZIO>& inputPoints,
                                   const juce::OwnedArray<ZIO>& outputPoints, bool skipEmptyLabels);
};
