#pragma once
// What a pin tells the block that holds it; the block passes each request on to its editors.
#include "objects/ZBaseObject.h"

class ZGUIIOListener
{
public:
    virtual ~ZGUIIOListener() = default;
    virtual void ZguiIOStartSelectRequestHandler() = 0;
    virtual void ZguiIOEndSelectRequestHandler() = 0;
    virtual void ZguiIODeSelectRequestHandler(ZBaseObject* pin) = 0;
    virtual void ZguiIOSingleSelectRequestHandler(ZBaseObject* pin) = 0;
    virtual void ZguiIOMultipleSelectRequestHandler(ZBaseObject* pin) = 0;
    virtual void ZguiIOToggleSelectRequestHandler(ZBaseObject* pin) = 0;
    virtual void ZguiIOClearLinkSelectionHandler(ZBaseObject* wire) = 0;
    virtual void ZguiIODanteConnectionSelectRequestHandler(ZBaseObject* pin, int first, int second) = 0;
    virtual void ZguiIODanteLocateIOObjectRequestHandler(ZBaseObject* pin, int first, int second,
                                                         ZBaseObject*& found) = 0;
};

// What a pin compares a partner against: signal type, direction and point index.
struct ZIODescription
{
    int32_t ioType = 0;
    int32_t ioBehavior = 0;
    int32_t pointIndex = 0;
};
