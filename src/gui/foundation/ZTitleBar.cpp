/*
 * Draws and runs the title bars of the program's windows, along with a tab bar and rotatable
 * labels. Free functions work out the geometry from sizes and flags, and the bars' resized and
 * paint methods apply it, so showing or hiding a control ends in a new layout. Clicks, drags, zoom
 * and preset changes reach the registered listeners through the base bar. The plain bar creates
 * its buttons on demand in an array indexed by kind; the project and Lua bars hold named buttons
 * and treat one as shown while it is a visible child of the bar.
 */
#include "gui/foundation/ZTitleBar.h"

#include "BinaryData.h"
#include "core/ZImageDecoder.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZTextFit.h"
#include "texts/ZLabelText.h"
#include "texts/ZTooltips.h"

namespace
{
struct ButtonLook
{
    const char* image; // null: no image
    int tooltip;       // -1: none
};

// Indexed by button kind, so the rows must stay in the order of the kinds. ZshowButton creates
// nothing for a row without an image. The project and Lua bars take only the images from here and
// choose their own tooltips: close has 37 here and 20 there.
const ButtonLook c_buttonLooks[Z_TITLE_BUTTON_COUNT] = {
    {"CloseButton_png", 37},    {"SaveButton_png", 17},       {"PinButton_png", -1},
    {"PinnedButton_png", -1},   {"TileButton_png", 21},       {"TileResumeButton_png", 22},
    {"MuteButton_png", 18},     {"UnmuteButton_png", 19},     {"MaximizeButton_png", 38},
    {"MinimizeButton_png", 40}, {"ResumeButton_png", 39},     {nullptr, -1},
    {nullptr, -1},              {"DeviceResource_png", 41},
};

const juce::Colour c_darkGrey{0xff555555};
const juce::Colour c_grey{0xff808080};
const juce::Colour c_lightBlue{0xffadd8e6};
const juce::Colour c_red{0xffff0000};
const juce::Colour c_pink{0xffffc0cb};

// Guards the arrays indexed by kind; Z_TITLE_BUTTON_COUNT itself is already out of range.
bool zvalidKind(int kind)
{
    return kind >= 0 && kind < Z_TITLE_BUTTON_COUNT;
}

// The zoom slider's place on the project and Lua editor bars.
juce::Rectangle<int> zprojectSlider(int w, int m)
{
    // The slider stays in the margin of width m to the right of the plate. At w = 1000, m is 180
    // and the slider runs from 825 to 925; at w = 800, m is 144 and it starts at 656 with a width
    // of 69. Both branches give the same rectangle at m = 175, so it does not jump as the bar is
    // resized.
    return m < 176 ? juce::Rectangle<int>(w - m, 5, m - 75, 10) : juce::Rectangle<int>(w - 175, 5, 100, 10);
}

void zsetupModeLabel(juce::Label& label)
{
    label.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::backgroundColourId, c_darkGrey);
    // Text and background have the same colour here, so the text cannot be seen until zsetModeLook
    // makes it white.
    label.setColour(juce::Label::textColourId, c_darkGrey);
    // Presses on the label go through to the bar, which can therefore be dragged by it.
    label.setInterceptsMouseClicks(false, false);
}

// Online gives a light blue button and a red label, offline a red button and a dark grey label.
// The callers supply the texts, since the project and Lua bars word them differently.
void zsetModeLook(juce::TextButton& button, juce::Label& label, bool online, const juce::String& buttonText,
                  const juce::String& tooltip, const juce::String& labelText)
{
    button.setColour(juce::TextButton::buttonColourId, online ? c_lightBlue : c_red);
    if (button.getButtonText() != buttonText)
        button.setButtonText(buttonText);
    button.setTooltip(tooltip);
    label.setText(labelText, juce::dontSendNotification);
    label.setColour(juce::Label::backgroundColourId, online ? c_red : c_darkGrey);
    label.setColour(juce::Label::textColourId, juce::Colours::white);
}

void zdrawZoomText(juce::Graphics& g, int w, int m)
{
    g.setColour(c_darkGrey);
    // The same rectangle is worked out for zoomText in ZlayoutProjectTitleBar, so a change belongs
    // in both places. jmax keeps the width from going negative when m is below 75.
    const auto area = m < 176 ? juce::Rectangle<int>(w - m, 13, juce::jmax(m, 75) - 75, 15)
                              : juce::Rectangle<int>(w - 175, 13, 100, 15);
    ZTextFit::ZdrawText(g, ZLabelText::ZgetLabelText(346), area, ZLookAndFeel::C_fontSizeLarge,
                        juce::Justification::centred);
}
} // namespace

// ---- geometry ----

