#pragma once
// Doubles of the device proxies whose device services are not built yet, and a registered
// Tolmar DSP processor made of one of them. Everything else they touch is real: the physical
// device registry, the physical devices, the images handed over.
#include "ids/ZDanteDeviceID.h"
#include "ids/ZTolmarDeviceID.h"
#include "ids/ZVarnelloDeviceID.h"
#include "proxy/ZDanteDeviceProxy.h"
#include "ZMessagePump.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/ZTolmarDSPPhysicalDevice.h"
#include "proxy/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "ids/ZDSPRaruzoviruNetlist.h"
#include "ids/ZDSPRaruzoviruPreset.h"
#include "ids/ZRaruzoviruDeviceID.h"
#include "ids/ZVarnelloPanelImageConfig.h"
#include "ids/ZVarnelloWebFileListConfig.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "ids/ZVarnelloPanelConfig.h"
#include "proxy/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarControlDeviceProxy.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"
#include "proxy/varnello/ZVarnelloSMDeviceProxy.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace ztest
{
// A Tolmar DSP proxy that records every ZprocessRemoteCommand (mode, code and values, keeping
// the counted references alive) and answers as scripted. Design loads (13 and 14) whose values
// are of the wrong class are refused as the real proxy refuses them, and recorded all the same.
class TolmarDSPProxyDouble : public ZTolmarDSPDeviceProxy
{
public:
    struct Command
    {
        int mode = 0;
        ZProxyCommandType code = 0;
        ZProxyValues values;
        bool answer = false;
    };

    explicit TolmarDSPProxyDouble(std::unique_ptr<ZTolmarDeviceID> identity)
        : ZTolmarDSPDeviceProxy(std::move(identity))
    {
        ZobjectInitialize();
        objectID = 300007;
    }

    bool ZprocessRemoteCommandValues(int mode, ZProxyCommandType command, ZProxyValues values) override
    {
        bool answer = defaultAnswer;
        if (!answers.empty())
        {
            answer = answers.front();
            answers.pop_front();
        }
        DesignLoadValues design;
        if ((command == C_commandLoadDesign || command == C_commandLoadDesignForce) &&
            !ZreadDesignLoadValues(values, design))
            answer = false;
        commands.push_back({mode, command, std::move(values), answer});
        if (onCommand)
            onCommand(commands.back());
        return answer;
    }

    // The next answers, in order; then defaultAnswer.
    std::deque<bool> answers;
    bool defaultAnswer = true;
    // Called after each command is recorded (to change the identity or the ready status, say).
    std::function<void(const Command&)> onCommand;
    std::vector<Command> commands;
};

// A Varnello DSP proxy that records every ZprocessRemoteCommand (mode, code and values, keeping
// the counted references alive) and answers as scripted; a refused command is recorded too.
class VarnelloDSPProxyDouble : public ZVarnelloDSPDeviceProxy
{
public:
    struct Command
    {
        int mode = 0;
        ZProxyCommandType code = 0;
        ZProxyValues values;
        bool answer = false;
    };

    explicit VarnelloDSPProxyDouble(std::unique_ptr<ZVarnelloDeviceID> identity)
        : ZVarnelloDSPDeviceProxy(std::move(identity))
    {
        ZobjectInitialize();
        objectID = 300002;
    }

    bool ZprocessRemoteCommandValues(int mode, ZProxyCommandType command, ZProxyValues values) override
    {
        bool answer = defaultAnswer;
        if (!answers.empty())
        {
            answer = answers.front();
            answers.pop_front();
        }
        commands.push_back({mode, command, std::move(values), answer});
        return answer;
    }

    // Makes the proxy hold the images as the processor would report them: written to the
    // device's cache files, their digests into the identity, then read back as on start-up.
    bool ZscriptDesign(ZDSPZorvanNetlist& netlist, ZDSPZorvanSchematic& schematic, ZDSPZorvanPreset& preset,
                       ZTolmarDeviceDefinition* definition)
    {
        auto* identity = ZgetVarnelloDeviceID();
        if (identity == nullptr || !netlist.ZwriteToCacheFile() || !schematic.ZwriteToCacheFile() ||
            !preset.ZwriteToCacheFile())
            return false;
        identity->ZsetDeviceNetlistHash(netlist.ZgenerateHash());
        identity->ZsetDeviceSchematicHash(schematic.ZgenerateHash());
        identity->deviceSchematicSize = schematic.ZgetBufferSize();
        ZsetDeviceDefinitionCache(definition);
        return ZgetNetlistHash() == netlist.ZgetHash() && ZgetSchematicHash() == schematic.ZgetHash();
    }

    // The next answers, in order; then defaultAnswer.
    std::deque<bool> answers;
    bool defaultAnswer = true;
    std::vector<Command> commands;
};

// A Dante proxy with scripted channel tables that records every configuration call in order.
class DanteProxyDouble : public ZDanteDeviceProxy
{
public:
    struct Call
    {
        juce::String operation; // the Zconfig operation's name
        unsigned int channel = 0;
        juce::String text;   // label, name or source device
        juce::String source; // source channel of a connection
        bool flag = false;   // mute
        bool operator==(const Call& o) const
        {
            return operation == o.operation && channel == o.channel && text == o.text && source == o.source &&
                   flag == o.flag;
        }
    };

    explicit DanteProxyDouble(std::unique_ptr<ZDanteDeviceID> identity) : ZDanteDeviceProxy(std::move(identity))
    {
        ZobjectInitialize();
        objectID = 300006;
    }

    // Receive (input) and transmit (output) counts in the identity, and the tables as the device
    // would report them (may be shorter than the counts, or empty for "not reported").
    void ZscriptChannels(int inputs, int outputs, const juce::StringArray& txNames, const juce::StringArray& txLabels,
                         const juce::StringArray& rxNames, const juce::StringArray& rxConnections = {})
    {
        if (auto* identity = ZgetDanteIdentity())
        {
            identity->danteNumOfInput = inputs;
            identity->danteNumOfOutput = outputs;
        }
        transmitChannelNames = txNames;
        transmitChannelLabels = txLabels;
        receiveChannelNames = rxNames;
        receiveConnectionNames = rxConnections;
    }

    void ZconfigSetDeviceTransmitChannelLabel(unsigned int channel, const juce::String& label) override
    {
        calls.push_back({"ZconfigSetDeviceTransmitChannelLabel", channel, label, {}, false});
    }
    void ZconfigSetDeviceReceiveChannelName(unsigned int channel, const juce::String& name) override
    {
        calls.push_back({"ZconfigSetDeviceReceiveChannelName", channel, name, {}, false});
    }
    void ZconfigConnectDeviceReceiveChannel(unsigned int channel, const juce::String& sourceDevice,
                                            const juce::String& sourceChannel) override
    {
        calls.push_back({"ZconfigConnectDeviceReceiveChannel", channel, sourceDevice, sourceChannel, false});
    }
    void ZconfigClearDeviceReceiveChannel(unsigned int channel) override
    {
        calls.push_back({"ZconfigClearDeviceReceiveChannel", channel, {}, {}, false});
    }
    void ZconfigSetDeviceTransmitChannelMute(unsigned int channel, bool mute) override
    {
        calls.push_back({"ZconfigSetDeviceTransmitChannelMute", channel, {}, {}, mute});
    }
    void ZconfigDeviceEncodingFormat(juce::uint64 encoding) override
    {
        calls.push_back({"ZconfigDeviceEncodingFormat", (unsigned int) encoding, {}, {}, false});
    }
    void ZconfigDeviceUnicastPerformance(juce::uint64 latency, juce::uint64 fpp) override
    {
        calls.push_back({"ZconfigDeviceUnicastPerformance", (unsigned int) latency, juce::String(fpp), {}, false});
    }

    // Reports a change as the real proxy does, by its action message, and delivers it on the
    // message thread (the test's own) before returning; channel -1 sends the letter alone.
    void Znotify(ZProxyActionType type, int channel = -1)
    {
        if (channel < 0)
            ZsendActionMessage(type);
        else
            ZsendActionMessage(type, channel);
        pumpMessages();
    }

    std::vector<Call> calls;
};

inline std::unique_ptr<ZTolmarDeviceID> makeTolmarIdentity(juce::uint64 deviceID, const juce::String& name,
                                                           const juce::String& model = "Tolmar DSP")
{
    auto identity = std::make_unique<ZTolmarDeviceID>();
    identity->deviceID = deviceID;
    identity->deviceName = name;
    identity->deviceModelName = model;
    return identity;
}

inline std::unique_ptr<ZVarnelloDeviceID> makeVarnelloIdentity(juce::uint64 deviceID, const juce::String& name,
                                                               const juce::String& model = "Varnello DSP")
{
    auto identity = std::make_unique<ZVarnelloDeviceID>();
    identity->deviceID = deviceID;
    identity->deviceName = name;
    identity->deviceModelName = model;
    return identity;
}

inline std::unique_ptr<ZDanteDeviceID> makeDanteIdentity(juce::uint64 deviceID, const juce::String& name,
                                                         const juce::String& productType = {})
{
    auto identity = std::make_unique<ZDanteDeviceID>();
    identity->deviceID = deviceID;
    identity->deviceName = name;
    identity->danteDeviceProductType = productType;
    identity->danteNumOfInterface = 1;
    return identity;
}

// A Tolmar DSP processor registered with the physical device registry while it lives: the proxy
// double, its physical device and, on request, a Dante proxy double as its Dante side. Removed
// from the registry (and its physical device deleted) when it goes, unless removed before.
// Registered with the physical device registry and, as the Tolmar family's manager would, with
// the device-proxy finder, so parameter proxies find its identity.
class RegisteredTolmarDSP : private ZDeviceProxyFinder
{
public:
    // definition: the model definition the proxy holds; a blank one when none is given.
    RegisteredTolmarDSP(juce::uint64 deviceID, const juce::String& name, ZTolmarDeviceDefinition* definition = nullptr)
        : proxy(makeTolmarIdentity(deviceID, name))
    {
        if (definition == nullptr)
        {
            ownDefinition = std::make_unique<ZTolmarDeviceDefinition>();
            definition = ownDefinition.get();
        }
        proxy.ZsetDeviceDefinitionCache(definition);
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(&proxy);
        ZDeviceProxyFinder::Zregister(Z_FAMILY_TOLMAR, this);
    }
    ~RegisteredTolmarDSP() override
    {
        ZDeviceProxyFinder::Zunregister(Z_FAMILY_TOLMAR, this);
        remove();
    }
    RegisteredTolmarDSP(const RegisteredTolmarDSP&) = delete;
    RegisteredTolmarDSP& operator=(const RegisteredTolmarDSP&) = delete;

    // The registered physical device, or null once removed.
    ZTolmarDSPPhysicalDevice* device() const
    {
        return dynamic_cast<ZTolmarDSPPhysicalDevice*>(
            ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(proxy.ZgetDeviceID()));
    }
    ZTolmarDeviceID& identity() const { return *proxy.ZgetTolmarDeviceID(); }

    // Gives the processor a Dante side with the given counts and tables.
    DanteProxyDouble& addDante(int inputs, int outputs, const juce::StringArray& txNames,
                               const juce::StringArray& txLabels, const juce::StringArray& rxNames)
    {
        dante =
            std::make_unique<DanteProxyDouble>(makeDanteIdentity(proxy.ZgetDeviceID() + 1, "Dante", "Tolmar Module"));
        dante->ZscriptChannels(inputs, outputs, txNames, txLabels, rxNames);
        if (auto* d = device())
            d->ZsetDanteAuxDeviceProxy(dante.get());
        return *dante;
    }

    // Takes the proxy out of the registry, which deletes the physical device.
    void remove()
    {
        if (!removed)
        {
            removed = true;
            ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(&proxy);
        }
    }

    TolmarDSPProxyDouble proxy;
    std::unique_ptr<DanteProxyDouble> dante;

private:
    bool ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& found, bool& online) override
    {
        if (removed || deviceID != proxy.ZgetDeviceID())
            return false;
        found = proxy.ZgetDeviceIdentity();
        online = proxy.ZisProxyOnline();
        return true;
    }

    std::unique_ptr<ZTolmarDeviceDefinition> ownDefinition;
    bool removed = false;
};
// A Varnello DSP processor registered with the physical device registry while it lives: the
// proxy double and its physical device, removed (and the physical device deleted) when it goes.
class RegisteredVarnelloDSP
{
public:
    // definition: the model definition the proxy holds; a blank one when none is given.
    RegisteredVarnelloDSP(juce::uint64 deviceID, const juce::String& name,
                          ZTolmarDeviceDefinition* definition = nullptr)
        : proxy(makeVarnelloIdentity(deviceID, name))
    {
        if (definition == nullptr)
        {
            ownDefinition = std::make_unique<ZTolmarDeviceDefinition>();
            definition = ownDefinition.get();
        }
        modelDefinition = definition;
        proxy.ZsetDeviceDefinitionCache(definition);
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(&proxy);
    }
    ~RegisteredVarnelloDSP() { remove(); }
    RegisteredVarnelloDSP(const RegisteredVarnelloDSP&) = delete;
    RegisteredVarnelloDSP& operator=(const RegisteredVarnelloDSP&) = delete;

