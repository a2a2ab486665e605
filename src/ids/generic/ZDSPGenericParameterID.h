#pragma once
// Identifier of one value of a device driven by an XML-described generic protocol or a Lua driver.
#include "ids/ZDSPParameterID.h"
#include "ids/ZProtocolParameter.h"
#include "ids/generic/ZDeviceGenericParameterID.h"

class ZGenericValueTable;

// Names the device (IP text and the inherited device attributes), the protocol and its four messages,
// and the key attributes that single the value out inside the device. The key attributes lie in one
// buffer with the layout of the device attribute list; both keys are hashes of that buffer.
// The protocol encoder and the editing screens read the key list members directly.
class ZDSPGenericParameterID : public ZDSPParameterID, public ZDeviceGenericParameterID, public ZProtocolParameter
{
public:
    ZDSPGenericParameterID();
    ~ZDSPGenericParameterID() override;

    ZDSPGenericParameterID(const ZDSPGenericParameterID&) = delete;
    ZDSPGenericParameterID& operator=(const ZDSPGenericParameterID&) = delete;

    // Attributes, KEY_ATTR and DEV_ATTR children. Keys and value table are left alone. Always true.
    bool ZloadDSPParamXMLAttribute(const juce::XmlElement* element) override;
    bool ZupdateDSPParamXML(juce::OutputStream* stream) override;
    bool ZupdateDSPParamXMLAttribute(juce::OutputStream* stream) override;

    // Both proxy keys computed and equal; identifiers never keyed are not the same.
    bool ZisTheSame(ZDSPParameterID* other) override;
    // Equal IP texts.
    bool ZisTheSameDevice(ZDSPParameterID* other) override;
    // Same protocol, messages, range and decimals.
    bool ZisSimilarModuleParamType(ZDSPParameterID* other) override;
    // Description name from any identifier; from a generic one every field, the key list and the
    // device attributes, but not the cached proxy key.
    void ZcopyFromIDObject(ZDSPParameterID* source) override;

    juce::uint64 ZgetDevicePhysicalID() override { return devicePhysicalID; }
    juce::uint16 ZgetDeviceProjectPermID() override { return deviceProjectPermID; }
    // Stores id with 0x0F in the top byte and sets the IP text from the low 32 bits.
    void ZsetDevicePhysicalID(juce::uint64 id) override;
    void ZsetDeviceProjectPermID(juce::uint16 id) override { deviceProjectPermID = id; }

    // Physical ID from the IP text; proxy key = 64-bit hash of the used key buffer.
    juce::int64 ZgenerateProxyKey() override;
    juce::int64 ZregenerateProxyKey() override;
    // 32-bit hash of the used key buffer.
    juce::uint32 ZgenerateParamKey() override;
    juce::uint32 ZregenerateParamKey() override;

    bool ZvalidateDataValueRange(const juce::var& value) override;

    ZProtocolParameter* ZgetProtocolParameter() override { return this; }
    juce::uint32 ZgetProtocolID() const override { return protocolID; }
    void ZsetProtocolID(juce::uint32 id) override { protocolID = id; }
    void ZcopyDeviceAttributes(const ZDeviceGenericParameterID* device) override { ZcopyFromDeviceIDObject(device); }
    bool ZreadKeyText(unsigned int index, juce::String& text) const override { return ZreadKeyAttr(index, text); }
    void ZresetKeysToText(const juce::String& text) override;
    void ZattachValueTable() override;
    const juce::String& ZgetDeviceIP() const override { return deviceIP; }
    void ZsetDeviceIP(const juce::String& ip) override { deviceIP = ip; }
    bool ZgetPeriodicRead() const override { return periodicRead; }
    void ZsetPeriodicRead(bool periodic) override { periodicRead = periodic; }
    int ZgetNumOfDecimal() const override { return numOfDecimal; }
    void ZsetNumOfDecimal(int decimals) override { numOfDecimal = decimals; }
    const juce::String& ZgetDisplayUnit() const override { return displayUnit; }
    int ZgetDSPMax() const override { return dspMax; }
    int ZgetDSPMin() const override { return dspMin; }
    void ZsetDSPMax(int value) override { dspMax = value; }
    void ZsetDSPMin(int value) override { dspMin = value; }
    bool ZlookupDeviceValue(int raw, int& value) const override;
    bool ZlookupRawValue(int value, int& raw) const override;

