#pragma once
// The model of every operable element of a control panel page: the targets it is bound to,
// its range and step, its current value (a ZControlValue), and its attachment either to a DSP
// module's current values (offline) or to one parameter proxy per target (online).
#include "model/controls/ZControlBinding.h"
#include "model/controls/ZControlValue.h"
#include "model/controls/ZParameterKeySet.h"
#include "model/devices/ZBaseDevice.h"
#include "model/modules/ZCompilableComponent.h"
#include "objects/ZDragableComponent.h"

#include <array>
#include <memory>
#include <string_view>
#include <unordered_set>

template <typename Owner>
struct ZField;
class ZControlGraphID;
class ZDSP3rdPartyParameterID;
class ZProtocolParameter;
class ZDSPParameterID;
class ZDSPProxy;
class ZDSPZorvanParameterID;
class ZDeviceGenericParameterID;
class ZDeviceID;
class ZParameterDefinition;
class ZProjectContainer;

// What a control is bound to.
enum ZControlType : int32_t
{
    Z_CONTROL_TYPE_ZORVAN = 1,     // a parameter of a maker DSP module
    Z_CONTROL_TYPE_3RD_PARTY = 2,  // a third-party device command
    Z_CONTROL_TYPE_GENERIC = 3,    // a generic-protocol device parameter
    Z_CONTROL_TYPE_LUA_DRIVER = 4, // a Lua-driver device parameter
    Z_CONTROL_TYPE_RARUZOVIRU = 5  // a Raruzoviru DSP control
};

// Observer of a control (the widget GUI); told from the last entry to the first.
class ZControlComponentListener
{
public:
    virtual ~ZControlComponentListener() = default;
    virtual void ZcontrolComponentOnlineStatusChangedHandler(ZBaseObject* control, bool enabled) = 0;
    virtual void ZcontrolComponentValueChangedHandler(ZBaseObject* control) = 0;
};

// A control's response-graph bindings by slot (0-9), each owned; the slots are held apart and
// only while one is set (most controls bind no graph).
class ZControlGraphSlots
{
public:
    static constexpr size_t C_count = 10;
    ZControlGraphSlots() = default;
    ~ZControlGraphSlots();
    ZControlGraphSlots(const ZControlGraphSlots&) = delete;
    ZControlGraphSlots& operator=(const ZControlGraphSlots&) = delete;

    size_t size() const { return C_count; }
    // The binding of a slot, or null.
    ZControlGraphID* get(size_t slot) const { return held != nullptr && slot < C_count ? (*held)[slot].get() : nullptr; }
    // Sets a slot's binding (null removes it); a slot out of range is ignored.
    void set(size_t slot, std::unique_ptr<ZControlGraphID> graph);
    void clear();

private:
    std::unique_ptr<std::array<std::unique_ptr<ZControlGraphID>, C_count>> held;
};