    // The registered physical device, or null once removed.
    ZVarnelloDSPPhysicalDevice* device() const
    {
        return dynamic_cast<ZVarnelloDSPPhysicalDevice*>(
            ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(proxy.ZgetDeviceID()));
    }

    bool scriptDesign(ZDSPZorvanNetlist& netlist, ZDSPZorvanSchematic& schematic, ZDSPZorvanPreset& preset)
    {
        return proxy.ZscriptDesign(netlist, schematic, preset, modelDefinition);
    }

    void remove()
    {
        if (!removed)
        {
            removed = true;
            ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(&proxy);
        }
    }

    VarnelloDSPProxyDouble proxy;

private:
    std::unique_ptr<ZTolmarDeviceDefinition> ownDefinition;
    ZTolmarDeviceDefinition* modelDefinition = nullptr;
    bool removed = false;
};

// A Raruzoviru DSP proxy that records every ZprocessRemoteCommand (mode, code and values, keeping
// the counted references alive) and answers as scripted. Design loads (13 and 14) without their
// nine values of the right classes are refused, and recorded all the same.
class RaruzoviruDSPProxyDouble : public ZRaruzoviruDSPDeviceProxy
{
public:
    struct Command
    {
        int mode = 0;
        ZProxyCommandType code = 0;
        ZProxyValues values;
        bool answer = false;
        ZorvanDeviceReadyStatus readyStatus = Z_DEVICE_NOT_READY; // the proxy's when it came

