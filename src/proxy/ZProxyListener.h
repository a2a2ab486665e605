#pragma once
// Told by a device-proxy manager when it adds, updates or removes a device proxy; the
// physical device manager is one.
class ZBaseProxy;

class ZProxyListener
{
public:
    virtual ~ZProxyListener() = default;
    virtual void ZproxyAddedHandler(ZBaseProxy* proxy) = 0;
    virtual void ZproxyRemovedHandler(ZBaseProxy* proxy) = 0;
    virtual void ZproxyUpdatedHandler(ZBaseProxy* proxy) = 0;
};
