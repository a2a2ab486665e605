#include "gui/foundation/ZTitleBar.h"
#include "texts/ZLabelText.h"

#include "core/ZLogger.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZTextOr.h"

namespace
{
constexpr int c_buttonSize = 13;

struct ButtonLook
{
    int id;
    int tooltip;
    const char* english;
};

const ButtonLook c_buttonLooks[] = {
    {Z_TITLE_CLOSE, 37, "Close Window"},
    {Z_TITLE_SAVE, 17, "Save Project"},
    {Z_TITLE_PIN, -1, ""},
    {Z_TITLE_PINNED, -1, ""},
    {Z_TITLE_TILE, 21,
     "Arrange opened windows in Tile mode\n(Available only when opened windows is less than or equal to 4)"},
    {Z_TITLE_TILE_RESUME, 22, "Resume opened windows from Tile mode back to normal mode"},
    {Z_TITLE_MUTE, 18, "Mute All Devices in project"},
    {Z_TITLE_UNMUTE, 19, "Unmute All Devices in project"},
    {Z_TITLE_MAXIMIZE, 38, "Maximize Window"},
    {Z_TITLE_MINIMIZE, 40, "Minimize Window"},
    {Z_TITLE_RESUME, 39, "Resume Window"},
    {Z_TITLE_DEVICE_RESOURCE, 41, "Device Resource Monitor"},
};

// The glyph of a button: a small drawing in place of its picture.
juce::Path zglyph(int id)
{
    juce::Path p;
    switch (id)
    {
    case Z_TITLE_CLOSE:
        p.addLineSegment({1, 1, 12, 12}, 1.6f);
        p.addLineSegment({12, 1, 1, 12}, 1.6f);
        break;
    case Z_TITLE_SAVE:
        p.addRectangle(1, 1, 11, 11);
        p.setUsingNonZeroWinding(false);
        p.addRectangle(3, 1, 7, 4);
        break;
    case Z_TITLE_MAXIMIZE:
        p.addRectangle(1, 1, 11, 11);
        p.setUsingNonZeroWinding(false);
        p.addRectangle(3, 4, 7, 6);
        break;
    case Z_TITLE_RESUME:
        p.addRectangle(1, 5, 8, 7);
        p.addRectangle(4, 1, 8, 3);
        break;
    case Z_TITLE_TILE:
    case Z_TITLE_TILE_RESUME:
        p.addRectangle(1, 1, 5, 5);
        p.addRectangle(7, 1, 5, 5);
        p.addRectangle(1, 7, 5, 5);
        p.addRectangle(7, 7, 5, 5);
        break;
    case Z_TITLE_MUTE:
    case Z_TITLE_UNMUTE:
        p.addTriangle(1, 6.5f, 8, 1, 8, 12);
        if (id == Z_TITLE_MUTE)
            p.addLineSegment({9, 3, 12, 10}, 1.4f);
        break;
    default:
        p.addEllipse(1, 1, 11, 11);
        break;
    }
    return p;
}
} // namespace

