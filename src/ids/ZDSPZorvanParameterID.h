#pragma once
// Identifier of one parameter of one module on the maker's DSP processors (and of control-logic points).
#include "ids/ZDSPModuleDescription.h"
#include "ids/ZDSPParameterDescription.h"
#include "ids/ZDSPParameterID.h"

#include <string_view>

// Processor type of a device, from its definition's DSP_D_TYPE.
enum ZorvanDSPType : int32_t
{
    ZORVAN_DSP_TYPE_VARNELLO = 0,
    ZORVAN_DSP_TYPE_TOLMAR = 1,
    ZORVAN_DSP_TYPE_RARUZOVIRU = 2,
    ZORVAN_DSP_TYPE_NONE = 3 // reported by subsystems for a device without a processor
};

// Kind of process that owns a parameter addressed by a protocol target string.
enum ZTolmarProcessType : int32_t
{
    ZTOLMAR_PROCESS_DSP = 0,       // "/DSP/"
    ZTOLMAR_PROCESS_CONTROL = 1,   // "/CTL/"
    ZTOLMAR_PROCESS_DSP_BINARY = 2 // "/D_B/"
};

class ZDSPZorvanParameterID : public ZDSPParameterID
{
public:
    ZDSPZorvanParameterID();
    ~ZDSPZorvanParameterID() override;

    bool ZloadDSPParamXMLAttribute(const juce::XmlElement* element) override;
    bool ZupdateDSPParamXML(juce::OutputStream* stream) override;
    bool ZupdateDSPParamXMLAttribute(juce::OutputStream* stream) override;

    bool ZisPeriodicBroadcastFromNetwork() override;
    bool ZneedPeriodicQueryFromNetwork() override;

    bool ZisTheSame(ZDSPParameterID* other) override;
    bool ZisSimilarModuleType(ZDSPParameterID* other) override;
    bool ZisTheSameDevice(ZDSPParameterID* other) override;
    bool ZisTheSameModulePermID(ZDSPParameterID* other) override;
    bool ZisSimilarModuleParamType(ZDSPParameterID* other) override;
    bool ZisTheSameChannel(ZDSPParameterID* other) override;
    bool ZisTheSameAux(ZDSPParameterID* other) override;
    bool ZisTheSameParamID(ZDSPParameterID* other) override;

    // Copies the description name; from a maker identifier also every field and the control string,
    // but never the key caches.
    void ZcopyFromIDObject(ZDSPParameterID* source) override;

    juce::uint64 ZgetDevicePhysicalID() override { return moduleDescription.devicePhysicalID; }
    juce::uint16 ZgetDeviceProjectPermID() override { return moduleDescription.deviceProjectPermID; }
    juce::uint16 ZgetModulePermID() override { return moduleDescription.modulePermID; }
    const juce::String& ZgetModuleDefinitionName() override { return moduleDescription.moduleDefinitionName; }
    juce::uint8 ZgetDSPModType() override { return parameterDescription.moduleType; }
    juce::uint8 ZgetDSPChannelID() override { return parameterDescription.channel; }
    juce::uint8 ZgetDSPAuxID() override { return parameterDescription.aux; }
    juce::uint8 ZgetDSPParamID() override { return parameterDescription.parameter; }
    void ZsetDevicePhysicalID(juce::uint64 id) override { moduleDescription.devicePhysicalID = id; }
    void ZsetDeviceProjectPermID(juce::uint16 id) override { moduleDescription.deviceProjectPermID = id; }
    void ZsetModulePermID(juce::uint16 id) override { moduleDescription.modulePermID = id; }
    void ZsetModuleDefinitionName(const juce::String& name) override { moduleDescription.moduleDefinitionName = name; }
    // A device's 8-byte name field: a text of fewer than 9 bytes whole; otherwise at most 8 bytes,
    // ending early at a byte 0xFF. Each byte is one ISO 8859-1 character.
    void ZsetModuleDefinitionName(const char* name) override;
    void ZsetDSPModType(juce::uint8 type) override { parameterDescription.moduleType = type; }
    void ZsetDSPChannelID(juce::uint8 channel) override { parameterDescription.channel = channel; }
    void ZsetDSPAuxID(juce::uint8 aux) override { parameterDescription.aux = aux; }
    void ZsetDSPParamID(juce::uint8 param) override { parameterDescription.parameter = param; }

