// Reading a Varnello processor's design back into the proxy's images, and its current values
// into the parameter proxies.
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"

#include "core/ZLogger.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "network/varnello/ZVarnelloCPULoadMessages.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZDSPProxyManager.h"
#include "texts/ZLabelText.h"
#include "proxy/varnello/ZVarnelloFamily.h"

#include <vector>

namespace
{
constexpr int C_readCurrentValueLabel = 256;
constexpr juce::uint32 C_valueOffset = ZDSPVarnelloPreset::C_valueOffset;

// Clears the online-check flag on every way out of a read.
struct OnlineCheckScope
{
    explicit OnlineCheckScope(ZDeviceProxy& p) : proxy(p) {}
    ~OnlineCheckScope() { proxy.zfinishOnlineCheckProcess(); }
    ZDeviceProxy& proxy;
};
} // namespace

bool ZVarnelloDSPDeviceProxy::zcheckDSPDeviceOnlineAction(bool force, bool readValues, bool store)
{
    if (!zstartOnlineCheckProcess())
        return true;
    const juce::ScopedLock design(designLock);
    OnlineCheckScope scope(*this); // the flag is cleared before the lock is released
    return zreadDesign(force, readValues, store);
}

bool ZVarnelloDSPDeviceProxy::zendDesignRead()
{
    ZsetReadyStatus(Z_DEVICE_READY_CHECK_FAILED);
    return false;
}

// What one design read found so far, passed from step to step.
struct ZVarnelloDSPDeviceProxy::DesignRead
{
    ZVarnelloDeviceID& identity;                     // the proxy's own, read and written under its lock
    std::unique_ptr<ZVarnelloDeviceID> identityCopy; // what the requests are sent with
    bool force;
    bool store;
    unsigned int netlistSize = 0;
    unsigned int schematicSize = 0;
    juce::String netlistHash{};
    juce::String schematicHash{};
    juce::String storedNetlistHash{};
    juce::String storedSchematicHash{};
    juce::uint32 storedSchematicSize = 0;
    bool stored = false; // an image was read and stored
    bool presetsChanged = false;
};

bool ZVarnelloDSPDeviceProxy::zreadDesign(bool force, bool readValues, bool store)
{
    auto* identity = ZgetVarnelloDeviceID();
    auto identityCopy = ZcopyDeviceIdentityAs<ZVarnelloDeviceID>();
    if (identity == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDSPDeviceProxy->zcheckDSPDeviceOnlineAction: Invalid Device ID object");
        return false;
    }
    DesignRead read{*identity, std::move(identityCopy), force, store};
    if (!ZVarnelloFamily::Zservice()->ZsendNetlistInfoRequest(read.identityCopy.get(), &read.netlistSize,
                                                              read.netlistHash) ||
        !ZVarnelloFamily::Zservice()->ZsendSchematicInfoRequest(read.identityCopy.get(), &read.schematicSize,
                                                                read.schematicHash))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloDSPDeviceProxy->zcheckDSPDeviceOnlineAction: error reading Netlist or Schematic info!");
        return zendDesignRead();
    }
    if (read.netlistSize == C_emptySize || read.schematicSize == C_emptySize)
    {
        ZLogger::Zlog(ZLOG_INFO, "ZVarnelloDSPDeviceProxy->zcheckDSPDeviceOnlineAction: Empty Netlist and Schematic");
        ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
        return false;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        read.storedNetlistHash = identity->deviceNetlistHash;
        read.storedSchematicHash = identity->deviceSchematicHash;
        read.storedSchematicSize = identity->deviceSchematicSize;
    }
    if (!zreadNetlistImage(read) || !zreadSchematicImage(read) || !zreadPresetImages(read))
        return false;

    if (readValues && !zreadCurrentValues())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDSPDeviceProxy->zcheckDSPDeviceOnlineAction: error reading or applying "
                                  "Current Value from Device!");
        return false;
    }
    if (read.presetsChanged || read.stored)
        ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);
    return true;
}