        template <class T>
        T* image(size_t index) const
        {
            return index < values.size() ? dynamic_cast<T*>(values[index].getObject()) : nullptr;
        }
    };

    explicit RaruzoviruDSPProxyDouble(std::unique_ptr<ZRaruzoviruDeviceID> identity)
        : ZRaruzoviruDSPDeviceProxy(std::move(identity))
    {
        ZobjectInitialize();
        objectID = C_objectID;
    }

    bool ZprocessRemoteCommandValues(int mode, ZProxyCommandType command, ZProxyValues values) override
    {
        bool answer = defaultAnswer;
        if (!answers.empty())
        {
            answer = answers.front();
            answers.pop_front();
        }
        Command recorded{mode, command, std::move(values), false, ZgetReadyStatus()};
        if ((command == C_commandLoadDesign || command == C_commandLoadDesignForce) &&
            (recorded.values.size() != (size_t) C_designLoadValueCount ||
             recorded.image<ZDSPRaruzoviruNetlist>(0) == nullptr || recorded.image<ZDSPZorvanSchematic>(1) == nullptr ||
             recorded.image<ZDSPRaruzoviruPreset>(2) == nullptr ||
             recorded.image<ZDSPZorvan3rdPartyControlConfig>(3) == nullptr ||
             recorded.image<ZVarnelloWebFileListConfig>(4) == nullptr ||
             recorded.image<ZVarnelloPanelImageConfig>(5) == nullptr))
            answer = false;
        recorded.answer = answer;
        commands.push_back(std::move(recorded));
        if (onCommand)
            onCommand(commands.back());
        return answer;
    }