ZPlainTitleBarLayout ZlayoutPlainTitleBar(int width, const std::array<bool, Z_TITLE_BUTTON_COUNT>& shown,
                                          bool sliderShown)
{
    // Buttons are packed from the right edge in order of kind, each 13 pixels wide with a gap of
    // 1, so the lowest shown kind is rightmost. At width 200, three buttons stand at 186, 172 and
    // 158. A kind that is not shown takes no space and keeps its default rectangle.
    ZPlainTitleBarLayout layout;
    int x = width;
    for (int kind = 0; kind < Z_TITLE_BUTTON_COUNT; ++kind)
        if (shown[(size_t) kind])
        {
            x -= 14;
            layout.buttons[(size_t) kind] = {x, 1, 13, 13};
        }
    // The slider ends one pixel before the leftmost button. With x = 158 it spans 87 to 157; with
    // x = 100 it starts at 40 and shrinks to a width of 59. The branches meet at x = 111, where
    // both give 40 and 70.
    if (sliderShown)
        layout.slider = x >= 111 ? juce::Rectangle<int>(x - 71, 1, 70, 10) : juce::Rectangle<int>(40, 1, x - 41, 10);
    return layout;
}

// Places the controls around a central plate that leaves a margin m of 18 percent, rounded down,
// on each side. At w = 1000 the plate spans 180 to 820, the mode button 440 to 560 and the preset
// box 660 to 810. The rectangles of controls passed as not shown keep their defaults, so callers
// must not apply them.
ZProjectTitleBarLayout ZlayoutProjectTitleBar(int w, int h, bool saveShown, bool tileShown, bool tileResumeShown,
                                              bool sliderShown)
{
    ZProjectTitleBarLayout l;
    const int m = (int) ((double) w * 0.18);
    l.m = m;
    l.close = {w - 17, 2, 15, 15};
    // x is the left edge of the space already taken, and each button shown moves it left. At w =
    // 1000 close stands at 983, save at 956 and tile at 931; without save, tile moves to 956.
    int x = w - 19;
    if (saveShown)
    {
        x = w - 44;
        l.save = {x, 2, 25, 25};
    }
    if (tileShown)
    {
        l.tile = {x - 25, 2, 25, 25};
        x -= 25;
    }
    if (tileResumeShown)
    {
        l.tileResume = {x - 25, 2, 25, 25};
        x -= 25;
    }
    l.mute = {(w + 120) / 2 + 5, 5, 20, 20};
    l.modeButton = {(w - 120) / 2, (h - 20) / 2, 120, 20};
    l.presetBox = {w - m - 160, (h - 20) / 2, 150, 20};
    l.modeLabel = {10, 5, m - 20, h - 10};
    if (sliderShown)
        l.slider = zprojectSlider(w, m);
    l.plate = {m, 3, w - 2 * m, h - 7};
    l.projectLabel = {m + 10, 2, 50, 25};
    l.title = {m + 60, 2, juce::jmax(0, (w - m - 130) / 2 - 50), 25};
    // The caption fills the space between the mode button and the preset box, ending 10 pixels
    // before the box. At w = 1000 that is 560 to 650. On a narrow bar the width becomes 0 instead
    // of negative.
    l.presetCaption = {(w + 120) / 2, (h - 20) / 2, juce::jmax(0, (w - 120) / 2 - m - 170), 20};
    if (sliderShown)
        l.zoomText = m < 176 ? juce::Rectangle<int>(w - m, 13, juce::jmax(m, 75) - 75, 15)
                             : juce::Rectangle<int>(w - 175, 13, 100, 15);
    return l;
}

// Turns preset names into combo box items. A preset's item ID is its index plus one, because JUCE
// keeps ID 0 for no selection, and 201 is the extra entry that stands for no preset. The array
// must hold 200 pointers, of which any may be null; null and empty names are left out, but the
// others keep their numbers. Index 4 gives "(5) - " and the name, with ID 5.
ZPresetItems ZbuildPresetItems(const juce::String* const* names, int activePreset)
{
    ZPresetItems result;
    const auto named = [names](int j) { return names != nullptr && names[j] != nullptr && names[j]->isNotEmpty(); };
    bool any = false;
    for (int j = 0; j < 200 && !any; ++j)
        any = named(j);
    if (!any)
    {
        result.items.emplace_back(ZLabelText::ZgetLabelText(316), 201);
        result.selectedID = 201;
        // 1000 lies outside the preset indexes and also differs from 200, the value for no active
        // preset, so the project bar paints the other caption when there are no presets at all.
        result.activePreset = 1000;
        return result;
    }
    result.items.emplace_back(ZLabelText::ZgetLabelText(317), 201);
    for (int j = 0; j < 200; ++j)
        if (named(j))
            result.items.emplace_back("(" + juce::String(j + 1) + ") - " + *names[j], j + 1);
    // An activePreset of 200 gives 201, which selects the entry added first above.
    result.selectedID = activePreset + 1;
    result.activePreset = activePreset;
    return result;
}

// Returns an invalid image for a null or unknown name, or for bytes that cannot be decoded. A
// failure is not cached, so the next call tries again.
juce::Image ZtitleBarImage(const char* resourceName)
{
    int size = 0;
    const char* data = resourceName != nullptr ? BinaryData::getNamedResource(resourceName, size) : nullptr;
    if (data == nullptr || size <= 0)
        return {};
    // The built-in bytes never move: their address identifies the picture in the cache.
    const auto hash = (juce::int64) (juce::pointer_sized_int) data;
    juce::Image image = juce::ImageCache::getFromHashCode(hash);
    if (image.isValid())
        return image;
    image = ZImageDecoder::ZdecodeImage(data, (size_t) size);
    if (image.isValid())
        juce::ImageCache::addImageToCache(image, hash);
    return image;
}

