#pragma once
// The online mirror of one Varnello DSP processor: the design the processor holds (netlist,
// schematic, presets, third-party control configuration) as images mirrored in per-device
// cache files, read back when the processor comes online, loaded on a push, and the current
// values handed to the parameter proxies.
//
// Per proxy, design loads, online reads and current-value reads never overlap: each holds the
// design lock for its whole run, so a load's verification and its final value read always see
// what the processor holds after the load, never images a concurrent read left half done.
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/varnello/ZDSPVarnello3rdPartyControlConfig.h"
#include "ids/varnello/ZDSPVarnelloPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

#include <atomic>
#include <functional>

class ZDSPZorvanParameterID;
class ZDSPZorvanProxy;

class ZVarnelloDSPDeviceProxy : public ZVarnelloDeviceProxy
{
public:
    static constexpr ZProxyCommandType C_commandOnlineRead = 8;         // none
    static constexpr ZProxyCommandType C_commandLoadDesign = 13;        // only what differs
    static constexpr ZProxyCommandType C_commandLoadDesignForce = 14;   // netlist and schematic always
    static constexpr ZProxyCommandType C_commandReadCurrentValues = 15; // none
    static constexpr ZProxyCommandType C_commandRecallPreset = 21;      // preset number, name (unused)
    static constexpr int C_designLoadValueCount = 5;

    // What the processor holds: one preset slot holds the current values.
    static constexpr juce::uint16 C_currentValueSlot = 70;
    static constexpr juce::uint32 C_netlistInfoSize = 4096;
    static constexpr juce::uint32 C_emptySize = 0xFFFFFFFF;
    // Largest schematic taken from a processor; a larger reported size fails the read.
    static constexpr juce::uint32 C_maxSchematicSize = 16 * 1024 * 1024;
    static constexpr int C_onlineReadAttempts = 3;
    // The pause between full-read attempts (tests with loopback devices shorten it).
    static std::atomic<int> C_onlineRetryPauseMs;

    // A first contact first asks for the netlist information, off the pool's workers.
    bool ZgetContactProbe(ZContactProbe::ZTarget& target) const override;

    explicit ZVarnelloDSPDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZVarnelloDSPDeviceProxy() override;

    // 6 online full read (three attempts), 7 parameter proxies offline, 8 one online read,
    // 15 current values, 21 preset recall, 13 and 14 design load; the rest as the base.
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;
    bool ZisNamedByDesignLoad() const override { return true; }
    // As the base, then the periodic current-value read.
    void ZtimerCallback() override;
    // Keeps the definition, then takes the images from the cache files that still match the
    // identity's hashes (a mismatch clears the hash, so the next read refreshes the file).
    void ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition) override;

    // Reads the processor's design into the images, only what changed. Returns true when the
    // read completed or another online read is running (that one is not waited for).
    bool zcheckDSPDeviceOnlineAction(bool force, bool readValues, bool store);
    // Reads the current values into the parameter proxies; true when applied or another
    // current-value read is running.
    bool ZupdateAllDSPValueFromNetwork();
    // Loads a compiled design; true when loaded, verified and started.
    bool zloadDeviceNetlistPresetSchematic(ZDSPZorvanNetlist& netlist, ZDSPZorvanPreset& preset,
                                           ZDSPZorvanSchematic& schematic, ZDSPZorvan3rdPartyControlConfig& config,
                                           const juce::String& deviceName, bool force);

    // Decodes a current-value image against a netlist: for each netlist entry from 0 that holds
    // a parameter (up to 4093), the entry's parameter and its big-endian value. False, with the
    // log line, for a netlist without a core or not read (no hash) and without modules, or an
    // image whose values are not enabled; a read netlist without modules (an empty design) gives
    // no value and true; an image shorter than the slot gives no value past its end.
    using ZValueVisitor = std::function<void(ZDSPZorvanParameterID& parameter, juce::int32 value)>;
    static bool ZdecodeCurrentValueImage(const ZDSPVarnelloNetlist& netlist, const unsigned char* image, size_t size,
                                         const ZValueVisitor& visit);

    // Copies of the images for callers on other threads (taken under the design lock).
    juce::String ZgetNetlistHash() const;
    juce::String ZgetSchematicHash() const;
    juce::String ZgetPresetHash(juce::uint16 preset) const;
    juce::MemoryBlock ZgetNetlistBytes() const;
    juce::MemoryBlock ZgetSchematicBytes() const;
    juce::MemoryBlock ZgetPresetBytes(juce::uint16 preset) const;
    // Runs read on the netlist, preset and schematic images under the design lock (no read or
    // load changes them meanwhile); read must not change them.
    using ZDesignImageReader =
        std::function<void(ZDSPVarnelloNetlist& netlist, ZDSPVarnelloPreset& preset, ZDSPZorvanSchematic& schematic)>;
    void ZreadDesignImages(const ZDesignImageReader& read);
    int ZgetNumDSPProxies() const;

private:
    // Both run holding the design lock.
    bool zreadDesign(bool force, bool readValues, bool store);
    bool zreadCurrentValues();
    bool zendDesignRead(); // a read error: status 2
    // The steps of a design read after the info request, in order; each logs what fails.
    struct DesignRead;
    bool zreadNetlistImage(DesignRead& read);
    bool zreadSchematicImage(DesignRead& read);
    bool zreadPresetImages(DesignRead& read);
    bool zfailLoad();
    // The steps of a design load, in order; each logs what fails.
    struct DesignLoad;
    bool zplanDesignLoad(DesignLoad& load, bool force);
    bool zsendDesign(DesignLoad& load);
    bool zverifyLoadedDesign(DesignLoad& load);
    bool zstoreLoadedDesign(DesignLoad& load);
    bool zstartLoadedDesign(DesignLoad& load);
    void zapplyValue(ZDSPZorvanParameterID& parameter, juce::int32 value);
    int zrandomOffset(int modulo);

    mutable juce::CriticalSection designLock;
    juce::CriticalSection dspProxyListLock;
    ZDSPVarnelloNetlist netlistImage;
    ZDSPZorvanSchematic schematicImage;
    ZDSPVarnello3rdPartyControlConfig thirdPartyImage;
    ZDSPVarnelloPreset presetImage;
    std::atomic<int> dspSyncCounter{0};
    std::atomic<bool> currentValueReadFlag{false};
    juce::Array<ZDSPZorvanProxy*> dspProxyList;
    juce::Random random;
    std::mutex randomLock;

    JUCE_DECLARE_NON_COPYABLE(ZVarnelloDSPDeviceProxy)
};