    // The next answers, in order; then defaultAnswer.
    std::deque<bool> answers;
    bool defaultAnswer = true;
    std::function<void(const Command&)> onCommand;
    std::vector<Command> commands;
};

inline std::unique_ptr<ZRaruzoviruDeviceID> makeRaruzoviruIdentity(juce::uint64 deviceID, const juce::String& name)
{
    auto identity = std::make_unique<ZRaruzoviruDeviceID>();
    identity->deviceID = deviceID;
    identity->deviceName = name;
    identity->deviceModelName = "Raruzoviru DSP";
    return identity;
}

// A Raruzoviru DSP processor registered with the physical device registry while it lives: the
// proxy double and its physical device.
class RegisteredRaruzoviruDSP
{
public:
    // definition: the model definition the proxy holds; a blank one when none is given.
    RegisteredRaruzoviruDSP(juce::uint64 deviceID, const juce::String& name,
                            ZTolmarDeviceDefinition* definition = nullptr)
        : proxy(makeRaruzoviruIdentity(deviceID, name))
    {
        if (definition == nullptr)
        {
            ownDefinition = std::make_unique<ZTolmarDeviceDefinition>();
            definition = ownDefinition.get();
        }
        proxy.ZsetDeviceDefinitionCache(definition);
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(&proxy);
    }
    ~RegisteredRaruzoviruDSP() { remove(); }
    RegisteredRaruzoviruDSP(const RegisteredRaruzoviruDSP&) = delete;
    RegisteredRaruzoviruDSP& operator=(const RegisteredRaruzoviruDSP&) = delete;

