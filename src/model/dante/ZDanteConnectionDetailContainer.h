#pragma once
// The routing container of the Dante view: holds the blocks of the Dante devices found on the
// network and keeps the wires between their channel points equal to the live subscriptions.
// A subscription is the receiving device's connection text for a receive channel: the
// transmit channel's name or label, "@", and the transmitting device's Dante name.
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "objects/ZNamedContainer.h"
#include "proxy/dante/ZDanteDeviceProxy.h"

#include <map>
#include <vector>

class ZIO;
class ZLink;

class ZDanteConnectionDetailContainer : public ZNamedContainer, public ZDanteConnectionListener
{
public:
    ZDanteConnectionDetailContainer();
    // Leaves the connection lists of the blocks it still holds before they go.
    ~ZDanteConnectionDetailContainer() override;

    // Adds the child; a routing block is listened to and wired to and from the others.
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    // Stops listening to a routing block, then removes it.
    std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* child) override;
    using ZNamedContainer::ZremoveChild;

    // A receive channel's subscription changed (3, 6): the wire to its point follows it.
    void ZdanteConnectionInputModifiedHandler(ZorvanDanteConnectionChangeType change, ZBaseDevice* device,
                                              int channel) override;
    // A transmit channel's name changed (7): receivers subscribed to the new name get their wire.
    void ZdanteConnectionOutputModifiedHandler(ZorvanDanteConnectionChangeType change, ZBaseDevice* device,
                                               int channel) override;

    // The transmit-device part of a connection text (after its first "@") equals the name, which
    // is not empty.
    static bool ZconnectionNamesDevice(const juce::String& connection, const juce::String& name);
    // The routing blocks among the children, in child order.
    juce::Array<ZDanteConnectionDetailDevice*> ZgetRoutingDevices() const;

private:
    using Device = ZDanteConnectionDetailDevice;
    // The block's channel tables as its physical device reports them, bounded: an entry beyond a
    // short or missing table is an empty text.
    struct Tables
    {
        juce::String name;
        const ZDanteDeviceProxy::ZDanteStringTable* txNames = nullptr;
        const ZDanteDeviceProxy::ZDanteStringTable* txLabels = nullptr;
        const ZDanteDeviceProxy::ZDanteStringTable* rxConnections = nullptr;
        int inputs = 0;
        int outputs = 0;
        explicit Tables(Device& device);
        bool hasDevice = false;
        juce::String receiveConnection(int j) const;
        // Transmit channel t's name or label is the channel part.
        bool transmitMatches(int t, const juce::String& channel) const;
    };
    // A receive channel of a block that names a transmitting device.
    struct Subscriber
    {
        Device* device;
        int channel;
    };

    // Wires from every matching transmit channel of the source to the input point; with
    // checkFirst, only where the wire is not there yet.
    void zwireMatching(Device& source, const Tables& sourceTables, const juce::String& channel, Device& target,
                       int inputIndex, bool checkFirst);
    void zmakeWire(Device& source, int outputIndex, Device& target, int inputIndex, bool checkFirst);
    void zremoveWire(ZLink& link, ZIO& input);
    static void zmarkModified(ZIO* point);
    static void zclearPinTexts(ZIO* point);
    static void zaddPinText(ZIO* point, const juce::String& text);
    // The child as a routing block of this container, or null.
    Device* zroutingChild(ZBaseDevice* device) const;
    // The routing blocks whose Dante name is the name, in child order.
    juce::Array<Device*> zdevicesNamed(const juce::String& name) const;
    // Files receive channel j of the block under the device its connection text names (none
    // for an empty device part), replacing what the channel was filed under before.
    void zfileSubscription(Device& device, int j, const juce::String& connection);
    void zforgetSubscriptions(Device& device);

    // The receive channels by the transmitting device their connection names: found without
    // walking every block when a device joins. Checked against the live text before use.
    std::map<juce::String, std::vector<Subscriber>> subscribers;
    // Per block: the device part each receive channel is filed under, and the order it joined in.
    std::map<Device*, std::vector<juce::String>> filedParts;
    std::map<Device*, juce::int64> joinOrder;
    juce::int64 joined = 0;

    JUCE_DECLARE_NON_COPYABLE(ZDanteConnectionDetailContainer)
};
