#pragma once
// The block of one designed device on the project canvas: the device's picture, its pins, the
// information lines of its mapping, and the editing items of its popup.
#include "gui/foundation/ZGUICardConnectivityComponent.h"

#include <vector>

class ZBaseDevice;
class ZPhysicalDevice;

// What a mapping menu shows of one physical device: copied under the registry's lock, so the
// menu is built after the lock is let go.
struct ZCandidateRecord
{
    juce::int64 id = 0;
    bool registered = false; // still in the registry when read
    juce::String name;       // the proxy's identity name, empty without a proxy
    juce::String modelDescription;
    juce::String mac; // formatted, empty without a proxy
    bool online = false;
};

class ZDeviceGUIComponent : public ZGUICardConnectivityComponent
{
public:
    static constexpr int C_deleteItem = 40;
    static constexpr int C_copyItem = 41;
    static constexpr int C_moveToTopItem = 42;
    static constexpr int C_moveToBackItem = 43;

    explicit ZDeviceGUIComponent(ZComponent* model);
    ~ZDeviceGUIComponent() override;

    void ZobjectInitialize() override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    // The MAC information line: the mapped physical device's MAC, or "Not Mapped".
    juce::String ZgetMacLineText() const;

    // The records of the IDs, in order, all read under one hold of the registry's lock.
    static std::vector<ZCandidateRecord> ZreadCandidateRecords(const juce::Array<juce::int64>& ids);
    // One device's record; the caller holds the registry's lock (null: not registered).
    static ZCandidateRecord ZmakeCandidateRecord(juce::int64 id, ZPhysicalDevice* device);

    juce::Array<ZBaseDevice*> projectDeviceList;
    juce::Array<juce::int64> candidateDeviceIDs;
    juce::Array<juce::uint8> candidateFlags;
    juce::Array<juce::int64> sameModelDeviceIDs;
    int bottomReserve = 0;
    bool mappableHighlight = true;

protected:
    ZBaseDevice* zdevice() const;
    // The extra height at the foot for the information lines.
    void zupdateExtraHeight();
    // Mapped: a mapped ID and a mapped physical device.
    bool zisMapped() const;
};

// The block of a third-party device: the device block as it is.
class Z3rdPartyDeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    explicit Z3rdPartyDeviceGUIComponent(ZComponent* model) : ZDeviceGUIComponent(model) {}
};

// The block of a generic device: the device block as it is.
class ZGenericDeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    explicit ZGenericDeviceGUIComponent(ZComponent* model) : ZDeviceGUIComponent(model) {}
};