    // The registered physical device, or null once removed.
    ZRaruzoviruDSPPhysicalDevice* device() const
    {
        return dynamic_cast<ZRaruzoviruDSPPhysicalDevice*>(
            ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(proxy.ZgetDeviceID()));
    }

    void remove()
    {
        if (!removed)
        {
            removed = true;
            ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(&proxy);
        }
    }

    RaruzoviruDSPProxyDouble proxy;

private:
    std::unique_ptr<ZTolmarDeviceDefinition> ownDefinition;
    bool removed = false;
};
// A site-manager proxy that records every ZprocessRemoteCommand (mode, code, values kept alive,
// the proxy's ready status when it came) and answers as scripted; an upload (20) without its
// three values of the right kinds is refused, and recorded all the same.
class SiteMasterProxyDouble : public ZVarnelloSMDeviceProxy
{
public:
    struct Command
    {
        int mode = 0;
        ZProxyCommandType code = 0;
        ZProxyValues values;
        bool answer = false;
        ZorvanDeviceReadyStatus readyStatus = Z_DEVICE_NOT_READY;

        ZVarnelloWebFileListConfig* files() const
        {
            return values.size() > 0 ? dynamic_cast<ZVarnelloWebFileListConfig*>(values[0].getObject()) : nullptr;
        }
        ZVarnelloPanelImageConfig* images() const
        {
            return values.size() > 1 ? dynamic_cast<ZVarnelloPanelImageConfig*>(values[1].getObject()) : nullptr;
        }
    };

    explicit SiteMasterProxyDouble(std::unique_ptr<ZVarnelloDeviceID> identity)
        : ZVarnelloSMDeviceProxy(std::move(identity))
    {
        ZobjectInitialize();
        objectID = C_objectID;
    }

    bool ZprocessRemoteCommandValues(int mode, ZProxyCommandType command, ZProxyValues values) override
    {
        bool answer = defaultAnswer;
        if (!answers.empty())
        {
            answer = answers.front();
            answers.pop_front();
        }
        Command recorded{mode, command, std::move(values), false, ZgetReadyStatus()};
        if (command == C_commandLoadSiteManagerConfig &&
            (recorded.values.size() != (size_t) C_loadValueCount || recorded.files() == nullptr ||
             recorded.images() == nullptr || !recorded.values[2].isString()))
            answer = false;
        recorded.answer = answer;
        commands.push_back(std::move(recorded));
        return answer;
    }