// The netlist, read when asked or when it differs from what the identity holds.
bool ZVarnelloDSPDeviceProxy::zreadNetlistImage(DesignRead& read)
{
    if (!read.force && read.netlistHash == read.storedNetlistHash)
        return true;
    if (!ZVarnelloFamily::Zservice()->ZreadNetlistFromDevice(read.identityCopy.get(), netlistImage.ZgetBuffer(),
                                                             netlistImage.ZgetTotalSize()))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloDSPDeviceProxy->zcheckDSPDeviceOnlineAction: error reading Netlist Data from Device!");
        zendDesignRead();
        return false;
    }
    netlistImage.ZUpdateCacheFromBuffer(netlistImage.ZgetTotalSize());
    const juce::String hash = netlistImage.ZgenerateHash();
    if (read.store)
    {
        {
            std::lock_guard<std::recursive_mutex> guard(identityLock);
            read.identity.ZsetDeviceNetlistHash(hash);
            read.identity.deviceNetlistSize = C_netlistInfoSize;
        }
        if (!netlistImage.ZwriteToCacheFile())
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZVarnelloDSPDeviceProxy->zcheckDSPDeviceOnlineAction: error writing Netlist to cache file!");
        read.stored = true;
    }
    return true;
}

// The schematic, read when asked or when it differs from what the identity holds.
bool ZVarnelloDSPDeviceProxy::zreadSchematicImage(DesignRead& read)
{
    const auto schematicSize = read.schematicSize;
    if (!read.force && schematicSize == read.storedSchematicSize && read.schematicHash == read.storedSchematicHash)
        return true;
    // A size beyond what any schematic needs is refused before anything is allocated.
    unsigned char* buffer =
        schematicSize <= C_maxSchematicSize ? schematicImage.ZcreateSchematicBuffer(schematicSize) : nullptr;
    if (buffer == nullptr ||
        !ZVarnelloFamily::Zservice()->ZreadSchematicFromDevice(read.identityCopy.get(), buffer, schematicSize) ||
        (read.store && !schematicImage.ZwriteToCacheFile()))
    {
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZVarnelloDSPDeviceProxy->zcheckDSPDeviceOnlineAction: error reading Schematic Data from Device!");
        zendDesignRead();
        return false;
    }
    const juce::String hash = schematicImage.ZgenerateHash();
    if (!read.store)
        return true;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        read.identity.ZsetDeviceSchematicHash(hash);
        read.identity.deviceSchematicSize = schematicSize;
    }
    if (!schematicImage.ZwriteToCacheFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDSPDeviceProxy->zcheckDSPDeviceOnlineAction: error writing "
                                  "Schematic to cache file!");
        return false;
    }
    read.stored = true;
    return true;
}

// The presets that differ from the images read, those the processor no longer holds cleared.
bool ZVarnelloDSPDeviceProxy::zreadPresetImages(DesignRead& read)
{
    constexpr int count = (int) ZDSPVarnelloPreset::C_numOfDeviceSlots;
    unsigned char states[count];
    juce::String names[count], hashes[count];
    if (!ZVarnelloFamily::Zservice()->ZsendPresetInfoRequest(read.identityCopy.get(), states, names, hashes))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDSPDeviceProxy->zcheckDSPDeviceOnlineAction: error reading preset info!");
        return false;
    }
    bool& presetsChanged = read.presetsChanged;
    for (juce::uint16 i = 0; i < count; ++i)
    {
        const juce::String imageHash = presetImage.ZgetHash(i);
        if (states[i] != 0xFF)
        {
            if (hashes[i] != imageHash && hashes[i].isNotEmpty())
            {
                juce::uint32 length = 0;
                unsigned char* slot = presetImage.ZgetEntirePresetBuffer(i, length);
                if (slot == nullptr ||
                    !ZVarnelloFamily::Zservice()->ZreadPresetDataFromDevice(read.identityCopy.get(), i, slot, length))
                {
                    ZLogger::Zlog(ZLOG_ERROR,
                                  "ZVarnelloDSPDeviceProxy->zcheckDSPDeviceOnlineAction: error reading preset data!");
                    return false;
                }
                presetImage.ZgenerateHash(i);
                presetsChanged = true;
            }
            else if (hashes[i] != imageHash && imageHash.isNotEmpty())
            {
                presetImage.ZclearPreset(i);
                presetsChanged = true;
            }
        }
        else if (presetImage.ZhasPreset(i))
        {
            presetImage.ZclearPreset(i);
            presetsChanged = true;
        }
    }
    if (read.store && presetsChanged)
        presetImage.ZwriteToCacheFile();
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    read.identity.devicePresetHashMap.clear();
    for (juce::uint16 i = 0; i < count; ++i)
        if (presetImage.ZhasPreset(i) && hashes[i].isNotEmpty())
            read.identity.devicePresetHashMap[(short) i] = hashes[i];
    return true;
}

