/*
 * Turns presses on a control page button into values sent through the attachment, and paints the
 * button from the current value. zreadModel copies the type, colours and times from the model, and
 * the type then steers the mouse handling, the picture loading and the painting. For momentary
 * buttons the mouse handlers and timerCallback share three clock times, releaseTime, nextOnTime
 * and offTime, where 0 means that nothing is planned. The timer is stopped at each tick and
 * started again for the next planned time, so the steps form a chain that the release or the
 * destructor can end.
 */
#include "gui/controls/ZGUIControlButtonComponent.h"

#include "core/ZLogger.h"
#include "gui/controls/ZControlDetailConfig.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZPictureSource.h"

namespace
{
bool zisRoundType(int type)
{
    return type == 3 || type == 6 || type == 11;
}

bool zisFlatType(int type)
{
    return type == 9 || type == 10 || type == 13;
}

// Only fully clear black and fully clear white count as no border; another colour with zero alpha
// still gets the one-pixel inset in paint.
bool zisTransparent(juce::Colour c)
{
    return c.getARGB() == 0x00000000u || c.getARGB() == 0x00ffffffu;
}
} // namespace

ZGUIControlButtonComponent::ZGUIControlButtonComponent(ZComponent* model)
    : ZGUIControlComponent(model), timer([this] { timerCallback(); })
{
}

ZGUIControlButtonComponent::~ZGUIControlButtonComponent()
{
    onImage = {};
    // Must run in the destructor body, while the timer and the attachment it uses still exist.
    zsendPendingOff();
}

void ZGUIControlButtonComponent::zsendPendingOff()
{
    // Read first, because the lines below clear both conditions. The timer counts too: after an
    // early release pressed is already false, but the off value is still waiting for the hold
    // time.
    const bool pending = pressed || timer.ZisRunning();
    timer.Zstop();
    releaseTime = nextOnTime = offTime = 0;
    pressed = false;
    // A momentary button closed while held or pulsing would leave its control on.
    if (pending && ZControlButtonComponent::ZisMomentaryType(buttonType) && ZgetButtonModel() != nullptr &&
        zcurrent() != ZgetOffValue())
        zsend(ZgetOffValue());
}

ZControlButtonComponent* ZGUIControlButtonComponent::ZgetButtonModel() const
{
    return dynamic_cast<ZControlButtonComponent*>(ZgetDataModel());
}

juce::int64 ZGUIControlButtonComponent::zcurrent() const
{
    return attachment.ZgetRaw(attachment.ZgetRange().minimum);
}

// buttonReverse swaps the two ends: with a range of 0 to 127 a reversed button sends 0 for on and
// 127 for off.
juce::int64 ZGUIControlButtonComponent::ZgetOnValue() const
{
    const auto range = attachment.ZgetRange();
    auto* model = ZgetButtonModel();
    return model != nullptr && model->buttonReverse ? range.minimum : range.maximum;
}

juce::int64 ZGUIControlButtonComponent::ZgetOffValue() const
{
    const auto range = attachment.ZgetRange();
    auto* model = ZgetButtonModel();
    return model != nullptr && model->buttonReverse ? range.maximum : range.minimum;
}

bool ZGUIControlButtonComponent::ZisOn() const
{
    auto* model = ZgetButtonModel();
    if (model == nullptr)
        return false;
    // The minimum is the only value tested, so values in between count as the other state: in a
    // range of 0 to 127, a value of 1 shows on normally and off when reversed.
    const bool atMinimum = zcurrent() == attachment.ZgetRange().minimum;
    return model->buttonReverse ? atMinimum : !atMinimum;
}

void ZGUIControlButtonComponent::zsend(juce::int64 v)
{
    if (ZgetButtonModel() != nullptr)
        attachment.ZsetValue(v);
}

void ZGUIControlButtonComponent::zlogUnknownType(const char* where) const
{
    ZLogger::Zlog(ZLOG_ERROR, juce::String("ZGUIControlButtonComponent->") + where +
                                  ": Unknown button type :" + juce::String(buttonType));
}

