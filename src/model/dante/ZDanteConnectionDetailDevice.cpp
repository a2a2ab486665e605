/*
 * Passes what a physical Dante device reports on to the routing view, and settings the other way.
 * A channel handler drops the reported value, chooses a change kind and tells the connection
 * listeners the kind, this block and the channel number, so a listener has to fetch the value
 * itself. Name, label and transmit mute changes are followed by a change message for the block as
 * a whole. The static setters keep no state and act on the physical device they are given.
 */
#include "model/dante/ZDanteConnectionDetailDevice.h"

#include "core/ZCallLastFirst.h"
#include "core/ZFieldTable.h"
#include "core/ZLogger.h"

namespace
{
// The label is shown only, never saved: a clone copies it.
const ZField<ZDanteConnectionDetailDevice> c_copiedFields[] = {
    Zcopied<&ZDanteConnectionDetailDevice::displayLabel>(),
};

// For a transmit name, true gives 12 and false gives 7. The plain kind comes before the confirmed
// one in the argument list, and as both have the same type a swap would compile.
ZorvanDanteConnectionChangeType pick(bool confirmed, ZorvanDanteConnectionChangeType reported,
                                     ZorvanDanteConnectionChangeType requested)
{
    return confirmed ? requested : reported;
}
} // namespace

ZDanteConnectionDetailDevice::ZDanteConnectionDetailDevice(ZPhysicalDevice* device) : ZDanteDevice(device)
{
    objectID = C_objectID;
    guiObjectID = C_guiObjectID;
}

ZDanteConnectionDetailDevice::~ZDanteConnectionDetailDevice()
{
    // Listeners detach from this object's own lists, so they hear it before those lists go.
    destroyedListeners.removeAllInstancesOf(nullptr);
    ZcallLastFirst(destroyedListeners, [this](ZComponentDestroyedListener& l) { l.ZcomponentDestroyedHandler(this); });
    // Emptied so that nothing run later in destruction, such as a base destructor, can tell the
    // same listeners a second time.
    destroyedListeners.clear();
}

void ZDanteConnectionDetailDevice::ZobjectInitialize()
{
    displayLabel.clear();
    ZDanteDevice::ZobjectInitialize();
    nonEditable = true;
}

void ZDanteConnectionDetailDevice::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    // Names the card-connectivity class outright, so a ZobjectClone in a class between it and this
    // one is not run; the ZCardBlockDevice type check is made below.
    ZCardConnectivityComponent::ZobjectClone(target, asNewObject);
    if (target == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCardBlockDevice::ZobjectClone: Invalid object type!");
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteConnectionDetailDevice::ZobjectClone: Invalid object type!");
        return;
    }
    // A routing block takes the label, another card block device gets only the card-connectivity
    // part and an error, and anything else stops here.
    if (dynamic_cast<ZCardBlockDevice*>(target) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCardBlockDevice::ZobjectClone: Invalid object type!");
        return;
    }
    if (auto* other = dynamic_cast<ZDanteConnectionDetailDevice*>(target))
        ZcopyFields(*other, *this, c_copiedFields);
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteConnectionDetailDevice::ZobjectClone: Invalid object type!");
}

ZorvanObjectID ZDanteConnectionDetailDevice::ZgetNetworkViewGUIObjectID()
{
    return C_networkViewGUIObjectID;
}

void ZDanteConnectionDetailDevice::ZaddDetailListener(ZDanteDetailListener* listener)
{
    detailListeners.add(listener);
}

void ZDanteConnectionDetailDevice::ZremoveDetailListener(ZDanteDetailListener* listener)
{
    detailListeners.remove(listener);
}

void ZDanteConnectionDetailDevice::ZaddConnectionListener(ZDanteConnectionListener* listener)
{
    connectionListeners.add(listener);
}

void ZDanteConnectionDetailDevice::ZremoveConnectionListener(ZDanteConnectionListener* listener)
{
    connectionListeners.remove(listener);
}

void ZDanteConnectionDetailDevice::ZsetNumOfDanteInputOutput(int, int inputs, int outputs)
{
    // Channel j is point j: no option card adds points of its own.
    if (danteOptionCard != nullptr)
        ZupdateDanteSlotFromCardID(Z_OBJECT_ID_NONE);
    // The index is the point type. With 2 inputs and 4 outputs, in[10] is 2, out[10] is 4 and the
    // other entries stay 0, so no points of another type are asked for; a negative count becomes
    // 0.
    int in[12] = {};
    int inOut[12] = {};
    int out[12] = {};
    in[C_routingPointType] = juce::jmax(0, inputs);
    out[C_routingPointType] = juce::jmax(0, outputs);
    ZsetCustomMasterCardConfig(in, inOut, out);
}

void ZDanteConnectionDetailDevice::ZconfigDeviceEncodingFormat(ZPhysicalDevice* device, juce::uint64 encoding)
{
    if (ZisDanteCapable(device))
        device->ZgetNetworkAudio()->ZconfigDeviceEncodingFormat(encoding);
}

void ZDanteConnectionDetailDevice::ZconfigDeviceUnicastPerformance(ZPhysicalDevice* device, juce::uint64 latency,
                                                                   juce::uint64 fpp)
{
    if (ZisDanteCapable(device))
        device->ZgetNetworkAudio()->ZconfigDeviceUnicastPerformance(latency, fpp);
}

