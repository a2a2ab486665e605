#pragma once
// Identity of a VA232 gateway, which carries a serial line over the IP network:
// its version, the peer it connects to, its own port, its mode and serial line
// settings. Reference-counted so that a record can travel inside a command.
#include "core/ZDeviceID.h"

class ZVA232DeviceID : public ZDeviceID, public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZVA232DeviceID>;

    ZVA232DeviceID();
    ~ZVA232DeviceID() override;

    bool ZloadDeviceIDXMLAttribute(ZAttributeSource attributes) override;
    bool ZupdateDeviceIDXML(juce::OutputStream* stream) override;
    bool ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream) override;
    bool ZisTheSameID(const ZDeviceID* other) const override;
    void ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes) override;
    std::unique_ptr<ZDeviceID> ZcloneIdentity() const override { return zcloneAs<ZVA232DeviceID>(); }
    // The gateway's own version text, not the base VERSION.
    const juce::String& ZgetDeviceVersion() const override;

    static const juce::String C_deviceElementName;  // DEVICE_VA232
    static const juce::String C_defaultModelName;   // VA232-E
    static const juce::String C_defaultManufacture; // Zorvan
    static const juce::String C_defaultIPAddressString;
    static const unsigned char C_defaultIPAddress[4];

    juce::uint8 va232Version = 0; // high nibble major, low nibble minor
    juce::String va232VersionString;
    juce::String targetIPAddressString;
    unsigned char targetIPAddress[4] = {0, 0, 0, 0};
    // Ports are unsigned; files written with negative numbers for ports above
    // 32767 read back as the same port.
    juce::uint16 targetPort = 0;
    juce::uint16 devicePort = 0;
    juce::uint8 va232Mode = 2; // mode 1 connects to the target
    juce::uint32 baudRate = 115200;
    juce::uint8 serialParameter = 3; // bits 0-1 data length, bit 2 stop bits, bits 3-5 parity
    juce::uint16 va232ID = 0;
    juce::uint8 va232IDType = 0;
};
