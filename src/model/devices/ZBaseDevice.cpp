#include "model/devices/ZBaseDevice.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"

ZBaseDevice::ZBaseDevice(ZPhysicalDevice* device)
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 9;
    if (device != nullptr)
    {
        const ZDeviceProxy* proxy = device->ZgetDeviceProxy();
        zregisterMapping(device, proxy != nullptr ? (juce::int64) proxy->ZgetDeviceID() : 0);
    }
}

ZBaseDevice::~ZBaseDevice()
{
    zreleaseMapping();
}

bool ZBaseDevice::ZisDanteCapable(ZPhysicalDevice* device)
{
    const ZNetworkAudioFacet* dante = device != nullptr ? device->ZgetNetworkAudio() : nullptr;
    return dante != nullptr && (dante->ZisDanteDevice() || dante->ZhasDanteProxy());
}

void ZBaseDevice::zregisterMapping(ZPhysicalDevice* device, juce::int64 id)
{
    device->ZaddStatusListener(this);
    if (ZisDanteCapable(device))
    {
        device->ZgetNetworkAudio()->ZaddDanteStatusListener(this);
        device->ZgetNetworkAudio()->ZaddDanteDetailListener(this);
    }
    mappedPhysicalDeviceID = id;
    mappedPhysicalDevice = device;
}

void ZBaseDevice::zreleaseMapping()
{
    if (mappedPhysicalDevice != nullptr)
    {
        mappedPhysicalDevice->ZremoveStatusListener(this);
        // Removing from a list that never held the device does nothing, so both go whatever
        // Dante side the physical device has now (a device never given one holds none).
        if (auto* dante = mappedPhysicalDevice->ZgetNetworkAudio())
        {
            dante->ZremoveDanteStatusListener(this);
            dante->ZremoveDanteDetailListener(this);
        }
    }
    mappedPhysicalDeviceID = 0;
    mappedPhysicalDevice = nullptr;
}

juce::uint16 ZBaseDevice::ZgetDeviceProjectPermID()
{
    return 0;
}

juce::String ZBaseDevice::ZgetDeviceModel()
{
    const ZDeviceProxy* proxy = mappedPhysicalDevice != nullptr ? mappedPhysicalDevice->ZgetDeviceProxy() : nullptr;
    const ZDeviceID* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
    return identity != nullptr ? identity->deviceModelName : juce::String();
}

juce::String ZBaseDevice::ZgetDevicePhysicalModelName()
{
    return {};
}

juce::String ZBaseDevice::ZgetDevicePhysicalProcessorName()
{
    return {};
}

bool ZBaseDevice::ZisDeviceFixedArchitecture()
{
    return true;
}

bool ZBaseDevice::ZisDeviceFixedModules()
{
    return false;
}

bool ZBaseDevice::ZisOnline()
{
    if (mappedPhysicalDeviceID == 0 || mappedPhysicalDevice == nullptr)
        return false;
    const ZDeviceProxy* proxy = mappedPhysicalDevice->ZgetDeviceProxy();
    return proxy != nullptr && proxy->ZisProxyOnline();
}

bool ZBaseDevice::ZcheckConfigIPUsed(juce::String&, juce::String&)
{
    return false;
}

ZorvanObjectID ZBaseDevice::ZgetNetworkViewGUIObjectID()
{
    return 410000;
}

bool ZBaseDevice::ZmapPhysicalDevice(juce::int64 id)
{
    if (mappedPhysicalDevice != nullptr)
        ZunMapPhysicalDevice();
    ZPhysicalDevice* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice((juce::uint64) id);
    if (device == nullptr)
        return false;
    zregisterMapping(device, id);
    return true;
}

bool ZBaseDevice::ZunMapPhysicalDevice()
{
    zreleaseMapping();
    return true;
}

bool ZBaseDevice::ZsetControlDeviceID(const juce::String& ip)
{
    controlIPText = ip;
    unsigned char bytes[4];
    if (ZUtility::ZconvertStringToIPAddress(ip, bytes))
        controlDeviceID = C_controlDeviceIDBase | ((juce::uint64) bytes[0] << 24) | ((juce::uint64) bytes[1] << 16) |
                          ((juce::uint64) bytes[2] << 8) | (juce::uint64) bytes[3];
    else
        controlDeviceID = C_controlDeviceIDBase;
    return true;
}

