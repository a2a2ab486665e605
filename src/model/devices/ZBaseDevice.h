#pragma once
// The device base: every device of a project is a container of its own children that can
// be mapped to a physical device found on the network, or controlled through an IP
// address. While mapped it listens to its physical device and unmaps itself when that
// goes away. It fixes the operations through which the project saves, compiles and loads
// any device; each has a neutral default that the device classes override.
#include "objects/ZBaseContainer.h"
#include "definitions/ZDefinitionTypes.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/ZPhysicalDeviceStatusListener.h"

#include <map>
#include <memory>
#include <vector>

class ZComponent;
class ZDSPCompilableComponent;
class ZDeviceGenericParameterID;
class ZGenericParameterIDDescription;
class ZPhysicalDevice;
class ZProjectContainer;
class ZProjectWebServerContainer;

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
// The parameter descriptions of a generic or Lua-driven device.
using ZGenericParameterDescriptionList = std::vector<std::unique_ptr<ZGenericParameterIDDescription>>;

class ZBaseDevice : public ZBaseContainer,
                    public ZPhysicalDeviceStatusListener,
                    public ZPhysicalDanteDeviceStatusListener
{
public:
    // Starts unmapped with a null device, else mapped to it (and listening to it).
    explicit ZBaseDevice(ZPhysicalDevice* device = nullptr);
    // Leaves the physical device's listener lists before the children go.
    ~ZBaseDevice() override;

    virtual juce::uint16 ZgetDeviceProjectPermID();
    // The model name in the mapped physical device's identity record; empty when unmapped.
    virtual juce::String ZgetDeviceModel();
    virtual juce::String ZgetDevicePhysicalModelName();
    virtual juce::String ZgetDevicePhysicalProcessorName();
    virtual bool ZisDeviceFixedArchitecture();
    virtual bool ZisDeviceFixedModules();
    // Mapped, with a proxy that reports online.
    virtual bool ZisOnline();
    // Whether this device uses the IP as its control IP (message filled when it does).
    virtual bool ZcheckConfigIPUsed(juce::String& ip, juce::String& message);
    virtual ZorvanObjectID ZgetNetworkViewGUIObjectID();
    // Maps to the registered physical device of the ID (unmapping first); false, and left
    // unmapped, when the registry does not hold it.
    virtual bool ZmapPhysicalDevice(juce::int64 id);
    virtual bool ZunMapPhysicalDevice();
    // Stores the control IP text and derives the control device ID from it.
    virtual bool ZsetControlDeviceID(const juce::String& ip);
    virtual bool ZclearControlDeviceID();
    virtual bool ZisDSPDevice();
    virtual bool ZisSupportImportDesign();
    virtual bool ZisSupportExportDesign();
    virtual bool ZisSupportConfigMapping();
    virtual bool ZisSupportControlMapping();
    virtual ZDeviceGenericParameterID* ZgetGenericControlDeviceParameter();
    virtual const ZGenericParameterDescriptionList* ZgetGenericControlDeviceParamDescription();
    // Takes the Dante channel names of the mapped physical device into the device's points.
    virtual void ZupdateDanteIONamesFromPhysicalDevice(int& inputs, int& outputs);
    virtual juce::String ZgetDeviceVendor();
    virtual juce::String ZgetDeviceImageName();
    virtual int ZgetDSPDeviceType();
    virtual int ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior direction);
    virtual int ZgetDeviceMaxAudioIO();
    virtual int ZgetDeviceMaxNetworkAudioIO();
    virtual int ZgetDeviceMaxLogicIO();
    virtual int ZgetDeviceMaxControlIO();
    virtual int ZgetDeviceMaxTriggerIO();
    virtual int ZgetDeviceMaxReservedIO();
    virtual int ZgetDeviceMaxHWChannel();
    virtual int ZgetDeviceHWModuleID();
    virtual int ZgetDeviceMaxCPUChannel();
    virtual int ZgetDeviceCPUModuleID();
    virtual int ZgetDeviceMaxSysChannel();
    virtual int ZgetDeviceSysModuleID();

    virtual void ZsaveDevicePreProcessing(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                          ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes);
    // After the save's write, written or not (the maps given before are still alive): finishes
    // what the pre-processing left to the write.
    virtual void ZsaveDevicePostProcessing() {}
    virtual bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                                ZDeviceDSPTypeMap& dspTypes, bool& mapped, juce::String& physicalName, bool& online,
                                ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                                ZorvanResultStatus& status);
    virtual bool ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message);
    virtual bool ZpushProjectPreProcessing(ZorvanResultStatus& status, juce::String& message);
    // loaded: the physical devices loaded so far, which the device may add to.
    virtual bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& loaded, bool loadEvenIfUnchanged,
                                              bool skipDanteConfiguration, juce::String& message);
    virtual bool ZpushProjectPostProcessing(ZorvanResultStatus& status, juce::String& message);
    virtual bool ZretreveDataFromPhysicalDevice(ZorvanResultStatus& status, juce::String& message);

    // ---- The project's rules for its devices (neutral defaults; a family overrides)
    // The name the project's load list and compile warnings show; empty by default.
    virtual juce::String ZgetLoadListName() { return {}; }
    // The phantom power budget (switched-on inputs) of a device that has one; false without one.
    virtual bool ZgetPhantomPowerLimit(int& maxPhantom)
    {
        juce::ignoreUnused(maxPhantom);
        return false;
    }
    // Compiled in the project's first pass, before the other devices.
    virtual bool ZcompilesFirst() { return false; }
    // Runs the project's site manager.
    virtual bool ZisSiteManager() { return false; }
    // Holds the project's controller (or scheduler) option.
    virtual bool ZholdsProjectOption(bool controller)
    {
        juce::ignoreUnused(controller);
        return false;
    }
    // The project took this device in; project is its new parent.
    virtual void ZaddedToProject(ZProjectContainer& project) { juce::ignoreUnused(project); }
    // A site manager was added to the project.
    virtual void ZsiteManagerAdded() {}
    // Another child of the project is about to be removed; asked only of a removed device that
    // ZconcernsOtherDevices().
    virtual void ZprojectChildRemoving(ZBaseObject* child) { juce::ignoreUnused(child); }
    // Other devices of the project hold this device and must hear of its removal.
    virtual bool ZconcernsOtherDevices() const { return false; }
    // The project finished reading its file.
    virtual void ZprojectLoaded() {}
    // After the project compile: whether the device needs a load for its project options (the
    // scheduler and control-logic files' digests given) and takes the project backup.
    virtual void ZjudgeProjectOptionLoad(const juce::String& schedulerDigest, const juce::String& controlDigest,
                                         bool backupOk, bool& loadNeeded, bool& backupUpload)
    {
        juce::ignoreUnused(schedulerDigest, controlDigest, backupOk, loadNeeded, backupUpload);
    }

    // ---- What the editors and canvases ask of a device (neutral defaults; a family overrides)
    // The containers the block's menu opens in an editor: the web-server pages and the CAN
    // controller the device carries; null without.
    virtual ZBaseContainer* ZgetWebServerPages() { return nullptr; }
    virtual ZBaseContainer* ZgetCANController() { return nullptr; }
    // Dropped or pasted onto a project canvas: the device takes its points and, when empty, its
    // default content.
    virtual void ZplacedOnProjectCanvas() {}
    // Dropped on a project canvas, the device offers its card configuration (a card-configurable
    // model) or its design template dialog.
    virtual bool ZoffersDropDialogs() const { return false; }
    // The models of the device's series a physical device may report; empty: its own model only.
    virtual juce::StringArray ZgetSeriesModelNames() { return {}; }

    // ---- Asked by the application's panels and dialogs (neutral defaults; a family overrides)
    // A block device of the program's own processor families (whose firmware the go-online
    // check judges).
    virtual bool ZisMakerBlockDevice() const { return false; }
    // After the project compile: the device takes the targets its control pages address, and
    // their compiled designs' hashes, from the project's devices.
    virtual void ZtakeControlTargets(const juce::Array<ZBaseDevice*>& devices) { juce::ignoreUnused(devices); }
    // Whether the site manager editor panel shows this device; pages is its web pages container
    // (may be null).
    virtual bool ZgetSiteManagerWebPages(ZProjectWebServerContainer*& pages) const
    {
        juce::ignoreUnused(pages);
        return false;
    }

    // Told by the physical device as it goes: unmaps when it is the mapped one.
    void ZdeviceDestroyedHandler(ZComponent* component) override;
    // The mapped physical device went online or offline: the device's views are told.
    void ZdeviceOnlineStatusChangedHandler(ZComponent* component, bool online) override;

    // Dante interface queries of a physical device (callers pass a device's mapped one):
    // interfaces 0 and 1 forward to it, 2 and above log and give nothing; null gives nothing.
    static const unsigned char* ZgetDanteDeviceIp(ZPhysicalDevice* device, int index);
    static const unsigned char* ZgetDanteDeviceSubnetMask(ZPhysicalDevice* device, int index);
    static const unsigned char* ZgetDanteDeviceGateway(ZPhysicalDevice* device, int index);
    static bool ZgetDanteDeviceDHCP(ZPhysicalDevice* device, int index);
    static bool ZgetDanteInterfaceOnline(ZPhysicalDevice* device, int index);
    static juce::uint32 ZgetDanteInterfaceSpeed(ZPhysicalDevice* device, int index);

    // The ID a device is reached by: its control device ID when it supports control
    // mapping, else its mapped physical device ID.
    juce::int64 ZgetTargetDeviceID();

    juce::int64 mappedPhysicalDeviceID = 0;          // 0: not mapped
    ZPhysicalDevice* mappedPhysicalDevice = nullptr; // not owned; null: not mapped
    juce::String controlIPText;
    juce::uint64 controlDeviceID = 0; // 0: no control IP
    // Loading a device maps it to its stored physical device ID when set.
    bool mapOnLoad = false;

    static constexpr juce::uint64 C_controlDeviceIDBase = 0x0F00000000000000ull;

    static const juce::String C_deviceDefaultScreenName; // "Page 1"
    static const juce::String C_allowedXMLNode[9];
    static const juce::String C_zorvanVendorName;       // "Zorvan"
    static const juce::String C_deviceDefaultImageName; // "device_default_png"
    static const juce::String C_3rdPartyVendorName;     // "Unknown"
    static const juce::Array<juce::uint64> C_emptyAvailableList;

    // The physical device has a Dante side: a Dante physical device, or one carrying a Dante proxy.
    static bool ZisDanteCapable(ZPhysicalDevice* device);

    // A device made for a live control page: its default children, and the CPU module whose
    // control page is shown; null when the device has none.
    virtual ZDSPCompilableComponent* ZprepareCPUControlPage() { return nullptr; }

protected:
    // A device's children from a file are containers (schematics, pages, lists) whose class
    // writes an element the device reads: any other would be lost on the next read.
    bool zacceptsLoadedChild(ZBaseObject& child) override;
    // Leaves the physical device's listener lists and clears both mapping fields; no notice.
    void zreleaseMapping();
    // Joins the physical device's listener lists (each once) and sets both mapping fields.
    void zregisterMapping(ZPhysicalDevice* device, juce::int64 id);

private:
    JUCE_DECLARE_NON_COPYABLE(ZBaseDevice)
};

// Object factory creator of a device class: the creation context is the physical device the
// device starts mapped to (null when a project file is read).
template <class T>
ZBaseObject* ZcreateDeviceOfClass(const void* context)
{
    return new T(static_cast<ZPhysicalDevice*>(const_cast<void*>(context)));
}