// ---- the plain title bar ----

ZTitleBar::ZTitleBar() = default;

ZTitleBar::~ZTitleBar()
{
    for (auto& button : buttons)
        if (button != nullptr)
            button->removeListener(this);
    if (slider != nullptr)
        slider->removeListener(this);
}

void ZTitleBar::ZaddTitleBarListener(ZTitleBarListener* listener)
{
    // A listener added twice is still called once per event. The list keeps the bare pointer, so a
    // listener has to be removed before it is destroyed.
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

void ZTitleBar::ZsetTitleBarColour(juce::Colour c)
{
    colour = c;
    repaint();
}

void ZTitleBar::ZsetSelected(bool s)
{
    selected = s;
    repaint();
}

// Returns null when there is no picture, so callers have to check. The button already reports to
// this bar but is not yet its child and has no size: the first false tells setImages not to resize
// it. It is drawn at 70 percent opacity, and fully opaque under the mouse.
std::unique_ptr<juce::ImageButton> ZTitleBar::zmakeImageButton(const char* resourceName)
{
    const juce::Image image = ZtitleBarImage(resourceName);
    if (!image.isValid())
        return nullptr;
    auto button = std::make_unique<juce::ImageButton>(juce::String());
    button->setImages(false, true, true, image, 0.7f, juce::Colours::transparentBlack, image, 1.0f,
                      juce::Colours::transparentBlack, image, 0.7f, juce::Colours::transparentBlack);
    button->addListener(this);
    return button;
}

juce::Button* ZTitleBar::ZgetButton(int kind) const
{
    return zvalidKind(kind) ? buttons[(size_t) kind].get() : nullptr;
}

// Creates the button the first time its kind is shown and reuses it afterwards. If its image
// cannot be loaded the slot stays null, so a later call tries again.
void ZTitleBar::ZshowButton(int kind)
{
    if (!zvalidKind(kind))
        return;
    auto& slot = buttons[(size_t) kind];
    if (slot != nullptr)
    {
        buttonShown[(size_t) kind] = true;
        if (!slot->isVisible())
            slot->setVisible(true);
        resized();
        return;
    }
    const ButtonLook& look = c_buttonLooks[kind];
    if (look.image == nullptr)
        return;
    slot = zmakeImageButton(look.image);
    if (slot == nullptr)
        return;
    // resized() takes only the position from the layout and keeps the button's own size, so the
    // size has to be set here or the button would stay empty.
    slot->setBounds(0, 0, 13, 13);
    if (look.tooltip >= 0)
        slot->setTooltip(ZTooltips::ZgetTooltip(look.tooltip));
    addAndMakeVisible(*slot);
    buttonShown[(size_t) kind] = true;
    resized();
}

// The button is only made invisible and stays in its slot for the next ZshowButton; the layout
// closes the gap.
void ZTitleBar::ZhideButton(int kind)
{
    if (!zvalidKind(kind) || buttons[(size_t) kind] == nullptr)
        return;
    buttonShown[(size_t) kind] = false;
    if (buttons[(size_t) kind]->isVisible())
        buttons[(size_t) kind]->setVisible(false);
    resized();
}

bool ZTitleBar::ZisButtonShown(int kind) const
{
    return zvalidKind(kind) && buttons[(size_t) kind] != nullptr && buttonShown[(size_t) kind];
}

void ZTitleBar::ZshowSlider()
{
    if (slider == nullptr)
    {
        slider = std::make_unique<juce::Slider>(juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft);
        slider->setRange(0.3, 1.0, 0.01);
        // The notification arrives through the message loop, when the bar is already listening, so
        // creating the slider also reports a zoom of 1.0 to the title bar listeners.
        slider->setValue(1.0, juce::sendNotificationAsync);
        slider->addListener(this);
        slider->setBounds(0, 0, 70, 13);
        addAndMakeVisible(*slider);
        zoomScale = 1.0;
    }
    sliderShown = true;
    if (!slider->isVisible())
        slider->setVisible(true);
    resized();
}

void ZTitleBar::ZhideSlider()
{
    if (slider == nullptr)
        return;
    sliderShown = false;
    slider->setVisible(false);
    resized();
}

void ZTitleBar::ZsetSliderScale(double scale)
{
    // Keeps the scale within the slider's own range, so 0.1 becomes 0.3 and 2.0 becomes 1.0. Call
    // this after ZshowSlider, because creating the slider sets the scale to 1.0. The listeners are
    // not told.
    zoomScale = juce::jlimit(0.3, 1.0, scale);
    if (slider != nullptr)
        slider->setValue(zoomScale, juce::dontSendNotification);
}

void ZTitleBar::resized()
{
    std::array<bool, Z_TITLE_BUTTON_COUNT> shown{};
    // The qualified call matters: derived bars override ZisButtonShown to answer for their own
    // buttons, while this loop needs the state of the array. A true result also guarantees that
    // the slot is not null, which the code below relies on.
    for (int kind = 0; kind < Z_TITLE_BUTTON_COUNT; ++kind)
        shown[(size_t) kind] = ZTitleBar::ZisButtonShown(kind);
    const auto layout = ZlayoutPlainTitleBar(getWidth(), shown, ZisSliderShown());
    for (int kind = 0; kind < Z_TITLE_BUTTON_COUNT; ++kind)
        if (shown[(size_t) kind])
        {
            auto& button = *buttons[(size_t) kind];
            button.setBounds(layout.buttons[(size_t) kind].withSize(button.getWidth(), button.getHeight()));
        }
    if (ZisSliderShown())
        slider->setBounds(layout.slider);
}

void ZTitleBar::paint(juce::Graphics& g)
{
    g.fillAll(colour);
    // A bar that is not selected is paled by a half-transparent white layer over its colour,
    // painted before the title so that the text stays fully white.
    if (!selected)
        g.fillAll(juce::Colours::white.withAlpha((juce::uint8) 0x80));
    if (title.isNotEmpty())
    {
        g.setColour(juce::Colours::white);
        g.drawText(title, 10, 0, 400, getHeight(), juce::Justification::centredLeft, true);
    }
}

void ZTitleBar::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;
    // The selection is reported before the drag starts. selected is set between the two, so the
    // bar ends up selected even if a handler has just deselected all bars, this one included. A
    // handler must not delete the bar, which is still used afterwards.
    zcallListeners([](ZTitleBarListener& l) { l.ZtitleSelectedHandler(); });
    selected = true;
    repaint();
    zcallListeners([](ZTitleBarListener& l) { l.ZtitleDragStartHandler(); });
}

