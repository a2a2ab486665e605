#pragma once
// The device proxy of a Varnello mini panel: the panel configuration and schematic it holds,
// mirrored in two images (the configuration also in its per-device cache file), the load of a new
// configuration and schematic (command 18) and the read-back that verifies it.
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/varnello/ZVarnelloMiniPanelConfig.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

class ZVarnelloMiniDeviceProxy : public ZVarnelloDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300003;
    static constexpr ZProxyCommandType C_commandLoad = 18; // configuration, schematic, name, force
    static constexpr juce::uint16 C_powerOnPreset = 1000;
    // The largest schematic a panel's report may ask to read.
    static constexpr juce::uint32 C_maxSchematicSize = 16 * 1024 * 1024;

    // Loads the configuration image from its cache file; a file that does not match the
    // identity's netlist hash is only reported.
    explicit ZVarnelloMiniDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZVarnelloMiniDeviceProxy() override;

    // 6: ready without reading the panel; 7: nothing; 18 (four values): the load. The rest are
    // the Varnello device proxy's.
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;
    bool ZisNamedByDesignLoad() const override { return true; }

    // Loads the configuration (its filled size raised to a multiple of 1024) and the schematic,
    // reads both back and compares their hashes, writes the cache files, stores sizes and hashes
    // in the identity ("i"), sends the name and resets the panel. Without force a panel that
    // reports this configuration and schematic already is left as it is (true).
    bool zloadDeviceMiniPanelConfig(ZVarnelloMiniPanelConfig& config, ZDSPZorvanSchematic& schematic,
                                    const juce::String& name, bool force);
    // Reads the panel's configuration and schematic into the images; false when either cannot
    // be read, or the panel reports a size larger than its image takes, or is empty (ready
    // status 3). True at once when another online read runs.
    bool zcheckMiniDeviceOnlineAction();

    // The images, for the worker that ran the last read (tests).
    const ZVarnelloMiniPanelConfig& ZgetConfigImage() const { return *configImage; }
    const ZDSPZorvanSchematic& ZgetSchematicImage() const { return *schematicImage; }

private:
    bool zreadMiniPanel();

    ZVarnelloMiniPanelConfig::Ptr configImage{new ZVarnelloMiniPanelConfig()};
    ZDSPZorvanSchematic::Ptr schematicImage{new ZDSPZorvanSchematic()};

    JUCE_DECLARE_NON_COPYABLE(ZVarnelloMiniDeviceProxy)
};
