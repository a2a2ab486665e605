#pragma once
// The frame of every main-window panel: an optional title bar of one of three kinds, a scrolling
// content area, a resize border for child panels, dragging by the title bar, maximising inside
// the parent, tiling, selection, the operating mode shown by the title-bar colour, the zoom on the
// title bar's slider, and the panel's place and zoom kept in the edited container's attributes.
#include "core/ZCallLastFirst.h"
#include "gui/editors/ZSelectableDisplay.h"
#include "gui/foundation/ZGUIComponent.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTitleBar.h"

#include <memory>

class ZDeviceGenericParameterID;
class ZComponentEditingAttributes;

// The kind of title bar a panel is built with (any other value: none).
enum ZorvanTitleBarTypes : int32_t
{
    Z_TITLE_BAR_PLAIN = 0,
    Z_TITLE_BAR_PROJECT = 1,
    Z_TITLE_BAR_LUA_EDITOR = 2,
    Z_TITLE_BAR_NONE = 3
};

// Save, close, selection and preset requests of a panel.
class ZPanelListener
{
public:
    virtual ~ZPanelListener() = default;
    virtual void ZpanelSaveHandler(juce::Component* panel) {}
    virtual void ZpanelCloseHandler(juce::Component* panel) {}
    virtual void ZpanelSelectedRequestHandler(juce::Component* panel) {}
    virtual void ZpanelPresetModifiedRequestHandler(unsigned short presetID) {}
};

class ZBaseTitleBarPanel : public ZTitleBarListener,
                           public ZSelectableDisplayListener,
                           public juce::Component,
                           public juce::ChangeListener
{
public:
    explicit ZBaseTitleBarPanel(ZBaseTitleBarPanel* parent);
    ZBaseTitleBarPanel(ZBaseTitleBarPanel* parent, ZorvanTitleBarTypes kind);
    ~ZBaseTitleBarPanel() override;

    // ZTitleBarListener
    void ZtitleDragStartHandler() override;
    void ZtitleDragEndHandler() override;
    void ZtitleDragEventHandler(int dx, int dy) override;
    void ZtitleDoubleClickedHandler() override {}
    void ZtitleSelectedHandler() override;
    void ZtitleButtonActionHandler(int buttonID) override;
    void ZtitleComboBoxActionHandler(int itemID) override {}
    void ZtitleZoomScaleChangedHandler(double scale) override;

    virtual void ZshowPanel();
    virtual void ZhidePanel();
    virtual void ZsetSelectState(bool selected);
    virtual void ZsetPanelSelected(ZBaseTitleBarPanel* selectedPanel);
    virtual void ZsetPanelComponentPresetHighlightState(unsigned short presetID) {}
    virtual void ZsetPanelComponent3rdPartyControlConfigHighlightState() {}
    virtual void ZsetPanelOperatingMode(ZorvanGUIOperatingMode mode, juce::int64 deviceID,
                                        ZDeviceGenericParameterID* parameterID);
    virtual void ZsynchronizePanel3rdPartyControlDataFromNetwork() {}
    virtual void ZsetContentModified() {}
    virtual void ZsetContentZoomScale(float scale);

    // ZSelectableDisplayListener
    void ZdisplaySelectedRequest(ZBaseContainer* display) override;
    void ZdisplayPresetModifiedRequest(unsigned short presetID) override;
    void ZdisplaySwipeRequest(ZorvanSwipeType swipe) override {}
    void ZdisplayZoomChangeRequest(float delta) override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override {}

    void ZaddPanelListener(ZPanelListener* listener);
    void ZremovePanelListener(ZPanelListener* listener) { panelListeners.removeAllInstancesOf(listener); }
    void ZsetPanelName(const juce::String& title);
    void ZsetSizeAndPosition(int x, int y, int width, int height);
    void ZupdateMaximumPanelSize();
    void ZrepositionTilePanel();
    void ZtilePanel(int count, int position);
    // Leaves tile mode (the project editor panel's Tile-resume).
    void ZleaveTileMode();
    // Attaches the container's editing attributes (not owned); null detaches.
    void ZattachEditingAttributes(ZComponentEditingAttributes* attributes) { editingAttributes = attributes; }

    // Title-bar height of a kind, and the top offset of a child panel inside a parent of that kind.
    static int ZtitleBarHeight(ZorvanTitleBarTypes kind);
    int ZgetTitleBarHeight() const { return ZtitleBarHeight(titleBarKind); }
    int ZgetChildOffset() const { return ZgetTitleBarHeight() + 2; }
    // The scale shown on the title bar (1.0 without one).
    double ZgetTitleBarScale() const { return titleBar != nullptr ? titleBar->ZgetSliderScale() : 1.0; }
    // Whether this panel or a panel above it is hidden.
    bool ZisHiddenInChain() const;
    // The current size: maximum when maximised, tile size when tiled, else the normal size.
    int ZgetCurrentWidth() const;
    int ZgetCurrentHeight() const;

    ZorvanTitleBarTypes titleBarKind = Z_TITLE_BAR_PLAIN;
    std::unique_ptr<ZScrollWindow> scrollWindow;
    std::unique_ptr<ZTitleBar> titleBar;
    std::unique_ptr<juce::Component> content;
    ZBaseTitleBarPanel* parentPanel = nullptr; // not owned
    ZorvanGUIOperatingMode operatingMode = Z_GUI_EDIT_MODE;
    juce::int64 operatingDeviceID = 0;
    ZDeviceGenericParameterID* operatingParameterID = nullptr; // not owned
    int contentLeftInset = 0;
    int contentTopInset = 0;
    bool hidden = false;
    bool selected = false;
    bool maximised = false;
    bool tiled = false;
    juce::Array<ZPanelListener*> panelListeners;              // not owned
    ZComponentEditingAttributes* editingAttributes = nullptr; // not owned
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;
    std::unique_ptr<juce::ResizableBorderComponent> border;
    int normalX = 0, normalY = 0, normalWidth = 400, normalHeight = 400;
    int maximumWidth = 400, maximumHeight = 400;
    int tileWidth = 400, tileHeight = 400;
    bool hasParent = false;
    int tileCount = 0, tilePosition = 0;
    bool dragging = false;
    int dragOriginX = 0, dragOriginY = 0;

protected:
    template <typename F>
    void zcallPanelListeners(F&& f)
    {
        ZcallLastFirst(panelListeners, f);
    }
    void zmaximise();
    void zrestore();
    // Applies bounds without letting the layout overwrite the normal bounds.
    void zapplyBounds(int x, int y, int width, int height);

private:
    void zinitializePanel(ZBaseTitleBarPanel* parent);

    JUCE_DECLARE_NON_COPYABLE(ZBaseTitleBarPanel)
};