void ZTitleBar::mouseDrag(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;
    // The offset counts from the point of the press, not from the previous drag event. A press at
    // (50, 10) followed by a move to (62, 7) gives 12 and -3, which a listener adds to the
    // position it noted when the drag started.
    const int dx = juce::roundToInt(e.position.x - e.mouseDownPosition.x);
    const int dy = juce::roundToInt(e.position.y - e.mouseDownPosition.y);
    zcallListeners([dx, dy](ZTitleBarListener& l) { l.ZtitleDragEventHandler(dx, dy); });
}

void ZTitleBar::mouseUp(const juce::MouseEvent& e)
{
    // A release carries the buttons held before it.
    if (!e.mods.isLeftButtonDown())
        return;
    zcallListeners([](ZTitleBarListener& l) { l.ZtitleDragEndHandler(); });
}

void ZTitleBar::zreportButton(int kind)
{
    zcallListeners([kind](ZTitleBarListener& l) { l.ZtitleButtonActionHandler(kind); });
}

void ZTitleBar::buttonClicked(juce::Button* button)
{
    // Empty slots hold null, so a null button has to be ruled out before comparing or it would
    // match the first empty one.
    for (int kind = 0; kind < Z_TITLE_BUTTON_COUNT; ++kind)
        if (button != nullptr && buttons[(size_t) kind].get() == button)
        {
            zreportButton(kind);
            return;
        }
    ZLogger::Zlog(ZLOG_ERROR, "ZTitleBar::buttonClicked: Unknown Button clicked!");
}

void ZTitleBar::ZclickButton(int kind)
{
    // Reports the kind as a real click would, without checking that such a button exists or is
    // shown.
    zreportButton(kind);
}

void ZTitleBar::sliderValueChanged(juce::Slider* changed)
{
    if (changed == nullptr || changed != slider.get())
        return;
    zoomScale = slider->getValue();
    // The listeners get a copy, so one that calls ZsetSliderScale from its handler does not change
    // the value the others receive.
    const double scale = zoomScale;
    zcallListeners([scale](ZTitleBarListener& l) { l.ZtitleZoomScaleChangedHandler(scale); });
}

void ZTitleBar::zplaceSliderLikeProject(const ZProjectTitleBarLayout& layout)
{
    if (ZisSliderShown())
        slider->setBounds(layout.slider);
}

// ---- the project title bar ----

ZProjectTitleBar::ZProjectTitleBar(bool textButtonShown)
{
    colour = juce::Colour(C_defaultColour);
    // These buttons live in members of this class, not in the base's array, so the base's layout
    // does not handle them. A button whose image is missing stays null, and the methods below skip
    // it.
    const auto make = [this](int kind, int tooltip)
    {
        auto button = zmakeImageButton(c_buttonLooks[kind].image);
        if (button != nullptr)
            button->setTooltip(ZTooltips::ZgetTooltip(tooltip));
        return button;
    };
    closeButton = make(Z_TITLE_CLOSE, 20);
    saveButton = make(Z_TITLE_SAVE, 17);
    muteButton = make(Z_TITLE_MUTE, 18);
    unmuteButton = make(Z_TITLE_UNMUTE, 19);
    tileButton = make(Z_TITLE_TILE, 21);
    tileResumeButton = make(Z_TITLE_TILE_RESUME, 22);
    // Only the close button becomes a child now. The others wait, created but without a parent,
    // until ZshowButton adds them.
    if (closeButton != nullptr)
        addAndMakeVisible(*closeButton);

    zsetupModeLabel(modeLabel);
    modeLabel.setText(ZLabelText::ZgetLabelText(312), juce::dontSendNotification);
    addAndMakeVisible(modeLabel);

    // Until ZsetPresetItems is called, the box offers just the entry for no preset.
    presetBox.addItem(ZLabelText::ZgetLabelText(316), 201);
    presetBox.setSelectedId(201, juce::dontSendNotification);
    presetBox.addListener(this);
    addAndMakeVisible(presetBox);

    textButton.addListener(this);
    if (textButtonShown)
        addAndMakeVisible(textButton);
    // Has to follow the setup of the label, whose text is invisible until this call colours it.
    ZsetOnlineState(false);
}

