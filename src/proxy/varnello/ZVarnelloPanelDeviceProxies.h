#pragma once
// The device proxies of the Varnello mini, PC and touch panels. Discovery, naming and the
// commands of every Varnello device are the base's. The panels' own loads (17: panel
// configuration, page images and name; 18: mini configuration, design file, name and a
// no-compare flag) are not built yet: such a load logs once what it skipped, ends with the
// ready status 2 (failed) and reports failure.
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "proxy/varnello/ZVarnelloMiniDeviceProxy.h"

class ZVarnelloPanelLoads
{
public:
    static constexpr ZProxyCommandType C_commandLoadPanelConfig = 17;
    static constexpr ZProxyCommandType C_commandLoadMiniConfig = 18;

    // The skipped load of command on proxy: logged once, status 2, false.
    static bool ZrefuseLoad(ZDeviceProxy& proxy, ZProxyCommandType command);
};

#define Z_DECLARE_PANEL_PROXY(Class, ObjectID, LoadCommand)                                                            \
    class Class : public ZVarnelloDeviceProxy                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        static constexpr ZorvanObjectID C_objectID = ObjectID;                                                         \
        static constexpr ZProxyCommandType C_commandLoad = LoadCommand;                                                \
        explicit Class(std::unique_ptr<ZDeviceID> identity) : ZVarnelloDeviceProxy(std::move(identity)) {}             \
        ~Class() override = default;                                                                                   \
        bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override                     \
        {                                                                                                              \
            if (command == C_commandLoad)                                                                              \
                return ZVarnelloPanelLoads::ZrefuseLoad(*this, command);                                               \
            return ZVarnelloDeviceProxy::ZperformRemoteCommand(command, values);                                       \
        }                                                                                                              \
                                                                                                                       \
    private:                                                                                                           \
        JUCE_DECLARE_NON_COPYABLE(Class)                                                                               \
    };

Z_DECLARE_PANEL_PROXY(ZVarnelloTouchDeviceProxy, 300004, ZVarnelloPanelLoads::C_commandLoadPanelConfig)
Z_DECLARE_PANEL_PROXY(ZVarnelloPCDeviceProxy, 300005, ZVarnelloPanelLoads::C_commandLoadPanelConfig)