bool ZVarnelloDSPDeviceProxy::ZupdateAllDSPValueFromNetwork()
{
    if (currentValueReadFlag.exchange(true))
        return true;
    bool result = false;
    {
        const juce::ScopedLock design(designLock);
        result = zreadCurrentValues();
    }
    currentValueReadFlag = false;
    return result;
}

bool ZVarnelloDSPDeviceProxy::ZdecodeCurrentValueImage(const ZDSPVarnelloNetlist& netlist, const unsigned char* image,
                                                       size_t size, const ZValueVisitor& visit)
{
    juce::uint32 entries = 0;
    for (juce::uint32 core = 0; core < netlist.ZgetNumOfCores(); ++core)
        entries += netlist.ZgetModuleCount(core);
    // A netlist read (hashed) that holds no module is an empty design's: no value to apply.
    const bool emptyDesign = entries == 0 && netlist.ZgetHash().isNotEmpty();
    if (netlist.ZgetNumOfCores() == 0 || (entries == 0 && !emptyDesign))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDSPDeviceProxy->zapplyDeviceCurrentValueToDSPProxy: Invalid Netlist Data");
        return false;
    }
    if (emptyDesign)
        return true;
    if (image == nullptr || size == 0 || image[0] != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloDSPDeviceProxy->zapplyDeviceCurrentValueToDSPProxy: Current Preset Value not enabled");
        return false;
    }
    for (juce::uint32 i = 0; i <= ZDSPVarnelloNetlist::C_maxParameterIndex; ++i)
    {
        ZDSPZorvanParameterID parameter;
        if (!netlist.ZobtainParamIDFromIndex(i, parameter))
            break;
        const size_t at = C_valueOffset + 4 * (size_t) i;
        if (at + 4 > size)
            break;
        const juce::int32 value =
            (juce::int32)(((juce::uint32) image[at] << 24) | ((juce::uint32) image[at + 1] << 16) |
                          ((juce::uint32) image[at + 2] << 8) | (juce::uint32) image[at + 3]);
        visit(parameter, value);
    }
    return true;
}

void ZVarnelloDSPDeviceProxy::zapplyValue(ZDSPZorvanParameterID& parameter, juce::int32 value)
{
    auto* registry = ZDSPProxyManager::ZgetInstance();
    if (registry == nullptr)
        return;
    const juce::uint64 deviceID = ZgetDeviceID();
    const bool known = registry->ZhasDSPProxy(deviceID, &parameter);
    ZDSPProxy* held = registry->ZholdDSPProxyObject(deviceID, &parameter);
    if (held == nullptr)
        return;
    if (!known)
    {
        if (auto* zorvan = dynamic_cast<ZDSPZorvanProxy*>(held))
        {
            const juce::ScopedLock guard(dspProxyListLock);
            if (!dspProxyList.contains(zorvan))
            {
                // The list keeps the use it was given.
                dspProxyList.add(zorvan);
                held->ZaddUse();
            }
        }
    }
    held->ZsetValueFromNetwork(juce::var((int) value));
    held->ZsetProxyOnlineStatus(true);
    held->ZreleaseUse();
}

bool ZVarnelloDSPDeviceProxy::zreadCurrentValues()
{
    std::vector<unsigned char> image(ZDSPVarnelloPreset::C_slotSize, 0xFF);
    if (!localOperationInProgress)
        ZsetLocalOperationSteps(1);
    ZVarnelloCPUPresetLoadMessage data;
    data.ZinitializeMessage();
    data.ZloadCommand(ZVARNELLO_CPU_PRESET_READ_DATA, C_currentValueSlot, 0);
    bool result = ZVarnelloFamily::Zservice()->ztcpSendCommandSequenceAndGetReply(
        ZcopyDeviceIdentity().get(), ZVARNELLO_SEQUENCE_READ, ZVARNELLO_CPU_PRESET_READ_BEGIN,
        ZVARNELLO_CPU_PRESET_READ_END, ZVARNELLO_LOAD_TYPE_DEFAULT, ZVarnelloCPUPresetLoadMessage::C_segmentSize, &data,
        image.data(), (juce::uint32) image.size(), false, C_readCurrentValueLabel);
    if (result)
        result = ZdecodeCurrentValueImage(netlistImage, image.data(), image.size(),
                                          [this](ZDSPZorvanParameterID& parameter, juce::int32 value)
                                          { zapplyValue(parameter, value); });
    localOperationInProgress = false;
    ZsetLocalOperationSteps(0);
    return result;
}
