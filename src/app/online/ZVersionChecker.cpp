#include "app/online/ZVersionChecker.h"

#include "core/ZDSPDesignInfo.h"
#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "core/ZSafeFile.h"
#include "core/ZSoftwareVersionList.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadStop.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZURLClient.h"

#include <juce_cryptography/juce_cryptography.h>

#include <exception>

const char* const ZVersionChecker::C_softwareListName = "ZorvanZadudediVersion.xml";

namespace
{
constexpr int c_edition = 0;

// Decoded as a cached list is when read back, so a list reads the same fetched or cached.
juce::String zbytesText(const juce::MemoryBlock& body)
{
    return ZInputText::ZdecodeText(body.getData(), body.getSize());
}

void zlogSkip(const std::atomic<bool>& abort, const char* what)
{
    if (!abort)
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZVersionChecker::run: Cannot obtain ") + what +
                                  " XML file form web site. Skipping check!");
}
} // namespace

ZVersionChecker::ZVersionChecker() : juce::Thread("Version Checker Thread") {}

ZVersionChecker::~ZVersionChecker()
{
    ZabortCheck();
    ZThreadStop::Zstop(*this, 10000);
}

void ZVersionChecker::ZaddListener(ZVersionCheckerListener* listener)
{
    jassert(!isThreadRunning());
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZVersionChecker::ZremoveListener(ZVersionCheckerListener* listener)
{
    jassert(!isThreadRunning());
    listeners.removeFirstMatchingValue(listener);
}

void ZVersionChecker::ZstartCheck()
{
    if (isThreadRunning())
        return;
    abort = false;
    const auto& settings = ZSystemSetting::C_Singleton;
    recorded.dataFolder = settings.dataFolder;
    recorded.programVersion = settings.softwareVersion;
    recorded.driverVersion = settings.luaDriverListVersion;
    {
        const juce::ScopedLock sl(ZDeviceFirmwareInfo::C_downloaded.listLock);
        recorded.firmwareVersion = ZDeviceFirmwareInfo::C_downloaded.listVersion;
    }
    {
        const juce::ScopedLock sl(ZDSPDesignInfo::C_downloaded.listLock);
        recorded.templateVersion = ZDSPDesignInfo::C_downloaded.listVersion;
    }
    startThread();
}

void ZVersionChecker::ZabortCheck()
{
    abort = true;
    ZWebTransfer::ZwakeTransfers();
    signalThreadShouldExit();
}

void ZVersionChecker::run()
{
    try
    {
        zcheck();
    }
    catch (const std::exception&)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVersionChecker::run: *** Error detected in background version check!!!");
    }
}

juce::File ZVersionChecker::zcacheFile(const juce::String& name) const
{
    return juce::File(recorded.dataFolder + "/" + name);
}

bool ZVersionChecker::zfetch(const juce::URL& url, juce::MemoryBlock& body)
{
    body.reset();
    if (abort)
        return false;
    juce::MemoryOutputStream out(body, false);
    const auto reply = ZWebTransfer::Zdownload(ZNetworkEnvironment::ZdownloadAddress(url), out, C_listByteLimit, &abort);
    out.flush();
    return reply.transferred && body.getSize() > 0;
}

bool ZVersionChecker::zreplaceCache(const juce::String& name, const juce::MemoryBlock& body)
{
    const auto result = ZSafeFile::ZwriteUnsynced(zcacheFile(name), [&](juce::OutputStream& stream)
                                                  { return stream.write(body.getData(), body.getSize()); });
    if (!result.ok())
        ZLogger::Zlog(ZLOG_ERROR, "ZVersionChecker::run: Cannot write " + name + ": " + result.error);
    return result.ok();
}

void ZVersionChecker::zcheck()
{
    // Each fetched list is decoded to text once.
    juce::MemoryBlock body;
    juce::String text;
    if (!zfetch(ZOem::C_oemConsoleVersionCheckURL[c_edition], body) ||
        !(text = zbytesText(body)).contains("</TOLMAR_CONSOLE_VERSION>"))
    {
        zlogSkip(abort, "software version");
        return;
    }

    // The published list, or the cached copy when they are the same bytes.
    const juce::File softwareCache = zcacheFile(C_softwareListName);
    ZSoftwareVersionList software;
    if (ZUtility::ZgenerateFileHashCode(softwareCache) != juce::MD5(body).toHexString())
    {
        software = ZSoftwareVersionList::Zread(text);
        zreplaceCache(C_softwareListName, body);
    }
    else if (softwareCache.existsAsFile())
    {
        juce::String cached;
        if (ZInputText::ZreadTextFile(softwareCache, cached))
            software = ZSoftwareVersionList::Zread(cached);
    }
    if (!software.valid)
        return;
    const juce::String& version = software.version;
    const juce::String& firmwareVersion = software.firmwareVersion;
    const juce::String& templateVersion = software.templateVersion;
    const juce::String& driverVersion = software.driverVersion;

    const bool newSoftware = version != recorded.programVersion;

    bool newFirmware = false;
    if (recorded.firmwareVersion.isEmpty() || recorded.firmwareVersion != firmwareVersion)
    {
        newFirmware = true;
        if (!zfetch(ZOem::C_oemConsoleFirmwareDetailURL[c_edition], body) ||
            !(text = zbytesText(body)).contains("</FIRMWARE_LIST>"))
            zlogSkip(abort, "firmware detail version");
        else if (zreplaceCache(ZDeviceFirmwareInfo::C_listFileName, body))
        {
            // The text just cached, without reading the file back.
            auto& downloaded = ZDeviceFirmwareInfo::C_downloaded;
            downloaded.ZloadFromText(text, recorded.dataFolder, downloaded.listVersion);
        }
    }

    if (recorded.templateVersion.isEmpty() || recorded.templateVersion != templateVersion)
    {
        if (!zfetch(ZOem::C_oemConsoleTemplateDetailURL[c_edition], body) ||
            !(text = zbytesText(body)).contains("DESIGN_LIST"))
            zlogSkip(abort, "template detail version");
        else if (zreplaceCache(ZDSPDesignInfo::C_listFileName, body))
        {
            auto& downloaded = ZDSPDesignInfo::C_downloaded;
            if (!downloaded.ZloadFromText(text, recorded.dataFolder, downloaded.listVersion))
                ZLogger::Zlog(ZLOG_ERROR, "ZDSPDesignInfo::ZloadDesignListFromFile: File not found");
        }
    }

    if (recorded.driverVersion.isEmpty() || recorded.driverVersion != driverVersion)
    {
        if (!zfetch(ZOem::C_oemConsoleLuaDriverDetailURL[c_edition], body) ||
            !(text = zbytesText(body)).contains("LUA_DRIVER_LIST"))
            zlogSkip(abort, "Lua Driver detail version");
        else if (auto driverList = ZXMLUtility::ZparseXMLText(text))
        {
            juce::String driverNote = driverList->getStringAttribute("LUA_DRIVER_NOTE");
            if (zreplaceCache(ZDefinitionLibraryManager::C_officialDriverListName, body))
                for (int i = listeners.size(); --i >= 0;)
                    if (i < listeners.size())
                        listeners.getUnchecked(i)->ZluaDriverModifiedHandler(driverNote);
        }
    }

    if (abort)
        return;
    if (newSoftware || newFirmware)
        for (int i = listeners.size(); --i >= 0;)
            if (i < listeners.size())
                listeners.getUnchecked(i)->ZsoftwareVersionModifiedHandler(newSoftware, newFirmware, version,
                                                                          software.helpVersion, software.downloadURL,
                                                                          software.note);
}
