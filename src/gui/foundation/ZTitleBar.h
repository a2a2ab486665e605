#pragma once
// Panel title bars: the plain one (title, image buttons, zoom slider), the project one (preset
// chooser, mode label, mode button), the Lua driver editor's, and the tab selection bar. A bar
// reports presses, drags, buttons, the chooser and the slider to its listeners; it never acts
// itself. Also the rotated labels the panels use as vertical titles.
#include "core/ZCallLastFirst.h"
#include "gui/foundation/ZTextFit.h"
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class ZTitleBarListener
{
public:
    virtual ~ZTitleBarListener() = default;
    virtual void ZtitleDragStartHandler() {}
    virtual void ZtitleDragEndHandler() {}
    virtual void ZtitleDragEventHandler(int dx, int dy) {}
    virtual void ZtitleDoubleClickedHandler() {}
    virtual void ZtitleSelectedHandler() {}
    virtual void ZtitleButtonActionHandler(int buttonID) {}
    virtual void ZtitleComboBoxActionHandler(int itemID) {}
    virtual void ZtitleZoomScaleChangedHandler(double scale) {}
};

// The buttons a title bar reports (and shows or hides on request).
enum ZorvanTitleBarButtons : int32_t
{
    Z_TITLE_CLOSE = 0,
    Z_TITLE_SAVE = 1,
    Z_TITLE_PIN = 2,
    Z_TITLE_PINNED = 3,
    Z_TITLE_TILE = 4,
    Z_TITLE_TILE_RESUME = 5,
    Z_TITLE_MUTE = 6,
    Z_TITLE_UNMUTE = 7,
    Z_TITLE_MAXIMIZE = 8,
    Z_TITLE_MINIMIZE = 9,
    Z_TITLE_RESUME = 10,
    Z_TITLE_NONE = 11,
    Z_TITLE_ONLINE = 12,
    Z_TITLE_DEVICE_RESOURCE = 13
};

constexpr int Z_TITLE_BUTTON_COUNT = 14;

// ---- geometry, as pure functions ----

// The plain bar's layout: each shown button (13 x 13) from the right edge leftwards in kind
// order, 14 pixels apart, then the slider left of them.
struct ZPlainTitleBarLayout
{
    std::array<juce::Rectangle<int>, Z_TITLE_BUTTON_COUNT> buttons; // empty for kinds not shown
    juce::Rectangle<int> slider;                                     // empty without a shown slider
};
ZPlainTitleBarLayout ZlayoutPlainTitleBar(int width, const std::array<bool, Z_TITLE_BUTTON_COUNT>& shown,
                                          bool sliderShown);

// The project and Lua editor bars' places (w x h the bar; m = trunc(w x 0.18)).
struct ZProjectTitleBarLayout
{
    int m = 0;
    juce::Rectangle<int> close, save, tile, tileResume, mute, modeButton, presetBox, modeLabel, slider;
    juce::Rectangle<int> plate;        // the rounded plate behind the texts
    juce::Rectangle<int> projectLabel; // "Project: "
    juce::Rectangle<int> title;        // the project name
    juce::Rectangle<int> presetCaption;
    juce::Rectangle<int> zoomText;
};
ZProjectTitleBarLayout ZlayoutProjectTitleBar(int width, int height, bool saveShown, bool tileShown,
                                              bool tileResumeShown, bool sliderShown);

// The items of the preset chooser built from 200 optional names (null or empty: no preset).
struct ZPresetItems
{
    std::vector<std::pair<juce::String, int>> items; // text, item ID
    int selectedID = 201;
    int activePreset = 1000;
};
ZPresetItems ZbuildPresetItems(const juce::String* const* names, int activePreset);

// A built-in picture of a title-bar button decoded once, or an invalid image when missing.
juce::Image ZtitleBarImage(const char* resourceName);

class ZTitleBar : public juce::Component, public juce::Button::Listener, public juce::Slider::Listener
{
public:
    ZTitleBar();
    ~ZTitleBar() override;

