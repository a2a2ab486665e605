#include "model/ZDanteConnectionDetailDevice.h"

ZDanteConnectionDetailDevice::ZDanteConnectionDetailDevice(ZPhysicalDevice* device) : ZBaseDevice(device)
{
    objectID = C_objectID;
    guiObjectID = C_guiObjectID;
}

ZDanteConnectionDetailDevice::~ZDanteConnectionDetailDevice()
{
    // Listeners detach from this object's own lists, so they hear it before those lists go.
    for (int position = destroyedListeners.size(); position > 0; --position)
    {
        position = juce::jmin(position, destroyedListeners.size());
        if (position <= 0)
            break;
        if (auto* listener = destroyedListeners.getUnchecked(position - 1))
            listener->ZcomponentDestroyedHandler(this);
    }
    destroyedListeners.clear();
}

void ZDanteConnectionDetailDevice::ZaddDetailListener(ZDanteDetailListener* listener)
{
    if (listener != nullptr)
        detailListeners.addIfNotAlreadyThere(listener);
}

void ZDanteConnectionDetailDevice::ZremoveDetailListener(ZDanteDetailListener* listener)
{
    detailListeners.removeAllInstancesOf(listener);
}

void ZDanteConnectionDetailDevice::ZaddConnectionListener(ZDanteConnectionListener* listener)
{
    if (listener != nullptr)
        connectionListeners.addIfNotAlreadyThere(listener);
}

void ZDanteConnectionDetailDevice::ZremoveConnectionListener(ZDanteConnectionListener* listener)
{
    connectionListeners.removeAllInstancesOf(listener);
}

void ZDanteConnectionDetailDevice::ZdeviceDestroyedHandler(ZComponent* device)
{
    const bool mine = device != nullptr && device == static_cast<ZComponent*>(mappedPhysicalDevice);
    ZBaseDevice::ZdeviceDestroyedHandler(device);
    if (mine)
        sendChangeMessage();
}

void ZDanteConnectionDetailDevice::ZdeviceDanteDeviceDetailChangedHandler()
{
    for (int i = detailListeners.size(); --i >= 0;)
    {
        i = juce::jmin(i, detailListeners.size() - 1);
        if (i < 0)
            break;
        detailListeners.getUnchecked(i)->ZdanteDeviceDetailUpdatedHandler();
    }
}
