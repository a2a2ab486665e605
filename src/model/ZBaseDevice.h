#pragma once
// The device base: every device of a project is a container of its own children that can
// be mapped to a physical device found on the network, or controlled through an IP
// address. It fixes the operations through which the project saves, compiles and loads
// any device; each has a neutral default that the device classes override.
#include "objects/ZBaseContainer.h"
#include "ids/ZDSPZorvanParameterID.h"

#include <map>

class ZDeviceGenericParameterID;

// Result of a device operation.
enum ZorvanResultStatus : int32_t
{
    ZORVAN_RESULT_SUCCESS = 0, // succeeded or validated
    ZORVAN_RESULT_SKIPPED = 1, // warning: not mapped to a physical device of its kind
    ZORVAN_RESULT_FAILED = 2   // error
};

// A device compile's verdict for the loading step.
enum ZorvanDSPNetlistModifiedType : int32_t
{
    ZORVAN_NETLIST_NOT_JUDGED = 0,
    ZORVAN_NETLIST_UNCHANGED = 1,
    ZORVAN_NETLIST_MODIFIED = 2,
    ZORVAN_NETLIST_CONTROL_OVER_IP = 3,
    ZORVAN_NETLIST_SAMPLING_RATE_DIFFERS = 4
};

// The project's per-device maps, keyed by the devices' 16-bit component IDs.
using ZDeviceIDMap = std::map<juce::uint16, juce::int64>;
using ZDeviceGenericParameterMap = std::map<juce::uint16, ZDeviceGenericParameterID*>;
using ZDeviceDSPTypeMap = std::map<juce::uint16, ZorvanDSPType>;

class ZBaseDevice : public ZBaseContainer
{
public:
    ZBaseDevice();
    ~ZBaseDevice() override;

    virtual juce::uint16 ZgetDeviceProjectPermID();
    virtual bool ZcheckConfigIPUsed(juce::String& ip, juce::String& message);
    virtual bool ZisDSPDevice();
    virtual bool ZisSupportControlMapping();
    virtual ZDeviceGenericParameterID* ZgetGenericControlDeviceParameter();
    virtual int ZgetDSPDeviceType();

    // Stores the control IP text and derives the control device ID from it.
    virtual bool ZsetControlDeviceID(const juce::String& ip);
    virtual bool ZclearControlDeviceID();

    virtual void ZsaveDevicePreProcessing(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                          ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes);
    virtual bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                                ZDeviceDSPTypeMap& dspTypes, bool& mapped, juce::String& physicalName, bool& online,
                                ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                                ZorvanResultStatus& status);
    virtual bool ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message);
    virtual bool ZpushProjectPreProcessing(ZorvanResultStatus& status, juce::String& message);
    virtual bool ZpushProjectPostProcessing(ZorvanResultStatus& status, juce::String& message);

    // The ID a device is reached by: its control device ID when it supports control
    // mapping, else its mapped physical device ID.
    juce::int64 ZgetTargetDeviceID();

    juce::int64 mappedPhysicalDeviceID = 0; // 0: not mapped
    juce::String controlIPText;
    juce::uint64 controlDeviceID = 0; // 0: no control IP
    std::unique_ptr<ZDeviceGenericParameterID> genericControlParameter;

    static constexpr juce::uint64 C_controlDeviceIDBase = 0x0F00000000000000ull;

private:
    JUCE_DECLARE_NON_COPYABLE(ZBaseDevice)
};
