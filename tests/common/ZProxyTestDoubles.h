#pragma once
// Doubles of the device proxies whose device services are not built yet, and a registered
// Tolmar DSP processor made of one of them. Everything else they touch is real: the physical
// device registry, the physical devices, the images handed over.
#include "ids/dante/ZDanteDeviceID.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/dante/ZDanteDeviceProxy.h"
#include "proxy/dante/ZPhysicalDeviceDante.h"
#include "ZMessagePump.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "ids/varnello/ZVarnelloPanelConfig.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarControlDeviceProxy.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"
#include "proxy/varnello/ZVarnelloSMDeviceProxy.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ztest
{
// The registry row the family registered for the proxy class of the name in the layer's registry
// (for registries a test fills itself).
inline ZPhysicalDeviceManager::ZProxyKindRow ZproxyKindRow(const char* proxyClassName)
{
    for (const auto& row : ZPhysicalDeviceManager::ZgetInstance()->ZgetProxyKindRows())
        if (juce::String(row.proxyClassName) == proxyClassName)
            return row;
    return {nullptr, 0, false, ZPhysicalDeviceManager::Z_PARK_NONE, nullptr};
}
// One command a recording proxy double took: mode, code and values (the counted references
// kept alive), its answer and the proxy's ready status when it came.
struct RecordedProxyCommand
{
    int mode = 0;
    ZProxyCommandType code = 0;
    ZProxyValues values;
    bool answer = false;
    ZorvanDeviceReadyStatus readyStatus = Z_DEVICE_NOT_READY;

    // The value at index as an image of class T, or null.
    template <class T>
    T* image(size_t index) const
    {
        return index < values.size() ? dynamic_cast<T*>(values[index].getObject()) : nullptr;
    }
};

// The shape every recording proxy double shares: a real proxy of class Proxy under the given
// object ID whose ZprocessRemoteCommandValues records each command (as a Record, a
// RecordedProxyCommand or a class adding readers to it) and answers as scripted. A command whose
// values the double refuses (zrefuses) is answered false and recorded all the same.
template <class Proxy, class Record = RecordedProxyCommand>
class RecordingProxyDouble : public Proxy
{
public:
    using Command = Record;

    template <class Identity>
    RecordingProxyDouble(std::unique_ptr<Identity> identity, ZorvanObjectID id) : Proxy(std::move(identity))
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
        Command recorded;
        recorded.mode = mode;
        recorded.code = command;
        recorded.values = std::move(values);
        recorded.readyStatus = this->ZgetReadyStatus();
        if (zrefuses(recorded))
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
    // Called after each command is recorded (to change the identity or the ready status, say).
    std::function<void(const Command&)> onCommand;
    std::vector<Command> commands;

protected:
    // Whether the real proxy would refuse the command's values; none refused here.
    virtual bool zrefuses(const Command&) const { return false; }
};

// The shape every registered processor double shares: the proxy double (holding the model
// definition given, or a blank one) registered with the physical device registry while it lives,
// its physical device of class Physical made by the registry; removed (and the physical device
// deleted) when it goes, unless removed before.
template <class ProxyDouble, class Physical>
class RegisteredProcessorDouble
{
public:
    // extra: what the proxy double takes after its identity.
    template <class Identity, class... Extra>
    RegisteredProcessorDouble(std::unique_ptr<Identity> identity, ZTolmarDeviceDefinition* definition, Extra&&... extra)
        : proxy(std::move(identity), std::forward<Extra>(extra)...)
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
    virtual ~RegisteredProcessorDouble() { remove(); }
    RegisteredProcessorDouble(const RegisteredProcessorDouble&) = delete;
    RegisteredProcessorDouble& operator=(const RegisteredProcessorDouble&) = delete;

    // The registered physical device, or null once removed.
    Physical* device() const
    {
        return dynamic_cast<Physical*>(ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(proxy.ZgetDeviceID()));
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

    ProxyDouble proxy;

protected:
    std::unique_ptr<ZTolmarDeviceDefinition> ownDefinition;
    ZTolmarDeviceDefinition* modelDefinition = nullptr;
    bool removed = false;
};

// A Tolmar DSP proxy that records every ZprocessRemoteCommand and answers as scripted. Design
// loads (13 and 14) whose values are of the wrong class are refused as the real proxy refuses
// them, and recorded all the same.
class TolmarDSPProxyDouble : public RecordingProxyDouble<ZTolmarDSPDeviceProxy>
{
public:
    explicit TolmarDSPProxyDouble(std::unique_ptr<ZTolmarDeviceID> identity)
        : RecordingProxyDouble(std::move(identity), 300007)
    {
    }

protected:
    bool zrefuses(const Command& command) const override
    {
        DesignLoadValues design;
        return (command.code == C_commandLoadDesign || command.code == C_commandLoadDesignForce) &&
               !ZreadDesignLoadValues(command.values, design);
    }
};

// A Varnello DSP proxy that records every ZprocessRemoteCommand and answers as scripted; a
// refused command is recorded too.
class VarnelloDSPProxyDouble : public RecordingProxyDouble<ZVarnelloDSPDeviceProxy>
{
public:
    explicit VarnelloDSPProxyDouble(std::unique_ptr<ZVarnelloDeviceID> identity)
        : RecordingProxyDouble(std::move(identity), 300002)
    {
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

    // Receive (input) and transmit (output) counts in the identity, and the first entries of the
    // tables as the device would report them (the rest empty).
    void ZscriptChannels(int inputs, int outputs, const juce::StringArray& txNames, const juce::StringArray& txLabels,
                         const juce::StringArray& rxNames, const juce::StringArray& rxConnections = {})
    {
        if (auto* identity = ZgetDanteIdentity())
        {
            identity->danteNumOfInput = inputs;
            identity->danteNumOfOutput = outputs;
        }
        transmitChannelNames = Ztable(txNames);
        transmitChannelLabels = Ztable(txLabels);
        receiveChannelNames = Ztable(rxNames);
        receiveConnectionNames = Ztable(rxConnections);
    }

    // A channel table holding the texts from channel 0 (extra texts beyond the table dropped).
    static ZDanteStringTable Ztable(const juce::StringArray& texts)
    {
        ZDanteStringTable table;
        for (int i = 0; i < texts.size() && i < C_maxChannels; ++i)
            table[(size_t) i] = texts[i];
        return table;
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
class RegisteredTolmarDSP : public RegisteredProcessorDouble<TolmarDSPProxyDouble, ZTolmarDSPPhysicalDevice>,
                            private ZDeviceProxyFinder
{
public:
    // definition: the model definition the proxy holds; a blank one when none is given.
    RegisteredTolmarDSP(juce::uint64 deviceID, const juce::String& name, ZTolmarDeviceDefinition* definition = nullptr)
        : RegisteredProcessorDouble(makeTolmarIdentity(deviceID, name), definition)
    {
        ZDeviceProxyFinder::Zregister(ZDeviceFamilies::Ztolmar(), this);
    }
    ~RegisteredTolmarDSP() override
    {
        ZDeviceProxyFinder::Zunregister(ZDeviceFamilies::Ztolmar(), this);
        remove();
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
            ZPhysicalDeviceDante::ZattachDanteProxy(*d, dante.get());
        return *dante;
    }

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
};
// A Varnello DSP processor registered with the physical device registry while it lives: the
// proxy double and its physical device, removed (and the physical device deleted) when it goes.
class RegisteredVarnelloDSP : public RegisteredProcessorDouble<VarnelloDSPProxyDouble, ZVarnelloDSPPhysicalDevice>
{
public:
    // definition: the model definition the proxy holds; a blank one when none is given.
    RegisteredVarnelloDSP(juce::uint64 deviceID, const juce::String& name,
                          ZTolmarDeviceDefinition* definition = nullptr)
        : RegisteredProcessorDouble(makeVarnelloIdentity(deviceID, name), definition)
    {
    }

    bool scriptDesign(ZDSPZorvanNetlist& netlist, ZDSPZorvanSchematic& schematic, ZDSPZorvanPreset& preset)
    {
        return proxy.ZscriptDesign(netlist, schematic, preset, modelDefinition);
    }
};

// A Raruzoviru DSP proxy that records every ZprocessRemoteCommand and answers as scripted.
// Design loads (13 and 14) without their nine values of the right classes are refused, and
// recorded all the same.
class RaruzoviruDSPProxyDouble : public RecordingProxyDouble<ZRaruzoviruDSPDeviceProxy>
{
public:
    explicit RaruzoviruDSPProxyDouble(std::unique_ptr<ZRaruzoviruDeviceID> identity)
        : RecordingProxyDouble(std::move(identity), C_objectID)
    {
    }

protected:
    bool zrefuses(const Command& command) const override
    {
        return (command.code == C_commandLoadDesign || command.code == C_commandLoadDesignForce) &&
               (command.values.size() != (size_t) C_designLoadValueCount ||
                command.image<ZDSPRaruzoviruNetlist>(0) == nullptr ||
                command.image<ZDSPZorvanSchematic>(1) == nullptr || command.image<ZDSPRaruzoviruPreset>(2) == nullptr ||
                command.image<ZDSPZorvan3rdPartyControlConfig>(3) == nullptr ||
                command.image<ZVarnelloWebFileListConfig>(4) == nullptr ||
                command.image<ZPanelImageConfig>(5) == nullptr);
    }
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
class RegisteredRaruzoviruDSP : public RegisteredProcessorDouble<RaruzoviruDSPProxyDouble, ZRaruzoviruDSPPhysicalDevice>
{
public:
    // definition: the model definition the proxy holds; a blank one when none is given.
    RegisteredRaruzoviruDSP(juce::uint64 deviceID, const juce::String& name,
                            ZTolmarDeviceDefinition* definition = nullptr)
        : RegisteredProcessorDouble(makeRaruzoviruIdentity(deviceID, name), definition)
    {
    }
};
// One command the site-manager double took, with readers of an upload's values.
struct SiteMasterCommand : RecordedProxyCommand
{
    ZVarnelloWebFileListConfig* files() const { return image<ZVarnelloWebFileListConfig>(0); }
    ZPanelImageConfig* images() const { return image<ZPanelImageConfig>(1); }
};

// A site-manager proxy that records every ZprocessRemoteCommand (mode, code, values kept alive,
// the proxy's ready status when it came) and answers as scripted; an upload (20) without its
// three values of the right kinds is refused, and recorded all the same.
class SiteMasterProxyDouble : public RecordingProxyDouble<ZVarnelloSMDeviceProxy, SiteMasterCommand>
{
public:
    explicit SiteMasterProxyDouble(std::unique_ptr<ZVarnelloDeviceID> identity)
        : RecordingProxyDouble(std::move(identity), C_objectID)
    {
    }

protected:
    bool zrefuses(const Command& command) const override
    {
        return command.code == C_commandLoadSiteManagerConfig &&
               (command.values.size() != (size_t) C_loadValueCount || command.files() == nullptr ||
                command.images() == nullptr || !command.values[2].isString());
    }
};

// A site-manager unit registered with the physical device registry while it lives: the proxy
// double (holding a blank model definition) and its physical device.
class RegisteredSiteMaster : public RegisteredProcessorDouble<SiteMasterProxyDouble, ZVarnelloSMPhysicalDevice>
{
public:
    RegisteredSiteMaster(juce::uint64 deviceID, const juce::String& name)
        : RegisteredProcessorDouble(makeVarnelloIdentity(deviceID, name, "Varnello SM"), nullptr)
    {
    }

    ZTolmarDeviceDefinition& definition = *ownDefinition;
};
// A Varnello panel proxy (mini, touch or PC) that records every ZprocessRemoteCommand: mode,
// code, the values in order (keeping the counted references alive) and the proxy's ready status
// when it came. Answers as scripted; a refused command is recorded too.
template <class Proxy>
class VarnelloPanelProxyDouble : public RecordingProxyDouble<Proxy>
{
public:
    explicit VarnelloPanelProxyDouble(std::unique_ptr<ZVarnelloDeviceID> identity)
        : RecordingProxyDouble<Proxy>(std::move(identity), Proxy::C_objectID)
    {
    }
};

// A Varnello panel registered with the physical device registry while it lives: the recording
// proxy double (Proxy, holding a blank model definition) and the physical device (Physical) the
// registry makes for it.
template <class Proxy, class Physical>
class RegisteredVarnelloPanel : public RegisteredProcessorDouble<VarnelloPanelProxyDouble<Proxy>, Physical>
{
public:
    RegisteredVarnelloPanel(juce::uint64 deviceID, const juce::String& name, const juce::String& model)
        : RegisteredProcessorDouble<VarnelloPanelProxyDouble<Proxy>, Physical>(makeVarnelloIdentity(deviceID, name,
                                                                                                    model),
                                                                               nullptr)
    {
    }

    ZTolmarDeviceDefinition& definition = *this->ownDefinition;
};

using RegisteredVarnelloMini = RegisteredVarnelloPanel<ZVarnelloMiniDeviceProxy, ZVarnelloMiniPhysicalDevice>;
using RegisteredVarnelloTouch = RegisteredVarnelloPanel<ZVarnelloTouchDeviceProxy, ZVarnelloTouchPhysicalDevice>;
using RegisteredVarnelloPC = RegisteredVarnelloPanel<ZVarnelloPCDeviceProxy, ZVarnelloPCPhysicalDevice>;
// A proxy of a Tolmar control panel, Ztouch panel or wall controller (Proxy) that records every
// ZprocessRemoteCommand (mode, code and values in order, keeping the counted references alive)
// and answers as scripted. A design load (19) without a panel configuration first, or with
// another number of values than the class takes (valueCount), is refused and recorded all the same.
template <class Proxy, size_t valueCount>
class TolmarPanelProxyDouble : public RecordingProxyDouble<Proxy>
{
public:
    using Command = typename RecordingProxyDouble<Proxy>::Command;

    TolmarPanelProxyDouble(std::unique_ptr<ZTolmarDeviceID> identity, ZorvanObjectID id)
        : RecordingProxyDouble<Proxy>(std::move(identity), id)
    {
    }

    // The image of a recorded design load, or null.
    ZVarnelloPanelConfig* image(size_t index) const
    {
        return index < this->commands.size() ? ZPanelDesignLoad::ZgetImage(this->commands[index].values) : nullptr;
    }

protected:
    bool zrefuses(const Command& command) const override
    {
        return command.code == ZPanelDesignLoad::C_commandLoadDesign &&
               (command.values.size() != valueCount || ZPanelDesignLoad::ZgetImage(command.values) == nullptr);
    }
};

using ZwallProxyDouble = TolmarPanelProxyDouble<ZZwallDeviceProxy, 3>;
using ZWPVessaProxyDouble = TolmarPanelProxyDouble<ZZWPVessaDeviceProxy, 3>;
using ZtouchProxyDouble = TolmarPanelProxyDouble<ZZtouchDeviceProxy, 3>;
using TolmarControlProxyDouble = TolmarPanelProxyDouble<ZTolmarControlDeviceProxy, 2>;

// A panel or wall controller registered with the physical device registry while it lives: the
// proxy double and its physical device (of the class the registry gives Double's proxy class),
// removed (and the physical device deleted) when it goes.
template <class Double, ZorvanObjectID proxyObjectID>
class RegisteredTolmarPanel : public RegisteredProcessorDouble<Double, ZPhysicalDevice>
{
public:
    RegisteredTolmarPanel(juce::uint64 deviceID, const juce::String& name)
        : RegisteredProcessorDouble<Double, ZPhysicalDevice>(makeTolmarIdentity(deviceID, name, "Panel"), nullptr,
                                                             proxyObjectID)
    {
    }
};

using RegisteredZwall = RegisteredTolmarPanel<ZwallProxyDouble, ZZwallDeviceProxy::C_objectID>;
using RegisteredZWPVessa = RegisteredTolmarPanel<ZWPVessaProxyDouble, ZZWPVessaDeviceProxy::C_objectID>;
using RegisteredZtouch = RegisteredTolmarPanel<ZtouchProxyDouble, ZZtouchDeviceProxy::C_objectID>;
using RegisteredTolmarControl = RegisteredTolmarPanel<TolmarControlProxyDouble, ZTolmarControlDeviceProxy::C_objectID>;
} // namespace ztest
