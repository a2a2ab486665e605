#pragma once
#include <juce_core/juce_core.h>

// The network settings a physical device asks its proxy to send to the device:
// the control interface, the DNS server and the two Dante interfaces. Each
// address is four bytes in written order (a.b.c.d as a, b, c, d). A new record
// has every field zero.
class ZZorvanNetworkConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZZorvanNetworkConfig>;
    static constexpr int C_danteInterfaceCount = 2;

    unsigned char deviceIPAddress[4]{};
    unsigned char deviceSubnetMask[4]{};
    unsigned char deviceGateway[4]{};
    bool deviceDHCP = false;
    unsigned char dnsServerAddress[4]{};
    unsigned char danteIPAddress[C_danteInterfaceCount][4]{};
    unsigned char danteSubnetMask[C_danteInterfaceCount][4]{};
    unsigned char danteGateway[C_danteInterfaceCount][4]{};
    bool danteDHCP[C_danteInterfaceCount]{};
};
