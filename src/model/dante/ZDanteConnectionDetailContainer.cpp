/*
 * Keeps wires between the routing blocks of a container in step with the receive subscriptions of
 * their devices. subscribers maps a device name to the receive channels that ask for it, and
 * filedParts remembers the name each channel is filed under, so both must change together. Adding
 * a block files its subscriptions, then wires it as source and as target. Later changes arrive
 * through the two handlers: a receive change refiles the channel and replaces its wire, a transmit
 * name change looks up who waits for that device. Removing a block clears its entries before the
 * base class gives it up.
 */
#include "model/dante/ZDanteConnectionDetailContainer.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "model/system/ZSystemIO.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "model/dante/ZSystemDanteConnectionDetail.h"

#include <algorithm>

namespace
{
// Returns a reference, so the fallback is a static string that outlives the call. A null table or
// an index outside it reads as empty text, which lets callers pass channel numbers unchecked.
const juce::String& entry(const ZDanteDeviceProxy::ZDanteStringTable* table, int index)
{
    static const juce::String none;
    return table != nullptr && juce::isPositiveAndBelow(index, (int) table->size()) ? (*table)[(size_t) index] : none;
}
} // namespace

// Reads what one pass needs from the device. The string tables are held by pointer, not copied, so
// a Tables object is built afresh for each operation and not stored.
ZDanteConnectionDetailContainer::Tables::Tables(Device& device)
{
    ZPhysicalDevice* physical = device.ZgetPhysicalDevice();
    hasDevice = physical != nullptr;
    ZNetworkAudioFacet* dante = hasDevice ? physical->ZgetNetworkAudio() : nullptr;
    if (dante == nullptr)
        return; // no name, no tables, no channels
    name = dante->ZgetDanteDeviceName();
    txNames = dante->ZgetDanteTransmitChannelNames();
    txLabels = dante->ZgetDanteTransmitChannelLabels();
    rxConnections = dante->ZgetDanteReceiveConnectionNames();
    // Negative counts become 0, so the channel loops simply do not run.
    inputs = juce::jmax(0, dante->ZgetDanteNumOfInput());
    outputs = juce::jmax(0, dante->ZgetDanteNumOfOutput());
}

juce::String ZDanteConnectionDetailContainer::Tables::receiveConnection(int j) const
{
    return entry(rxConnections, j);
}

// A subscription may use either the channel's name or its label; one match is enough.
bool ZDanteConnectionDetailContainer::Tables::transmitMatches(int t, const juce::String& channel) const
{
    return channel == entry(txNames, t) || channel == entry(txLabels, t);
}

ZDanteConnectionDetailContainer::ZDanteConnectionDetailContainer()
{
    nonEditable = true;
}

ZDanteConnectionDetailContainer::~ZDanteConnectionDetailContainer()
{
    for (auto* device : ZgetRoutingDevices())
        device->ZremoveConnectionListener(this);
}

juce::Array<ZDanteConnectionDetailDevice*> ZDanteConnectionDetailContainer::ZgetRoutingDevices() const
{
    juce::Array<Device*> devices;
    for (auto* child : children)
        if (auto* device = dynamic_cast<Device*>(child))
            devices.add(device);
    return devices;
}

// Example: for "Mic@Stage" the "@" is at 3, so "Stage" is compared with the name. "Mic@A@B"
// compares "A@B", "Stage" is compared whole, and "@Stage" names no device.
bool ZDanteConnectionDetailContainer::ZconnectionNamesDevice(const juce::String& connection, const juce::String& name)
{
    // The text after the first "@" (the whole text without one), compared without copying.
    if (name.isEmpty())
        return false;
    const int at = connection.indexOfChar('@');
    if (at == 0)
        return false;
    auto part = connection.getCharPointer();
    if (at > 0)
        part += at + 1;
    return part.compare(name.getCharPointer()) == 0;
}

// Filters the handlers' events: a device of another type, or one that is not a child here, gives
// null and the event is dropped.
ZDanteConnectionDetailContainer::Device* ZDanteConnectionDetailContainer::zroutingChild(ZBaseDevice* device) const
{
    auto* routing = dynamic_cast<Device*>(device);
    return routing != nullptr && ZhasChild(routing) ? routing : nullptr;
}

// Several blocks can carry the same device name, so the result is a list, in child order. An empty
// name finds nothing; otherwise it would match each block whose device has no name yet.
juce::Array<ZDanteConnectionDetailDevice*>
ZDanteConnectionDetailContainer::zdevicesNamed(const juce::String& name) const
{
    juce::Array<Device*> found;
    if (name.isEmpty())
        return found;
    for (auto* child : children)
        if (auto* device = dynamic_cast<Device*>(child))
            if (auto* physical = device->ZgetPhysicalDevice();
                physical != nullptr && physical->ZgetNetworkAudio() != nullptr &&
                physical->ZgetNetworkAudio()->ZgetDanteDeviceName() == name)
                found.add(device);
    return found;
}

