#pragma once
// The frequency-response graph of a control panel: for each bound graph type (equaliser,
// shelves, all-pass, high- and low-pass, graphic equaliser, FIR) the band parameters of one
// filter module, one per role and band, with the value, display number and text of each. The
// widget draws the curves from these values and hands back the user's drags.
#include "ids/ZControlGraphID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlBaseComponent.h"

#include <unordered_map>
#include <vector>

// Observer of a graph's band values (the graph widget); told newest first.
class ZControlGraphComponentListener
{
public:
    virtual ~ZControlGraphComponentListener() = default;
    // type: the graph type whose values changed, or C_allTypes for every type.
    virtual void ZcontrolGraphComponentValueChangedHandler(ZBaseObject* graph, ZorvanControlGraphType type) = 0;
};

class ZControlGraphComponent : public ZControlBaseComponent
{
public:
    static constexpr int C_numTypes = ZControlGraphID::C_numOfGraphType;
    static constexpr int C_numRoles = ZControlGraphID::C_numOfParam;
    static constexpr int C_maxBands = 32;
    static constexpr int C_binaryRole = 11;
    static constexpr ZorvanControlGraphType C_allTypes = (ZorvanControlGraphType) 10;

    ZControlGraphComponent();
    ~ZControlGraphComponent() override;

    // ---- lifecycle and file ----
    void ZobjectInitialize() override;
    // No web form: writes no entry and no fragment, so the page's script stays whole.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& controlHash, int& pageNumber,
                           int& entryCounter) override;
    // The base copy and the band counts; with expand, the target's bound types are expanded.
    void ZobjectClone(ZBaseObject* target, bool expand) override;
    // The base element, then every binding with bands expanded and the proxies attached.
    bool ZloadXML(juce::XmlElement* element) override;

    // ---- bands ----
    // The band count of every bound type, held to the type's limits, then every band
    // parameter built again; a change message follows.
    void ZsetNumberOfFrequencyBand(unsigned char count);
    // The band parameters of one type built again from its binding and the anchor parameter.
    void zexpandDSPParameterBasedOnBand(int type, unsigned char unused = 0);
    // Every band parameter and value gone (proxies detached first).
    void zclearGraphDSPParameters();
    // Every band proxy detached and the proxy lists emptied.
    void zclearGraphDSPProxys();

    // ---- values ----
    // A user's edit of one band value: stored, then written to its proxy (online) or to the
    // module's current values (offline). Unchanged values go nowhere unless forced.
    void ZupdateGraphNetworkDSPValue(int type, int role, int band, int rawValue);
    // The module's graph display settings (range, magnitude and phase curves).
    void ZsetGraphEditingAttributes(double graphMax, double graphMin, int showMagnitude, int showPhase);

    // ---- replaced operations of the base ----
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void ZupdateDSPParameterPhysicalDeviceID(ZDeviceIDMap& deviceMap, ZDeviceIDMap& dspDeviceMap,
                                             ZDeviceGenericParameterMap& genericParameterMap,
                                             ZDeviceDSPTypeMap& dspTypeMap) override;
    void ZupdateZorvanDSPParameterDSPDeviceType(ZorvanDSPType type) override;
    void ZsetDSPParameterDeviceProjectID(unsigned short id) override;
    void ZsetDSPParameterModuleID(unsigned short id) override;
    void ZsynchronizeWithProxyDSPValue() override;
    void ZsynchronizeWithRemoteDSPValue() override;
    void ZcurrentValueUpdatedHandler(unsigned int key, bool all) override;
    void ZnumOfFrequencyBandUpdatedHandler(unsigned int count) override;
    void zdetachAllDSPProxy() override;
    bool zremapAllDSPProxy() override;
    bool zremapAllDSPProxyToNewDevice(juce::uint64 deviceID, ZDeviceGenericParameterID* genericParameter) override;

    // ---- state read by the widget and tests ----
    int ZgetBandCount(int type) const;
    // Band parameters built for a role (0 when none).
    int ZgetNumBands(int type, int role) const;
    ZDSPZorvanParameterID* ZgetBandParameter(int type, int role, int band) const;
    ZDSPProxy* ZgetBandProxy(int type, int role, int band) const;
    int ZgetGraphRawValue(int type, int role, int band) const;
    double ZgetGraphDisplayValue(int type, int role, int band) const;
    double ZgetGraphDisplayValueRounded(int type, int role, int band) const;
    juce::String ZgetGraphDisplayString(int type, int role, int band) const;
    juce::MemoryBlock ZgetGraphBinaryValue(int type, int role, int band) const;
    ZParameterDefinition* ZgetRoleDefinition(int type, int role) const;
    bool ZtypeHoldsKey(int type, juce::uint32 key) const;
    // Proxies attached over every band (a proxy shared by bands counts once per band).
    int ZgetNumAttachedProxies() const;

    void ZaddGraphListener(ZControlGraphComponentListener* listener) { graphListeners.addIfNotAlreadyThere(listener); }
    void ZremoveGraphListener(ZControlGraphComponentListener* listener)
    {
        graphListeners.removeAllInstancesOf(listener);
    }

private:
    // One band of one role: its parameter, its proxy (not owned) and its value forms.
    struct Band
    {
        std::unique_ptr<ZDSPZorvanParameterID> parameter;
        ZDSPProxy* proxy = nullptr;
        int raw = 0;
        double display = 0.0;
        double rounded = 0.0;
        juce::String text;
        juce::MemoryBlock binary;
    };
    struct Role
    {
        std::vector<Band> bands;                    // as many as were built: memory follows the bound bands
        ZParameterDefinition* definition = nullptr; // of band 0; shared
    };
    struct Type
    {
        std::array<Role, C_numRoles> roles;
        std::unordered_set<juce::uint32> keys;
    };

    const Band* zband(int type, int role, int band) const;
    void zclearType(int type);
    void zdetachType(int type);
    // Applies a value to a band of role index roleIndex; true when it changed.
    bool zapply(Role& role, Band& band, const juce::var& value, int roleIndex);
    // Display number, rounded number and text of the band's raw value (with a definition).
    static void zformat(const Role& role, Band& band);
    template <typename Fn>
    void zforEachBandParameter(Fn&& fn);
    // Attaches every band to its proxy (on the given device when there is one).
    bool zattachAll(const juce::uint64* deviceID);
    bool zallProxiesReady() const;
    void znotifyGraph(ZorvanControlGraphType type);

    std::array<juce::uint8, C_numTypes> bandCount{};
    // The rows a clone copies that no file holds (the band counts).
    static const ZField<ZControlGraphComponent> C_copiedFields[1];
    std::array<Type, C_numTypes> types;
    // Where each attached proxy is shown: packed (type, role, band) slots.
    std::unordered_map<ZDSPProxy*, std::vector<juce::uint16>> proxySlots;
    juce::Array<ZControlGraphComponentListener*> graphListeners; // not owned

    JUCE_DECLARE_NON_COPYABLE(ZControlGraphComponent)
};