ZTitleBar::ZTitleBar()
{
    slider.setRange(0.3, 1.0, 0.01);
    slider.setValue(1.0, juce::dontSendNotification);
    slider.setSliderStyle(juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    slider.addListener(this);
    addChildComponent(slider);
}

ZTitleBar::~ZTitleBar() = default;

void ZTitleBar::ZaddTitleBarListener(ZTitleBarListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZTitleBar::ZremoveTitleBarListener(ZTitleBarListener* listener)
{
    listeners.removeAllInstancesOf(listener);
}

void ZTitleBar::ZsetTitle(const juce::String& text)
{
    title = text;
    repaint();
}

void ZTitleBar::ZsetColour(juce::Colour c)
{
    colour = c;
    repaint();
}

void ZTitleBar::ZsetSelected(bool s)
{
    selected = s;
    repaint();
}

juce::Button* ZTitleBar::zbutton(int buttonID)
{
    auto found = buttons.find(buttonID);
    if (found != buttons.end())
        return found->second.get();
    if (buttonID == Z_TITLE_NONE || buttonID == Z_TITLE_ONLINE || buttonID < 0 || buttonID > Z_TITLE_DEVICE_RESOURCE)
        return nullptr;
    auto button = std::make_unique<juce::ShapeButton>(juce::String(buttonID), juce::Colours::white,
                                                      juce::Colours::white.withAlpha(0.8f), juce::Colours::lightgrey);
    button->setShape(zglyph(buttonID), false, true, false);
    for (const auto& look : c_buttonLooks)
        if (look.id == buttonID && look.tooltip >= 0)
            button->setTooltip(ZtooltipOr(look.tooltip, look.english));
    button->getProperties().set("buttonID", buttonID);
    button->addListener(this);
    addChildComponent(*button);
    auto* raw = button.get();
    buttons[buttonID] = std::move(button);
    return raw;
}

void ZTitleBar::ZshowButton(int buttonID)
{
    if (auto* button = zbutton(buttonID))
        button->setVisible(true);
    resized();
}

void ZTitleBar::ZhideButton(int buttonID)
{
    auto found = buttons.find(buttonID);
    if (found != buttons.end())
        found->second->setVisible(false);
    resized();
}

bool ZTitleBar::ZisButtonShown(int buttonID) const
{
    auto found = buttons.find(buttonID);
    return found != buttons.end() && found->second->isVisible();
}

void ZTitleBar::ZshowSlider()
{
    slider.setVisible(true);
    resized();
}

void ZTitleBar::ZhideSlider()
{
    slider.setVisible(false);
    resized();
}

void ZTitleBar::ZsetSliderScale(double scale)
{
    sliderScale = juce::jlimit(0.3, 1.0, scale);
    slider.setValue(sliderScale, juce::dontSendNotification);
}

int ZTitleBar::zlayoutButtons()
{
    int right = getWidth() - 4;
    const int y = (getHeight() - c_buttonSize) / 2;
    // Close rightmost, then the others in ID order leftwards.
    static const int order[] = {Z_TITLE_CLOSE,  Z_TITLE_MAXIMIZE, Z_TITLE_RESUME,      Z_TITLE_MINIMIZE,
                                Z_TITLE_SAVE,   Z_TITLE_TILE,     Z_TITLE_TILE_RESUME, Z_TITLE_MUTE,
                                Z_TITLE_UNMUTE, Z_TITLE_PIN,      Z_TITLE_PINNED,      Z_TITLE_DEVICE_RESOURCE};
    for (int id : order)
    {
        auto found = buttons.find(id);
        if (found == buttons.end() || !found->second->isVisible())
            continue;
        right -= c_buttonSize;
        found->second->setBounds(right, y, c_buttonSize, c_buttonSize);
        right -= 4;
    }
    if (slider.isVisible())
    {
        right -= 100;
        slider.setBounds(right, 0, 100, getHeight());
        right -= 4;
    }
    return right;
}

void ZTitleBar::resized()
{
    zlayoutButtons();
}

void ZTitleBar::paint(juce::Graphics& g)
{
    g.fillAll(colour);
    if (selected)
    {
        g.setColour(juce::Colours::white.withAlpha(0.6f));
        g.drawRect(getLocalBounds(), 1);
    }
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font(juce::jmin(ZLookAndFeel::C_fontSizeMedium, (float) juce::jmax(getHeight() - 2, 1))));
    g.drawText(title, 6, 0, juce::jmax(0, getWidth() - 12), getHeight(), juce::Justification::centredLeft, true);
}

void ZTitleBar::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;
    zcallListeners([](ZTitleBarListener& l) { l.ZtitleSelectedHandler(); });
    zcallListeners([](ZTitleBarListener& l) { l.ZtitleDragStartHandler(); });
}

void ZTitleBar::mouseDrag(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;
    const int dx = juce::roundToInt(e.position.x - e.mouseDownPosition.x);
    const int dy = juce::roundToInt(e.position.y - e.mouseDownPosition.y);
    zcallListeners([dx, dy](ZTitleBarListener& l) { l.ZtitleDragEventHandler(dx, dy); });
}

void ZTitleBar::mouseUp(const juce::MouseEvent&)
{
    zcallListeners([](ZTitleBarListener& l) { l.ZtitleDragEndHandler(); });
}

void ZTitleBar::mouseDoubleClick(const juce::MouseEvent&)
{
    zcallListeners([](ZTitleBarListener& l) { l.ZtitleDoubleClickedHandler(); });
}

