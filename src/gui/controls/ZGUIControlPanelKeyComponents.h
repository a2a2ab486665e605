#pragma once
// The keys and knobs of mini and CAN control panels: plain rectangles, green when bound and pink
// when not (a mini one with its label), bound by dropping widgets whose parameter a panel key or
// knob can control (a mini key also takes a project preset), unbound by "Clear Control".
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/controls/ZPanelKeyDrops.h"

// The shared face and menu of a family's keys and knobs.
class ZGUIControlPanelKeyComponent : public ZGUIControlComponent
{
public:
    ZGUIControlPanelKeyComponent(ZComponent* model, ZPanelKeyDrops::ZPanelFamily family, bool key);

    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void paint(juce::Graphics& g) override;
    // Kind 7: every dragged widget a candidate of the family, of one parameter kind.
    bool zcheckDropOkay(ZDragAndDropData* data) override;

    // The model when it is of the family's model class, else null.
    ZControlBaseComponent* ZgetFamilyModel() const;

    const ZPanelKeyDrops::ZPanelFamily family;
    const bool key;

private:
    JUCE_DECLARE_NON_COPYABLE(ZGUIControlPanelKeyComponent)
};

class ZGUIControlMiniControlComponent : public ZGUIControlPanelKeyComponent
{
public:
    ZGUIControlMiniControlComponent(ZComponent* model, bool key)
        : ZGUIControlPanelKeyComponent(model, ZPanelKeyDrops::ZPanelFamily::mini, key)
    {
    }
};

// A mini-panel key: also takes a project preset, and sets its action mode from what is dropped.
class ZGUIControlMiniButtonComponent : public ZGUIControlMiniControlComponent
{
public:
    explicit ZGUIControlMiniButtonComponent(ZComponent* model) : ZGUIControlMiniControlComponent(model, true) {}
    bool zcheckDropOkay(ZDragAndDropData* data) override;
    bool zperformDrop(ZDragAndDropData* data) override;
};

class ZGUIControlMiniDialComponent : public ZGUIControlMiniControlComponent
{
public:
    explicit ZGUIControlMiniDialComponent(ZComponent* model) : ZGUIControlMiniControlComponent(model, false) {}
};

class ZGUIControlCANControlComponent : public ZGUIControlPanelKeyComponent
{
public:
    ZGUIControlCANControlComponent(ZComponent* model, bool key)
        : ZGUIControlPanelKeyComponent(model, ZPanelKeyDrops::ZPanelFamily::can, key)
    {
    }
};

class ZGUIControlCANButtonComponent : public ZGUIControlCANControlComponent
{
public:
    explicit ZGUIControlCANButtonComponent(ZComponent* model) : ZGUIControlCANControlComponent(model, true) {}
};

class ZGUIControlCANDialComponent : public ZGUIControlCANControlComponent
{
public:
    explicit ZGUIControlCANDialComponent(ZComponent* model) : ZGUIControlCANControlComponent(model, false) {}
};

// The preset recall button: its preset's name, a red outline while the control's value is the
// preset's number, and that number sent when a control-mode click is released.
class ZGUIControlPresetButtonComponent : public ZGUIControlComponent
{
public:
    explicit ZGUIControlPresetButtonComponent(ZComponent* model) : ZGUIControlComponent(model) {}

    void ZobjectInitialize() override;
    void paint(juce::Graphics& g) override;
    void zcontrolMouseDown(const juce::MouseEvent& e) override;
    void zcontrolMouseUp(const juce::MouseEvent& e) override;

    bool pressed = false;
};

// The preset store button: the body colour and the base's face only.
class ZGUIControlPresetUpdateComponent : public ZGUIControlComponent
{
public:
    explicit ZGUIControlPresetUpdateComponent(ZComponent* model) : ZGUIControlComponent(model) {}
    void paint(juce::Graphics& g) override;
};
