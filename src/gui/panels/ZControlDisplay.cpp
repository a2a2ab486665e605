/*
 * Switches children and wires to control mode as they arrive, and passes page button presses on to
 * the registered page change listeners. A background change runs from
 * ZcontainerBackgroundChangedHandler through ZshowBackground to zshowColour, which tests
 * backgroundImage and so must come after the picture is settled. Painting puts the picture down
 * first and leaves the rest to the base class. tolmarSubscribed remembers the last subscription
 * state, so that repeated calls do nothing.
 */
#include "gui/panels/ZControlDisplay.h"

#include "gui/canvas/ZGUIDrawingButtons.h"
#include "gui/controls/ZControlWidgetBinding.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/foundation/ZGUILink.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/panels/ZBackgroundImage.h"
#include "model/containers/ZControlPanelContainer.h"

ZControlDisplay::ZControlDisplay(ZBaseContainer* container) : ZSelectableDisplay(container)
{
    if (auto* panel = dynamic_cast<ZControlPanelContainer*>(container))
    {
        // The handler takes non-const references, so it gets local copies and cannot alter the
        // page's own strings.
        juce::String colour = panel->bgColor, image = panel->imgName;
        ZcontainerBackgroundChangedHandler(colour, image);
    }
    tolmarSubscribed = false;
    showZoomSlider = true;
    operatingMode = Z_GUI_CONTROL_MODE;
    dragAndDropSupport = false;
}

ZControlDisplay::~ZControlDisplay()
{
    pageChangeListeners.clear();
    backgroundImage = {};
}

bool ZControlDisplay::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // Taken before the move, which leaves owned empty. It is used only once the base class has
    // accepted the object.
    auto* gui = owned.get();
    if (!ZSelectableDisplay::ZaddChild(std::move(owned)))
        return false;
    if (auto* component = dynamic_cast<ZGUIComponent*>(gui))
        component->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
    if (auto* button = dynamic_cast<ZGUIDrawingPageButtonComponent*>(gui))
        button->ZaddPageButtonListener(this);
    return true;
}

void ZControlDisplay::ZshowWire(ZGUILink& wire)
{
    ZSelectableDisplay::ZshowWire(wire);
    wire.ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
}

std::unique_ptr<ZBaseObject> ZControlDisplay::ZremoveChild(ZBaseObject* gui)
{
    // Unregistering comes first: the caller receives ownership, and the button may outlive this
    // display.
    if (auto* button = dynamic_cast<ZGUIDrawingPageButtonComponent*>(gui))
        button->ZremovePageButtonListener(this);
    return ZSelectableDisplay::ZremoveChild(gui);
}

void ZControlDisplay::ZcontainerBackgroundChangedHandler(juce::String& colourName, juce::String&)
{
    auto* panel = dynamic_cast<ZControlPanelContainer*>(modelContainer);
    if (panel == nullptr)
    {
        zshowColour(colourName);
        return;
    }
    // The name is the page's own, not the argument's.
    if (panel->imgName.isEmpty())
    {
        // An empty name removes the picture, unlike a failed load below, which changes only the
        // colour.
        ZshowBackground(colourName, nullptr);
        return;
    }
    juce::String message;
    if ((panel->imgData.getSize() == 0 || panel->imgDataStale) && !panel->ZloadBackgroundImageDataFromImageName(message))
    {
        zshowColour(colourName); // the picture shown stays
        return;
    }
    ZshowBackground(colourName, &panel->imgData);
}

void ZControlDisplay::ZshowBackground(const juce::String& colourName, const juce::MemoryBlock* imageBytes)
{
    if (imageBytes == nullptr || imageBytes->getSize() == 0)
    {
        backgroundImage = {};
        backgroundImageWidth = backgroundImageHeight = 0;
    }
    else
    {
        auto decoded = ZBackgroundImage::Zdecode(imageBytes->getData(), imageBytes->getSize(), true);
        if (decoded.isValid())
        {
            const bool first = !backgroundImage.isValid();
            // rescaled returns the same image when the size already matches, so the old picture
            // may share its pixels with the cache. Dropping it first lets the purge free them,
            // while decoded keeps the new picture alive.
            backgroundImage = {};
            juce::ImageCache::releaseUnusedImages();
            const int w = juce::jmax(1, modelContainer != nullptr ? modelContainer->width : decoded.getWidth());
            const int h = juce::jmax(1, modelContainer != nullptr ? modelContainer->height : decoded.getHeight());
            // The cast widens the product before it can overflow an int. A 4096 x 4096 page just
            // fits the limit of 16777216 pixels; 5000 x 4000 does not, which leaves an invalid
            // image, sizes of 0 and the plain colour.
            const bool fits = (juce::int64) w * h <= ZBackgroundImage::C_maxPixels;
            backgroundImage = fits ? decoded.rescaled(w, h) : juce::Image();
            backgroundImageWidth = backgroundImage.getWidth();
            backgroundImageHeight = backgroundImage.getHeight();
            if (first && backgroundImage.isValid())
                setBufferedToImage(true);
        }
    }
    zshowColour(colourName);
}

