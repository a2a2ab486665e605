#pragma once
// The system view's connection points and cables: the points of device blocks (audio, logic,
// control, network audio (Dante), network logic and control, Ethernet, serial, USB, ...) and
// the cables between them. A point writes its element (prefix by kind, "_IN", "_OUT" or
// "_INOUT") with the cables that start at it as "<prefix>_LNK" children.
#include "objects/ZIO.h"
#include "objects/ZLink.h"

class ZSystemIO : public ZIO
{
public:
    ZSystemIO();
    ~ZSystemIO() override;

    // The point initialisation, then the kind's point type.
    void ZobjectInitialize() override;
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The cable kind of the point's type (90002 for the plain point).
    ZorvanObjectID ZgetLinkObjectID() override;

    // The cable kind of a point type; 90002 for a type without one.
    static ZorvanObjectID ZgetLinkObjectIDForType(int type);

private:
    JUCE_DECLARE_NON_COPYABLE(ZSystemIO)
};

// A Dante channel of a device block, numbered among the network-audio points of its list.
class ZSystemNetworkAudioIO : public ZSystemIO
{
public:
    void ZobjectInitialize() override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZsetDanteIndex(int index) override;

    // For an input fed by a network-audio cable from a device's network-audio point: the
    // Dante name of that device's mapped physical device (empty when unmapped) and the
    // source point's label (its base label when empty). Empty texts otherwise.
    void ZgetConnectedDanteSourceInfo(juce::String& deviceName, juce::String& channelName);

    int danteIndex = 0; // DANTE_IDX
};

// Network logic and network control inputs: the device and channel that feed them.
class ZSystemNetworkLogicIO : public ZSystemIO
{
public:
    // The mapped physical device ID of the device whose network logic output feeds this input
    // and that output's index within its type; 0 and 0 when there is none.
    void ZgetConnectedNetworkGPIOInfo(unsigned long long& deviceID, int& channel);
};

class ZSystemNetworkControlIO : public ZSystemIO
{
public:
    // As ZSystemNetworkLogicIO, for network control cables and points.
    void ZgetConnectedNetworkGPIOInfo(unsigned long long& deviceID, int& channel);
};

class ZSystemAudioIO : public ZSystemIO
{
};
class ZSystemLogicIO : public ZSystemIO
{
};
class ZSystemControlIO : public ZSystemIO
{
};
class ZSystemEthernetIO : public ZSystemIO
{
};
class ZSystemRS232IO : public ZSystemIO
{
};
class ZSystemRS485IO : public ZSystemIO
{
};
class ZSystemPotIO : public ZSystemIO
{
};
class ZSystemUSBIO : public ZSystemIO
{
};
class ZSystemDanteConnectionDetailIO : public ZSystemIO
{
};

// A cable of the system view, written as "<prefix>_LNK" by the kind of its object ID.
class ZSystemLink : public ZLink
{
public:
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
};

class ZSystemNetworkAudioLink : public ZSystemLink
{
};
class ZSystemNetworkLogicLink : public ZSystemLink
{
};
class ZSystemNetworkControlLink : public ZSystemLink
{
};
class ZSystemAudioLink : public ZSystemLink
{
};
class ZSystemLogicLink : public ZSystemLink
{
};
class ZSystemControlLink : public ZSystemLink
{
};
class ZSystemEthernetLink : public ZSystemLink
{
};
class ZSystemRS232Link : public ZSystemLink
{
};
class ZSystemRS485Link : public ZSystemLink
{
};
class ZSystemPotLink : public ZSystemLink
{
};
class ZSystemDanteConnectionDetailLink : public ZSystemLink
{
};
class ZSystemUSBLink : public ZSystemLink
{
};

// Registers the point and cable classes with the object factory.
bool ZregisterSystemIOObjects();
