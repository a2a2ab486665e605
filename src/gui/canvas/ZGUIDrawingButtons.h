#pragma once
// The navigation items of a control page on screen: the page button (text or picture) that asks
// its hosts for another page when released in control mode, the page and panel logout buttons,
// and the web-browser placeholder with its row of navigation buttons.
#include "gui/canvas/ZGUIDrawingComponent.h"

#include <memory>

class ZGUIDrawingPageButtonListener;

class ZGUIDrawingPageButtonComponent : public ZGUIDrawingComponent
{
public:
    explicit ZGUIDrawingPageButtonComponent(ZComponent* model);
    ~ZGUIDrawingPageButtonComponent() override;

    void ZobjectInitialize() override;
    // A changed button type lays the button out and repaints it; the picture is checked always.
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void zcontrolMouseDown(const juce::MouseEvent& e) override;
    // Released (wherever the pointer is): the hosts are told the target page.
    void zcontrolMouseUp(const juce::MouseEvent& e) override;

    // A host is held once; null is ignored.
    void ZaddPageButtonListener(ZGUIDrawingPageButtonListener* listener);
    void ZremovePageButtonListener(ZGUIDrawingPageButtonListener* listener);
    const juce::Array<ZGUIDrawingPageButtonListener*>& ZgetPageButtonListeners() const { return pageButtonListeners; }

    bool ZisPressed() const { return pressed; }
    int ZgetButtonType() const { return buttonType; }
    const juce::Image& ZgetPicture() const { return image; }

protected:
    // Ends the press and repaints; the subclasses then send their own request.
    void zrelease();
    // Calls f on every host, last registered first.
    template <typename F>
    void zcallPageButtonListeners(F&& f);

    bool pressed = false;
    juce::Array<ZGUIDrawingPageButtonListener*> pageButtonListeners; // not owned
    int buttonType = 0;

private:
    // Keeps the shown picture in step with the model's picture bytes and name.
    void zprepareImageCache();

    JUCE_DECLARE_NON_COPYABLE(ZGUIDrawingPageButtonComponent)
};

class ZGUIDrawingPageLogoutButtonComponent : public ZGUIDrawingPageButtonComponent
{
public:
    explicit ZGUIDrawingPageLogoutButtonComponent(ZComponent* model) : ZGUIDrawingPageButtonComponent(model) {}
    void zcontrolMouseUp(const juce::MouseEvent& e) override;
};

class ZGUIDrawingPanelLogoutButtonComponent : public ZGUIDrawingPageButtonComponent
{
public:
    explicit ZGUIDrawingPanelLogoutButtonComponent(ZComponent* model) : ZGUIDrawingPageButtonComponent(model) {}
    void zcontrolMouseUp(const juce::MouseEvent& e) override;
};

class ZGUIDrawingWebBrowserComponent : public ZGUIDrawingComponent, public juce::Button::Listener
{
public:
    explicit ZGUIDrawingWebBrowserComponent(ZComponent* model);
    ~ZGUIDrawingWebBrowserComponent() override;

    void ZobjectInitialize() override;
    // Each navigation button exists exactly while the model's flag for it is on.
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    // Places the buttons along the foot while the menu bar is shown.
    void resized() override;
    // The buttons only show where a browser's would be.
    void buttonClicked(juce::Button*) override {}

    juce::ImageButton* ZgetHomeButton() const { return homeButton.get(); }
    juce::ImageButton* ZgetBackButton() const { return backButton.get(); }
    juce::ImageButton* ZgetForwardButton() const { return forwardButton.get(); }
    juce::ImageButton* ZgetReloadButton() const { return reloadButton.get(); }

    bool showMenuBar = false;
    bool showBackButton = false;
    bool showForwardButton = false;
    bool showReloadButton = false;

    static const char* const C_placeholderText; // "Embedded Web Browser"

private:
    void zfollowFlag(bool flag, bool& field, std::unique_ptr<juce::ImageButton>& button, const char* icon);

    // Destroyed in reverse: reload, forward, back, home.
    std::unique_ptr<juce::ImageButton> homeButton;
    std::unique_ptr<juce::ImageButton> backButton;
    std::unique_ptr<juce::ImageButton> forwardButton;
    std::unique_ptr<juce::ImageButton> reloadButton;

    JUCE_DECLARE_NON_COPYABLE(ZGUIDrawingWebBrowserComponent)
};
