#pragma once
// Identifier of an Audio Weaver parameter on a Raruzoviru processor.
#include "ids/ZDSPAWParameterDescription.h"
#include "ids/ZDSPModuleDescription.h"
#include "ids/ZDSPParameterID.h"

// Design address (module description) plus Audio Weaver address. Both keys are hashes of the control
// string "/awdsp/<module>/<control>/<offset>".
class ZDSPRaruzoviruParameterID : public ZDSPParameterID
{
public:
    ZDSPRaruzoviruParameterID();
    ~ZDSPRaruzoviruParameterID() override;

    bool ZloadDSPParamXMLAttribute(const juce::XmlElement* element) override;
    bool ZupdateDSPParamXML(juce::OutputStream* stream) override;
    bool ZupdateDSPParamXMLAttribute(juce::OutputStream* stream) override;

    bool ZisTheSame(ZDSPParameterID* other) override;
    bool ZisTheSameDevice(ZDSPParameterID* other) override;
    // Description name from any identifier; from a Raruzoviru one also the control string, the module
    // description and the Audio Weaver address. The cached proxy key stays.
    void ZcopyFromIDObject(ZDSPParameterID* source) override;

    juce::uint64 ZgetDevicePhysicalID() override { return moduleDescription.devicePhysicalID; }
    juce::uint16 ZgetDeviceProjectPermID() override { return moduleDescription.deviceProjectPermID; }
    const juce::String& ZgetModuleDefinitionName() override { return moduleDescription.moduleDefinitionName; }
    void ZsetDevicePhysicalID(juce::uint64 id) override { moduleDescription.devicePhysicalID = id; }
    void ZsetDeviceProjectPermID(juce::uint16 id) override { moduleDescription.deviceProjectPermID = id; }

    // hash64 of the control string, rebuilt first (through ZupdateRaruzoviruControlString).
    juce::int64 ZgenerateProxyKey() override;
    juce::int64 ZregenerateProxyKey() override;
    // hash32 of the control string as it stands; never cached.
    juce::uint32 ZgenerateParamKey() override;
    juce::uint32 ZregenerateParamKey() override;

    bool ZvalidateDataValueRange(const juce::var& value) override;
    const juce::String* ZgetTargetControlString() override { return &controlString; }
    void ZsetTargetOffset(juce::uint8 offset) override;

    // Sets the control string from the module name, control name and offset.
    virtual void ZupdateRaruzoviruControlString();
    // "/awdsp/<module>/<control>/<offset>" into the Audio Weaver address (instance 1). False, nothing
    // changed, without the prefix. The control string itself is left as it is.
    virtual bool ZdecodeParameterFromControlString(const juce::String& text);
    // The same from received bytes, read as ZInputText::ZdecodeText reads them; plain ASCII is read in place.
    virtual bool ZdecodeParameterFromControlString(const char* bytes, size_t length);

    juce::String controlString;
    ZDSPModuleDescription moduleDescription;
    ZDSPAWParameterDescription awDescription;

    static const juce::String C_controlPrefix;    // "/awdsp/"
    static const juce::String C_controlSeparator; // "/"
    static const juce::String C_elementTag;       // RARUZOVIRU_CONTROL

protected:
    bool zsameRaruzoviruAddress(const ZDSPRaruzoviruParameterID& other) const;
    // True when the text is exactly the control string the current address builds.
    bool zhasControlForm(const juce::String& text) const;

private:
    bool zdecode(const char* bytes, size_t length);
};