void ZControlDisplay::zshowColour(const juce::String& colourName)
{
    // Only this exact spelling turns the plain background off. The same name in another letter
    // case keeps it on with a fully transparent colour, as does an unknown name.
    const bool transparentExact = colourName == ZComponent::C_transparentBlackName;
    if (colourName.isEmpty() || transparentExact || backgroundImage.isValid())
        plainBackground = false;
    else
    {
        juce::Colour colour{0x00000000};
        if (!colourName.equalsIgnoreCase(ZComponent::C_transparentBlackName) &&
            !colourName.equalsIgnoreCase(ZComponent::C_transparentWhiteName) &&
            !colourName.equalsIgnoreCase(ZComponent::C_transparentName))
            colour = juce::Colours::findColourForName(colourName, juce::Colours::transparentBlack);
        plainBackground = true;
        plainColour = colour;
    }
    repaint();
}

void ZControlDisplay::paint(juce::Graphics& g)
{
    if (backgroundImage.isValid())
    {
        const auto clip = g.getClipBounds();
        const int logicalW = backgroundImageWidth;
        const int logicalH = backgroundImageHeight;
        if (getWidth() == logicalW && getHeight() == logicalH)
            g.drawImage(backgroundImage, clip.getX(), clip.getY(), clip.getWidth(), clip.getHeight(), clip.getX(),
                        clip.getY(), clip.getWidth(), clip.getHeight());
        else if (getWidth() > 0 && getHeight() > 0)
        {
            // Maps the clip from component to picture coordinates. With a picture 1000 wide in a
            // component 500 wide, sx is 2, so a clip at x 100, width 50 reads from x 200, width
            // 100.
            const double sx = (double) logicalW / getWidth();
            const double sy = (double) logicalH / getHeight();
            g.drawImage(backgroundImage, clip.getX(), clip.getY(), clip.getWidth(), clip.getHeight(),
                        (int) (clip.getX() * sx), (int) (clip.getY() * sy), (int) (clip.getWidth() * sx),
                        (int) (clip.getHeight() * sy));
        }
    }
    ZSelectableDisplay::paint(g);
}

void ZControlDisplay::ZpageButtonPressedHandler(const juce::String& pageName)
{
    // The helper walks backwards and checks the size again before each call, so a listener may
    // unregister during its call. If the call at index 2 of three removes two listeners, the next
    // index, 1, is pulled back to 0.
    zcallPageListeners([&](ZControlPanelPageChangeListener& l) { l.ZpageChangeRequestHandler(pageName); });
}

void ZControlDisplay::ZpageLogoutPressedHandler()
{
    zcallPageListeners([](ZControlPanelPageChangeListener& l) { l.ZpageLogoutRequestHandler(); });
}

void ZControlDisplay::ZpanelLogoutPressedHandler()
{
    zcallPageListeners([](ZControlPanelPageChangeListener& l) { l.ZpanelLogoutRequestHandler(); });
}

void ZControlDisplay::ZaddPageChangeListener(ZControlPanelPageChangeListener* listener)
{
    // Refusing duplicates means a listener gets each request once, and a single removal is enough.
    if (listener != nullptr)
        pageChangeListeners.addIfNotAlreadyThere(listener);
}

void ZControlDisplay::ZremovePageChangeListener(ZControlPanelPageChangeListener* listener)
{
    pageChangeListeners.removeFirstMatchingValue(listener);
}

void ZControlDisplay::ZsetDisplayAssociatedDevice(juce::int64 deviceProjectID,
                                                  ZDeviceGenericParameterID* deviceParameters)
{
    ZbindControlWidgets(*this, deviceProjectID, deviceParameters);
}

void ZControlDisplay::ZcheckControlDisplayTolmarSubscriptionState(bool shown, bool online)
{
    // From the unsubscribed state, shown but offline changes nothing, shown and online subscribes,
    // and losing either one unsubscribes.
    const bool subscribe = shown && online;
    if (subscribe == tolmarSubscribed)
        return;
    tolmarSubscribed = subscribe;
    ZsubscribeControlWidgets(*this, subscribe);
}
