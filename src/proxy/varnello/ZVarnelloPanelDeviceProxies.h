#pragma once
// The device proxies of the Varnello mini, PC and touch panels, and the load that the
// Varnello-protocol panels share: the panel configuration, its cache file, the panel's images
// (PC and touch), the device name and a remote reset. The mini panel's proxy has its own file.
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "proxy/varnello/ZVarnelloMiniDeviceProxy.h"

class ZVarnelloPanelLoads
{
public:
    static constexpr ZProxyCommandType C_commandLoadPanelConfig = 17;
    static constexpr ZProxyCommandType C_commandLoadMiniConfig = 18;
};

// A Varnello-protocol panel: comes online ready (6), goes offline with nothing to do (7), and
// loads a compiled panel design with its load command and number of values.
class ZVarnelloPanelDeviceProxy : public ZVarnelloDeviceProxy
{
public:
    // How one panel class loads: its log texts, the file name the configuration goes under,
    // and whether the values carry an image list (configuration, images, name) or not
    // (configuration, name).
    struct LoadKind
    {
        const char* className;
        const char* configName;
        const char* cacheError; // the whole log line of a failed cache-file write
        ZProxyCommandType command;
        bool withImages;
    };

    ZVarnelloPanelDeviceProxy(std::unique_ptr<ZDeviceID> identity, const LoadKind& kind);
    ~ZVarnelloPanelDeviceProxy() override;

    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;
    bool ZisNamedByDesignLoad() const override { return true; }

    static juce::String ZgetImageTargetName(int position) { return "PanelImage_" + juce::String(position); }

protected:
    // The load: false without a configuration (or image list) in the values, nothing changed;
    // otherwise every failed step is logged and stops it, and it ends ready (1) or failed (2).
    bool zloadDevicePanelConfig(const ZProxyValues& values);

private:
    const LoadKind& loadKind;

    JUCE_DECLARE_NON_COPYABLE(ZVarnelloPanelDeviceProxy)
};

class ZVarnelloPCDeviceProxy : public ZVarnelloPanelDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300005;
    static constexpr ZProxyCommandType C_commandLoad = ZVarnelloPanelLoads::C_commandLoadPanelConfig;
    static const LoadKind C_loadKind;
    explicit ZVarnelloPCDeviceProxy(std::unique_ptr<ZDeviceID> identity)
        : ZVarnelloPanelDeviceProxy(std::move(identity), C_loadKind)
    {
    }
    ~ZVarnelloPCDeviceProxy() override = default;
};

class ZVarnelloTouchDeviceProxy : public ZVarnelloPanelDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300004;
    static constexpr ZProxyCommandType C_commandLoad = ZVarnelloPanelLoads::C_commandLoadPanelConfig;
    static const LoadKind C_loadKind;
    explicit ZVarnelloTouchDeviceProxy(std::unique_ptr<ZDeviceID> identity)
        : ZVarnelloPanelDeviceProxy(std::move(identity), C_loadKind)
    {
    }
    ~ZVarnelloTouchDeviceProxy() override = default;
};