class ZControlBaseComponent : public ZDragableComponent,
                              public ZComponentDestroyedListener,
                              public ZModuleComponentListener
{
public:
    ZControlBaseComponent();
    ~ZControlBaseComponent() override;

    // ---- lifecycle ----
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    void ZcloneDynamicDisplayNames(ZBaseObject* target) override;
    void ZclearDynamicDisplayNames() override;
    void ZcomponentDestroyedHandler(ZBaseObject* destroyed) override;
    void ZcurrentValueUpdatedHandler(unsigned int key, bool all) override;
    void ZnumOfFrequencyBandUpdatedHandler(unsigned int) override {}
    void ZmoduleResourceUpdateRequestHandler(ZBaseObject*) override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // The design mode of a page: no module, no proxies, the value shown as 0.
    void ZenterDesignMode();
    // The operating mode of a panel: proxies attached anew, listeners told the enabled state.
    void ZenterPanelOperatingMode();

    // ---- device mapping and identity ----
    virtual void ZupdateDSPParameterPhysicalDeviceID(ZDeviceIDMap& deviceMap, ZDeviceIDMap& dspDeviceMap,
                                                     ZDeviceGenericParameterMap& genericParameterMap,
                                                     ZDeviceDSPTypeMap& dspTypeMap);
    virtual void ZupdateZorvanDSPParameterDSPDeviceType(ZorvanDSPType type);
    virtual void ZsetDSPParameterDeviceProjectID(unsigned short id);
    virtual void ZsetDSPParameterModuleID(unsigned short id);
    // The channel (aux) of the one DSP target, its proxy key regenerated; refused and logged
    // with several targets.
    void ZsetDSPParameterChannelID(juce::uint8 channel);
    void ZsetDSPParameterAuxID(juce::uint8 aux);
    // The key set again from every target's regenerated parameter key.
    void ZregenerateParameterKeySet();
    // Tells every model listener, newest first, that the value changed.
    void ZnotifyValueListeners() { znotifyValueChanged(); }
    void ZsubscribeTolmarDSPValueUpdate(bool subscribe);
    // How subscriptions reach the device; the parameter proxy's request unless replaced (tests record them).
    using ZSubscriptionSender = void (*)(ZDeviceID* device, juce::Array<juce::String*>& targets, bool subscribe);
    static ZSubscriptionSender ZsetTolmarSubscriptionSender(ZSubscriptionSender sender);
    void zexpandToAllDeviceDSPParameterList(ZDSPZorvanParameterID* id);
    // A loaded parameter of a to-all-devices control: expanded to every listed device, and the
    // cache then describes the first copy, as it will when the saved file is read again.
    void zexpandLoadedToAllDevices(ZDSPZorvanParameterID* id);

    // ---- value and conversions ----
    // The current value in its forms; widgets read it through their attachment.
    const ZControlValue& ZgetValue() const { return value; }
    // Takes the forms as given (a copy's value, a set-up); nothing is sent or told.
    void ZrestoreValue(const ZControlValue& forms) { value = forms; }
    // What the value is measured against: the range and the primary target's description.
    ZControlScale ZgetScale() const;
    virtual const juce::String& ZgetDisplayString();
    virtual const juce::StringArray& ZgetParameterStringList();
    virtual juce::String ZgetDSPDisplayStringFromDSPValue(int deviceValue);
    virtual juce::String ZgetDSPDisplayStirngFromDisplayRawValue(int raw);
    virtual int ZconvertDisplayDoubleToDSPRawValue(double value);
    virtual int ZconvertDisplayDoubleToDisplayRawValue(double value);
    virtual int ZconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck(double value);
    virtual double ZconvertDisplayRawValueToDisplayDouble(int raw);
    double ZconvertDSPtoDoubleDisplayValue(int deviceValue);
    int ZgetDSPMaxValue() const;
    int ZgetDSPMinValue() const;
    int ZgetDSPDeviceType() const;
    // The range the widget works in: the control's narrowed by the definition (kinds 1 and 5).
    void ZgetEffectiveRange(int& low, int& high, int& step) const;
    // The value snapped to the step, strictly inside the range only.
    int ZsnapDisplayRawValue(int raw) const;

    // ---- binding and value flow ----
    // Takes the parameter as the control's own; false (and it goes) when the control binds
    // no module parameter or there is none.
    bool ZaddDSPParameter(std::unique_ptr<ZDSPParameterID> id);
    bool ZremoveDSPParameter(ZDSPParameterID* id);
    void ZclearAllDSPControlParameters();
    void ZupdateDSPParameterCache();
    ZParameterDefinition* zobtainDSPParameterCache(ZDSPParameterID* id);
    virtual void zattachOfflineDSPModule(ZCompilableComponent* module);
    virtual void zdetachOfflineDSPModule();
    virtual void zdetachAllDSPProxy();
    virtual bool zremapAllDSPProxy();
    virtual bool zremapAllDSPProxyToNewDevice(juce::uint64 deviceID, ZDeviceGenericParameterID* genericParameter);
    virtual void zupdateObjectDSPValue(juce::var& value);
    virtual void ZsynchronizeWithProxyDSPValue();
    virtual void ZsynchronizeWithRemoteDSPValue();
    void ZforceUpdateDisplayString();
    void ZupdateNetworkDSPValue(int displayRaw);
    void ZupdateNetworkDSPValue(juce::String& text);
    // A number typed into a text box: the value becomes x (its raw value x truncated) and is
    // written as above; maker and Raruzoviru targets need their definition, generic and Lua-driver
    // targets their generic parameter. Equal values are not sent again unless forced.
    void ZupdateNetworkDSPNumber(double x);
    // A byte string typed into a text box (maker and Raruzoviru targets with a definition only):
    // the value becomes the bytes, its text their hexadecimal form, written as above.
    void ZupdateNetworkDSPBytes(const juce::MemoryBlock& bytes);
    // The offline data-value entry: proxies detached, values from the module, listeners told enabled.
    void ZenterOfflineDataValueMode();
    // The online entry with one device: module detached, proxies on the device, listeners told
    // the reachability (and disabled as well with ONLINE_DISABLE).
    void ZenterOnlineDeviceMode(juce::uint64 devicePhysicalID, ZDeviceGenericParameterID* deviceIdentity);
    // Binds copies of another control's parameters (a widget dropped on this one) while fewer
    // than limit are bound: entries already bound are skipped, and with none bound the kind
    // follows the first copy. The cache is rebuilt and the parent marked modified. Gives whether
    // anything was taken; limitReached when the limit stopped the copying.
    bool ZbindParameterCopiesOf(const ZControlBaseComponent& other, int limit, bool& limitReached);
    ZProjectContainer* ZgetDSPComponentProjectObject();
    bool ZhasPresetDefined(unsigned short presetIndex);

    // ---- other targets ----
    bool ZcreateInitial3rdPartyControlParameter();
    bool ZcreateInitialGenericControlParameter();
    bool ZcreateInitialLuaDriverControlParameter();
    void zupdateLuaControlParameterMaxMinFromUI();
    void ZdetermineGenericProtocol(juce::Array<ZorvanObjectID>& ids);
    void ZdetermineLuaDriverProtocol(juce::Array<ZorvanObjectID>& ids);
    bool Zhas3rdPartyConfigDefined();
    bool Zget3rdPartyConfigName(juce::String& name);
    bool Zremove3rdPartyConfigRequest();
    int Zget3rdPartyConfigDataType();
    juce::String Zget3rdPartyTolmarControlTargetString();
    juce::String Zget3rdPartyTolmarControlPrecision();
    juce::String ZgetFirstControlParamDescriptionName();
    void zupdateToolTips();

    // ---- project file ----
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    // The parameter list's block, two controls ahead of a walk; ZprefetchParameters (the save's
    // walk: ZprefetchLinkedForSave) then asks for the entries it points to, one control ahead (the
    // walk over a page's controls waits on these blocks otherwise).
    void ZprefetchForSave() const override;
    void ZprefetchParameters() const;
    void ZprefetchLinkedForSave() const override { ZprefetchParameters(); }
    // ---- web panel export (ZControlBaseComponentWeb.cpp) ----
    // The control part of an object-list entry, after the common fields: binding, range, value
    // texts, the non-controllable flag and the ui line (left open for the widget's own fields).
    // Registers every bound parameter under pageNumber in controlHash. The widget writers call it
    // inside their entry.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& controlHash, int& pageNumber,
                           int& entryCounter) override;
    // One "<DSP .../>" row for each bound parameter still in controlHash, listing its pages; the
    // entry is taken out, so each parameter gets one row over all pages.
    bool ZgenerateWebConfigFiles(juce::OutputStream* configStream,
                                 ZWebControlMap& controlHash) override;
    // A device ID as the web files write it: "0x" and at least 12 upper-case hexadecimal digits.
    static juce::String ZformatWebDeviceID(juce::uint64 id);

    // ---- property sheet ----
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // The base's record, else that of a sheet row of the saved fields.
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;

    // Device IDs of ALL_DEVICE_ID: tokens split at blanks, tabs and line breaks, each read as a
    // decimal kept modulo 2^64 (so the unsigned values written read back unchanged).
    static juce::Array<juce::uint64> ZparseDeviceIDList(const juce::String& text);
    // DSP types of ALL_DSP_TYPE: the same tokens, each as a 32-bit decimal.
    static juce::Array<int> ZparseDSPTypeList(const juce::String& text);

    // ---- state read by widgets, panels and tests ----
    // The primary maker parameter is broadcast periodically by its device.
    bool ZisPeriodicBroadcast() const { return periodicBroadcast; }
    // The last requested Tolmar value-update subscription state.
    bool ZisUpdateSubscribed() const { return updateSubscribed; }
    // Equal values are applied and written again (buttons, preset buttons, some keys).
    bool ZisForcingValueUpdate() const { return forceValueUpdate; }
    void ZsetForceValueUpdate(bool force) { forceValueUpdate = force; }
    const juce::String& ZgetToolTipText() const { return toolTipText; }
    // The proxies attached online, one per target; not owned.
    const juce::Array<ZDSPProxy*>& ZgetDSPProxies() const { return dspProxies; }
    // The DSP module attached offline; not owned.
    ZCompilableComponent* ZgetOfflineModule() const { return offlineModule; }
    // Offline without a module to hold the value (kinds 2-4): the widget only displays.
    bool ZisOfflineReadOnly() const { return offlineReadOnly; }
    // The description of the primary target: the definition (kinds 1, 5; shared) or the
    // third-party or generic parameter (an entry of the list); null when not built.
    ZParameterDefinition* ZgetDefinitionCache() const { return targets.definition; }
    ZDSP3rdPartyParameterID* ZgetThirdPartyCache() const { return targets.thirdParty; }
    ZProtocolParameter* ZgetGenericCache() const { return targets.generic; }
    // The module an offline attach without a module takes; not owned.
    ZCompilableComponent* ZgetLastOfflineModule() const { return lastOfflineModule; }
    // A response-graph binding (slot 0-9), or null.
    const ZControlGraphID* ZgetControlGraphID(size_t slot) const
    {
        return controlGraphIDs.get(slot);
    }
    // Sets the response-graph binding of a slot (0-9), owned from now on; null removes it.
    void ZsetControlGraphID(size_t slot, std::unique_ptr<ZControlGraphID> binding);
    // Observers of the control (widgets register through their attachment); told newest first.
    void ZaddControlListener(ZControlComponentListener* listener) { controlListeners.addIfNotAlreadyThere(listener); }
    void ZremoveControlListener(ZControlComponentListener* listener)
    {
        controlListeners.removeAllInstancesOf(listener);
    }
    bool ZhasControlListener(ZControlComponentListener* listener) const { return controlListeners.contains(listener); }

    // What the control is bound to (ZControlType), and the binding that kind brings.
    int ZgetControlType() const { return binding->Zkind(); }
    const ZControlBinding& ZgetBinding() const { return *binding; }
    // Binds the control to a kind of target; a number no kind has is refused and logged.
    void ZsetControlType(int kind);

    // How a value travels: 0 offline (the module holds it), 1 online (the proxies carry it); any
    // other number is refused when a value is sent or received.
    int ZgetDataValueMode() const { return dataValueMode; }
    void ZsetDataValueMode(int mode) { dataValueMode = mode; }
    // Whether the targets' devices were last found reachable.
    bool ZisOnline() const { return onlineStatus; }
    // ONLINE_DISABLE: operation stays blocked online whatever the devices say.
    bool ZisOnlineDisabled() const { return onlineDisabled; }
    void ZsetOnlineDisabled(bool disabled) { onlineDisabled = disabled; }
    // The parameter keys of the bound targets.
    const ZParameterKeySet& ZgetParameterKeySet() const { return parameterKeySet; }
    // USE_AUX, ALWAYS_ONLINE, NET_DELAY (ms, -1 the proxy's default spacing), CTRL_DESC and the
    // DSP types of ALL_DSP_TYPE.
    bool ZusesAux() const { return useAux; }
    void ZsetUseAux(bool use) { useAux = use; }
    bool ZisAlwaysOnline() const { return alwaysOnline; }
    void ZsetAlwaysOnline(bool always) { alwaysOnline = always; }
    int ZgetNetworkDelay() const { return networkDelay; }
    void ZsetNetworkDelay(int delay) { networkDelay = delay; }
    const juce::String& ZgetControlDescription() const { return controlDescription; }
    void ZsetControlDescription(const juce::String& text) { controlDescription = text; }
    const juce::Array<int>& ZgetAllDSPTypes() const { return allDSPTypes; }

    // ---- fields ----
    juce::OwnedArray<ZDSPParameterID> parameterList;
    bool showUnit = true;
    int maxValue = C_notSetMax;
    int minValue = C_notSetMin;
    int stepValue = C_notSetStep;
    int targetValue = -1;
    bool nonControllable = false;
    bool toAllDevices = false;
    juce::Array<juce::uint64> allDeviceIDs;

    static constexpr int C_notSetMax = 2147483647;
    static constexpr int C_notSetMin = -2147483647;
    static constexpr int C_notSetStep = 2147483647;

    inline static const juce::String C_optionStringTokens{","};
    inline static const juce::String C_optionStringQuotes{"'"};
    inline static const juce::StringArray C_emptyStringArray{};
    inline static const juce::Array<int> C_emptyValueArray{};
    inline static const juce::String C_varnelloPresetModuleDefName{"CPU____0"};
    inline static const juce::String C_tolmarPresetModuleDefName{"TOLCPU_0"};
    static constexpr std::string_view C_tagName{"COMPONENT"};
    inline static const juce::String C_elementTag{C_tagName.data(), C_tagName.size()};

    // Property IDs of the control base's sheet.
    enum : int32_t
    {
        C_propDeviceName = 13,
        C_propModuleName = 14,
        C_propParameterName = 15,
        C_propModuleType = 16,
        C_propChannel = 17,
        C_propAux = 18,
        C_propControlList = 19,
        C_propMax = 23,
        C_propMin = 24,
        C_propStep = 25,
        C_propActionText = 26,
        C_propActionOption = 27,
        C_propShowUnit = 95,
        C_propThirdPartyDescription = 138,
        C_propDeviceIP = 139,
        C_propPort = 140,
        C_propProtocol = 141,
        C_propKeepConnected = 142,
        C_propPeriodicRead = 143,
        C_propDecimals = 144,
        C_propDisplayUnit = 145,
        C_propNetworkDelay = 160,
        C_propNonControllable = 161,
        C_propDescription = 163,
        C_propLuaObjectName = 202
    };

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    void zsetOnline(bool online) { onlineStatus = online; }
    // A response-graph binding (slot 0-9) to change, or null.
    ZControlGraphID* zgetControlGraphID(size_t slot) { return controlGraphIDs.get(slot); }
    // The parameter key set again from the list (after entries went).
    void zrebuildKeySet();
    // Deletes one entry taken out of the list, forgetting a kind cache that points at it.
    void zdeleteParameter(std::unique_ptr<ZDSPParameterID> id);
    // Deletes every entry and clears the key set.
    void zdeleteAllParameters();
    // Appends an entry (owned from now on), regenerating its keys, and adds its key.
    void zappendParameter(std::unique_ptr<ZDSPParameterID> id);
    // The third-party (generic) parameter of the primary target when the kind is described by one.
    ZDSP3rdPartyParameterID* zthirdPartyBound() const { return binding->ZthirdPartyOf(targets); }
    ZProtocolParameter* zgenericBound() const { return binding->ZgenericOf(targets); }
    // The unit of the bound kind (definition, third-party or generic), empty without one.
    juce::String zgetUnit() const;
    void znotifyOnlineStatus(bool enabled);
    void znotifyValueChanged();
    ZProjectContainer* zfindProject();
    // For undo: the rows a change of a key's or button's kind may set (VALUE, MAX, MIN, STEP and
    // the value-forcing flag), each appended to `rows` with its value now.
    void zkeepValueRows(std::vector<ZKeptField>& rows) const;
    // Writes the attributes of the definition snapshot.
    bool zwriteDefinitionSnapshot(juce::OutputStream* stream);
    // The proxy for one entry and device; logs failures with the given operation name.
    bool zattachProxy(ZDSPParameterID* entry, juce::uint64 deviceID, bool& state);
    // Asks an online maker proxy without a value for it (once).
    void zaskMissingValue(ZDSPProxy* proxy);
    // Detaches and attaches every target's proxy, on the given device when there is one.
    bool zremapProxies(const juce::uint64* deviceID, ZDeviceGenericParameterID* genericParameter);
    // The state and proxy the value is taken from after a proxy change.
    bool zcomputeOnlineState(ZDSPProxy* reporting, ZDSPProxy*& shown);

    // The action value a key or button sends: an option list (C_propActionOption) when the target
    // names its values, a text (C_propActionText) otherwise.
    void zaddActionValueProperty(ZPropertyDataList& list, bool readOnly);
    // Sets the action value from C_propActionText (a number) or C_propActionOption (an option's
    // value ID less one) and marks the page modified; false when the edit names no value or the
    // value it already has.
    bool zeditActionValue(int id, const juce::var& value);

    // Opens an object-list entry of the given kind: takes the entry counter as its index (raising
    // it), then writes the entry's first lines up to the object name.
    static bool zwriteWebEntryHead(juce::OutputStream* scriptStream, const juce::String& kind, juce::uint16 componentID,
                                   int& entryCounter);
    // A text as the body of a double-quoted script string, in its quotes.
    static juce::String zwebQuoted(const juce::String& text);
    // Parts of the script entry the web export writes for a control.
    void zputWebTargets(std::string& out, int count);
    void zputWebValueMap(std::string& out, const ZParameterDefinition* definition);
    void zputWebUIRange(std::string& out, const ZParameterDefinition* definition);

    // Applies a device value (or the present one again) and tells the listeners.
    void ZforceUpdateDisplayStringFrom(const juce::var& value);
    // Hands the device value to the proxies (online) or the module's current values (offline).
    void zdispatchValue();