bool ZBaseDevice::ZclearControlDeviceID()
{
    controlIPText = juce::String();
    controlDeviceID = 0;
    return true;
}

bool ZBaseDevice::ZisDSPDevice()
{
    return false;
}

bool ZBaseDevice::ZisSupportImportDesign()
{
    return false;
}

bool ZBaseDevice::ZisSupportExportDesign()
{
    return false;
}

bool ZBaseDevice::ZisSupportConfigMapping()
{
    return false;
}

bool ZBaseDevice::ZisSupportControlMapping()
{
    return false;
}

ZDeviceGenericParameterID* ZBaseDevice::ZgetGenericControlDeviceParameter()
{
    return nullptr;
}

const ZGenericParameterDescriptionList* ZBaseDevice::ZgetGenericControlDeviceParamDescription()
{
    return nullptr;
}

void ZBaseDevice::ZupdateDanteIONamesFromPhysicalDevice(int&, int&) {}

juce::String ZBaseDevice::ZgetDeviceVendor()
{
    return C_3rdPartyVendorName;
}

juce::String ZBaseDevice::ZgetDeviceImageName()
{
    return mappedPhysicalDevice != nullptr ? mappedPhysicalDevice->ZgetDeviceImageName() : C_deviceDefaultImageName;
}

int ZBaseDevice::ZgetDSPDeviceType()
{
    return 0;
}

int ZBaseDevice::ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior direction)
{
    return mappedPhysicalDevice != nullptr ? mappedPhysicalDevice->ZgetNumIOPoints(type, direction) : 0;
}

int ZBaseDevice::ZgetDeviceMaxAudioIO()
{
    return 0;
}

int ZBaseDevice::ZgetDeviceMaxNetworkAudioIO()
{
    return 0;
}

int ZBaseDevice::ZgetDeviceMaxLogicIO()
{
    return 0;
}

int ZBaseDevice::ZgetDeviceMaxControlIO()
{
    return 0;
}

int ZBaseDevice::ZgetDeviceMaxTriggerIO()
{
    return 0;
}

int ZBaseDevice::ZgetDeviceMaxReservedIO()
{
    return 0;
}

int ZBaseDevice::ZgetDeviceMaxHWChannel()
{
    return 0;
}

int ZBaseDevice::ZgetDeviceHWModuleID()
{
    return 0;
}

int ZBaseDevice::ZgetDeviceMaxCPUChannel()
{
    return 0;
}

int ZBaseDevice::ZgetDeviceCPUModuleID()
{
    return 0;
}

int ZBaseDevice::ZgetDeviceMaxSysChannel()
{
    return 0;
}

int ZBaseDevice::ZgetDeviceSysModuleID()
{
    return 0;
}

void ZBaseDevice::ZsaveDevicePreProcessing(ZDeviceIDMap&, ZDeviceIDMap&, ZDeviceGenericParameterMap&,
                                           ZDeviceDSPTypeMap&)
{
}

bool ZBaseDevice::ZcompileDevice(ZDeviceIDMap&, ZDeviceIDMap&, ZDeviceGenericParameterMap&, ZDeviceDSPTypeMap&, bool&,
                                 juce::String&, bool&, ZorvanDSPNetlistModifiedType&, juce::String&,
                                 ZorvanResultStatus&)
{
    return true;
}

bool ZBaseDevice::ZvalidateDeviceForSave(ZorvanResultStatus&, juce::String&)
{
    return true;
}

bool ZBaseDevice::ZpushProjectPreProcessing(ZorvanResultStatus&, juce::String&)
{
    return true;
}

bool ZBaseDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>&, bool, bool, juce::String&)
{
    return true;
}

bool ZBaseDevice::ZpushProjectPostProcessing(ZorvanResultStatus&, juce::String&)
{
    return true;
}

bool ZBaseDevice::ZretreveDataFromPhysicalDevice(ZorvanResultStatus&, juce::String&)
{
    return true;
}

void ZBaseDevice::ZdeviceDestroyedHandler(ZComponent* component)
{
    if (component != nullptr && component == mappedPhysicalDevice)
        ZunMapPhysicalDevice();
}

