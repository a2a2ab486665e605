#include "model/containers/ZDanteConnectionDetailContainer.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "model/system/ZSystemIO.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"

namespace
{
const juce::String& entry(const juce::StringArray* table, int index)
{
    static const juce::String none;
    return table != nullptr && juce::isPositiveAndBelow(index, table->size()) ? (*table)[index] : none;
}
} // namespace

ZDanteConnectionDetailContainer::Tables::Tables(Device& device)
{
    ZPhysicalDevice* physical = device.ZgetPhysicalDevice();
    hasDevice = physical != nullptr;
    if (!hasDevice)
        return;
    name = physical->ZgetDanteDeviceName();
    txNames = physical->ZgetDanteTransmitChannelNames();
    txLabels = physical->ZgetDanteTransmitChannelLabels();
    rxConnections = physical->ZgetDanteReceiveConnectionNames();
    inputs = juce::jmax(0, physical->ZgetDanteNumOfInput());
    outputs = juce::jmax(0, physical->ZgetDanteNumOfOutput());
}

juce::String ZDanteConnectionDetailContainer::Tables::receiveConnection(int j) const
{
    return entry(rxConnections, j);
}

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

ZDanteConnectionDetailContainer::Device* ZDanteConnectionDetailContainer::zroutingChild(ZBaseDevice* device) const
{
    auto* routing = dynamic_cast<Device*>(device);
    return routing != nullptr && ZhasChild(routing) ? routing : nullptr;
}

void ZDanteConnectionDetailContainer::zmarkModified(ZIO* point)
{
    if (point == nullptr)
        return;
    if (!point->modified)
        point->modified = true;
    point->sendChangeMessage();
}

void ZDanteConnectionDetailContainer::zclearPinTexts(ZIO* point)
{
    if (dynamic_cast<ZSystemDanteConnectionDetailIO*>(point) == nullptr)
        return;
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

void ZDanteConnectionDetailContainer::zmakeWire(Device& source, int outputIndex, Device& target, int inputIndex,
                                                bool checkFirst)
{
    ZIO* output = source.ZgetOutputPoint(outputIndex);
    if (output == nullptr)
        return;
    if (checkFirst &&
        output->ZcheckLinkAlreadyExists(source.componentID, outputIndex, target.componentID, inputIndex))
        return;
    output->ZcreateNewOutputLink(source.componentID, outputIndex, target.componentID, inputIndex);
    zmarkModified(target.ZgetInputPoint(inputIndex));
    zmarkModified(output);
}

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
    auto* output = dynamic_cast<ZIO*>(link.container);
    if (!ZIO::ZdeleteLink(&link))
        return;
    zmarkModified(&input);
    zmarkModified(output);
}

bool ZDanteConnectionDetailContainer::ZaddChild(ZBaseObject* child)
{
    if (!ZNamedContainer::ZaddChild(child))
        return false;
    ZpropagateParentModifiedState(true);
    auto* added = dynamic_cast<Device*>(child);
    if (added == nullptr)
        return true;
    added->ZaddConnectionListener(this);

    const Tables s(*added);
    ZLogger::Zlog(ZLOG_ERROR, "Adding Device :" + s.name + " numIn:" + juce::String(s.inputs) +
                                  " numOut:" + juce::String(s.outputs));

    // The new block's receive channels split once; the pin texts grow once per other block.
    const int inputs = juce::jmin(s.inputs, added->inputPoints.size());
    juce::StringArray channelParts, deviceParts;
    for (int j = 0; j < s.inputs; ++j)
    {
        juce::String devicePart, channelPart;
        ZUtility::ZbreakDanteConnectionName(s.receiveConnection(j), devicePart, channelPart);
        deviceParts.add(devicePart);
        channelParts.add(channelPart);
    }

    for (auto* other : ZgetRoutingDevices())
    {
        if (other == added)
            continue;
        const Tables q(*other);
        // Wires from the new block to the other one's subscribers.
        if (s.name.isNotEmpty())
            for (int j = 0; j < q.inputs; ++j)
            {
                const juce::String connection = q.receiveConnection(j);
                if (!ZconnectionNamesDevice(connection, s.name))
                    continue;
                juce::String devicePart, channelPart;
                ZUtility::ZbreakDanteConnectionName(connection, devicePart, channelPart);
                zwireMatching(*added, s, channelPart, *other, j, false);
            }
        // Wires from the other block to the new block's subscriptions.
        for (int j = 0; j < s.inputs; ++j)
        {
            zaddPinText(j < inputs ? added->ZgetInputPoint(j) : nullptr, s.receiveConnection(j));
            if (deviceParts[j].isNotEmpty() && deviceParts[j] == q.name)
                zwireMatching(*other, q, channelParts[j], *added, j, false);
        }
    }
    return true;
}

std::unique_ptr<ZBaseObject> ZDanteConnectionDetailContainer::ZremoveChild(ZBaseObject* child)
{
    if (auto* device = dynamic_cast<Device*>(child))
        device->ZremoveConnectionListener(this);
    auto removed = ZNamedContainer::ZremoveChild(child);
    ZpropagateParentModifiedState(true);
    return removed;
}

void ZDanteConnectionDetailContainer::ZdanteConnectionInputModifiedHandler(ZorvanDanteConnectionChangeType change,
                                                                           ZBaseDevice* device, int j)
{
    Device* d = zroutingChild(device);
    if (d == nullptr)
        return;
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
    juce::String devicePart, channelPart;
    ZUtility::ZbreakDanteConnectionName(connection, devicePart, channelPart);
    if (p == nullptr)
        return;

    // An input point holds at most one wire: the one that ends here, when it comes from another block.
    auto* link = dynamic_cast<ZLink*>(p->inputLink);
    auto* from = link != nullptr ? dynamic_cast<Device*>(link->sourceComponent) : nullptr;
    const bool fromOther = from != nullptr && from != d && ZhasChild(from) && from->ZgetPhysicalDevice() != nullptr;

    if (devicePart.isEmpty())
    {
        if (fromOther)
            zremoveWire(*link, *p);
        return;
    }
    if (fromOther)
    {
        const Tables e(*from);
        if (e.name == devicePart && e.transmitMatches(link->sourceIndex, channelPart))
        {
            // The wire already shows the subscription; the pin keeps its text.
            zaddPinText(p, connection);
            return;
        }
        zremoveWire(*link, *p);
    }
    zaddPinText(p, connection);
    for (auto* f : ZgetRoutingDevices())
    {
        if (f->ZgetPhysicalDevice() == nullptr)
            continue;
        const Tables ft(*f);
        if (ft.name == devicePart)
            zwireMatching(*f, ft, channelPart, *d, j, true);
    }
}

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
    for (auto* r : ZgetRoutingDevices())
    {
        if (r == d || r->ZgetPhysicalDevice() == nullptr)
            continue;
        const Tables rt(*r);
        for (int j = 0; j < rt.inputs; ++j)
        {
            const juce::String connection = rt.receiveConnection(j);
            if (!ZconnectionNamesDevice(connection, dt.name))
                continue;
            juce::String devicePart, channelPart;
            ZUtility::ZbreakDanteConnectionName(connection, devicePart, channelPart);
            if (dt.transmitMatches(t, channelPart))
                zmakeWire(*d, t, *r, j, true);
        }
    }
}
