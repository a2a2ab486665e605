// The design upload of a Raruzoviru DSP processor: web files, built-in resources and panel
// images, one POST each to the device's file area, behind a process-wide gate.
#include "BinaryData.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/ZDeviceUpload.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

std::mutex ZRaruzoviruDSPDeviceProxy::C_deviceLoadingLock;
int ZRaruzoviruDSPDeviceProxy::C_concurrentProcessing = 0;

namespace
{
template <class Image>
Image* zimage(const juce::var& value)
{
    return dynamic_cast<Image*>(value.getObject());
}

// The load's steps as a person reads them: waiting for a place among the loads, then each file
// by its name on the device.
constexpr int c_waitingForLoads = 597; // a message
constexpr int c_loadingFile = 281;     // a label
} // namespace

void ZRaruzoviruDSPDeviceProxy::ZstartConcurrentProcessing()
{
    for (;;)
    {
        bool admitted = false;
        {
            std::lock_guard<std::mutex> guard(C_deviceLoadingLock);
            if (C_concurrentProcessing < C_maxConcurrentUploads)
            {
                ++C_concurrentProcessing;
                admitted = true;
            }
        }
        // A stop ends the pause; the caller then runs and fails on the stopped service.
        const bool paused = ZProxyClock::Zpause(C_gatePauseMs);
        if (admitted || !paused)
        {
            if (!admitted)
            {
                std::lock_guard<std::mutex> guard(C_deviceLoadingLock);
                ++C_concurrentProcessing;
            }
            return;
        }
    }
}

void ZRaruzoviruDSPDeviceProxy::ZreleaseConcurrentProcessing()
{
    std::lock_guard<std::mutex> guard(C_deviceLoadingLock);
    if (C_concurrentProcessing > 0)
        --C_concurrentProcessing;
}

int ZRaruzoviruDSPDeviceProxy::ZgetConcurrentProcessing()
{
    std::lock_guard<std::mutex> guard(C_deviceLoadingLock);
    return C_concurrentProcessing;
}

bool ZRaruzoviruDSPDeviceProxy::ZisSafeTargetName(const juce::String& name)
{
    return ZDeviceUpload::ZisSafeTargetName(name);
}

bool ZRaruzoviruDSPDeviceProxy::zloadDesign(const ZProxyValues& values)
{
    if (zimage<ZDSPZorvanNetlist>(values[0]) == nullptr || zimage<ZDSPZorvanSchematic>(values[1]) == nullptr ||
        zimage<ZDSPZorvanPreset>(values[2]) == nullptr || zimage<ZDSPZorvan3rdPartyControlConfig>(values[3]) == nullptr)
        return false;
    auto* webFiles = zimage<ZVarnelloWebFileListConfig>(values[4]);
    auto* images = zimage<ZPanelImageConfig>(values[5]);
    if (webFiles == nullptr || images == nullptr)
        return false;
    ZsetLoadStep(ZLiteral::ZgetLiteral(c_waitingForLoads));
    ZstartConcurrentProcessing();
    const bool ok = zloadDeviceNetlistPresetSchematic(*webFiles, *images);
    ZreleaseConcurrentProcessing();
    ZupdateDeviceIDLocalStatusFlag(C_localLoadErrorFlag, !ok);
    // A failed load does not leave the processor waiting for its configuration.
    if (!ok)
        ZsetReadyStatus(Z_DEVICE_READY_CHECK_FAILED);
    return ok;
}

void ZRaruzoviruDSPDeviceProxy::zprogressStep()
{
    ZupdateDeviceIDLocalProgress(false, true, {}, 0.0);
}

bool ZRaruzoviruDSPDeviceProxy::zloadDeviceNetlistPresetSchematic(ZVarnelloWebFileListConfig& webFiles,
                                                                  ZPanelImageConfig& images)
{
    auto* service = ZRaruzoviruFamily::Zservice();
    juce::uint64 key = 0;
    juce::String host;
    if (!zdeviceAddress(key, host))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDSPDeviceProxy->zloadDeviceNetlistPresetSchematic: Invalid device ID");
        return false;
    }
    const juce::StringArray files = webFiles.ZgetFileNames();
    const juce::StringArray fileTargets = webFiles.ZgetFileTargetNames();
    const juce::StringArray resources = webFiles.ZgetResourceNames();
    const juce::StringArray resourceTargets = webFiles.ZgetResourceTargetNames();
    std::vector<std::shared_ptr<const juce::MemoryBlock>> blocks;
    for (int i = 0; i < images.ZgetNumOfImages(); ++i)
        blocks.push_back(images.ZgetImage(i));

    ZsetLocalOperationSteps(files.size() + resources.size() + (int) blocks.size());
    localOperationInProgress = true;
    auto fail = [this]
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDSPDeviceProxy::zloadDeviceNetlistPresetSchematic: error loading files "
                                  "to device!");
        localOperationInProgress = false;
        return false;
    };
    // Every upload goes through the service, which percent-encodes the path; a target the
    // device could take as another place is refused here and fails the load.
    auto send = [&](const juce::String& target, const void* data, size_t size, const juce::String& contentType)
    {
        ZsetLoadStep(ZLabelText::ZgetLabelText(c_loadingFile) + " " + target);
        int status = 400;
        return service != nullptr && ZisSafeTargetName(target) &&
               service->ZloadDeviceBinaryFile(ZcopyDeviceIdentity().get(), "/" + target, (const juce::uint8*) data,
                                              (unsigned) size, status, contentType) &&
               status == 200;
    };

    for (int i = 0; i < juce::jmin(files.size(), fileTargets.size()); ++i)
    {
        const juce::String& path = files[i];
        if (path.isEmpty() || !juce::File::isAbsolutePath(path))
            continue;
        const juce::File file(path);
        juce::MemoryBlock bytes;
        if (!file.existsAsFile() || !file.loadFileAsData(bytes))
            continue;
        // The file's bytes as they are.
        if (!send(fileTargets[i], bytes.getData(), bytes.getSize(), ZRaruzoviruService::C_textPlainContent))
            return fail();
        zprogressStep();
    }
    for (int i = 0; i < juce::jmin(resources.size(), resourceTargets.size()); ++i)
    {
        const juce::String name = ZUtility::ZconvertFileNameToResourceName(resources[i]);
        int size = 0;
        const char* data = BinaryData::getNamedResource(name.toRawUTF8(), size);
        // A name without a built-in resource is left out.
        if (data == nullptr)
            continue;
        if (!send(resourceTargets[i], data, (size_t) size, ZRaruzoviruService::C_binaryContent))
            return fail();
        zprogressStep();
    }
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        const auto& block = blocks[i];
        if (block == nullptr || block->getSize() == 0)
            continue;
        const juce::String target = "images/" + ZPanelImageConfig::ZgetImageFileName((int) i + 1);
        if (!send(target, block->getData(), block->getSize(), ZRaruzoviruService::C_binaryContent))
            return fail();
        zprogressStep();
    }
    localOperationInProgress = false;
    ZsetReadyStatus(Z_DEVICE_READY);
    return true;
}
