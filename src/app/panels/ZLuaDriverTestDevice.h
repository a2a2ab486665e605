#pragma once
// The device a Lua driver is tested with from its editor: the device's parameter record, filled
// with the driver's defaults, and the control IP dialog that edits it and its address (made by
// the generic family, src/app/generic/).
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZDeviceGenericParameterID;
class ZLuaDeviceDriverDefinition;

class ZLuaDriverTestDevice
{
public:
    virtual ~ZLuaDriverTestDevice() = default;

    static std::unique_ptr<ZLuaDriverTestDevice> Zmake();

    // The record's parameters replaced by the driver's device parameter defaults.
    virtual void Zreset(const ZLuaDeviceDriverDefinition& definition) = 0;
    // The control IP dialog set up for the address and the record and sized for the driver's
    // device parameters, to be shown by the caller.
    virtual juce::Component* ZsetupIPDialog(const juce::String& address, ZLuaDeviceDriverDefinition& definition) = 0;
    // Whether a result of that dialog is its Cancel.
    virtual bool ZisCancel(int result) const = 0;
    // The address the dialog holds.
    virtual juce::String ZdialogAddress() const = 0;
    // The record the driver runs with.
    virtual ZDeviceGenericParameterID* Zrecord() = 0;
};
