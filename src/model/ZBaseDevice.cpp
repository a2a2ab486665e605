#include "model/ZBaseDevice.h"

#include "core/ZUtility.h"
#include "ids/ZDeviceGenericParameterID.h"

ZBaseDevice::ZBaseDevice(ZPhysicalDevice* device)
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 9;
    juce::ignoreUnused(device);
}

ZBaseDevice::~ZBaseDevice()
{
    zreleaseMapping();
    genericControlParameter.reset();
}

void ZBaseDevice::zreleaseMapping()
{
    mappedPhysicalDeviceID = 0;
    mappedPhysicalDevice = nullptr;
}

juce::uint16 ZBaseDevice::ZgetDeviceProjectPermID()
{
    return 0;
}

juce::String ZBaseDevice::ZgetDeviceModel()
{
    return {};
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
    return false;
}

bool ZBaseDevice::ZcheckConfigIPUsed(juce::String&, juce::String&)
{
    return false;
}

ZorvanObjectID ZBaseDevice::ZgetNetworkViewGUIObjectID()
{
    return 410000;
}

bool ZBaseDevice::ZmapPhysicalDevice(juce::int64)
{
    if (mappedPhysicalDevice != nullptr)
        ZunMapPhysicalDevice();
    return false;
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
    return genericControlParameter.get();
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
    return C_deviceDefaultImageName;
}

int ZBaseDevice::ZgetDSPDeviceType()
{
    return 0;
}

int ZBaseDevice::ZgetNumIOPoints(ZorvanIOType, ZorvanIOBehavior)
{
    return 0;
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
    if (component != nullptr && (void*) component == (void*) mappedPhysicalDevice)
        ZunMapPhysicalDevice();
}

const unsigned char* ZBaseDevice::ZgetDanteDeviceIp(ZPhysicalDevice*, int)
{
    return nullptr;
}

const unsigned char* ZBaseDevice::ZgetDanteDeviceSubnetMask(ZPhysicalDevice*, int)
{
    return nullptr;
}

const unsigned char* ZBaseDevice::ZgetDanteDeviceGateway(ZPhysicalDevice*, int)
{
    return nullptr;
}

bool ZBaseDevice::ZgetDanteDeviceDHCP(ZPhysicalDevice*, int)
{
    return false;
}

bool ZBaseDevice::ZgetDanteInterfaceOnline(ZPhysicalDevice*, int)
{
    return false;
}

int ZBaseDevice::ZgetDanteInterfaceSpeed(ZPhysicalDevice*, int)
{
    return 0;
}

juce::int64 ZBaseDevice::ZgetTargetDeviceID()
{
    return ZisSupportControlMapping() ? (juce::int64) controlDeviceID : mappedPhysicalDeviceID;
}