ZProjectTitleBar::~ZProjectTitleBar()
{
    presetBox.removeListener(this);
    textButton.removeListener(this);
    for (auto* b : {closeButton.get(), saveButton.get(), muteButton.get(), unmuteButton.get(), tileButton.get(),
                    tileResumeButton.get()})
        if (b != nullptr)
            b->removeListener(this);
}

// A button that exists but was never added, or has been removed again, counts as hidden.
bool ZProjectTitleBar::zshowing(const juce::Component* c, const juce::Component* parent)
{
    return c != nullptr && c->getParentComponent() == parent && c->isVisible();
}

void ZProjectTitleBar::zaddButton(juce::Button* button)
{
    if (button == nullptr)
        return;
    if (button->getParentComponent() != this)
        addAndMakeVisible(*button);
    else
        button->setVisible(true);
}

void ZProjectTitleBar::zremoveButton(juce::Button* button)
{
    // Removing the child does not destroy the button: its unique_ptr still owns it, and zaddButton
    // can put it back.
    if (button != nullptr && button->getParentComponent() == this)
        removeChildComponent(button);
}

// Tile and tile resume exclude each other, as do mute and unmute, which share one place on the
// bar. Showing one therefore hides its partner first. Other kinds, close among them, are ignored.
void ZProjectTitleBar::ZshowButton(int kind)
{
    switch (kind)
    {
    case Z_TITLE_SAVE:
        zaddButton(saveButton.get());
        break;
    case Z_TITLE_TILE:
        ZhideButton(Z_TITLE_TILE_RESUME);
        zaddButton(tileButton.get());
        break;
    case Z_TITLE_TILE_RESUME:
        ZhideButton(Z_TITLE_TILE);
        zaddButton(tileResumeButton.get());
        break;
    case Z_TITLE_MUTE:
        ZhideButton(Z_TITLE_UNMUTE);
        zaddButton(muteButton.get());
        break;
    case Z_TITLE_UNMUTE:
        ZhideButton(Z_TITLE_MUTE);
        zaddButton(unmuteButton.get());
        break;
    default:
        return;
    }
    resized();
}

void ZProjectTitleBar::ZhideButton(int kind)
{
    switch (kind)
    {
    case Z_TITLE_SAVE:
        zremoveButton(saveButton.get());
        break;
    case Z_TITLE_TILE:
        zremoveButton(tileButton.get());
        break;
    case Z_TITLE_TILE_RESUME:
        zremoveButton(tileResumeButton.get());
        break;
    case Z_TITLE_MUTE:
        zremoveButton(muteButton.get());
        break;
    case Z_TITLE_UNMUTE:
        zremoveButton(unmuteButton.get());
        break;
    default:
        return;
    }
    resized();
}

bool ZProjectTitleBar::ZisButtonShown(int kind) const
{
    switch (kind)
    {
    case Z_TITLE_CLOSE:
        return zshowing(closeButton.get(), this);
    case Z_TITLE_SAVE:
        return zshowing(saveButton.get(), this);
    case Z_TITLE_TILE:
        return zshowing(tileButton.get(), this);
    case Z_TITLE_TILE_RESUME:
        return zshowing(tileResumeButton.get(), this);
    case Z_TITLE_MUTE:
        return zshowing(muteButton.get(), this);
    case Z_TITLE_UNMUTE:
        return zshowing(unmuteButton.get(), this);
    // The mode button is a child only if the constructor was told to show it.
    case Z_TITLE_ONLINE:
        return zshowing(&textButton, this);
    default:
        return false;
    }
}

// Used by both resized and paint, so that the painted plate and texts match the placed controls.
ZProjectTitleBarLayout ZProjectTitleBar::ZgetLayout() const
{
    return ZlayoutProjectTitleBar(getWidth(), getHeight(), zshowing(saveButton.get(), this),
                                  zshowing(tileButton.get(), this), zshowing(tileResumeButton.get(), this),
                                  ZisSliderShown());
}

void ZProjectTitleBar::resized()
{
    const auto l = ZgetLayout();
    if (closeButton != nullptr)
        closeButton->setBounds(l.close);
    // The layout fills these rectangles only for buttons that are shown; applying one to a hidden
    // button would give it an empty size.
    if (zshowing(saveButton.get(), this))
        saveButton->setBounds(l.save);
    if (zshowing(tileButton.get(), this))
        tileButton->setBounds(l.tile);
    if (zshowing(tileResumeButton.get(), this))
        tileResumeButton->setBounds(l.tileResume);
    for (auto* b : {muteButton.get(), unmuteButton.get()})
        if (b != nullptr)
            b->setBounds(l.mute);
    textButton.setBounds(l.modeButton);
    presetBox.setBounds(l.presetBox);
    modeLabel.setBounds(l.modeLabel);
    zplaceSliderLikeProject(l);
}