    // Each listener once; null ignored.
    void ZaddTitleBarListener(ZTitleBarListener* listener);
    void ZremoveTitleBarListener(ZTitleBarListener* listener);

    void ZsetTitle(const juce::String& title);
    const juce::String& ZgetTitle() const { return title; }
    void ZsetTitleText(const juce::String& text) { ZsetTitle(text); }
    void ZsetTitleBarColour(juce::Colour colour);
    void ZsetColour(juce::Colour c) { ZsetTitleBarColour(c); }
    juce::Colour ZgetColour() const { return colour; }
    void ZsetSelected(bool selected);
    bool ZisSelected() const { return selected; }

    // Image buttons: created on first show (kinds 11 and 12 have none here), kept when hidden.
    virtual void ZshowButton(int buttonID);
    virtual void ZhideButton(int buttonID);
    virtual bool ZisButtonShown(int buttonID) const;
    bool ZisButtonVisible(int buttonID) const { return ZisButtonShown(buttonID); }
    // The button of a kind, or null when not created.
    juce::Button* ZgetButton(int buttonID) const;
    virtual void ZshowSlider();
    virtual void ZhideSlider();
    bool ZisSliderShown() const { return sliderShown && slider != nullptr; }
    juce::Slider* ZgetSlider() const { return slider.get(); }
    // Clamps to 0.3 .. 1.0 and moves the slider without telling the listeners.
    void ZsetSliderScale(double scale);
    double ZgetSliderScale() const { return zoomScale; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void buttonClicked(juce::Button* button) override;
    void sliderValueChanged(juce::Slider* changed) override;

    // Reports a button kind as its press would (tests and keyboard).
    void ZclickButton(int buttonID);

    static constexpr juce::uint32 C_defaultColour = 0xff555555;

protected:
    template <typename F>
    void zcallListeners(F&& f)
    {
        ZcallLastFirst(listeners, f);
    }
    void zreportButton(int buttonID);
    // An image button with the picture at 0.7 opacity (1.0 under the mouse), or null without picture.
    std::unique_ptr<juce::ImageButton> zmakeImageButton(const char* resourceName);
    void zplaceSliderLikeProject(const ZProjectTitleBarLayout& layout);

    juce::String title;
    juce::Colour colour{C_defaultColour};
    bool selected = false;
    double zoomScale = 1.0;
    bool sliderShown = false;
    std::unique_ptr<juce::Slider> slider;
    std::array<std::unique_ptr<juce::ImageButton>, Z_TITLE_BUTTON_COUNT> buttons;
    std::array<bool, Z_TITLE_BUTTON_COUNT> buttonShown{};
    juce::Array<ZTitleBarListener*> listeners; // not owned

private:
    JUCE_DECLARE_NON_COPYABLE(ZTitleBar)
};

// The project's title bar: close, save, tile, tile-resume, mute and unmute, the preset chooser,
// the mode label and the mode button (kind 12). It cannot be selected or dragged by the mouse.
class ZProjectTitleBar : public ZTitleBar, public juce::ComboBox::Listener
{
public:
    // textButtonShown: whether the mode button is shown (a network interface was found).
    explicit ZProjectTitleBar(bool textButtonShown);
    ~ZProjectTitleBar() override;

    void ZshowButton(int buttonID) override;
    void ZhideButton(int buttonID) override;
    bool ZisButtonShown(int buttonID) const override;
    void ZsetOnlineState(bool online);
    bool ZisOnlineState() const { return onlineState; }
    // 200 optional names (null or empty: no preset); the selection is never reported.
    void ZsetPresetItems(const juce::String* const* names, unsigned short activePreset);
    void ZsetPresetItems(const juce::StringArray& names, int activePreset);
    int ZgetActivePreset() const { return activePreset; }
    // Selects an item; with notify the choice reaches the listeners asynchronously.
    void ZselectPresetItem(int itemID, bool notify);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override {}
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    ZProjectTitleBarLayout ZgetLayout() const;

