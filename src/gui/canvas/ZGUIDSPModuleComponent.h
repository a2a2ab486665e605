#pragma once
// The block of one DSP module on a schematic, with its context menu (presets, copying values
// between similar modules, defaults, export and import of the module's values, editing), and
// the pins, wires and special blocks of the schematic.
#include "gui/canvas/ZGUIModuleConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"

class ZDSPModuleComponent;
class ZProjectContainer;

class ZGUIDSPModuleComponent : public ZGUIModuleConnectivityComponent
{
public:
    enum Item
    {
        C_deleteItem = 40,
        C_copyItem = 41,
        C_moveToTopItem = 42,
        C_moveToBackItem = 43,
        C_removeFromPresetItem = 80,
        C_removeThirdPartyItem = 81,
        C_copyParametersItem = 82,
        C_pasteParametersItem = 83,
        C_resetParametersItem = 84,
        C_exportItem = 85,
        C_importItem = 86,
        C_firstPresetItem = 200,
        C_newPresetItem = 401
    };

    explicit ZGUIDSPModuleComponent(ZComponent* model);
    ~ZGUIDSPModuleComponent() override;

    void ZobjectInitialize() override;
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    virtual bool ZallowDelete() { return true; }
    virtual bool ZallowCopy() { return true; }

    bool cardColourLocked = false;
    bool awColourLocked = false;
    int dspDeviceType = 0;

protected:
    ZDSPModuleComponent* zmodule() const;
    // The number of preset slots the menu offers: 200, or 70 for a device type 0.
    int zpresetSlots() const;
    // The project holding the module when it has a preset list and presets apply.
    ZProjectContainer* zpresetProject() const;
    int zselectedCount();
    void zexport();
    void zimport();
};

// Pins of the schematic.
class ZGUIDSPIO : public ZGUIIO
{
public:
    explicit ZGUIDSPIO(ZComponent* model) : ZGUIIO(model)
    {
        pinWidth = 15;
        pinHeight = 10;
    }
};

// A local pin drawn with the outline of its signal kind.
class ZGUIDSPLocalIO : public ZGUIDSPIO
{
public:
    enum Kind
    {
        audio,
        control,
        logic
    };
    ZGUIDSPLocalIO(ZComponent* model, Kind pinKind) : ZGUIDSPIO(model), kind(pinKind) {}
    bool ZgetPinShape(juce::Path& shape, juce::Colour& colour) const override;

    Kind kind;
};

class ZGUIDSPLocalAudioIO : public ZGUIDSPLocalIO
{
public:
    explicit ZGUIDSPLocalAudioIO(ZComponent* model) : ZGUIDSPLocalIO(model, audio) {}
};

class ZGUIDSPLocalControlIO : public ZGUIDSPLocalIO
{
public:
    explicit ZGUIDSPLocalControlIO(ZComponent* model) : ZGUIDSPLocalIO(model, control) {}
};

class ZGUIDSPLocalLogicIO : public ZGUIDSPLocalIO
{
public:
    explicit ZGUIDSPLocalLogicIO(ZComponent* model) : ZGUIDSPLocalIO(model, logic) {}
};

// Wires of the schematic: dark blue, orange and 4 px while wholly selected.
class ZGUIDSPLink : public ZGUILink
{
public:
    explicit ZGUIDSPLink(ZComponent* model) : ZGUILink(model) {}
    void ZshowLinkLoop(bool loop) override;

protected:
    void zapplyStroke() override;
};

class ZGUIDSPLocalAudioLink : public ZGUIDSPLink
{
public:
    using ZGUIDSPLink::ZGUIDSPLink;
};

class ZGUIDSPLocalControlLink : public ZGUIDSPLink
{
public:
    using ZGUIDSPLink::ZGUIDSPLink;
};

class ZGUIDSPLocalLogicLink : public ZGUIDSPLink
{
public:
    using ZGUIDSPLink::ZGUIDSPLink;
};

// The block of a DSP I/O module: not copied or deleted, with its physical I/O status line.
class ZGUIDSPIOModuleComponent : public ZGUIDSPModuleComponent
{
public:
    explicit ZGUIDSPIOModuleComponent(ZComponent* model) : ZGUIDSPModuleComponent(model) {}
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    bool ZallowDelete() override { return false; }
    bool ZallowCopy() override { return false; }

    int physicalInputConnections = 0;
    int physicalOutputConnections = 0;
};

// The block of a feedback module: a grey bar down its middle.
class ZGUIDSPFeedbackModuleComponent : public ZGUIDSPModuleComponent
{
public:
    explicit ZGUIDSPFeedbackModuleComponent(ZComponent* model) : ZGUIDSPModuleComponent(model) {}
    void paint(juce::Graphics& g) override;
};

// The block of an Audio Weaver module: drawn and handled as any DSP module block.
class ZGUIAWDSPModuleComponent : public ZGUIDSPModuleComponent
{
public:
    explicit ZGUIAWDSPModuleComponent(ZComponent* model) : ZGUIDSPModuleComponent(model) {}
};

// The block of a physical I/O card: its slot label and card colour; not copied or deleted.
class ZGUIDSPPhysicalIOCardComponent : public ZGUIDSPModuleComponent
{
public:
    explicit ZGUIDSPPhysicalIOCardComponent(ZComponent* model);
    void ZobjectInitialize() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    bool ZallowDelete() override { return false; }
    bool ZallowCopy() override { return false; }

    juce::Label cardLabel;
};
