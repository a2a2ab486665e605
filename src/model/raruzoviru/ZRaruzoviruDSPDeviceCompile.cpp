// The Raruzoviru DSP device's compile: the Tolmar-family images of its processor (always judged
// changed), then the pictures and web control pages of its web server, written into the
// device's own web folder.
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"

#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "core/ZXMLAttributes.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "objects/ZSizableComponent.h"
#include "texts/ZLiteral.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "model/devices/ZWebPanelFiles.h"
#include "model/project/ZProjectContainer.h"
#include "model/raruzoviru/ZRaruzoviruWebServerContainer.h"
#include "model/tolmar/ZTolmarControlDevice.h"

namespace
{
const char* const C_webLog = "ZRaruzoviruDSPDevice::zCompileWebPanels: ";
} // namespace

bool ZRaruzoviruDSPDevice::ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                          ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                          bool& mapped, juce::String& physicalName, bool& online,
                                          ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                                          ZorvanResultStatus& status)
{
    auto* processor = dynamic_cast<ZRaruzoviruDSPPhysicalDevice*>(mappedPhysicalDevice);
    bool go = false;
    if (const bool result = zbeginCompile(processor, mapped, physicalName, message, status, go); !go)
        return result;
    const auto deviceID = (juce::uint64) mappedPhysicalDeviceID;
    webFileList = new ZVarnelloWebFileListConfig();
    webFileList->ZsetDeviceID(deviceID);
    webFileList->ZclearArrays();
    panelImageList = new ZPanelImageConfig();
    panelImageList->ZsetDeviceID(deviceID);

    juce::String controlDevicesDigest; // a Raruzoviru processor is not compared
    if (!zcompileImages(processor, dspDevices, new ZDSPRaruzoviruNetlist(), new ZDSPRaruzoviruPreset(),
                        controlDevicesDigest, status, message))
        return false;

    if (auto* proxy = processor->ZgetDeviceProxy();
        proxy != nullptr ? proxy->ZisProxyOnline() : processor->ZisDeviceOnline())
        online = true;
    modified = ZORVAN_NETLIST_MODIFIED;

    auto* server = ZgetWebServerContainer();
    if (server == nullptr)
        return true;
    // The pictures are renamed after their upload names before the pages name them.
    const auto pages = server->ZgetChildList();
    zGenerateImageList(pages, panelImageList.get(), status, message);
    return zCompileWebPanels(devices, dspDevices, parameters, dspTypes, pages, ZgetDeviceWebFolder(), status, message);
}

bool ZRaruzoviruDSPDevice::zCompileWebPanels(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                             ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                             const juce::Array<ZBaseObject*>& children, const juce::File& webFolder,
                                             ZorvanResultStatus& status, juce::String& message)
{
    ZWebPanelFiles::ZOptions options;
    options.panelType = Z_WEB_PANEL_RARUZOVIRU;
    options.link = [](const juce::String& fileName) { return juce::URL::addEscapeChars(fileName, false, false); };
    options.logPrefix = C_webLog;
    options.exceptionText = "Exception detected";
    return ZWebPanelFiles::ZcompileWebPanels(devices, dspDevices, parameters, dspTypes, children, webFolder, options,
                                             status, message);
}

void ZRaruzoviruDSPDevice::zGenerateImageList(const juce::Array<ZBaseObject*>& children, ZPanelImageConfig* images,
                                              ZorvanResultStatus& status, juce::String& message)
{
    ZWebPanelFiles::ZgenerateImageList(children, images, status, message);
}

void ZRaruzoviruDSPDevice::zcleanupControlHash(ZControlPanelWebContainer::ZControlHash& controlHash)
{
    ZWebPanelFiles::ZcleanupControlHash(controlHash);
}