bool ZGUIControlButtonComponent::zreadModel()
{
    auto* model = ZgetButtonModel();
    if (model == nullptr)
        return false;
    const bool changed = buttonType != model->buttonType;
    buttonType = model->buttonType;
    // An empty or unknown name leaves the off state in the body colour.
    offColour = model->buttonOffColor.isEmpty()
                    ? bodyColour
                    : ZcolourFromName(model->buttonOffColor, bodyColour);
    if (ZControlButtonComponent::ZisMomentaryType(buttonType))
    {
        // Negative times from the model become 0, so the schedule is not planned into the past.
        holdTime = juce::jmax(0, (int) model->buttonMomentaryMinHoldTime);
        repeatTime = juce::jmax(0, (int) model->buttonMomentaryRepeatTime);
    }
    else
    {
        holdTime = C_defaultHoldTime;
        repeatTime = 0;
    }
    return changed;
}

void ZGUIControlButtonComponent::zapplyCursorAndGradient()
{
    if (inert && ZGUIConstant::C_customStopCursorPtr != nullptr)
        setMouseCursor(*ZGUIConstant::C_customStopCursorPtr);
    else
        setMouseCursor(inert ? juce::MouseCursor::NoCursor : juce::MouseCursor::PointingHandCursor);
    gradient = !zisFlatType(buttonType);
}

void ZGUIControlButtonComponent::zprepareImageCache()
{
    auto* model = ZgetButtonModel();
    if (model == nullptr || (buttonType != 7 && buttonType != 8 && buttonType != 12))
        return;
    const auto loadOff = [model](const juce::String& path)
    {
        juce::String error;
        return model->ZloadButtonImageDataFromFile(path, error);
    };
    // Uses buttonType to decide what to load, so zreadModel has to run before this method. Type 7
    // has one picture for both states; 8 and 12 go on to load a second one for on.
    ZPictureSource::ZrefreshPicture(model->buttonImageName, model->buttonImageData, model->imageNameChanged, loadOff,
                                    ZPictureSource::C_maxItemSide, image);
    imageWidth = image.getWidth();
    imageHeight = image.getHeight();
    if (buttonType == 7)
        return;
    const auto loadOn = [model](const juce::String& path)
    {
        juce::String error;
        return model->ZloadButtonOnImageDataFromFile(path, error);
    };
    ZPictureSource::ZrefreshPicture(model->buttonOnImageName, model->buttonOnImageData, model->onImageNameChanged,
                                    loadOn, ZPictureSource::C_maxItemSide, onImage);
    onImageWidth = onImage.getWidth();
    onImageHeight = onImage.getHeight();
}

void ZGUIControlButtonComponent::ZobjectInitialize()
{
    ZGUIControlComponent::ZobjectInitialize();
    timer.Zstop();
    pressed = false;
    // These defaults also serve a button without a button model; where there is one, zreadModel
    // then overwrites the colour and the times.
    gradient = true;
    baseColour = juce::Colours::red;
    gradientSideColour = juce::Colours::black;
    offColour = bodyColour;
    holdTime = C_defaultHoldTime;
    repeatTime = 0;
    releaseTime = nextOnTime = offTime = 0;
    if (ZgetButtonModel() != nullptr)
    {
        zreadModel();
        zprepareImageCache();
    }
    zapplyCursorAndGradient();
}

void ZGUIControlButtonComponent::ZobtainDataFromModel()
{
    bool changed = false;
    if (ZgetButtonModel() != nullptr)
    {
        // The result is kept from this first read: it stores the new type, so the second read
        // below would report no change and the layout would not be renewed.
        changed = zreadModel();
        zprepareImageCache();
    }
    ZGUIControlComponent::ZobtainDataFromModel();
    // The body colour may have changed with the refresh: an unnamed off colour follows it.
    zreadModel();
    zapplyCursorAndGradient();
    if (changed)
    {
        resized();
        repaint();
    }
}

bool ZGUIControlButtonComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    return ZloadViewSheet<ZGUIControlComponent>(*this, list, editing, dragAndDrop, zdetailConfigSheet());
}

bool ZGUIControlButtonComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& v)
{
    return ZupdateViewSheet<ZGUIControlComponent>(*this, id, v, zdetailConfigSheet());
}