// Moves channel j of a device to the name its connection now holds. A channel stands in at most
// one subscribers list, the one for the name in its filedParts slot. Example: going from "A" to
// "B" takes the entry out of A's list, drops that list if it is now empty, and appends the entry
// to B's.
void ZDanteConnectionDetailContainer::zfileSubscription(Device& device, int j, const juce::String& connection)
{
    if (j < 0)
        return;
    juce::String devicePart, channelPart;
    ZUtility::ZbreakDanteConnectionName(connection, devicePart, channelPart);
    auto& parts = filedParts[&device];
    // The slots grow on demand: filing channel 2 first gives three slots, 0 and 1 empty. This must
    // come before the reference to slot j is taken, as a resize can move the strings.
    if ((size_t) j >= parts.size())
        parts.resize((size_t) j + 1);
    juce::String& filed = parts[(size_t) j];
    // An unchanged name ends here, which also keeps the channel from being listed twice.
    if (filed == devicePart)
        return;
    if (filed.isNotEmpty())
    {
        auto found = subscribers.find(filed);
        if (found != subscribers.end())
        {
            auto& list = found->second;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const Subscriber& s) { return s.device == &device && s.channel == j; }),
                       list.end());
            if (list.empty())
                subscribers.erase(found);
        }
    }
    filed = devicePart;
    if (devicePart.isNotEmpty())
        subscribers[devicePart].push_back({&device, j});
}

// Refiles each known channel with empty text, so that taking entries out of subscribers goes
// through the same code as a change. The loop stays within the filed slots, so nothing is resized
// while it runs.
void ZDanteConnectionDetailContainer::zforgetSubscriptions(Device& device)
{
    auto parts = filedParts.find(&device);
    if (parts != filedParts.end())
    {
        for (int j = 0; j < (int) parts->second.size(); ++j)
            zfileSubscription(device, j, {});
        filedParts.erase(&device);
    }
    joinOrder.erase(&device);
}

void ZDanteConnectionDetailContainer::zmarkModified(ZIO* point)
{
    if (point == nullptr)
        return;
    // The flag is set once, but the change message goes out on each call.
    if (!point->modified)
        point->modified = true;
    point->sendChangeMessage();
}

void ZDanteConnectionDetailContainer::zclearPinTexts(ZIO* point)
{
    if (dynamic_cast<ZSystemDanteConnectionDetailIO*>(point) == nullptr)
        return;
    // The loop runs over a copy because a callback may change the listener list. The contains test
    // then skips a listener that an earlier callback has removed.
    const auto listeners = point->ioListeners;
    for (int i = listeners.size(); --i >= 0;)
        if (point->ioListeners.contains(listeners.getUnchecked(i)))
            listeners.getUnchecked(i)->ZIOClearDanteConnectionName();
}

void ZDanteConnectionDetailContainer::zaddPinText(ZIO* point, const juce::String& text)
{
    if (dynamic_cast<ZSystemDanteConnectionDetailIO*>(point) == nullptr)
        return;
    const auto listeners = point->ioListeners;
    for (int i = listeners.size(); --i >= 0;)
        if (point->ioListeners.contains(listeners.getUnchecked(i)))
            listeners.getUnchecked(i)->ZIOAddDanteConnectionName(text);
}

// With checkFirst set, an existing wire between the same two points is left alone and nothing is
// marked. Both ends are marked after the link is made; zmarkModified accepts a missing input
// point.
void ZDanteConnectionDetailContainer::zmakeWire(Device& source, int outputIndex, Device& target, int inputIndex,
                                                bool checkFirst)
{
    ZIO* output = source.ZgetOutputPoint(outputIndex);
    if (output == nullptr)
        return;
    if (checkFirst && output->ZcheckLinkAlreadyExists(source.componentID, outputIndex, target.componentID, inputIndex))
        return;
    output->ZcreateNewOutputLink(source.componentID, outputIndex, target.componentID, inputIndex);
    zmarkModified(target.ZgetInputPoint(inputIndex));
    zmarkModified(output);
}

// Wires each matching output, not just the first. The bound is the smaller of the device's channel
// count and the block's points: 8 channels on a block with 4 points tests outputs 0 to 3.
void ZDanteConnectionDetailContainer::zwireMatching(Device& source, const Tables& sourceTables,
                                                    const juce::String& channel, Device& target, int inputIndex,
                                                    bool checkFirst)
{
    const int outputs = juce::jmin(sourceTables.outputs, source.outputPoints.size());
    for (int t = 0; t < outputs; ++t)
        if (sourceTables.transmitMatches(t, channel))
            zmakeWire(source, t, target, inputIndex, checkFirst);
}

