/*
 * Draws a drawing page's push buttons and a placeholder for an embedded web browser, and tells
 * listeners when a button is released. ZobtainDataFromModel copies the model's state into fields,
 * and paint and resized work largely from those, so a model change shows only after such a sync.
 * The page button and both logout buttons share one pressed flag and one listener list and differ
 * in the notice they send on mouse up. The browser block creates and destroys its navigation
 * buttons as the model's flags change, then lays them out in one row.
 */
#include "gui/canvas/ZGUIDrawingButtons.h"

#include "core/ZCallLastFirst.h"
#include "gui/canvas/ZDrawingItemGeometry.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZPictureSource.h"
#include "gui/panels/ZControlDisplay.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingWebBrowserComponent.h"

// ---- page button ----

ZGUIDrawingPageButtonComponent::ZGUIDrawingPageButtonComponent(ZComponent* model) : ZGUIDrawingComponent(model) {}

ZGUIDrawingPageButtonComponent::~ZGUIDrawingPageButtonComponent()
{
    pageButtonListeners.clear();
}

void ZGUIDrawingPageButtonComponent::ZaddPageButtonListener(ZGUIDrawingPageButtonListener* listener)
{
    // Null is ignored and a repeated registration has no effect, so a listener added twice is
    // still held once and a single removal takes it out.
    if (listener != nullptr)
        pageButtonListeners.addIfNotAlreadyThere(listener);
}

void ZGUIDrawingPageButtonComponent::ZremovePageButtonListener(ZGUIDrawingPageButtonListener* listener)
{
    pageButtonListeners.removeFirstMatchingValue(listener);
}

template <typename F>
void ZGUIDrawingPageButtonComponent::zcallPageButtonListeners(F&& f)
{
    ZcallLastFirst(pageButtonListeners, std::forward<F>(f));
}

void ZGUIDrawingPageButtonComponent::ZobjectInitialize()
{
    pressed = false;
    ZGUIDrawingComponent::ZobjectInitialize();
    // The type is taken from the model here, so the next ZobtainDataFromModel sees a difference
    // only if the model has changed since. It stays 0 when the model is of another class.
    buttonType = 0;
    if (auto* model = dynamic_cast<ZDrawingPageButtonComponent*>(dataModel))
    {
        buttonType = model->buttonType;
        zprepareImageCache();
    }
}

void ZGUIDrawingPageButtonComponent::ZobtainDataFromModel()
{
    ZGUIDrawingComponent::ZobtainDataFromModel();
    auto* model = dynamic_cast<ZDrawingPageButtonComponent*>(dataModel);
    if (model == nullptr)
        return;
    // With an unchanged type only the picture is refreshed. A new type is stored before the layout
    // and repaint, because paint chooses its branch from buttonType.
    if (model->buttonType == buttonType)
    {
        zprepareImageCache();
        return;
    }
    buttonType = model->buttonType;
    zprepareImageCache();
    resized();
    repaint();
}

void ZGUIDrawingPageButtonComponent::zprepareImageCache()
{
    auto* model = dynamic_cast<ZDrawingPageButtonComponent*>(dataModel);
    if (model == nullptr)
        return;
    const auto load = [model](const juce::String& path)
    {
        // The loader's error text is dropped here, so a failed load is not reported from this
        // class.
        juce::String error;
        return model->ZloadImageDataFromFile(path, error);
    };
    ZPictureSource::ZrefreshPicture(model->imageName, model->imageData, model->imageChanged, load,
                                    ZPictureSource::C_maxItemSide, image);
    // Read back after the refresh so the size matches the current picture; an invalid juce image
    // gives 0 by 0.
    imageWidth = image.getWidth();
    imageHeight = image.getHeight();
}

