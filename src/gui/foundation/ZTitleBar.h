#pragma once
// Panel title bars: the plain one (title, image buttons, zoom slider), the project one (preset
// chooser, mode label, online text button) and the Lua driver editor's. A bar reports presses,
// drags, buttons, the chooser and the slider to its listeners; it never acts itself.
#include "core/ZCallLastFirst.h"
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>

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
    void ZsetColour(juce::Colour colour);
    juce::Colour ZgetColour() const { return colour; }
    void ZsetSelected(bool selected);
    bool ZisSelected() const { return selected; }

    // Image buttons (IDs 11 and 12 have none here); created on first show.
    virtual void ZshowButton(int buttonID);
    virtual void ZhideButton(int buttonID);
    virtual bool ZisButtonShown(int buttonID) const;
    bool ZisButtonVisible(int buttonID) const { return ZisButtonShown(buttonID); }
    void ZshowSlider();
    void ZhideSlider();
    bool ZisSliderShown() const { return slider.isVisible(); }
    // Clamps to 0.3 .. 1.0 and moves the slider without telling the listeners.
    void ZsetSliderScale(double scale);
    double ZgetSliderScale() const { return sliderScale; }
    // Lays the buttons out again.
    void ZlayoutTitleBar() { resized(); }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void buttonClicked(juce::Button* button) override;
    void sliderValueChanged(juce::Slider* changed) override;

    // Presses a button as a click would (tests and keyboard).
    void ZclickButton(int buttonID);

protected:
    template <typename F>
    void zcallListeners(F&& f)
    {
        ZcallLastFirst(listeners, f);
    }
    // Right edge left free for the image buttons; subclasses place their own widgets left of it.
    int zlayoutButtons();
    juce::Button* zbutton(int buttonID);

    juce::String title;
    juce::Colour colour{juce::Colours::darkgrey};
    bool selected = false;
    double sliderScale = 1.0;
    juce::Slider slider;
    std::map<int, std::unique_ptr<juce::Button>> buttons;
    juce::Array<ZTitleBarListener*> listeners; // not owned

private:
    JUCE_DECLARE_NON_COPYABLE(ZTitleBar)
};

// The project's title bar: Close, Save, Tile, Tile-resume, Mute and Unmute, a preset chooser,
// a mode label and the online text button (ID 12).
class ZProjectTitleBar : public ZTitleBar, public juce::ComboBox::Listener
{
public:
    // textButtonShown: whether the online text button may be shown (a network was found).
    explicit ZProjectTitleBar(bool textButtonShown);
    ~ZProjectTitleBar() override;

    void ZshowButton(int buttonID) override;
    void ZhideButton(int buttonID) override;
    bool ZisButtonShown(int buttonID) const override;
    void ZsetOnlineState(bool online);
    bool ZisOnlineState() const { return onlineState; }
    // "Select Preset" (201) and "(n) - name" (n) for every named preset, selecting index + 1;
    // "No Preset Defined" (201) without named presets.
    void ZsetPresetItems(const juce::StringArray& names, int currentIndex);
    // Selects an item; with notify the change reaches the listeners asynchronously.
    void ZselectPresetItem(int itemID, bool notify);

    void resized() override;
    void comboBoxChanged(juce::ComboBox* box) override;

    juce::Label modeLabel;
    juce::ComboBox presetBox;
    juce::TextButton textButton;

private:
    bool onlineState = false;
    bool textButtonAllowed = true;
    int lastPresetItem = 0;
};

// The Lua driver editor's title bar: Close, Save and the online text button (ID 12).
class ZLuaEditorTitleBar : public ZTitleBar
{
public:
    explicit ZLuaEditorTitleBar(bool textButtonShown);
    void ZsetOnlineState(bool online);
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::Label modeLabel;
    juce::TextButton textButton;

private:
    bool onlineState = false;
};

// A label drawn turned by a quarter (kind 1), a half (2) or three quarters (3).
class ZRotatableLabel : public juce::Component
{
public:
    ZRotatableLabel(const juce::String& text, juce::Colour background, juce::Colour textColour,
                    float fontHeight = 20.0f, int rotation = 3);
    void paint(juce::Graphics& g) override;

    juce::String text;
    juce::Colour backgroundColour;
    juce::Colour textColour;
    float fontHeight;
    juce::Justification justification = juce::Justification::centred;
    int rotation;
};