void ZDanteConnectionDetailDevice::ZconfigConnectDeviceReceiveChannel(ZPhysicalDevice* device, unsigned int channel,
                                                                      const juce::String& sourceChannel,
                                                                      const juce::String& sourceDevice)
{
    // The device goes before the channel here, the reverse of this method's own parameters. Both
    // are strings, so the compiler would not notice them exchanged.
    if (ZisDanteCapable(device))
        device->ZgetNetworkAudio()->ZconfigConnectDeviceReceiveChannel(channel, sourceDevice, sourceChannel);
}

void ZDanteConnectionDetailDevice::ZdeviceDestroyedHandler(ZComponent* device)
{
    // Worked out before the base handler runs, since that may clear the mapping and the comparison
    // would then fail. The null test keeps a null argument from matching an unmapped block.
    const bool mine = device != nullptr && device == static_cast<ZComponent*>(mappedPhysicalDevice);
    ZBaseDevice::ZdeviceDestroyedHandler(device);
    if (mine)
        sendChangeMessage();
}

void ZDanteConnectionDetailDevice::ZdeviceDanteIdentityChangedHandler(const juce::String& name, const juce::String&,
                                                                      const juce::String&)
{
    // The parameter hides the member of the same name, so the assignment needs this-> to reach the
    // component name.
    this->name = name;
    sendChangeMessage();
}

void ZDanteConnectionDetailDevice::ZdeviceDanteDeviceDetailChangedHandler()
{
    detailListeners.callNewestFirst([](ZDanteDetailListener& l) { l.ZdanteDeviceDetailUpdatedHandler(); });
}

void ZDanteConnectionDetailDevice::ztellInput(ZorvanDanteConnectionChangeType change, int channel)
{
    connectionListeners.callNewestFirst([&](ZDanteConnectionListener& l)
                                        { l.ZdanteConnectionInputModifiedHandler(change, this, channel); });
}

void ZDanteConnectionDetailDevice::ztellOutput(ZorvanDanteConnectionChangeType change, int channel)
{
    connectionListeners.callNewestFirst([&](ZDanteConnectionListener& l)
                                        { l.ZdanteConnectionOutputModifiedHandler(change, this, channel); });
}

void ZDanteConnectionDetailDevice::ZdeviceDanteTransmitNameChanged(bool confirmed, int channel, const juce::String&)
{
    ztellOutput(pick(confirmed, Z_DANTE_TRANSMIT_NAME, Z_DANTE_TRANSMIT_NAME_CONFIRMED), channel);
    sendChangeMessage();
}

void ZDanteConnectionDetailDevice::ZdeviceDanteTransmitLabelChanged(bool confirmed, int channel, const juce::String&)
{
    ztellOutput(pick(confirmed, Z_DANTE_TRANSMIT_LABEL, Z_DANTE_TRANSMIT_LABEL_CONFIRMED), channel);
    sendChangeMessage();
}

void ZDanteConnectionDetailDevice::ZdeviceDanteTransmitMuteChanged(bool confirmed, int channel, bool)
{
    ztellOutput(pick(confirmed, Z_DANTE_TRANSMIT_MUTE, Z_DANTE_TRANSMIT_MUTE_CONFIRMED), channel);
    sendChangeMessage();
}

void ZDanteConnectionDetailDevice::ZdeviceDanteTransmitEnabledChanged(bool confirmed, int channel, bool)
{
    ztellOutput(pick(confirmed, Z_DANTE_TRANSMIT_ENABLED, Z_DANTE_TRANSMIT_ENABLED_CONFIRMED), channel);
}

void ZDanteConnectionDetailDevice::ZdeviceDanteTransmitSamplingChanged(int channel, int)
{
    // Sampling reports carry no confirmed flag, so there is one kind only and no choice to make.
    ztellOutput(Z_DANTE_TRANSMIT_SAMPLING, channel);
}

void ZDanteConnectionDetailDevice::ZdeviceDanteReceiveNameChanged(bool confirmed, int channel, const juce::String&)
{
    ztellInput(pick(confirmed, Z_DANTE_RECEIVE_NAME, Z_DANTE_RECEIVE_NAME_CONFIRMED), channel);
    sendChangeMessage();
}

void ZDanteConnectionDetailDevice::ZdeviceDanteReceiveMuteChanged(bool confirmed, int channel, bool)
{
    ztellInput(pick(confirmed, Z_DANTE_RECEIVE_MUTE, Z_DANTE_RECEIVE_MUTE_CONFIRMED), channel);
}

void ZDanteConnectionDetailDevice::ZdeviceDanteReceiveConnectionChanged(bool confirmed, int channel,
                                                                        const juce::String&)
{
    // Kind 3 for a subscription the device reports by itself, kind 6 for one that confirms a
    // request; a listener that follows subscriptions has to handle both.
    ztellInput(pick(confirmed, Z_DANTE_RECEIVE_CONNECTION, Z_DANTE_RECEIVE_CONNECTION_CONFIRMED), channel);
}

void ZDanteConnectionDetailDevice::ZdeviceDanteReceiveSamplingChanged(int channel, int)
{
    ztellInput(Z_DANTE_RECEIVE_SAMPLING, channel);
}