void ZProjectTitleBar::paint(juce::Graphics& g)
{
    const auto l = ZgetLayout();
    g.fillAll(colour);
    // The plate turns pink while online, behind the title, the mode button and the preset box.
    g.setColour(onlineState ? c_pink : juce::Colours::white);
    g.fillRoundedRectangle(l.plate.toFloat(), 10.0f);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    g.setColour(c_grey);
    ZTextFit::ZdrawText(g, ZLabelText::ZgetLabelText(298), l.projectLabel, ZLookAndFeel::C_fontSizeLarge,
                        juce::Justification::centredRight);
    g.setColour(c_darkGrey);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    juce::String shown = title;
    if (ZSystemSetting::C_Singleton.superUser)
        shown += " (Super User Mode)";
    g.drawText(shown, l.title, juce::Justification::centredLeft, true);
    // Where the bar is too narrow for the caption it is left out rather than cut to a fragment
    // ("No" of "No Active Preset :"); the preset box beside it still shows the preset.
    const juce::String presetCaption = ZLabelText::ZgetLabelText(activePreset == 200 ? 315 : 314);
    if (ZTextFit::Zfits(presetCaption, ZLookAndFeel::C_fontSizeLarge, l.presetCaption.getWidth()))
        ZTextFit::ZdrawText(g, presetCaption, l.presetCaption, ZLookAndFeel::C_fontSizeLarge,
                            juce::Justification::centredRight);
    if (ZisSliderShown())
        zdrawZoomText(g, getWidth(), l.m);
}

void ZProjectTitleBar::buttonClicked(juce::Button* button)
{
    const std::pair<juce::Button*, int> kinds[] = {
        {closeButton.get(), Z_TITLE_CLOSE},    {saveButton.get(), Z_TITLE_SAVE},
        {tileButton.get(), Z_TITLE_TILE},      {tileResumeButton.get(), Z_TITLE_TILE_RESUME},
        {muteButton.get(), Z_TITLE_MUTE},      {unmuteButton.get(), Z_TITLE_UNMUTE},
        {&textButton, Z_TITLE_ONLINE},
    };
    for (const auto& [b, kind] : kinds)
        if (b != nullptr && b == button)
        {
            zreportButton(kind);
            return;
        }
    // The base knows only the buttons in its own array and logs an error for one it does not find.
    ZTitleBar::buttonClicked(button);
}

void ZProjectTitleBar::comboBoxChanged(juce::ComboBox*)
{
    const int id = presetBox.getSelectedId();
    // Stops a notification that brings no change. activePreset is the item ID less one, so the
    // entry for no preset, 201, becomes 200. The listeners receive the ID: choosing preset index 4
    // sends them 5.
    if (id - 1 == activePreset)
        return;
    activePreset = id - 1;
    repaint();
    zcallListeners([id](ZTitleBarListener& l) { l.ZtitleComboBoxActionHandler(id); });
}

void ZProjectTitleBar::ZsetPresetItems(const juce::String* const* names, unsigned short active)
{
    // The bar stops listening while the box is refilled, so that the rebuild is not taken for a
    // choice by the user. names must point to 200 pointers or be null.
    presetBox.removeListener(this);
    presetBox.clear(juce::dontSendNotification);
    const auto items = ZbuildPresetItems(names, active);
    for (const auto& [text, id] : items.items)
        presetBox.addItem(text, id);
    presetBox.setSelectedId(items.selectedID, juce::dontSendNotification);
    activePreset = items.activePreset;
    presetBox.addListener(this);
    repaint();
}

void ZProjectTitleBar::ZsetPresetItems(const juce::StringArray& names, int active)
{
    // Names beyond the 200th are dropped and missing ones stay null. The pointers refer into names
    // and are needed only during this call, because the item texts are built as copies.
    std::array<const juce::String*, 200> pointers{};
    for (int j = 0; j < 200 && j < names.size(); ++j)
        pointers[(size_t) j] = &names.getReference(j);
    // Without the limit the cast would wrap, turning -1 into 65535; with it, -1 becomes 0.
    ZsetPresetItems(pointers.data(), (unsigned short) juce::jlimit(0, 65535, active));
}

void ZProjectTitleBar::ZselectPresetItem(int itemID, bool notify)
{
    if (notify)
    {
        // activePreset is left alone here. The notification runs comboBoxChanged, which updates it
        // and tells the listeners; if it were set now, that method would see no change and tell
        // nobody.
        presetBox.setSelectedId(itemID, juce::sendNotificationAsync);
        return;
    }
    presetBox.setSelectedId(itemID, juce::dontSendNotification);
    activePreset = presetBox.getSelectedId() - 1;
    repaint();
}

void ZProjectTitleBar::ZsetOnlineState(bool online)
{
    onlineState = online;
    zsetModeLook(textButton, modeLabel, online, ZLabelText::ZgetLabelText(online ? 175 : 174),
                 ZTooltips::ZgetTooltip(online ? 12 : 11), ZLabelText::ZgetLabelText(online ? 313 : 312));
    repaint();
}

// ---- the Lua driver editor's title bar ----

