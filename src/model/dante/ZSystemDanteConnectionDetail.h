#pragma once
// The points and cables of the Dante connection-detail view (model/dante/ZDanteConnectionDetailContainer.h).
#include "model/system/ZSystemIO.h"

// A point of the Dante connection-detail view; it draws only its label and cannot be copied.
class ZSystemDanteConnectionDetailIO : public ZSystemIO
{
public:
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    bool ZisConnectionDetail() const override { return true; }

    // View state, never saved.
    int detailValue = 0;
    bool removalHighlight = false;
    int pendingLinkExtent = -1; // -1: none
};

// A Dante subscription shown by the connection-detail view; written non-editable, never copied.
class ZSystemDanteConnectionDetailLink : public ZSystemLink
{
public:
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;

    int removalPending = 0; // set by the view while the subscription is being removed
};