void ZDanteConnectionDetailContainer::zremoveWire(ZLink& link, ZIO& input)
{
    // The output point is taken from the link before the delete, since the link must not be read
    // afterwards.
    auto* output = dynamic_cast<ZIO*>(link.container);
    if (!ZIO::ZdeleteLink(&link))
        return;
    zmarkModified(&input);
    zmarkModified(output);
}

bool ZDanteConnectionDetailContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // The raw pointer is kept because owned is moved from in the next statement.
    auto* child = owned.get();
    if (!ZNamedContainer::ZaddChild(std::move(owned)))
        return false;
    ZpropagateParentModifiedState(true);
    auto* added = dynamic_cast<Device*>(child);
    if (added == nullptr)
        return true;
    added->ZaddConnectionListener(this);
    // The running number gives later wiring a stable order of blocks, whatever the order in which
    // subscriptions were filed.
    joinOrder[added] = joined++;

    const Tables s(*added);
    ZLogger::Zlog(ZLOG_ERROR, "Adding Device :" + s.name + " numIn:" + juce::String(s.inputs) +
                                  " numOut:" + juce::String(s.outputs));
    // Filing comes before the early return for a lone block, so that a source added later finds
    // these subscriptions.
    for (int j = 0; j < s.inputs; ++j)
        zfileSubscription(*added, j, s.receiveConnection(j));

    bool othersPresent = false;
    for (auto* other : children)
        if (other != child && dynamic_cast<Device*>(other) != nullptr)
            othersPresent = true;
    if (!othersPresent)
        return true;

    // Wires from the new block to the receive channels that name it, in child and channel order.
    if (s.name.isNotEmpty())
    {
        auto found = subscribers.find(s.name);
        std::vector<Subscriber> waiting;
        if (found != subscribers.end())
            waiting = found->second;
        // Example: if A joined before B, the entries (B,1), (A,3), (A,0) are handled as (A,0),
        // (A,3), (B,1).
        std::sort(waiting.begin(), waiting.end(),
                  [&](const Subscriber& a, const Subscriber& b)
                  {
                      return joinOrder[a.device] != joinOrder[b.device] ? joinOrder[a.device] < joinOrder[b.device]
                                                                        : a.channel < b.channel;
                  });
        for (const auto& subscriber : waiting)
        {
            if (subscriber.device == added || !ZhasChild(subscriber.device))
                continue;
            const Tables q(*subscriber.device);
            const juce::String connection = q.receiveConnection(subscriber.channel);
            // The list holds the name from the last filing, so the current text is tested again
            // before a wire is made.
            if (!ZconnectionNamesDevice(connection, s.name))
                continue;
            juce::String devicePart, channelPart;
            ZUtility::ZbreakDanteConnectionName(connection, devicePart, channelPart);
            zwireMatching(*added, s, channelPart, *subscriber.device, subscriber.channel, false);
        }
    }

    // Wires from the other blocks to the new block's subscriptions; each pin shows its text once.
    const int inputs = juce::jmin(s.inputs, added->inputPoints.size());
    // Caches the blocks found per device name, so many channels subscribed to one device search
    // the children once.
    std::map<juce::String, juce::Array<Device*>> byName;
    for (int j = 0; j < s.inputs; ++j)
    {
        const juce::String connection = s.receiveConnection(j);
        // A channel beyond the block's input points passes null, which zaddPinText ignores.
        zaddPinText(j < inputs ? added->ZgetInputPoint(j) : nullptr, connection);
        juce::String devicePart, channelPart;
        ZUtility::ZbreakDanteConnectionName(connection, devicePart, channelPart);
        if (devicePart.isEmpty())
            continue;
        auto named = byName.find(devicePart);
        if (named == byName.end())
            named = byName.emplace(devicePart, zdevicesNamed(devicePart)).first;
        for (auto* other : named->second)
            if (other != added)
            {
                const Tables q(*other);
                zwireMatching(*other, q, channelPart, *added, j, false);
            }
    }
    return true;
}

std::unique_ptr<ZBaseObject> ZDanteConnectionDetailContainer::ZremoveChild(ZBaseObject* child)
{
    if (auto* device = dynamic_cast<Device*>(child))
    {
        // The listener and the index entries go first: subscribers and filedParts hold raw
        // pointers, which would dangle once the caller destroys the returned child.
        device->ZremoveConnectionListener(this);
        zforgetSubscriptions(*device);
    }
    auto removed = ZNamedContainer::ZremoveChild(child);
    ZpropagateParentModifiedState(true);
    return removed;
}