    // The next answers, in order; then defaultAnswer.
    std::deque<bool> answers;
    bool defaultAnswer = true;
    std::vector<Command> commands;
};

// A site-manager unit registered with the physical device registry while it lives: the proxy
// double and its physical device.
class RegisteredSiteMaster
{
public:
    RegisteredSiteMaster(juce::uint64 deviceID, const juce::String& name)
        : proxy(makeVarnelloIdentity(deviceID, name, "Varnello SM"))
    {
        proxy.ZsetDeviceDefinitionCache(&definition);
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(&proxy);
    }
    ~RegisteredSiteMaster() { ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(&proxy); }
    RegisteredSiteMaster(const RegisteredSiteMaster&) = delete;
    RegisteredSiteMaster& operator=(const RegisteredSiteMaster&) = delete;

    // The registered physical device, or null.
    ZVarnelloSMPhysicalDevice* device() const
    {
        return dynamic_cast<ZVarnelloSMPhysicalDevice*>(
            ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(proxy.ZgetDeviceID()));
    }

    ZTolmarDeviceDefinition definition;
    SiteMasterProxyDouble proxy;
};
// A Varnello panel proxy (mini, touch or PC) that records every ZprocessRemoteCommand: mode,
// code, the values in order (keeping the counted references alive) and the proxy's ready status
// when it came. Answers as scripted; a refused command is recorded too.
template <class Proxy>
class VarnelloPanelProxyDouble : public Proxy
{
public:
    struct Command
    {
        int mode = 0;
        ZProxyCommandType code = 0;
        ZProxyValues values;
        bool answer = false;
        ZorvanDeviceReadyStatus readyStatus = Z_DEVICE_NOT_READY;

        template <class T>
        T* image(size_t index) const
        {
            return index < values.size() ? dynamic_cast<T*>(values[index].getObject()) : nullptr;
        }
    };

    explicit VarnelloPanelProxyDouble(std::unique_ptr<ZVarnelloDeviceID> identity) : Proxy(std::move(identity))
    {
        this->ZobjectInitialize();
        this->objectID = Proxy::C_objectID;
    }

    bool ZprocessRemoteCommandValues(int mode, ZProxyCommandType command, ZProxyValues values) override
    {
        bool answer = defaultAnswer;
        if (!answers.empty())
        {
            answer = answers.front();
            answers.pop_front();
        }
        commands.push_back({mode, command, std::move(values), answer, this->ZgetReadyStatus()});
        return answer;
    }

    // The next answers, in order; then defaultAnswer.
    std::deque<bool> answers;
    bool defaultAnswer = true;
    std::vector<Command> commands;
};

// A Varnello panel registered with the physical device registry while it lives: the recording
// proxy double (Proxy) and the physical device (Physical) the registry makes for it.
template <class Proxy, class Physical>
class RegisteredVarnelloPanel
{
public:
    RegisteredVarnelloPanel(juce::uint64 deviceID, const juce::String& name, const juce::String& model)
        : proxy(makeVarnelloIdentity(deviceID, name, model))
    {
        proxy.ZsetDeviceDefinitionCache(&definition);
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(&proxy);
    }
    ~RegisteredVarnelloPanel() { remove(); }
    RegisteredVarnelloPanel(const RegisteredVarnelloPanel&) = delete;
    RegisteredVarnelloPanel& operator=(const RegisteredVarnelloPanel&) = delete;

    // The registered physical device, or null once removed.
    Physical* device() const
    {
        return dynamic_cast<Physical*>(ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(proxy.ZgetDeviceID()));
    }

    void remove()
    {
        if (!removed)
        {
            removed = true;
            ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(&proxy);
        }
    }

    ZTolmarDeviceDefinition definition;
    VarnelloPanelProxyDouble<Proxy> proxy;

private:
    bool removed = false;
};

