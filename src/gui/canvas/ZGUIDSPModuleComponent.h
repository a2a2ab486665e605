#pragma once
// The block of one DSP module on a schematic, with its context menu (presets, copying values
// between similar modules, defaults, export and import of the module's values, editing), and
// the pins, wires and special blocks of the schematic.
#include "gui/canvas/ZGUIModuleBlockComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/canvas/ZGUISchematicLink.h"

class ZDSPModuleComponent;
class ZProjectContainer;
template <typename View>
struct ZViewSheet;

class ZGUIDSPModuleComponent : public ZGUIModuleBlockComponent
{
public:
    // Items 40 (Delete) and 41 (Copy) come from the shared block.
    enum Item
    {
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

    explicit ZGUIDSPModuleComponent(ZComponent* model) : ZGUIModuleBlockComponent(model) {}

    void ZobjectInitialize() override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;

    bool cardColourLocked = false;
    bool awColourLocked = false;
    int dspDeviceType = 0;

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    ZDSPModuleComponent* zmodule() const;
    // The number of preset slots the menu offers: 200, or 70 for a device type 0.
    int zpresetSlots() const;
    // The project holding the module when it has a preset list and presets apply.
    ZProjectContainer* zpresetProject() const;
    int zselectedCount();
    void zexport();
    void zimport();

private:
    // The model's sheet, its file buttons' edits (coefficients, echo canceller configuration)
    // taken by the view.
    static const ZViewSheet<ZGUIDSPModuleComponent>& zsheet();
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

// The look of a local pin: red rectangle without its point or for an unknown direction; the
// outline of the point's direction (paths: input, output, input-output) in the colour of the drop
// highlight, else the selection, else the connected state, else idle.
void ZlocalPinShape(const ZIO* point, bool dropHighlight, bool selected, const juce::Path* const (&paths)[3],
                    juce::Colour idle, juce::Colour connected, juce::Path& shape, juce::Colour& colour);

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

// The pin of a physical card channel: a framed rectangle with its letter; it takes at most one
// wire, only of its own point type, and never from another card.
class ZGUIDSPPhysicalIO : public ZGUIIO, public juce::SettableTooltipClient
{
public:
    ZGUIDSPPhysicalIO(ZComponent* model, const juce::String& tooltip, const juce::String& letter);

    // Draws itself (frame and letter), never through its block's pin fill.
    bool ZgetPinShape(juce::Path& shape, juce::Colour& colour) const override;
    void paint(juce::Graphics& g) override;
    bool ZisDropOkay(ZIODescription* partner) override;
    bool ZisDropParentOkay(ZBaseObject* draggedOwner, ZBaseObject* ownOwner) override;

    // The drop rules: a point without a wire takes a partner of its own type in the opposite
    // direction (an input-output partner either way); an input-output channel takes none.
    static bool ZdropOkay(const ZIO* own, const ZIODescription& partner);
    // Never one owner to itself (nor two missing owners), never two physical cards.
    static bool ZdropParentOkay(ZBaseObject* a, ZBaseObject* b);
    // The fill colour: red without a point; else drop highlight, selection, connected, idle.
    static juce::Colour ZpinColour(const ZIO* point, bool dropHighlight, bool selected);

    static const juce::PathStrokeType C_strokeType;

private:
    const juce::String& letter;
};

class ZGUIDSPPhysicalAudioIO : public ZGUIDSPPhysicalIO
{
public:
    explicit ZGUIDSPPhysicalAudioIO(ZComponent* model) : ZGUIDSPPhysicalIO(model, "Physical Audio I/O", C_labelName) {}
    static const juce::String C_labelName;
};

class ZGUIDSPPhysicalControlIO : public ZGUIDSPPhysicalIO
{
public:
    explicit ZGUIDSPPhysicalControlIO(ZComponent* model)
        : ZGUIDSPPhysicalIO(model, "Physical GPIO Voltage I/O", C_labelName)
    {
    }
    static const juce::String C_labelName;
};

class ZGUIDSPPhysicalLogicIO : public ZGUIDSPPhysicalIO
{
public:
    explicit ZGUIDSPPhysicalLogicIO(ZComponent* model) : ZGUIDSPPhysicalIO(model, "Physical GPIO I/O", C_labelName) {}
    static const juce::String C_labelName;
};

// Wires of the schematic: dark blue, orange and 4 px while wholly selected.
class ZGUIDSPLink : public ZGUISchematicLink
{
public:
    explicit ZGUIDSPLink(ZComponent* model);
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

// The block of an Audio Weaver module: dark orange whatever its validity, with the module's
// description and channel count.
class ZGUIAWDSPModuleComponent : public ZGUIDSPModuleComponent
{
public:
    explicit ZGUIAWDSPModuleComponent(ZComponent* model) : ZGUIDSPModuleComponent(model) {}
    void ZobjectInitialize() override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;

    // The block's text: the description, then the channel line.
    static juce::String ZblockText(const juce::String& description, int channels);

    juce::String awDescription;
    int awChannels = 1;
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

    // The large label of a card: its name override, else the slot's name.
    struct CardLabel
    {
        juce::String text;
        float height;
    };
    static CardLabel ZcardLabel(const juce::String& nameOverride, juce::uint32 slot);
    // The body colour of the block of that model (any model or none).
    static juce::Colour ZcardColour(ZComponent* model);
    // The tooltip ID of the block of that model; 0 for none.
    static int ZcardTooltipID(ZComponent* model);

    juce::Label cardLabel;
};