void ZBaseDevice::ZdeviceOnlineStatusChangedHandler(ZComponent* component, bool)
{
    // The block reads the online state when it paints; nothing of the device changes.
    if (component != nullptr && component == mappedPhysicalDevice)
        if (auto* self = dynamic_cast<ZComponent*>(this))
            self->sendChangeMessage();
}

namespace
{
// Interfaces 0 and 1 answer; any other number is logged under the operation's name.
bool zvalidInterface(const char* operation, int index)
{
    if (index < 2)
        return true;
    ZLogger::Zlog(ZLOG_ERROR,
                  juce::String("ZBaseDevice->") + operation + ": Invalid interface Number " + juce::String(index));
    return false;
}
} // namespace

const unsigned char* ZBaseDevice::ZgetDanteDeviceIp(ZPhysicalDevice* device, int index)
{
    if (device == nullptr || !zvalidInterface("ZgetDanteDeviceIp", index))
        return nullptr;
    ZNetworkAudioFacet* dante = device->ZgetNetworkAudio();
    return dante != nullptr ? dante->ZgetDanteDeviceIp(index) : nullptr;
}

const unsigned char* ZBaseDevice::ZgetDanteDeviceSubnetMask(ZPhysicalDevice* device, int index)
{
    if (device == nullptr || !zvalidInterface("ZgetDanteDeviceSubnetMask", index))
        return nullptr;
    ZNetworkAudioFacet* dante = device->ZgetNetworkAudio();
    return dante != nullptr ? dante->ZgetDanteDeviceSubnetMask(index) : nullptr;
}

const unsigned char* ZBaseDevice::ZgetDanteDeviceGateway(ZPhysicalDevice* device, int index)
{
    if (device == nullptr || !zvalidInterface("ZgetDanteDeviceGateway", index))
        return nullptr;
    ZNetworkAudioFacet* dante = device->ZgetNetworkAudio();
    return dante != nullptr ? dante->ZgetDanteDeviceGateway(index) : nullptr;
}

bool ZBaseDevice::ZgetDanteDeviceDHCP(ZPhysicalDevice* device, int index)
{
    return device != nullptr && zvalidInterface("ZgetDanteDeviceDHCP", index) && device->ZgetNetworkAudio() != nullptr &&
           device->ZgetNetworkAudio()->ZgetDanteDeviceDHCP(index);
}

bool ZBaseDevice::ZgetDanteInterfaceOnline(ZPhysicalDevice* device, int index)
{
    return device != nullptr && zvalidInterface("ZgetDanteInterfaceOnline", index) &&
           device->ZgetNetworkAudio() != nullptr && device->ZgetNetworkAudio()->ZgetDanteInterfaceOnline(index);
}

juce::uint32 ZBaseDevice::ZgetDanteInterfaceSpeed(ZPhysicalDevice* device, int index)
{
    if (device == nullptr || !zvalidInterface("ZgetDanteInterfaceSpeed", index))
        return 0;
    ZNetworkAudioFacet* dante = device->ZgetNetworkAudio();
    return dante != nullptr ? dante->ZgetDanteInterfaceSpeed(index) : 0;
}

juce::int64 ZBaseDevice::ZgetTargetDeviceID()
{
    return ZisSupportControlMapping() ? (juce::int64) controlDeviceID : mappedPhysicalDeviceID;
}

bool ZBaseDevice::zacceptsLoadedChild(ZBaseObject& child)
{
    if (dynamic_cast<const ZBaseContainer*>(&child) == nullptr)
        return false;
    // The element the child's class writes (its start, without children) must be one the device reads.
    juce::MemoryOutputStream out;
    if (!child.ZupdateXML(&out, false, false, false))
        return false;
    const juce::String text = out.toString().trimStart();
    if (!text.startsWithChar('<'))
        return false;
    const juce::String tag = text.substring(1).upToFirstOccurrenceOf(" ", false, false).upToFirstOccurrenceOf(">", false, false);
    for (int i = 0; i < allowedXMLNodeCount && allowedXMLNode != nullptr; ++i)
        if (tag == allowedXMLNode[i])
            return true;
    return false;
}