void ZGUIControlButtonComponent::zcontrolMouseDown(const juce::MouseEvent&)
{
    if (inert)
        return;
    pressed = true;
    // Only momentary buttons send at the press; action and toggle buttons wait for
    // zcontrolMouseUp.
    if (ZControlButtonComponent::ZisMomentaryType(buttonType))
    {
        zsend(ZgetOnValue());
        const juce::int64 now = ZWidgetClock::ZnowMs();
        const juce::int64 hold = holdTime, repeat = repeatTime;
        timer.Zstop();
        releaseTime = now + hold;
        if (repeat > 0)
        {
            // The off gap lasts one hold time and the on part at least as long. Hold 50 and repeat
            // 300 give off at 250 and on again at 300; repeat 80 is too short for that, so off
            // comes at 50 and on at 100. With repeat 0 no timer starts and the value stays on
            // until the release.
            offTime = repeat < 2 * hold ? now + hold : now + repeat - hold;
            nextOnTime = now + juce::jmax(2 * hold, repeat);
            timer.ZstartFor(offTime - now);
        }
    }
    else if (buttonType < 1 || buttonType > 10)
        zlogUnknownType("zcontrolMouseDown");
    repaint();
}

void ZGUIControlButtonComponent::zcontrolMouseUp(const juce::MouseEvent&)
{
    if (inert)
        return;
    pressed = false;
    auto* model = ZgetButtonModel();
    if (ZControlButtonComponent::ZisActionType(buttonType))
    {
        if (model != nullptr)
            zsend(model->targetValue);
    }
    else if (ZControlButtonComponent::ZisToggleType(buttonType))
    {
        const auto range = attachment.ZgetRange();
        // A value between the ends goes to the minimum: 64 in a range of 0 to 127 becomes 0, and
        // the next click sends 127.
        zsend(zcurrent() == range.minimum ? range.maximum : range.minimum);
    }
    else if (ZControlButtonComponent::ZisMomentaryType(buttonType))
    {
        timer.Zstop();
        // Zeroing these ends the pulsing, since timerCallback does not look at pressed.
        // releaseTime is kept, as it still guards the minimum hold.
        nextOnTime = offTime = 0;
        if (model != nullptr && zcurrent() != ZgetOffValue())
        {
            const juce::int64 now = ZWidgetClock::ZnowMs();
            // With a hold of 50, a release after 20 ms leaves the off value to the timer 30 ms
            // later; a release after 80 ms sends it at once. If the pulsing is in its off gap,
            // there is nothing left to send.
            if (releaseTime > now)
                timer.ZstartFor(releaseTime - now);
            else
            {
                zsend(ZgetOffValue());
                releaseTime = 0;
            }
        }
    }
    else
        zlogUnknownType("zcontrolMouseUp");
    repaint();
}

void ZGUIControlButtonComponent::timerCallback()
{
    const juce::int64 now = ZWidgetClock::ZnowMs();
    timer.Zstop();
    if (ZgetButtonModel() == nullptr)
        return;
    // Read once, so the branches below judge the value found at entry and not one sent during this
    // tick.
    const juce::int64 v = zcurrent(), on = ZgetOnValue(), off = ZgetOffValue();
    const juce::int64 hold = holdTime, repeat = repeatTime;
    if (v == off && nextOnTime > 0)
    {
        if (nextOnTime > now)
            timer.ZstartFor(nextOnTime - now);
        else
        {
            zsend(on);
            // Same plan as at the press, but counted from this tick and not from the planned time,
            // so a late tick shifts the following pulses instead of crowding them.
            if (repeat < 2 * hold)
            {
                offTime = now + hold;
                nextOnTime = now + 2 * hold;
            }
            else
            {
                offTime = now + repeat - hold;
                nextOnTime = now + repeat;
            }
            releaseTime = now + hold;
            timer.ZstartFor(offTime - now);
            repaint();
        }
    }
    if (v == on && offTime > 0)
    {
        if (offTime > now)
            timer.ZstartFor(offTime - now);
        else
        {
            zsend(off);
            releaseTime = offTime = 0;
            // Starts the off gap; the tick at its end finds the off value and enters the branch
            // above.
            timer.ZstartFor(nextOnTime - now);
            repaint();
        }
        return;
    }
    // Testing for not off, instead of for on, also brings back a value that was changed to
    // something between the ends. Clearing all three times ends the schedule.
    if (v != off && releaseTime > 0)
    {
        if (releaseTime > now)
            timer.ZstartFor(releaseTime - now);
        else
        {
            zsend(off);
            releaseTime = nextOnTime = offTime = 0;
            repaint();
        }
    }
}

