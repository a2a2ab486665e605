#include "proxy/varnello/ZVarnelloSMDeviceProxy.h"

#include "BinaryData.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZImageFile.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZDeviceUpload.h"
#include "proxy/varnello/ZVarnelloFamily.h"

const juce::String ZVarnelloSMDeviceProxy::C_configFolderPrefix = "../conf/";

namespace
{
const char* const c_prefix = "ZVarnelloSMDeviceProxy::zloadDeviceSMConfig: ";

void zlogLoad(const char* text)
{
    ZLogger::Zlog(ZLOG_ERROR, juce::String(c_prefix) + text);
}
} // namespace

ZVarnelloSMDeviceProxy::ZVarnelloSMDeviceProxy(std::unique_ptr<ZDeviceID> identity)
    : ZVarnelloDeviceProxy(std::move(identity))
{
}

ZVarnelloSMDeviceProxy::~ZVarnelloSMDeviceProxy()
{
    zleaveNetworkTimer();
}

bool ZVarnelloSMDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if (values.empty() && command == C_commandCameOnline)
    {
        zcheckDeviceClock();
        ZsetReadyStatus(Z_DEVICE_READY);
        return true;
    }
    if (values.empty() && command == C_commandWentOffline)
        return true;
    if (values.size() == (size_t) C_loadValueCount && command == C_commandLoadSiteManagerConfig)
        return zloadDeviceSMConfig(values);
    return ZVarnelloDeviceProxy::ZperformRemoteCommand(command, values);
}

bool ZVarnelloSMDeviceProxy::ZisAllowedTargetName(const juce::String& name)
{
    if (name.getNumBytesAsUTF8() > (size_t) C_maxTargetBytes)
        return false;
    const juce::String inside = name.startsWith(C_configFolderPrefix) ? name.substring(C_configFolderPrefix.length())
                                                                      : name;
    return ZDeviceUpload::ZisSafeTargetName(inside);
}

void ZVarnelloSMDeviceProxy::zcheckDeviceClock()
{
    const auto* definition = ZgetDeviceDefinitionCache();
    if (ZgetVarnelloDeviceID() == nullptr || definition == nullptr || !definition->checkClock)
        return;
    juce::String clock;
    if (!ZVarnelloFamily::Zservice()->ZreadDeviceRTClock(ZcopyDeviceIdentity().get(), clock) ||
        !zcheckDNSTimeZoneFromDevice())
        return;
    bool ahead = false;
    const bool valid = ZUtility::ZvalidateTimeWithSystemClock(clock, ahead);
    ZupdateDeviceIDLocalStatusFlag(C_clockDiffers, !valid);
    ZupdateDeviceIDLocalStatusFlag(C_clockAhead, ahead);
}

bool ZVarnelloSMDeviceProxy::zloadDeviceSMConfig(const ZProxyValues& values)
{
    // The lists stay alive for the load: the counted references are held here.
    const ZVarnelloWebFileListConfig::Ptr webFiles(dynamic_cast<ZVarnelloWebFileListConfig*>(values[0].getObject()));
    const ZPanelImageConfig::Ptr images(dynamic_cast<ZPanelImageConfig*>(values[1].getObject()));
    if (webFiles == nullptr || images == nullptr)
        return false;
    bool ok = false;
    if (ZgetVarnelloDeviceID() == nullptr)
        zlogLoad("Invalid Device ID object");
    else
    {
        ok = zuploadFiles(*webFiles, *images, values[2].toString());
        localOperationInProgress = false;
        // A load that ended, whatever its way out, shows no progress any more.
        ZupdateDeviceIDLocalStatusFlag(C_localOperationRunning, false);
    }
    return ZDeviceUpload::Zfinish(*this, ok);
}

