/*
 * Stands between one physical device and the listeners interested in its Dante side: detail
 * changes reported to this object are passed on to its detail listeners, and the loss of the
 * device is announced by a change message.
 */
#include "model/devices/ZDanteConnectionDetailDevice.h"

#include "core/ZCallLastFirst.h"

ZDanteConnectionDetailDevice::ZDanteConnectionDetailDevice(ZPhysicalDevice* device) : ZBaseDevice(device)
{
    objectID = C_objectID;
    guiObjectID = C_guiObjectID;
}

ZDanteConnectionDetailDevice::~ZDanteConnectionDetailDevice()
{
    // Listeners detach from this object's own lists, so they hear it before those lists go.
    destroyedListeners.removeAllInstancesOf(nullptr);
    // Null entries had to go first, since each entry is handed over as a reference.
    ZcallLastFirst(destroyedListeners, [this](ZComponentDestroyedListener& l) { l.ZcomponentDestroyedHandler(this); });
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
    // Compared before the base handler runs, because that handler forgets the mapped device and
    // the test would then fail; null or another device sends no message.
    const bool mine = device != nullptr && device == static_cast<ZComponent*>(mappedPhysicalDevice);
    ZBaseDevice::ZdeviceDestroyedHandler(device);
    if (mine)
        sendChangeMessage();
}

void ZDanteConnectionDetailDevice::ZdeviceDanteDeviceDetailChangedHandler()
{
    ZcallLastFirst(detailListeners, [](ZDanteDetailListener& l) { l.ZdanteDeviceDetailUpdatedHandler(); });
}