private:
    bool onlineStatus = true;
    bool onlineDisabled = false;
    int dataValueMode = 1;
    ZParameterKeySet parameterKeySet;
    juce::String controlDescription;
    juce::Array<int> allDSPTypes;
    int networkDelay = -1;
    bool useAux = false;
    bool alwaysOnline = false;
    ZControlValue value;
    bool periodicBroadcast = false;
    bool updateSubscribed = false;
    ZControlGraphSlots controlGraphIDs;
    bool forceValueUpdate = false;
    juce::Array<ZControlComponentListener*> controlListeners; // not owned
    juce::Array<ZDSPProxy*> dspProxies;                       // not owned; each counts its users
    juce::String toolTipText;
    ZCompilableComponent* lastOfflineModule = nullptr; // not owned
    ZCompilableComponent* offlineModule = nullptr;     // not owned
    bool offlineReadOnly = false;
    const ZControlBinding* binding = ZControlBinding::Zfor(Z_CONTROL_TYPE_ZORVAN); // never null
    ZControlTargetCache targets; // the primary target's description

    // The attributes after the binding's flag, in the order written; SHOW_UNIT, the network delay
    // and the non-controllable flag are also sheet rows, and the effective range (maximum,
    // minimum, step) is shown by rows of no field at the end.
    static const ZField<ZControlBaseComponent> C_fileFields[15];
    // Fields a clone copies that the element does not carry as such.
    static const ZField<ZControlBaseComponent> C_cloneFields[8];
    // Whether the sheet shows the non-controllable flag and the network delay: entries of the
    // bound parameter's kind (a maker's, a generic or a Lua driver's single target).
    static bool zsheetShowsNonControllable(const ZControlBaseComponent& control);
    static bool zsheetShowsNetworkDelay(const ZControlBaseComponent& control);
    // The effective maximum, minimum or step (C_propMax, C_propMin, C_propStep) as a display
    // value, and its edit: a decimal number converted to the raw value; the maximum above the
    // minimum and the minimum below it (a warning otherwise), the Lua driver's range following.
    template <int Property>
    static juce::var zsheetRange(const ZControlBaseComponent& control);
    template <int Property>
    static bool ztakeRange(ZControlBaseComponent& control, const juce::var& value, juce::String& refusal);

    bool zcreateInitialParameter(int kind, ZDSPParameterID* id);
    void zsubscribeProxy(ZDSPProxy* proxy, bool subscribe);

    JUCE_DECLARE_NON_COPYABLE(ZControlBaseComponent)
};