void ZGUIDrawingPageButtonComponent::paint(juce::Graphics& g)
{
    // Only a label button gets the body colour; any other type has a fully transparent base. It
    // must be set before zpaintBase runs.
    baseColour = buttonType == ZDrawingPageButtonComponent::C_labelButton ? bodyColour : juce::Colour(0x00000000);
    zpaintBase(g);
    auto* model = dynamic_cast<ZDrawingPageButtonComponent*>(dataModel);
    if (model == nullptr)
        return;
    if (buttonType == ZDrawingPageButtonComponent::C_imageButton)
    {
        if (image.isValid())
            g.drawImage(image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }
    else if (buttonType == ZDrawingPageButtonComponent::C_labelButton)
    {
        g.setColour(textColour);
        // The clamp keeps the font height positive and bounded: a model size of 0 becomes 0.1, and
        // 24 stays 24.
        g.setFont(g.getCurrentFont().withHeight(juce::jlimit(0.1f, 10000.0f, (float) model->fontSize)));
        // An empty label falls back to the name of the target page.
        const juce::String& text = model->label.isNotEmpty() ? model->label : model->pageName;
        g.drawFittedText(text, 0, 0, compWidth, compHeight, juce::Justification::centred, 5);
    }
    if (pressed)
    {
        // Drawn last so that the cover lies over the picture or text while the button is held.
        g.setColour(ZGUIConstant::C_controlButtonPressedCoverColour);
        g.fillRoundedRectangle(0.0f, 0.0f, (float) compWidth, (float) compHeight, 5.0f);
    }
}

void ZGUIDrawingPageButtonComponent::zcontrolMouseDown(const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

// Clears the flag without repainting; the mouse up handlers repaint after notifying the listeners.
void ZGUIDrawingPageButtonComponent::zrelease()
{
    pressed = false;
}

void ZGUIDrawingPageButtonComponent::zcontrolMouseUp(const juce::MouseEvent&)
{
    zrelease();
    if (auto* model = dynamic_cast<ZDrawingPageButtonComponent*>(dataModel))
    {
        // The name is copied because the listeners receive it by reference and may change the
        // model while they run.
        const juce::String page = model->pageName;
        zcallPageButtonListeners([&page](ZGUIDrawingPageButtonListener& l) { l.ZpageButtonPressedHandler(page); });
    }
    repaint();
}

void ZGUIDrawingPageLogoutButtonComponent::zcontrolMouseUp(const juce::MouseEvent&)
{
    zrelease();
    // The model serves only as a type check here, since the notice carries no data. The page press
    // notice of the base class is not sent.
    if (dynamic_cast<ZDrawingPageLogoutButtonComponent*>(dataModel) != nullptr)
        zcallPageButtonListeners([](ZGUIDrawingPageButtonListener& l) { l.ZpageLogoutPressedHandler(); });
    repaint();
}

void ZGUIDrawingPanelLogoutButtonComponent::zcontrolMouseUp(const juce::MouseEvent&)
{
    zrelease();
    if (dynamic_cast<ZDrawingPanelLogoutButtonComponent*>(dataModel) != nullptr)
        zcallPageButtonListeners([](ZGUIDrawingPageButtonListener& l) { l.ZpanelLogoutPressedHandler(); });
    repaint();
}

// ---- web browser ----

const char* const ZGUIDrawingWebBrowserComponent::C_placeholderText = "Embedded Web Browser";

ZGUIDrawingWebBrowserComponent::ZGUIDrawingWebBrowserComponent(ZComponent* model) : ZGUIDrawingComponent(model) {}

ZGUIDrawingWebBrowserComponent::~ZGUIDrawingWebBrowserComponent()
{
    reloadButton.reset();
    forwardButton.reset();
    backButton.reset();
    homeButton.reset();
}

void ZGUIDrawingWebBrowserComponent::ZobjectInitialize()
{
    // Cleared before the first sync so that each flag set in the model counts as a change and
    // creates its button.
    showMenuBar = showBackButton = showForwardButton = showReloadButton = false;
    ZGUIDrawingComponent::ZobjectInitialize();
    if (auto blank = ZPictureSource::ZblankImage(); blank.isValid())
    {
        image = blank;
        imageWidth = image.getWidth();
        imageHeight = image.getHeight();
    }
}

// Acts on changes only. Starting from false with no button, a true flag creates one, a second true
// returns at once, and a later false finds the button, detaches it and destroys it.
void ZGUIDrawingWebBrowserComponent::zfollowFlag(bool flag, bool& field, std::unique_ptr<juce::ImageButton>& button,
                                                 const char* icon)
{
    if (flag == field)
        return;
    field = flag;
    if (button != nullptr)
    {
        button->removeListener(this);
        removeChildComponent(button.get());
        button.reset();
        return;
    }
    if (!flag)
        return;
    button = std::make_unique<juce::ImageButton>(juce::String());
    const juce::Image picture = ZPictureSource::ZresourceImage(icon);
    // The button does not size itself to the picture; resized gives it its bounds. The hover and
    // pressed images are empty, so juce reuses the normal picture, at 0.8 opacity instead of 1.0.
    button->setImages(false, true, true, picture, 1.0f, juce::Colour(0x00000000), juce::Image(), 0.8f,
                      juce::Colour(0x00000000), juce::Image(), 0.8f, juce::Colour(0x00000000));
    button->addListener(this);
    addAndMakeVisible(button.get());
    // While the page is designed the covers, not the buttons, take the mouse.
    zkeepCoversInFront();
}

void ZGUIDrawingWebBrowserComponent::ZobtainDataFromModel()
{
    ZGUIDrawingComponent::ZobtainDataFromModel();
    auto* model = dynamic_cast<ZDrawingWebBrowserComponent*>(dataModel);
    if (model == nullptr)
        return;
    // The home button has no flag of its own and follows the menu bar flag.
    zfollowFlag(model->showMenu, showMenuBar, homeButton, "WebHome_png");
    zfollowFlag(model->showBack, showBackButton, backButton, "WebBack_png");
    zfollowFlag(model->showForward, showForwardButton, forwardButton, "WebForward_png");
    zfollowFlag(model->showReload, showReloadButton, reloadButton, "WebRefresh_png");
    // Needed after the flags are followed, because a newly created button has no bounds yet.
    resized();
}

void ZGUIDrawingWebBrowserComponent::resized()
{
    // Done before the early return so that the covers fit the block even without a menu bar.
    zsizeCovers();
    if (!showMenuBar)
        return;
    juce::ImageButton* placed[4];
    int m = 0;
    if (homeButton != nullptr)
        placed[m++] = homeButton.get();
    if (showBackButton && backButton != nullptr)
        placed[m++] = backButton.get();
    if (showForwardButton && forwardButton != nullptr)
        placed[m++] = forwardButton.get();
    if (showReloadButton && reloadButton != nullptr)
        placed[m++] = reloadButton.get();
    // Absent buttons leave no gap: with only home and reload, m is 2 and reload sits at firstX
    // plus one step.
    const auto row = ZDrawingItemGeometry::ZwebButtonRow(getWidth(), getHeight(), m);
    int x = row.firstX;
    for (int i = 0; i < m; ++i, x += row.step)
        placed[i]->setBounds(x, row.y, ZDrawingItemGeometry::C_webButtonSide, ZDrawingItemGeometry::C_webButtonSide);
}

void ZGUIDrawingWebBrowserComponent::paint(juce::Graphics& g)
{
    baseColour = bodyColour;
    zpaintBase(g);
    if (!image.isValid())
        return;
    const int w = getWidth(), h = getHeight();
    // Leaves a 2 pixel margin, and 32 pixels at the bottom for the menu bar when shown. A 200 by
    // 100 block gives a 196 by 66 picture with the bar and 196 by 96 without. A block 4 pixels
    // wide or less gives an empty area, and the picture is skipped.
    const juce::Rectangle<int> area(2, 2, w - 4, showMenuBar ? h - 34 : h - 4);
    if (!area.isEmpty())
        g.drawImage(image, area.toFloat(), juce::RectanglePlacement::stretchToFit);
    g.drawText(C_placeholderText, 0, 0, compWidth, compHeight, juce::Justification::centred, true);
}
