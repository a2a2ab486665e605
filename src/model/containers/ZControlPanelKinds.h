#pragma once
// The kinds of panel page that add nothing but their row of ZControlPanelContainer::C_kinds, and
// the mini panel, which also compiles the device's control table.
#include "model/containers/ZControlPanelContainer.h"

class ZVarnelloMiniPanelConfig;

// A wall-controller page (object 130023, element ZWALL_PANEL).
class ZWallPanelContainer : public ZControlPanelContainer
{
public:
    ZWallPanelContainer() : ZControlPanelContainer(Z_PANEL_WALL) {}
    static constexpr ZorvanObjectID C_objectID = 130023;
};

// A touch-LED page (object 130030, element TOUCH_LED_PANEL): the size of the control-screen
// page beside it, which pages added to its device take.
class ZTouchLEDPanelContainer : public ZControlPanelContainer
{
public:
    ZTouchLEDPanelContainer() : ZControlPanelContainer(Z_PANEL_TOUCH_LED) {}
    static constexpr ZorvanObjectID C_objectID = 130030;

    juce::int32 pageWidth = 0;
    juce::int32 pageHeight = 0;
};

// A PC page (element PC_PANEL).
class ZControlPanelPCContainer : public ZControlPanelContainer
{
public:
    ZControlPanelPCContainer() : ZControlPanelContainer(Z_PANEL_PC) {}
    static constexpr ZorvanObjectID C_objectID = 130007;
};

// A touch-panel page (element TOUCH_PANEL).
class ZControlPanelTouchContainer : public ZControlPanelContainer
{
public:
    ZControlPanelTouchContainer() : ZControlPanelContainer(Z_PANEL_TOUCH) {}
    static constexpr ZorvanObjectID C_objectID = 130013;
};

// A Lua driver's page (object 130027, element LUA_PANEL).
class ZControlPanelLuaContainer : public ZControlPanelContainer
{
public:
    ZControlPanelLuaContainer() : ZControlPanelContainer(Z_PANEL_LUA) {}
    static constexpr ZorvanObjectID C_objectID = 130027;
};

// A mini panel's page (element MINI_PANEL).
class ZControlPanelMiniContainer : public ZControlPanelContainer
{
public:
    ZControlPanelMiniContainer() : ZControlPanelContainer(Z_PANEL_MINI) {}
    static constexpr ZorvanObjectID C_objectID = 130008;

    // Binds the page's mini controls and writes one 64-byte record a control and target into
    // the configuration's table (an all-0xFF record for a control without target; with
    // TO_ALL_DEVICES one record per DSP device). The table is cleared once per
    // configuration. False with status 2 and a message line for a null configuration or a
    // record past the table's 240.
    virtual bool ZcompileMiniPanel(ZPanelDeviceIDMap& deviceMap, ZPanelDeviceIDMap& dspDeviceMap,
                                   ZPanelGenericParameterMap& genericMap, ZPanelDSPTypeMap& dspTypeMap,
                                   ZVarnelloMiniPanelConfig* config, int& status, juce::String& message);

    static constexpr int C_recordBytes = 64;
};

// Registers every kind of panel page with the object factory.
bool ZregisterPanelKinds();