    std::unique_ptr<juce::ImageButton> closeButton, saveButton, muteButton, unmuteButton, tileButton,
        tileResumeButton;
    ZTextFit::ZFittedLabel modeLabel;
    juce::ComboBox presetBox;
    ZTextFit::ZFittedTextButton textButton;

private:
    void zaddButton(juce::Button* button);
    void zremoveButton(juce::Button* button);
    static bool zshowing(const juce::Component* c, const juce::Component* parent);

    bool onlineState = false;
    int activePreset = 1000;
};

// The Lua driver editor's title bar: close, save and the mode button (kind 12).
class ZLuaEditorTitleBar : public ZTitleBar
{
public:
    explicit ZLuaEditorTitleBar(bool textButtonShown);
    ~ZLuaEditorTitleBar() override;

    void ZshowButton(int buttonID) override;
    void ZhideButton(int buttonID) override;
    bool ZisButtonShown(int buttonID) const override;
    void ZshowSlider() override;
    void ZhideSlider() override;
    void ZsetOnlineState(bool online);
    bool ZisOnlineState() const { return onlineState; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override {}
    void buttonClicked(juce::Button* button) override;

    std::unique_ptr<juce::ImageButton> closeButton, saveButton;
    ZTextFit::ZFittedLabel modeLabel;
    ZTextFit::ZFittedTextButton textButton;

private:
    bool onlineState = false;
};

class ZTabSelectionTitleBarListener
{
public:
    virtual ~ZTabSelectionTitleBarListener() = default;
    virtual void ZtitleBarSelectionChanged(int index, const juce::String& name) = 0;
};

// A row of tabs used as a selector: reports the tab chosen.
class ZTabSelectionTitleBar : public juce::TabbedComponent
{
public:
    ZTabSelectionTitleBar(const juce::Array<juce::String>& names, juce::Colour tabColour);
    ~ZTabSelectionTitleBar() override;

    void ZaddSelectionListener(ZTabSelectionTitleBarListener* listener);
    void ZremoveSelectionListener(ZTabSelectionTitleBarListener* listener)
    {
        listeners.removeAllInstancesOf(listener);
    }
    int ZgetSelectedIndex() const { return selectedIndex; }

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void currentTabChanged(int index, const juce::String& name) override;

private:
    int selectedIndex = 0;
    juce::Array<ZTabSelectionTitleBarListener*> listeners; // not owned
};

// The transform of a rotatable label of size w x h: 1 a quarter anticlockwise, 2 a half,
// 3 a quarter clockwise; any other value none.
juce::AffineTransform ZrotatableLabelTransform(int rotation, int w, int h);
// 0 centred, 1 left, any other right.
juce::Justification ZrotatableLabelJustification(int justification);

// A text on a filled background, turned by its rotation.
class ZRotatableLabel : public juce::Component
{
public:
    ZRotatableLabel();
    ZRotatableLabel(const juce::String& text, juce::Colour background, juce::Colour textColour,
                    float fontHeight = 20.0f, int rotation = 3);
    void paint(juce::Graphics& g) override;
    // The turn is set again whenever the label is moved or resized.
    void resized() override;
    void moved() override;

    int rotation = 0;
    int justification = 0;
    juce::Colour textColour;
    juce::Colour backgroundColour;
    juce::String text;
    float fontHeight = 12.0f;
};

// The row texts of a rotatable label list: the override when present and not empty, else the name.
juce::StringArray ZrotatableLabelRows(const juce::String* names, const juce::String* overrideNames, int rowCount);

// A column of rows drawn like the label, one name a row.
class ZRotatableLabelList : public ZRotatableLabel
{
public:
    void paint(juce::Graphics& g) override;

    int rowHeight = 20;
    int rowCount = 0;
    const juce::String* names = nullptr;         // not owned
    const juce::String* overrideNames = nullptr; // not owned
};