    // Empties the key list (buffer kept) and the device attributes. Keys stay cached.
    void ZclearData();

    // ---- key attributes: each appends one entry with the code of its argument type, as the
    // device attributes do ----
    void ZaddKeyAttr(const unsigned char* data, unsigned int length);
    void ZaddKeyAttr(const juce::String& text);
    void ZaddKeyAttr(const char* text) { ZaddKeyAttr(juce::String::fromUTF8(text)); }
    template <class T, std::enable_if_t<ZtypedAttrCode<T> != 0, int> = 0>
    void ZaddKeyAttr(T value)
    {
        zappendKey(ZtypedAttrCode<T>, &value, (juce::uint32) sizeof(T));
    }

    // Replace the bytes of a binary (code 1) entry; nothing for a bad index or another code.
    void ZreplaceKeyAttr(unsigned int index, const unsigned char* data, unsigned int length);
    // The same for a string (code 12) entry; false, list unchanged, for a bad index or another code.
    bool ZreplaceKeyAttr(unsigned int index, const juce::String& text) override;
    // Text of a string (code 12) entry; false, text unchanged, for a bad index or another code.
    bool ZreadKeyAttr(unsigned int index, juce::String& text) const;

    void ZsetDisplayUnit(const juce::String& unit, bool& changed) override;

    // ---- conversions between the control's raw value, the device value and the display text ----
    juce::String ZconvertUIRawToUIString(int raw) const override;
    int ZconvertUIDoubleToUIRaw(double value) const override;
    // maximum and minimum are the control's range. Without a value table the device value is scaled
    // linearly from the device range; an empty device range gives minimum.
    juce::String ZconvertDSPRawToUIString(int maximum, int minimum, int value) const override;

    // ---- fields ----
    juce::String deviceIP;
    bool periodicRead = true;
    juce::uint16 deviceProjectPermID = 0;

    juce::HeapBlock<unsigned char> keyAttrBuffer;
    juce::uint32 keyAttrBufferSize = 0; // capacity
    juce::uint32 keyAttrLength = 0;     // bytes used by slots
    juce::Array<juce::uint32> keyAttrType;
    juce::Array<unsigned char*> keyAttrData; // start of each entry's slot
    juce::Array<juce::uint32> keyAttrDataLength;
    juce::Array<juce::uint32> keyAttrSlotLength;
    juce::int32 numOfKeyAttr = 0;

    juce::uint32 protocolID = 0;
    juce::uint32 writeMsgID = 0;
    juce::uint32 writeReplyMsgID = 0;
    juce::uint32 readMsgID = 0;
    juce::uint32 readReplyMsgID = 0;
    juce::uint32 paramKey = 0xFFFFFFFFu; // cache; all ones = not generated
    juce::uint64 devicePhysicalID = 0;
    const ZGenericValueTable* valueTable = nullptr; // not owned; set by the owner after loading
    juce::int32 dspMax = 1;
    juce::int32 dspMin = 0;
    juce::int32 numOfDecimal = 0;
    juce::String displayUnit;

    static const juce::String C_paramIPTag;
    static const juce::String C_paramPeriodicReadTag;
    static const juce::String C_paramProjectDeviceIDTag;
    static const juce::String C_paramProtocolIDTag;
    static const juce::String C_paramWriteMsgIDTag;
    static const juce::String C_paramWriteReplyMsgIDTag;
    static const juce::String C_paramReadMsgIDTag;
    static const juce::String C_paramReadReplyMsgIDTag;
    static const juce::String C_paramDSPMaxTag;
    static const juce::String C_paramDSPMinTag;
    static const juce::String C_paramDSPNumOfDecTag;
    static const juce::String C_paramDSPUnitTag;
    static const juce::String C_elementTag; // GENERIC_CONTROL
    static const juce::String C_keyAttrTag; // KEY_ATTR
    static constexpr juce::uint64 C_physicalIDMark = 0x0F00000000000000ull;

private:
    void zappendKey(juce::uint32 code, const void* data, juce::uint32 length);
    bool zreplaceKey(unsigned int index, juce::uint32 code, const void* data, juce::uint32 length);
    void zrecomputeKeyStarts();
    ZSlotBuffer zkeySlotBuffer();
    void zclearKeys();
    juce::uint64 zcomputePhysicalID() const;

    static constexpr juce::uint32 C_maxKeyBufferSize = 0x40000000u; // 1 GiB
};