void ZGUIControlButtonComponent::paint(juce::Graphics& g)
{
    auto* model = ZgetButtonModel();
    if (model == nullptr)
        return;
    const int width = getWidth(), height = getHeight();
    // A visible border keeps its outermost pixel free of the fills below.
    const auto r = zisTransparent(borderColour) ? juce::Rectangle<float>(0.0f, 0.0f, (float) width, (float) height)
                                                : juce::Rectangle<float>(1.0f, 1.0f, (float) width - 2.0f,
                                                                         (float) height - 2.0f);
    const bool on = ZisOn();
    const juce::Colour state = on ? bodyColour : offColour;

    // The colours have to be chosen before the base class paints. Flat types leave the gradient's
    // side colour as it is, because gradient is off for them.
    switch (buttonType)
    {
    case 1:
        baseColour = juce::Colours::green;
        gradientSideColour = juce::Colours::white;
        break;
    case 2:
        baseColour = bodyColour;
        gradientSideColour = juce::Colours::white;
        break;
    case 4:
        baseColour = ZGUIConstant::C_controlToggleButtonCenterColour;
        gradientSideColour = ZGUIConstant::C_controlToggleButtonEdgeColour;
        break;
    case 5:
        baseColour = state;
        gradientSideColour = juce::Colours::white;
        break;
    case 10:
    case 13:
        baseColour = state;
        break;
    case 9:
        baseColour = bodyColour;
        break;
    case 3:
    case 6:
    case 7:
    case 8:
    case 11:
    case 12:
        // Round and picture types blank both colours, as their look comes from the ellipse or
        // picture drawn further down.
        baseColour = gradientSideColour = juce::Colours::transparentBlack;
        break;
    default:
        zlogUnknownType("paint");
        break;
    }
    ZGUIControlComponent::paint(g);

    if (zisRoundType(buttonType))
    {
        g.setGradientFill(juce::ColourGradient(state, r.getCentre(), juce::Colours::white, r.getBottomLeft(), true));
        g.fillEllipse(r);
    }

    g.setColour(ZGUIConstant::C_controlButtonOffCoverColour);
    const int action = model->targetValue;
    // A target of -1 switches the dimming off. Otherwise the button is dimmed while the control
    // holds another value: target 5 with current value 3 is dimmed, with 5 it is not.
    const bool actionDimmed = action != -1 && (juce::int64) action != zcurrent();
    if (buttonType == 4 && !on)
        g.fillRoundedRectangle(r, 5.0f);
    else if ((buttonType == 1 || buttonType == 2 || buttonType == 9) && actionDimmed)
        g.fillRoundedRectangle(r, 5.0f);
    else if (buttonType == 3 && actionDimmed)
        g.fillEllipse(r);

    if (buttonType == 7 || buttonType == 8 || buttonType == 12)
    {
        const juce::Image& picture = buttonType != 7 && on ? onImage : image;
        // Drawn opaque: the dimming colour set above would make the picture translucent.
        g.setOpacity(1.0f);
        if (picture.isValid())
            g.drawImage(picture, 0, 0, width, height, 0, 0, picture.getWidth(), picture.getHeight());
    }
    else
    {
        // These four types show the off text in both states; the others change to the on text.
        const bool offTextOnly = buttonType == 1 || buttonType == 2 || buttonType == 3 || buttonType == 9;
        const juce::String& text = offTextOnly || !on ? model->buttonOffText : model->buttonOnText;
        const float size = (float) model->fontSize;
        if (text.isNotEmpty() && size > 0.0f && ZisTextReadable(g, size))
        {
            g.setColour(textColour);
            g.setFont(juce::Font(size));
            g.drawFittedText(text, r.toNearestInt(), juce::Justification::centred, 10);
        }
    }

    // Comes last so that the pressed cover also lies over the picture or the text.
    if (pressed)
    {
        g.setColour(ZGUIConstant::C_controlButtonPressedCoverColour);
        if (zisRoundType(buttonType))
            g.fillEllipse(r);
        else if (buttonType >= 1 && buttonType <= 13)
            g.fillRoundedRectangle(r, 5.0f);
        else
            zlogUnknownType("paint");
    }
}
