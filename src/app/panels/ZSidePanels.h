#pragma once
// The two side panels of the main window: the component library at the left edge and the object
// property panel at the right edge. Both minimise to a strip with a vertical title, resize by a
// border on their inner side and cover their content with a notice while online.
#include "gui/panels/ZTopLevelPanelResizeListener.h"
#include "gui/controls/ZClickableLabel.h"
#include "gui/foundation/ZTitleBar.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "gui/library/ZComponentSelectionDisplay.h"

#include <memory>

class ZProjectPresetContainer;

// The kind a side panel reports when it is resized, minimised or restored.
using ZorvanTopLevelPanelType = int32_t;

// What the two side panels share: the title, strip, buttons, notice, border and listeners.
class ZSidePanel : public ZClickableLabelListener, public juce::Component, public juce::Button::Listener
{
public:
    ~ZSidePanel() override;

    void ZclickableLabelMouseUp(const juce::MouseEvent& event) override;
    void buttonClicked(juce::Button* button) override;

    void zminimizePanel(bool minimise);
    // 1 online (the notice covers the content), 0 offline.
    virtual void ZsetOnlineState(int state);
    void ZaddResizeListener(ZTopLevelPanelResizeListener* listener);
    void ZremoveResizeListener(ZTopLevelPanelResizeListener* listener);

    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;
    std::unique_ptr<juce::ResizableBorderComponent> border;
    juce::Label titleLabel;
    std::unique_ptr<ZRotatableLabel> verticalTitle;
    ZClickableLabel restoreStrip;
    juce::ShapeButton minimiseButton{"minimise", juce::Colours::white, juce::Colours::white.withAlpha(0.8f),
                                     juce::Colours::white.withAlpha(0.8f)};
    juce::ShapeButton restoreButton{"restore", juce::Colours::white, juce::Colours::white.withAlpha(0.8f),
                                    juce::Colours::white.withAlpha(0.8f)};
    juce::Label onlineNotice;
    bool minimised = false;
    int panelWidth = 250; // the width last laid out while not minimised
    int onlineState = 0;
    juce::Array<ZTopLevelPanelResizeListener*> resizeListeners; // not owned

protected:
    // kind: what the panel reports; leftEdge: the panel sits at the window's left edge.
    ZSidePanel(ZorvanTopLevelPanelType kind, bool leftEdge, const juce::String& title, juce::Colour titleBackground,
               juce::Colour titleText, juce::Colour noticeBackground);
    void znotifyResize();
    // Adds the shared components on top of the content (the content first).
    void zaddComponents(juce::Component& contentComponent);

    ZorvanTopLevelPanelType panelKind;
};

class ZComponentSelectionPanel : public ZSidePanel
{
public:
    ZComponentSelectionPanel();
    ~ZComponentSelectionPanel() override;

    // The singleton, built by the panels' start-up.
    static ZComponentSelectionPanel* ZgetInstance();

    void resized() override;
    void ZsetOnlineState(int state) override;
    // Hands the project's presets to the library (null: none).
    void ZsetProjectPreset(ZProjectPresetContainer* presets);

    std::unique_ptr<ZComponentSelectionDisplay> display;

    static std::unique_ptr<ZComponentSelectionPanel> C_Singleton;
};

class ZObjectPropertyPanel : public ZSidePanel
{
public:
    ZObjectPropertyPanel();
    ~ZObjectPropertyPanel() override;

    static ZObjectPropertyPanel* ZgetInstance();

    void resized() override;

    std::unique_ptr<juce::Viewport> scrollWindow;
    std::unique_ptr<ZObjectPropertyDisplay> propertyDisplay;

    static std::unique_ptr<ZObjectPropertyPanel> C_Singleton;
};

// Builds the panels' singletons (side panels, remote device dialog) at start-up and deletes them
// at shutdown, so their getters never build on first use.
class ZMainWindowPanels
{
public:
    ZMainWindowPanels() = delete;
    static void ZcreatePanels();
    static void ZdeletePanels();
};