bool ZVarnelloSMDeviceProxy::zsendWhenChanged(const juce::String& target, const void* data, size_t size,
                                              const char* readFailure, const char* loadFailure)
{
    if (!ZisAllowedTargetName(target))
    {
        zlogLoad("target name refused: it leads outside the unit's folders or does not fit");
        zlogLoad(loadFailure);
        return false;
    }
    const juce::String digest = ZImageFile::ZgenerateDigest(data, size);
    juce::String deviceDigest;
    unsigned int deviceSize = 0;
    if (!ZVarnelloFamily::Zservice()->ZreadFileInfoFromDevice(ZcopyDeviceIdentity().get(), target, deviceDigest,
                                                              &deviceSize))
    {
        zlogLoad(readFailure);
        return false;
    }
    if ((size_t) deviceSize == size && deviceDigest == digest)
        return true;
    if (size > 0xFFFFFFFFu ||
        !ZVarnelloFamily::Zservice()->ZloadFileToDevice(ZcopyDeviceIdentity().get(), target, digest,
                                                        static_cast<const unsigned char*>(data), (juce::uint32) size))
    {
        zlogLoad(loadFailure);
        return false;
    }
    return true;
}

bool ZVarnelloSMDeviceProxy::zuploadFiles(const ZVarnelloWebFileListConfig& webFiles, const ZPanelImageConfig& images,
                                          const juce::String& deviceName)
{
    const juce::StringArray files = webFiles.ZgetFileNames();
    const juce::StringArray fileTargets = webFiles.ZgetFileTargetNames();
    const juce::StringArray resources = webFiles.ZgetResourceNames();
    const juce::StringArray resourceTargets = webFiles.ZgetResourceTargetNames();
    std::vector<std::shared_ptr<const juce::MemoryBlock>> blocks;
    for (int i = 0; i < images.ZgetNumOfImages(); ++i)
        blocks.push_back(images.ZgetImage(i));

    ZsetLocalOperationSteps(files.size() + resources.size() + (int) blocks.size());
    localOperationInProgress = true;
    const auto step = [this] { ZupdateDeviceIDLocalProgress(false, true, {}, 0.0); };

    if (!ZVarnelloFamily::Zservice()->ZsendDeviceSiteManagerClearConfigRequest(ZcopyDeviceIdentity().get()))
    {
        zlogLoad("error sending config clear command!");
        return false;
    }
    for (int i = 0; i < juce::jmin(files.size(), fileTargets.size()); ++i)
    {
        const juce::String& path = files[i];
        juce::MemoryBlock bytes;
        // A path that is not a readable file is passed over without a step.
        if (path.isEmpty() || !juce::File::isAbsolutePath(path) || !juce::File(path).existsAsFile() ||
            !juce::File(path).loadFileAsData(bytes))
            continue;
        if (!zsendWhenChanged(fileTargets[i], bytes.getData(), bytes.getSize(),
                              "error reading file info from device!", "error loading files to device!"))
            return false;
        step();
    }
    for (int i = 0; i < juce::jmin(resources.size(), resourceTargets.size()); ++i)
    {
        const juce::String name = ZUtility::ZconvertFileNameToResourceName(resources[i]);
        int size = 0;
        const char* data = BinaryData::getNamedResource(name.toRawUTF8(), size);
        // A name without a built-in resource is left out.
        if (data == nullptr)
            continue;
        if (!zsendWhenChanged(resourceTargets[i], data, (size_t) size, "error reading resources info from device!",
                              "error loading resources to device!"))
            return false;
        step();
    }
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        const auto& block = blocks[i];
        if (block != nullptr && block->getSize() > 0 &&
            !zsendWhenChanged("images/" + ZPanelImageConfig::ZgetImageFileName((int) i + 1), block->getData(),
                              block->getSize(), "error reading image file info from device!",
                              "error loading image to device!"))
            return false;
        step();
    }
    localOperationInProgress = false;
    if (!ZVarnelloFamily::Zservice()->ZsendDeviceNameChangeRequest(ZcopyDeviceIdentity().get(), deviceName))
    {
        zlogLoad("error setting device name!");
        return false;
    }
    ZadoptDeviceName(deviceName);
    if (!ZVarnelloFamily::Zservice()->ZsendDeviceSiteManagerConfigReloadRequest(ZcopyDeviceIdentity().get()))
    {
        zlogLoad("error sending config reload command!");
        return false;
    }
    return true;
}
