#pragma once
// Shared by the control tests: dials made by the object factory, maker parameters of the
// built-in gain module, a recording listener, recording parameter proxies handed out by the
// real proxy manager, and a recording Tolmar subscription sender.
#include "../modules/ZDSPModuleTestSupport.h"
#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZScopedQuestions.h"
#include "ZTestSupport.h"

#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZControlGraphID.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlDialComponent.h"
#include "objects/ZMessageBox.h"
#include "proxy/generic/ZDSPGenericProxy.h"
#include "proxy/ZDSPProxyManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zcontrol
{
constexpr ZorvanObjectID C_dialID = 112000;
const juce::String C_gainName = "GAIN___0"; // built-in gain: parameter 1 "Gain", 2 "Mute"

// One form of a control's value set as a test's starting point; nothing is sent or told.
inline void setRaw(ZControlBaseComponent& control, int raw)
{
    auto value = control.ZgetValue();
    value.ZsetRaw(raw);
    control.ZrestoreValue(value);
}
inline void setDisplay(ZControlBaseComponent& control, double display)
{
    auto value = control.ZgetValue();
    value.ZsetDisplay(display);
    control.ZrestoreValue(value);
}
inline void setDevice(ZControlBaseComponent& control, const juce::var& device)
{
    auto value = control.ZgetValue();
    value.ZsetDevice(device);
    control.ZrestoreValue(value);
}

// A dial made by the object factory, in the given container.
inline std::unique_ptr<ZControlDialComponent> makeDial(ZBaseObject* container = nullptr)
{
    zdsp::loadBuiltInDefinitions();
    return std::unique_ptr<ZControlDialComponent>(
        dynamic_cast<ZControlDialComponent*>(ZBaseObject::ZcreateObject(C_dialID, container, nullptr)));
}

// A parameter of the built-in gain module (module ID 1 of project device 1 unless given).
inline std::unique_ptr<ZDSPZorvanParameterID> gainParameter(int channel, int parameter = 1, juce::uint64 physicalID = 0,
                                                            int dspType = ZORVAN_DSP_TYPE_TOLMAR, int moduleType = 0)
{
    auto id = std::make_unique<ZDSPZorvanParameterID>();
    id->ZsetModuleDefinitionName(C_gainName);
    id->ZsetDeviceProjectPermID(1);
    id->ZsetModulePermID(1);
    id->ZsetDSPModType((juce::uint8) moduleType);
    id->ZsetDSPChannelID((juce::uint8) channel);
    id->ZsetDSPAuxID(0);
    id->ZsetDSPParamID((juce::uint8) parameter);
    id->ZsetDevicePhysicalID(physicalID);
    id->dspType = dspType;
    id->ZregenerateProxyKey();
    return id;
}

inline ZParameterDefinition* gainDefinition(int parameter)
{
    zdsp::loadBuiltInDefinitions();
    auto* module = dynamic_cast<ZDSPModuleDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(C_gainName));
    return module != nullptr ? module->ZgetParameter((juce::int8) parameter) : nullptr;
}

// Records what a control tells its listeners.
struct Listener : ZControlComponentListener
{
    explicit Listener(ZControlBaseComponent& c) : control(c) { control.ZaddControlListener(this); }
    ~Listener() override { control.ZremoveControlListener(this); }
    void ZcontrolComponentOnlineStatusChangedHandler(ZBaseObject*, bool enabled) override { states.add(enabled); }
    void ZcontrolComponentValueChangedHandler(ZBaseObject*) override { ++values; }
    ZControlBaseComponent& control;
    juce::Array<bool> states;
    int values = 0;
};

struct Write
{
    juce::var value;
    bool force;
    int interval;
};

// A parameter proxy that records the writes its equality rule lets through and every call.
// The equality rule is the proxy's own; nothing goes to a worker.
template <class Base>
class RecordingProxy : public Base
{
public:
    bool ZupdateNetwork(juce::var& value, bool force, int interval) override
    {
        ++calls;
        lastForce = force;
        return Base::ZupdateNetwork(value, force, interval);
    }
    std::vector<Write> writes;
    int calls = 0;
    bool lastForce = false;

protected:
    bool zstartWorker(ZProxyCommandType command) override
    {
        if (command == ZDSPProxy::C_commandWrite)
        {
            // Taken at once, as a worker would take it.
            const std::lock_guard<ZDSPStateLock> lock(this->stateLock);
            writes.push_back({this->dspValue, lastForce, this->ZgetMinimumWriteInterval()});
            this->proxyState = Z_DSP_PROXY_IDLE;
        }
        return true;
    }
};
using RecordingZorvanProxy = RecordingProxy<ZDSPZorvanProxy>;
using RecordingPlainProxy = RecordingProxy<ZDSPGenericProxy>;