ZLuaEditorTitleBar::ZLuaEditorTitleBar(bool textButtonShown)
{
    // Uses the project bar's layout with fewer controls: close, save, the mode button with its
    // label, and the slider.
    colour = juce::Colour(C_defaultColour);
    closeButton = zmakeImageButton(c_buttonLooks[Z_TITLE_CLOSE].image);
    saveButton = zmakeImageButton(c_buttonLooks[Z_TITLE_SAVE].image);
    if (closeButton != nullptr)
    {
        closeButton->setTooltip(ZTooltips::ZgetTooltip(20));
        addAndMakeVisible(*closeButton);
    }
    if (saveButton != nullptr)
        saveButton->setTooltip(ZTooltips::ZgetTooltip(17));
    zsetupModeLabel(modeLabel);
    addAndMakeVisible(modeLabel);
    textButton.addListener(this);
    if (textButtonShown)
        addAndMakeVisible(textButton);
    ZsetOnlineState(false);
}

ZLuaEditorTitleBar::~ZLuaEditorTitleBar()
{
    textButton.removeListener(this);
    for (auto* b : {closeButton.get(), saveButton.get()})
        if (b != nullptr)
            b->removeListener(this);
}

void ZLuaEditorTitleBar::ZshowButton(int kind)
{
    // Save is the only button of this bar that can be shown or hidden; other kinds are ignored.
    if (kind != Z_TITLE_SAVE || saveButton == nullptr)
        return;
    if (saveButton->getParentComponent() != this)
        addAndMakeVisible(*saveButton);
    else
        saveButton->setVisible(true);
    resized();
}

void ZLuaEditorTitleBar::ZhideButton(int kind)
{
    if (kind != Z_TITLE_SAVE || saveButton == nullptr)
        return;
    if (saveButton->getParentComponent() == this)
        removeChildComponent(saveButton.get());
    resized();
}

bool ZLuaEditorTitleBar::ZisButtonShown(int kind) const
{
    const juce::Component* c = nullptr;
    if (kind == Z_TITLE_CLOSE)
        c = closeButton.get();
    else if (kind == Z_TITLE_SAVE)
        c = saveButton.get();
    else if (kind == Z_TITLE_ONLINE)
        c = &textButton;
    return c != nullptr && c->getParentComponent() == this && c->isVisible();
}

void ZLuaEditorTitleBar::ZshowSlider()
{
    ZTitleBar::ZshowSlider();
    resized();
    // The zoom caption is painted by the bar itself and is not part of the slider, so the bar has
    // to repaint when the slider appears or goes.
    repaint();
}

void ZLuaEditorTitleBar::ZhideSlider()
{
    ZTitleBar::ZhideSlider();
    repaint();
}

void ZLuaEditorTitleBar::resized()
{
    const int w = getWidth(), h = getHeight();
    const bool saveShown = ZisButtonShown(Z_TITLE_SAVE);
    const auto l = ZlayoutProjectTitleBar(w, h, saveShown, false, false, ZisSliderShown());
    if (closeButton != nullptr)
        closeButton->setBounds(l.close);
    // Without this check a hidden save button would get the empty rectangle the layout leaves for
    // it.
    if (saveShown)
        saveButton->setBounds(l.save);
    textButton.setBounds(l.modeButton);
    modeLabel.setBounds(l.modeLabel);
    zplaceSliderLikeProject(l);
}

void ZLuaEditorTitleBar::paint(juce::Graphics& g)
{
    // The flags can all be false because only the plate and m are used, and neither depends on
    // them.
    const auto l = ZlayoutProjectTitleBar(getWidth(), getHeight(), false, false, false, false);
    g.fillAll(colour);
    g.setColour(onlineState ? c_pink : juce::Colours::white);
    g.fillRoundedRectangle(l.plate.toFloat(), 10.0f);
    if (ZisSliderShown())
        zdrawZoomText(g, getWidth(), l.m);
}

void ZLuaEditorTitleBar::buttonClicked(juce::Button* button)
{
    // Needed before the comparisons: closeButton and saveButton are null when their images are
    // missing, and a null button would match them.
    if (button == nullptr)
        return;
    if (button == closeButton.get())
        zreportButton(Z_TITLE_CLOSE);
    else if (button == saveButton.get())
        zreportButton(Z_TITLE_SAVE);
    else if (button == &textButton)
        zreportButton(Z_TITLE_ONLINE);
    else
        ZTitleBar::buttonClicked(button);
}

void ZLuaEditorTitleBar::ZsetOnlineState(bool online)
{
    onlineState = online;
    zsetModeLook(textButton, modeLabel, online, ZLabelText::ZgetLabelText(online ? 921 : 920),
                 ZTooltips::ZgetTooltip(online ? 215 : 216), ZLabelText::ZgetLabelText(online ? 922 : 923));
    repaint();
}

// ---- the tab selection bar ----

ZTabSelectionTitleBar::ZTabSelectionTitleBar(const juce::Array<juce::String>& names, juce::Colour tabColour)
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    // The pages are empty because only the choice of a tab matters. The last argument makes the
    // tabbed component own and delete them.
    for (const auto& name : names)
        addTab(name, tabColour, new juce::Component(), true);
    setTabBarDepth(25);
    // This is -1 when there are no names.
    selectedIndex = getCurrentTabIndex();
}

ZTabSelectionTitleBar::~ZTabSelectionTitleBar()
{
    listeners.clear();
}