    // DSP type 0: hash64(name + perm ID) in the upper half plus the signed parameter key;
    // DSP types 1 and 2: hash64 of the control string.
    juce::int64 ZgenerateProxyKey() override;
    // Module type, channel, aux, parameter packed big-endian.
    juce::uint32 ZgenerateParamKey() override;
    juce::int64 ZregenerateProxyKey() override;
    juce::uint32 ZregenerateParamKey() override;

    bool ZvalidateDataValueRange(const juce::var& value) override;

    // Rebuilds the control string (DSP types 1 and 2 only) when outdated or when its inputs changed.
    void ZupdateZorvanControlString();
    // Parses a protocol target string into this identifier (DSP types 1 and 2 only). Fields read before a
    // failure keep their new values. The key caches are not touched.
    bool ZdecodeParameterFromControlString(const juce::String& text);
    // The same from received bytes, read as ZInputText::ZdecodeText reads them. Plain ASCII (what devices
    // send) is read in place: a target seen before by this identifier costs no allocation.
    bool ZdecodeParameterFromControlString(const char* bytes, size_t length);

    // "/DSP/name/permID/type/channel/aux/param"; an unknown process type uses the "/DSP/" prefix.
    static juce::String ZgenerateProtocolTargetString(int processType, const juce::String& moduleDefinitionName,
                                                      juce::uint16 modulePermID, juce::uint8 moduleType,
                                                      juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter);

    // The 64-bit text hash: h = h * 101 + code point from 0, wrapping.
    static juce::uint64 ZtextHash64(const juce::String& text);

    ZDSPModuleDescription moduleDescription;
    ZDSPParameterDescription parameterDescription;
    juce::uint32 paramKey = 0xFFFFFFFFu; // cache; 0xFFFFFFFF = not computed
    // Set directly by holders; a holder that changes either sets controlStringOutdated and regenerates.
    juce::int32 dspType = ZORVAN_DSP_TYPE_VARNELLO;
    juce::int32 tolmarProcessType = ZTOLMAR_PROCESS_DSP;
    juce::String controlString;
    bool controlStringOutdated = true;

    static const juce::String C_tolmarProcessTypeTag;    // TOL_PROC_T
    static const juce::String C_dspPrototypTypeTag;      // DSP_TYPE
    static const juce::String C_dspStringStartTag;       // "/DSP/"
    static const juce::String C_ctlStringStartTag;       // "/CTL/"
    static const juce::String C_dspBinaryStringStartTag; // "/D_B/"
    static const juce::String C_stringSepTag;            // "/"
    static const juce::String C_emptyProtocolString;     // ""
    static constexpr std::string_view C_tagName{"DSP_CONTROL"};
    static const juce::String C_elementTag;              // made from C_tagName

private:
    bool zdecode(const char* bytes, int length);
    // "/perm/type/channel/aux/param" written at text (no terminator); its length.
    static int zformatNumbers(char* text, juce::uint16 modulePermID, juce::uint8 moduleType, juce::uint8 channel,
                              juce::uint8 aux, juce::uint8 parameter);
    juce::uint32 zcomputeParamKey() const;
    juce::int64 zcomputeTypeZeroProxyKey(juce::uint32 key) const;
    bool zcontrolStringInputsChanged() const;
    void zrecordControlStringInputs();

    // Inputs of the last control-string build.
    juce::String lastModuleDefinitionName;
    juce::uint16 lastModulePermID = 0;
    juce::uint8 lastModuleType = 0;
    juce::uint8 lastChannel = 0;
    juce::uint8 lastAux = 0;
    juce::uint8 lastParameter = 0;
};