// The calls written by any recording proxy.
inline std::vector<Write>& writesOf(ZDSPProxy* proxy)
{
    if (auto* zorvan = dynamic_cast<RecordingZorvanProxy*>(proxy))
        return zorvan->writes;
    return dynamic_cast<RecordingPlainProxy&>(*proxy).writes;
}

inline int callsOf(ZDSPProxy* proxy)
{
    if (auto* zorvan = dynamic_cast<RecordingZorvanProxy*>(proxy))
        return zorvan->calls;
    return dynamic_cast<RecordingPlainProxy&>(*proxy).calls;
}

// A fresh proxy manager handing out recording proxies while it lives; a fresh one afterwards.
struct RecordingProxies
{
    RecordingProxies()
    {
        ZDSPProxyManager::ZdeleteInstance();
        ZDSPProxyManager::ZcreateInstance();
        ZDSPProxy::C_needDSPProxyCleanup = false;
        ZDSPProxyManager::ZgetInstance()->ZsetProxyMaker(
            [](juce::uint64 device, ZDSPParameterID& parameter) -> std::unique_ptr<ZDSPProxy>
            {
                juce::ignoreUnused(device);
                if (dynamic_cast<ZDSPZorvanParameterID*>(&parameter) != nullptr)
                    return std::make_unique<RecordingZorvanProxy>();
                return std::make_unique<RecordingPlainProxy>();
            });
    }
    ~RecordingProxies()
    {
        ZDSPProxyManager::ZdeleteInstance();
        ZDSPProxyManager::ZcreateInstance();
    }
    ZDSPProxyManager& manager() { return *ZDSPProxyManager::ZgetInstance(); }
};

// Records the Tolmar subscription messages a control sends while it lives.
struct RecordingTolmarService
{
    struct Sent
    {
        bool subscribe;
        juce::String target;
    };
    RecordingTolmarService()
    {
        sent().clear();
        previous = ZControlBaseComponent::ZsetTolmarSubscriptionSender(&record);
    }
    ~RecordingTolmarService() { ZControlBaseComponent::ZsetTolmarSubscriptionSender(previous); }
    static std::vector<Sent>& sent()
    {
        static std::vector<Sent> list;
        return list;
    }
    static void record(ZDeviceID* device, juce::Array<juce::String*>& targets, bool subscribe)
    {
        EXPECT_NE(device, nullptr);
        for (auto* target : targets)
            sent().push_back({subscribe, *target});
    }
    ZControlBaseComponent::ZSubscriptionSender previous = nullptr;
};

// Answers the model's warnings with OK and records their texts.
struct WarningBoxes : ztest::ZScopedQuestions
{
    bool ZanswerWarning(const juce::String& text) override
    {
        texts.add(text);
        return true;
    }
    bool ZanswerYesNo(const juce::String& text) override
    {
        ADD_FAILURE() << "unexpected question: " << text;
        return false;
    }
    bool ZanswerText(const juce::String&, const juce::String& message, juce::String&, bool) override
    {
        ADD_FAILURE() << "unexpected text question: " << message;
        return false;
    }
    juce::StringArray texts;
};

// The element a control writes with the given flags.
inline juce::String writeControl(ZBaseObject& control, bool first = true, bool second = false, bool third = false)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(control.ZupdateXML(&out, first, second, third));
    return out.toUTF8();
}

// A dial read from element text (null when the text does not parse or the load fails).
inline std::unique_ptr<ZControlDialComponent> readDial(const juce::String& text, bool* loaded = nullptr,
                                                       ZBaseObject* container = nullptr)
{
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return nullptr;
    auto dial = makeDial(container);
    const bool ok = dial->ZloadXML(element.get());
    if (loaded != nullptr)
        *loaded = ok;
    return ok || loaded != nullptr ? std::move(dial) : nullptr;
}
} // namespace zcontrol