// Brings one receive channel up to date: pin text, index entry, then wire. The refiling comes
// before the check for a missing point, so the index follows the device even where there is no pin
// to wire.
void ZDanteConnectionDetailContainer::ZdanteConnectionInputModifiedHandler(ZorvanDanteConnectionChangeType change,
                                                                           ZBaseDevice* device, int j)
{
    Device* d = zroutingChild(device);
    if (d == nullptr)
        return;
    // Values outside the known range are logged; known changes that do not concern the connection
    // are ignored silently below.
    if (change < 0 || change > Z_DANTE_RECEIVE_CONNECTION_CONFIRMED)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteConnectionDetailContainer::ZdanteConnectionInputModifiedHandler: Invalid event type:" +
                          juce::String((int) change));
        return;
    }
    if (change != Z_DANTE_RECEIVE_CONNECTION && change != Z_DANTE_RECEIVE_CONNECTION_CONFIRMED)
        return;

    const Tables dt(*d);
    ZIO* p = d->ZgetInputPoint(j);
    zclearPinTexts(p);
    const juce::String connection = dt.receiveConnection(j);
    if (j >= 0 && j < dt.inputs)
        zfileSubscription(*d, j, connection);
    juce::String devicePart, channelPart;
    ZUtility::ZbreakDanteConnectionName(connection, devicePart, channelPart);
    if (p == nullptr)
        return;

    // An input point holds at most one wire: the one that ends here, when it comes from another block.
    auto* link = dynamic_cast<ZLink*>(p->inputLink);
    auto* from = link != nullptr ? dynamic_cast<Device*>(link->sourceComponent) : nullptr;
    const bool fromOther = from != nullptr && from != d && ZhasChild(from) && from->ZgetPhysicalDevice() != nullptr;

    // No device part means the channel is no longer subscribed, so a wire from another block goes.
    if (devicePart.isEmpty())
    {
        if (fromOther)
            zremoveWire(*link, *p);
        return;
    }
    if (fromOther)
    {
        const Tables e(*from);
        // Example: a wire from output 2 of "Stage" stays if the subscription still names "Stage"
        // and its channel part is the name or label of output 2. Otherwise it is removed and the
        // matching outputs are wired anew.
        if (e.name == devicePart && e.transmitMatches(link->sourceIndex, channelPart))
        {
            // The wire already shows the subscription; the pin keeps its text.
            zaddPinText(p, connection);
            return;
        }
        zremoveWire(*link, *p);
    }
    zaddPinText(p, connection);
    for (auto* f : zdevicesNamed(devicePart))
    {
        const Tables ft(*f);
        zwireMatching(*f, ft, channelPart, *d, j, true);
    }
}

// Handles a new transmit channel name by wiring output t to the channels already waiting for it.
// Label and enable changes return without action, and other values are logged.
void ZDanteConnectionDetailContainer::ZdanteConnectionOutputModifiedHandler(ZorvanDanteConnectionChangeType change,
                                                                            ZBaseDevice* device, int t)
{
    Device* d = zroutingChild(device);
    if (d == nullptr)
        return;
    if (change >= Z_DANTE_TRANSMIT_LABEL && change <= Z_DANTE_TRANSMIT_ENABLED_CONFIRMED)
        return;
    if (change != Z_DANTE_TRANSMIT_NAME)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteConnectionDetailContainer::ZdanteConnectionOutputModifiedHandler: Invalid event type:" +
                          juce::String((int) change));
        return;
    }
    const Tables dt(*d);
    if (dt.name.isEmpty() || d->ZgetOutputPoint(t) == nullptr)
        return;
    auto found = subscribers.find(dt.name);
    if (found == subscribers.end())
        return;
    // Works on a sorted copy, which leaves the filed list in its own order.
    std::vector<Subscriber> waiting = found->second;
    std::sort(waiting.begin(), waiting.end(),
              [&](const Subscriber& a, const Subscriber& b)
              {
                  return joinOrder[a.device] != joinOrder[b.device] ? joinOrder[a.device] < joinOrder[b.device]
                                                                    : a.channel < b.channel;
              });
    for (const auto& subscriber : waiting)
    {
        Device* r = subscriber.device;
        if (r == d || !ZhasChild(r) || r->ZgetPhysicalDevice() == nullptr)
            continue;
        const Tables rt(*r);
        const juce::String connection = rt.receiveConnection(subscriber.channel);
        if (!ZconnectionNamesDevice(connection, dt.name))
            continue;
        juce::String devicePart, channelPart;
        ZUtility::ZbreakDanteConnectionName(connection, devicePart, channelPart);
        // Just output t is tested, as the other outputs have not changed. The check for an
        // existing wire is on because the channel may already be wired to this output, for
        // instance through its label.
        if (dt.transmitMatches(t, channelPart))
            zmakeWire(*d, t, *r, subscriber.channel, true);
    }
}