void ZTabSelectionTitleBar::ZaddSelectionListener(ZTabSelectionTitleBarListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZTabSelectionTitleBar::paint(juce::Graphics& g)
{
    juce::TabbedComponent::paint(g);
}

void ZTabSelectionTitleBar::paintOverChildren(juce::Graphics& g)
{
    // The outline goes over the tabs, which are children.
    g.setColour(c_grey);
    g.drawRect(getLocalBounds(), 1);
}

void ZTabSelectionTitleBar::currentTabChanged(int index, const juce::String& name)
{
    // Stored before the calls, so a listener that asks for the selected tab already gets the new
    // one.
    selectedIndex = index;
    ZcallLastFirst(listeners, [index, &name](ZTabSelectionTitleBarListener& l) { l.ZtitleBarSelectionChanged(index, name); });
}

// ---- rotatable labels ----

juce::AffineTransform ZrotatableLabelTransform(int rotation, int w, int h)
{
    // Maps a w by h box at the origin. With w = 100 and h = 20, rotation 1 sends (0, 0) to (0,
    // 100) and (100, 0) to (0, 0), so the text runs upwards. Rotation 2 turns the box upside down
    // in place, rotation 3 makes the text run downwards, and other values leave it unturned.
    const float fw = (float) w, fh = (float) h;
    switch (rotation)
    {
    case 1: // (x, y) -> (y, w - x)
        return juce::AffineTransform(0.0f, 1.0f, 0.0f, -1.0f, 0.0f, fw);
    case 2: // (x, y) -> (w - x, h - y)
        return juce::AffineTransform(-1.0f, 0.0f, fw, 0.0f, -1.0f, fh);
    case 3: // (x, y) -> (w - y, x)
        return juce::AffineTransform(0.0f, -1.0f, fw, 1.0f, 0.0f, 0.0f);
    default:
        return {};
    }
}

// 0 centres, 1 aligns left and any other value aligns right.
juce::Justification ZrotatableLabelJustification(int justification)
{
    if (justification == 0)
        return juce::Justification::horizontallyCentred;
    if (justification == 1)
        return juce::Justification::left;
    return juce::Justification::right;
}

ZRotatableLabel::ZRotatableLabel()
{
    // Mouse clicks pass through to whatever lies beneath the label.
    setInterceptsMouseClicks(false, false);
}

ZRotatableLabel::ZRotatableLabel(const juce::String& t, juce::Colour background, juce::Colour textC, float height,
                                 int turn)
    : rotation(turn), textColour(textC), backgroundColour(background), text(t), fontHeight(height)
{
    setInterceptsMouseClicks(false, false);
}

void ZRotatableLabel::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
    g.setFont(fontHeight);
    g.setColour(textColour);
    // Painted as if the label were not turned; the component's transform does the turning. With up
    // to 100 lines allowed, a long text can wrap.
    g.drawFittedText(text, 0, 0, getWidth(), getHeight(), ZrotatableLabelJustification(justification), 100, 0.0f);
}

void ZRotatableLabel::moved()
{
    // The transform contains the label's position, so it has to be rebuilt after a move as well as
    // after a change of size.
    resized();
}

void ZRotatableLabel::resized()
{
    if (rotation < 1 || rotation > 3)
        return;
    // The turn is about the label's own top-left corner, wherever it stands in its parent.
    const auto turn = ZrotatableLabelTransform(rotation, getWidth(), getHeight());
    const float x = (float) getX(), y = (float) getY();
    // Shifts the corner to the origin, turns, and shifts back. For a 100 by 20 label at (30, 40)
    // with rotation 1, the corner goes to (0, 0), then (0, 100), and ends at (30, 140).
    setTransform(juce::AffineTransform::translation(-x, -y).followedBy(turn).translated(x, y));
}

// An override replaces the name of its row unless it is empty: names A and B with overrides "" and
// X give A and X. overrideNames may be null; otherwise both arrays need rowCount entries.
juce::StringArray ZrotatableLabelRows(const juce::String* names, const juce::String* overrideNames, int rowCount)
{
    juce::StringArray rows;
    if (names == nullptr)
        return rows;
    for (int i = 0; i < rowCount; ++i)
        rows.add(overrideNames != nullptr && overrideNames[i].isNotEmpty() ? overrideNames[i] : names[i]);
    return rows;
}

void ZRotatableLabelList::paint(juce::Graphics& g)
{
    if (names == nullptr || rowCount < 1)
        return;
    const int w = getWidth();
    g.setColour(backgroundColour);
    // Each row's background is one pixel shorter than the row and one pixel in from both sides,
    // which leaves thin gaps between the rows. With a rowHeight of 15, the rows start at 0, 15 and
    // 30 and are filled 14 pixels high.
    for (int i = 0; i < rowCount; ++i)
        g.fillRect(1, i * rowHeight, w - 2, rowHeight - 1);
    g.setFont((float) rowHeight);
    g.setColour(textColour);
    const auto rows = ZrotatableLabelRows(names, overrideNames, rowCount);
    for (int i = 0; i < rows.size(); ++i)
        g.drawText(rows[i], 5, i * rowHeight, w - 10, rowHeight, ZrotatableLabelJustification(justification), true);
}
