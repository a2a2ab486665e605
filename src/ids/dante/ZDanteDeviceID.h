#pragma once
// Identity of a Dante device as the Dante API reports it: manufacturer and
// model, versions, sample rate and encoding with the ones available,
// capabilities, clock roles, channel counts and up to two network interfaces.
#include "core/ZDeviceID.h"

class ZDanteDeviceID : public ZDeviceID
{
public:
    static constexpr int C_maxInterfaces = 2;

    ZDanteDeviceID();
    ~ZDanteDeviceID() override;

    bool ZloadDeviceIDXMLAttribute(ZAttributeSource attributes) override;
    bool ZupdateDeviceIDXML(juce::OutputStream* stream) override;
    bool ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream) override;
    // Not compared: manufacturer and model IDs, available lists, unused interface slots.
    bool ZisTheSameID(const ZDeviceID* other) const override;
    // Keeps this record's manufacturer and model IDs and its unused interface slots.
    void ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes) override;
    // Also holds the manufacturer and model IDs, which a copy leaves as they are.
    std::unique_ptr<ZDeviceID> ZcloneIdentity() const override;

    // The six MAC bytes / four IPv4 bytes of interface 0 or 1; null (and a log line) for any other.
    unsigned char* ZgetDanteDeviceMac(int interfaceNumber);
    unsigned char* ZgetDanteDeviceIP(int interfaceNumber);
    void ZsetDanteDeviceAvailableSRate(const juce::Array<juce::uint64>& rates);
    void ZsetDanteDeviceAvailableEnc(const juce::Array<juce::uint64>& encodings);

    // The number of interface slots in use: danteNumOfInterface within 0 to 2.
    int ZgetUsedInterfaceCount() const;

    static const juce::String C_deviceElementName;       // DEVICE_DANTE
    static const juce::String C_manufacturerIDTag;       // DANTE_MANUFACTURER_ID
    static const juce::String C_modelIDTag;              // DANTE_MODEL_ID
    static const juce::String C_vendorNameTag;           // DANTE_VENDOR_NAME
    static const juce::String C_productTypeTag;          // DANTE_PRODUCT_TYPE
    static const juce::String C_productVersionTag;       // DANTE_PRODUCT_VERSION
    static const juce::String C_modelNameTag;            // DANTE_MODEL_NAME
    static const juce::String C_swVersionTag;            // DANTE_SW_VERSION
    static const juce::String C_fwVersionTag;            // DANTE_FW_VERSION
    static const juce::String C_sampleRateTag;           // DANTE_SRATE
    static const juce::String C_availableSampleRateTag;  // DANTE_AVAIL_SRATE
    static const juce::String C_encodingTag;             // DANTE_ENC
    static const juce::String C_availableEncodingTag;    // DANTE_AVAIL_ENC
    static const juce::String C_capabilityTag;           // DANTE_CAP_MASK
    static const juce::String C_clockPreferredMasterTag; // DANTE_CLOCK_PREFERRED_MASTER
    static const juce::String C_clockSlaveOnlyTag;       // DANTE_CLOCK_SLAVE_ONLY
    static const juce::String C_numInputTag;             // DANTE_NUM_IN
    static const juce::String C_numOutputTag;            // DANTE_NUM_OUT
    static const juce::String C_numInterfaceTag;         // DANTE_NUM_INTERFACE
    static const juce::String C_interfaceMacTag;         // DANTE_MAC_ADDRESS_ + index
    static const juce::String C_interfaceIPTag;          // DANTE_IP_ADDRESS_ + index
    static const juce::String C_interfaceSubnetTag;      // DANTE_SUBNET_ + index
    static const juce::String C_interfaceGatewayTag;     // DANTE_GATEWAY_ + index
    static const juce::String C_interfaceDNSTag;         // DANTE_DNS_ + index
    static const juce::String C_interfaceDHCPTag;        // DANTE_DHCP_ + index

    juce::uint64 danteManufacturerID = 0;
    juce::uint64 danteModelID = 0;
    juce::String danteDeviceVendor;
    juce::String danteDeviceProductType;
    juce::String danteDeviceProductVersion;
    juce::String danteDeviceModelName;
    juce::String danteDeviceSWVersion;
    juce::String danteDeviceFWVersion;
    juce::uint64 danteDeviceSRate = 0;
    juce::Array<juce::uint64> danteDeviceAvailableSRate;
    juce::uint64 danteDeviceEnc = 0;
    juce::Array<juce::uint64> danteDeviceAvailableEnc;
    juce::uint32 danteDeviceCapability = 0;
    bool danteDeviceClockPreferredMaster = false;
    bool danteDeviceClockSlaveOnly = false;
    juce::int32 danteNumOfInput = 0;
    juce::int32 danteNumOfOutput = 0;
    // Interface slots in use, counted from 0; a file's count is kept within 0 to 2.
    juce::int32 danteNumOfInterface = 0;
    unsigned char danteDeviceMac[C_maxInterfaces][6] = {};
    unsigned char danteDeviceIP[C_maxInterfaces][4] = {};
    unsigned char danteDeviceSubnetMask[C_maxInterfaces][4] = {};
    unsigned char danteDeviceGateway[C_maxInterfaces][4] = {};
    unsigned char danteDeviceDNS[C_maxInterfaces][4] = {};
    bool danteDeviceDHCP[C_maxInterfaces] = {false, false};

private:
    static juce::String zlistToText(const juce::Array<juce::uint64>& list);
    static void zreadList(const juce::String& text, juce::Array<juce::uint64>& list);
};