void ZTitleBar::buttonClicked(juce::Button* button)
{
    const auto id = button->getProperties()["buttonID"];
    if (id.isVoid())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTitleBar::buttonClicked: Unknown Button clicked!");
        return;
    }
    const int buttonID = (int) id;
    zcallListeners([buttonID](ZTitleBarListener& l) { l.ZtitleButtonActionHandler(buttonID); });
}

void ZTitleBar::ZclickButton(int buttonID)
{
    zcallListeners([buttonID](ZTitleBarListener& l) { l.ZtitleButtonActionHandler(buttonID); });
}

void ZTitleBar::sliderValueChanged(juce::Slider*)
{
    sliderScale = slider.getValue();
    const double scale = sliderScale;
    zcallListeners([scale](ZTitleBarListener& l) { l.ZtitleZoomScaleChangedHandler(scale); });
}

// ---- the project title bar ----

ZProjectTitleBar::ZProjectTitleBar(bool textButtonShown) : textButtonAllowed(textButtonShown)
{
    ZTitleBar::ZshowButton(Z_TITLE_CLOSE);
    if (auto* close = zbutton(Z_TITLE_CLOSE))
        close->setTooltip(ZtooltipOr(20, "Close Project"));
    for (int id : {Z_TITLE_SAVE, Z_TITLE_MUTE, Z_TITLE_UNMUTE, Z_TITLE_TILE, Z_TITLE_TILE_RESUME})
        zbutton(id);
    modeLabel.setJustificationType(juce::Justification::centred);
    modeLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    modeLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    modeLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(modeLabel);
    presetBox.addListener(this);
    addAndMakeVisible(presetBox);
    textButton.getProperties().set("buttonID", (int) Z_TITLE_ONLINE);
    textButton.addListener(this);
    addChildComponent(textButton);
    textButton.setVisible(textButtonAllowed);
    ZsetPresetItems({}, 200);
    ZsetOnlineState(false);
}

ZProjectTitleBar::~ZProjectTitleBar() = default;

void ZProjectTitleBar::ZshowButton(int buttonID)
{
    if (buttonID == Z_TITLE_ONLINE)
    {
        textButton.setVisible(textButtonAllowed);
        resized();
        return;
    }
    // Tile and Tile-resume, Mute and Unmute are shown one at a time.
    const int twin = buttonID == Z_TITLE_TILE          ? Z_TITLE_TILE_RESUME
                     : buttonID == Z_TITLE_TILE_RESUME ? Z_TITLE_TILE
                     : buttonID == Z_TITLE_MUTE        ? Z_TITLE_UNMUTE
                     : buttonID == Z_TITLE_UNMUTE      ? Z_TITLE_MUTE
                                                       : -1;
    if (twin >= 0)
        if (auto* other = zbutton(twin))
            other->setVisible(false);
    ZTitleBar::ZshowButton(buttonID);
}

void ZProjectTitleBar::ZhideButton(int buttonID)
{
    if (buttonID == Z_TITLE_ONLINE)
    {
        textButton.setVisible(false);
        resized();
        return;
    }
    ZTitleBar::ZhideButton(buttonID);
}

bool ZProjectTitleBar::ZisButtonShown(int buttonID) const
{
    if (buttonID == Z_TITLE_ONLINE)
        return textButton.isVisible();
    return ZTitleBar::ZisButtonShown(buttonID);
}

void ZProjectTitleBar::ZsetOnlineState(bool online)
{
    onlineState = online;
    modeLabel.setText(online ? ZlabelOr(313, "Online Control") : ZlabelOr(312, "Design Mode"),
                      juce::dontSendNotification);
    textButton.setButtonText(online ? ZlabelOr(175, "Go Back to Design Mode")
                                    : ZlabelOr(174, "Load Design to Device(s)"));
    resized();
}

void ZProjectTitleBar::ZsetPresetItems(const juce::StringArray& names, int currentIndex)
{
    presetBox.clear(juce::dontSendNotification);
    bool any = false;
    for (int n = 0; n < names.size() && n < 200; ++n)
        if (names[n].isNotEmpty())
            any = true;
    if (!any)
    {
        presetBox.addItem(ZlabelOr(316, "No Preset Defined"), 201);
        presetBox.setSelectedId(201, juce::dontSendNotification);
        lastPresetItem = 201;
        return;
    }
    presetBox.addItem(ZlabelOr(317, "Select Preset"), 201);
    for (int n = 0; n < names.size() && n < 200; ++n)
        if (names[n].isNotEmpty())
            presetBox.addItem("(" + juce::String(n + 1) + ") - " + names[n], n + 1);
    presetBox.setSelectedId(currentIndex + 1, juce::dontSendNotification);
    lastPresetItem = presetBox.getSelectedId();
}

