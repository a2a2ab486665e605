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
    // The point's attributes, then for an output or in/out point its cable children; a cable
    // child of no system cable kind fails the load.
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The label, then the kind's symbol with its top-left corner at the position.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* position, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    // The cable kind of the point's type (90002 for the plain point).
    ZorvanObjectID ZgetLinkObjectID() override;

    // The cable kind of a point type; 90002 for a type without one.
    static ZorvanObjectID ZgetLinkObjectIDForType(int type);
    // Whether an object ID is one of the system cable kinds a point writes and reads.
    static bool ZisSystemCableObjectID(ZorvanObjectID id);
    // A point of the connection-detail view (its load errors read apart).
    virtual bool ZisConnectionDetail() const { return false; }

    // DXF symbol colours, connected and not.
    static constexpr unsigned int C_blueConnected = 0x2020A0;
    static constexpr unsigned int C_blueUnconnected = 0x8F8FD1;
    static constexpr unsigned int C_greyConnected = 0x202020;
    static constexpr unsigned int C_greyUnconnected = 0x787878;

private:
    JUCE_DECLARE_NON_COPYABLE(ZSystemIO)
};

// A Dante channel of a device block, numbered among the network-audio points of its list.
class ZSystemNetworkAudioIO : public ZFieldLevel<ZSystemNetworkAudioIO, ZSystemIO>
{
public:
    // DANTE_IDX; a clone keeps its own index.
    static const ZFieldList<ZSystemNetworkAudioIO> C_fields;

    void ZobjectInitialize() override;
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

// A cable of the system view, written as "<prefix>_LNK" by the kind of its object ID, with five
// free texts for the installation's documentation.
class ZSystemLink : public ZFieldLevel<ZSystemLink, ZLink>
{
public:
    ZSystemLink();
    ~ZSystemLink() override;

    // The five cable texts, on the property sheet while editing.
    static const ZFieldList<ZSystemLink> C_fields;

    void ZobjectInitialize() override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The cable path in the cable colour, then its label in a yellow box; false when a write failed.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    void ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool newItem,
                      int& itemNumber, int& subItemNumber) override;

    // "CAT5 ID:C12": the type, then "ID:" and the cable ID when there is one.
    juce::String ZgetCableLabel() const;
    // 24-bit RGB of the cable colour: the default blue when empty, black for an unknown name.
    unsigned int ZgetCableRGB() const;

    static constexpr unsigned int C_defaultCableColour = 0x2020A0;

    juce::String cableID;          // CABLE
    juce::String cableType;        // CABLE_TYPE
    juce::String cableLength;      // CABLE_LENGTH, as typed
    juce::String cableDescription; // CABLE_DESC
    juce::String cableColour;      // CABLE_COLOR, a colour name; empty: default

protected:
    // Either "no colour" choice gives the cable back its default colour.
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZSystemLink)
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
class ZSystemUSBLink : public ZSystemLink
{
};

// Registers the point and cable classes with the object factory.
bool ZregisterSystemIOObjects();
