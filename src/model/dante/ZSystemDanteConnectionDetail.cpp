#include "model/dante/ZSystemDanteConnectionDetail.h"

#include "core/ZLogger.h"

void ZSystemDanteConnectionDetailIO::ZobjectInitialize()
{
    detailValue = 0;
    removalHighlight = false;
    pendingLinkExtent = -1;
    ZSystemIO::ZobjectInitialize();
    ioType = Z_IO_SYSTEM_DANTE_DETAIL;
    nonEditable = true;
}

void ZSystemDanteConnectionDetailIO::ZobjectClone(ZBaseObject*, bool)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZSystemDanteConnectionDetailIO::ZobjectClone: Does NOT support object clone for "
                              "Dante Connection Detail IO!");
}

void ZSystemDanteConnectionDetailLink::ZobjectInitialize()
{
    removalPending = 0;
    ZSystemLink::ZobjectInitialize();
    nonEditable = true;
}

void ZSystemDanteConnectionDetailLink::ZobjectClone(ZBaseObject*, bool)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZSystemDanteConnectionDetailLink::ZobjectClone: Does NOT support object clone for "
                              "Dante Connection Detail Link!");
}