void ZProjectTitleBar::ZselectPresetItem(int itemID, bool notify)
{
    presetBox.setSelectedId(itemID, notify ? juce::sendNotificationAsync : juce::dontSendNotification);
    if (!notify)
        lastPresetItem = presetBox.getSelectedId();
}

void ZProjectTitleBar::comboBoxChanged(juce::ComboBox*)
{
    const int id = presetBox.getSelectedId();
    if (id == lastPresetItem)
        return;
    lastPresetItem = id;
    zcallListeners([id](ZTitleBarListener& l) { l.ZtitleComboBoxActionHandler(id); });
}

void ZProjectTitleBar::resized()
{
    int right = zlayoutButtons();
    const int h = getHeight();
    if (textButton.isVisible())
    {
        right -= 170;
        textButton.setBounds(right, 3, 170, juce::jmax(0, h - 6));
        right -= 6;
    }
    right -= 200;
    presetBox.setBounds(right, 4, 200, juce::jmax(0, h - 8));
    modeLabel.setBounds(getWidth() / 2 - 100, 0, 200, h);
}

// ---- the Lua driver editor's title bar ----

ZLuaEditorTitleBar::ZLuaEditorTitleBar(bool textButtonShown)
{
    ZTitleBar::ZshowButton(Z_TITLE_CLOSE);
    if (auto* close = zbutton(Z_TITLE_CLOSE))
        close->setTooltip(ZtooltipOr(20, "Close Project"));
    zbutton(Z_TITLE_SAVE);
    modeLabel.setText(ZLabelText::ZgetLabelText(ZLABEL_TESTING_DRIVER), juce::dontSendNotification);
    modeLabel.setJustificationType(juce::Justification::centred);
    modeLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    modeLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    modeLabel.setInterceptsMouseClicks(false, false);
    addChildComponent(modeLabel);
    textButton.addListener(this);
    addChildComponent(textButton);
    textButton.setVisible(textButtonShown);
    ZsetOnlineState(false);
}

void ZLuaEditorTitleBar::ZsetOnlineState(bool online)
{
    onlineState = online;
    modeLabel.setVisible(online);
    textButton.setButtonText(online ? ZlabelOr(175, "Go Back to Design Mode")
                                    : ZLabelText::ZgetLabelText(ZLABEL_TEST_DRIVER));
    resized();
}

void ZLuaEditorTitleBar::resized()
{
    int right = zlayoutButtons();
    right -= 170;
    textButton.setBounds(right, 3, 170, juce::jmax(0, getHeight() - 6));
    modeLabel.setBounds(getWidth() / 2 - 100, 0, 200, getHeight());
}

void ZLuaEditorTitleBar::buttonClicked(juce::Button* button)
{
    if (button == &textButton)
    {
        zcallListeners([](ZTitleBarListener& l) { l.ZtitleButtonActionHandler(Z_TITLE_ONLINE); });
        return;
    }
    ZTitleBar::buttonClicked(button);
}

// ---- rotated label ----

ZRotatableLabel::ZRotatableLabel(const juce::String& t, juce::Colour background, juce::Colour textC, float height,
                                 int turn)
    : text(t), backgroundColour(background), textColour(textC), fontHeight(height), rotation(turn)
{
    setInterceptsMouseClicks(false, false);
}

void ZRotatableLabel::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
    g.setColour(textColour);
    g.setFont(juce::Font(fontHeight));
    const float w = (float) getWidth(), h = (float) getHeight();
    if (rotation == 0)
    {
        g.drawText(text, getLocalBounds(), justification, true);
        return;
    }
    juce::Graphics::ScopedSaveState state(g);
    const float angle = juce::MathConstants<float>::halfPi * (float) rotation;
    g.addTransform(juce::AffineTransform::rotation(angle, w / 2.0f, h / 2.0f));
    const bool sideways = (rotation % 2) != 0;
    const float tw = sideways ? h : w, th = sideways ? w : h;
    g.drawText(text, juce::Rectangle<float>((w - tw) / 2.0f, (h - th) / 2.0f, tw, th), justification, true);
}