using RegisteredVarnelloMini = RegisteredVarnelloPanel<ZVarnelloMiniDeviceProxy, ZVarnelloMiniPhysicalDevice>;
using RegisteredVarnelloTouch = RegisteredVarnelloPanel<ZVarnelloTouchDeviceProxy, ZVarnelloTouchPhysicalDevice>;
using RegisteredVarnelloPC = RegisteredVarnelloPanel<ZVarnelloPCDeviceProxy, ZVarnelloPCPhysicalDevice>;
// A proxy of a Tolmar control panel, Ztouch panel or wall controller (Proxy) that records every
// ZprocessRemoteCommand (mode, code and values in order, keeping the counted references alive)
// and answers as scripted. A design load (19) without a panel configuration first, or with
// another number of values than the class takes (valueCount), is refused and recorded all the same.
template <class Proxy, size_t valueCount>
class TolmarPanelProxyDouble : public Proxy
{
public:
    struct Command
    {
        int mode = 0;
        ZProxyCommandType code = 0;
        ZProxyValues values;
        bool answer = false;
    };

    TolmarPanelProxyDouble(std::unique_ptr<ZTolmarDeviceID> identity, ZorvanObjectID id)
        : Proxy(std::move(identity))
    {
        this->ZobjectInitialize();
        this->objectID = id;
    }

    bool ZprocessRemoteCommandValues(int mode, ZProxyCommandType command, ZProxyValues values) override
    {
        bool answer = defaultAnswer;
        if (!answers.empty())
        {
            answer = answers.front();
            answers.pop_front();
        }
        if (command == ZPanelDesignLoad::C_commandLoadDesign &&
            (values.size() != valueCount || ZPanelDesignLoad::ZgetImage(values) == nullptr))
            answer = false;
        commands.push_back({mode, command, std::move(values), answer});
        return answer;
    }

    // The image of a recorded design load, or null.
    ZVarnelloPanelConfig* image(size_t index) const
    {
        return index < commands.size() ? ZPanelDesignLoad::ZgetImage(commands[index].values) : nullptr;
    }

    // The next answers, in order; then defaultAnswer.
    std::deque<bool> answers;
    bool defaultAnswer = true;
    std::vector<Command> commands;
};

using ZwallProxyDouble = TolmarPanelProxyDouble<ZZwallDeviceProxy, 3>;
using ZWPVessaProxyDouble = TolmarPanelProxyDouble<ZZWPVessaDeviceProxy, 3>;
using ZtouchProxyDouble = TolmarPanelProxyDouble<ZZtouchDeviceProxy, 3>;
using TolmarControlProxyDouble = TolmarPanelProxyDouble<ZTolmarControlDeviceProxy, 2>;

// A panel or wall controller registered with the physical device registry while it lives: the
// proxy double and its physical device (of the class the registry gives Double's proxy class),
// removed (and the physical device deleted) when it goes.
template <class Double, ZorvanObjectID proxyObjectID>
class RegisteredTolmarPanel
{
public:
    RegisteredTolmarPanel(juce::uint64 deviceID, const juce::String& name)
        : proxy(makeTolmarIdentity(deviceID, name, "Panel"), proxyObjectID)
    {
        proxy.ZsetDeviceDefinitionCache(&definition);
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(&proxy);
    }
    ~RegisteredTolmarPanel() { remove(); }
    RegisteredTolmarPanel(const RegisteredTolmarPanel&) = delete;
    RegisteredTolmarPanel& operator=(const RegisteredTolmarPanel&) = delete;

    // The registered physical device, or null once removed.
    ZPhysicalDevice* device() const { return ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(proxy.ZgetDeviceID()); }

    void remove()
    {
        if (!removed)
        {
            removed = true;
            ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(&proxy);
        }
    }

    Double proxy;

private:
    ZTolmarDeviceDefinition definition;
    bool removed = false;
};

using RegisteredZwall = RegisteredTolmarPanel<ZwallProxyDouble, ZZwallDeviceProxy::C_objectID>;
using RegisteredZWPVessa = RegisteredTolmarPanel<ZWPVessaProxyDouble, ZZWPVessaDeviceProxy::C_objectID>;
using RegisteredZtouch = RegisteredTolmarPanel<ZtouchProxyDouble, ZZtouchDeviceProxy::C_objectID>;
using RegisteredTolmarControl = RegisteredTolmarPanel<TolmarControlProxyDouble, ZTolmarControlDeviceProxy::C_objectID>;
} // namespace ztest
