#include "app/panels/ZSidePanels.h"

#include "app/panels/ZConsoleWanDeviceDialog.h"
#include "core/ZCallLastFirst.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZTextOr.h"

std::unique_ptr<ZComponentSelectionPanel> ZComponentSelectionPanel::C_Singleton;
std::unique_ptr<ZObjectPropertyPanel> ZObjectPropertyPanel::C_Singleton;

namespace
{
juce::Path zarrow(bool pointsLeft)
{
    juce::Path p;
    if (pointsLeft)
        p.addTriangle(14, 4, 14, 16, 5, 10);
    else
        p.addTriangle(6, 4, 6, 16, 15, 10);
    return p;
}
} // namespace

ZSidePanel::ZSidePanel(ZorvanTopLevelPanelType kind, bool leftEdge, const juce::String& title,
                       juce::Colour titleBackground, juce::Colour titleText, juce::Colour noticeBackground)
    : panelKind(kind)
{
    constrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
    constrainer->setMinimumWidth(100);
    constrainer->setMaximumWidth(350);
    border = std::make_unique<juce::ResizableBorderComponent>(this, constrainer.get());
    border->setBorderThickness(leftEdge ? juce::BorderSize<int>(0, 0, 0, 3) : juce::BorderSize<int>(0, 3, 0, 0));
    titleLabel.setText(title, juce::dontSendNotification);
    titleLabel.setColour(juce::Label::backgroundColourId, titleBackground);
    titleLabel.setColour(juce::Label::textColourId, titleText);
    titleLabel.setJustificationType(juce::Justification::centred);
    titleLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    verticalTitle = std::make_unique<ZRotatableLabel>(title, titleBackground, titleText, 20.0f, 1);
    restoreStrip.setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    restoreStrip.ZaddClickListener(this);
    // The library's minimise arrow points left (to its edge), the property panel's right.
    minimiseButton.setShape(zarrow(leftEdge), false, true, false);
    restoreButton.setShape(zarrow(!leftEdge), false, true, false);
    minimiseButton.addListener(this);
    restoreButton.addListener(this);
    // The arrows' names and tips: "Minimize Window", "Resume Window".
    minimiseButton.setButtonText(ZtooltipOr(40, "Minimize Window"));
    minimiseButton.setTooltip(minimiseButton.getButtonText());
    restoreButton.setButtonText(ZtooltipOr(39, "Resume Window"));
    restoreButton.setTooltip(restoreButton.getButtonText());
    onlineNotice.setText(ZlabelOr(274, "Under ONLINE mode\nSelection Not Available"), juce::dontSendNotification);
    onlineNotice.setColour(juce::Label::backgroundColourId, noticeBackground);
    onlineNotice.setColour(juce::Label::textColourId, titleText);
    onlineNotice.setJustificationType(juce::Justification::centred);
    onlineNotice.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
}

ZSidePanel::~ZSidePanel()
{
    resizeListeners.clear();
}

void ZSidePanel::zaddComponents(juce::Component& contentComponent)
{
    addAndMakeVisible(contentComponent);
    addAndMakeVisible(*border);
    addAndMakeVisible(minimiseButton);
    addChildComponent(restoreButton);
    addChildComponent(*verticalTitle);
    addChildComponent(restoreStrip);
    addAndMakeVisible(titleLabel);
}

void ZSidePanel::ZaddResizeListener(ZTopLevelPanelResizeListener* listener)
{
    if (listener != nullptr)
        resizeListeners.addIfNotAlreadyThere(listener);
}

void ZSidePanel::ZremoveResizeListener(ZTopLevelPanelResizeListener* listener)
{
    resizeListeners.removeAllInstancesOf(listener);
}

void ZSidePanel::znotifyResize()
{
    if (!minimised && getWidth() > 20)
        panelWidth = getWidth();
    ZcallLastFirst(resizeListeners,
                   [this](ZTopLevelPanelResizeListener& l) { l.ZtopLevelPanelResizedHandler(panelKind); });
}

void ZSidePanel::zminimizePanel(bool minimise)
{
    if (minimise == minimised)
        return;
    minimised = minimise;
    minimiseButton.setVisible(!minimised);
    restoreButton.setVisible(minimised);
    verticalTitle->setVisible(minimised);
    restoreStrip.setVisible(minimised);
    onlineNotice.setVisible(!minimised && onlineState == 1);
    znotifyResize();
}

void ZSidePanel::ZsetOnlineState(int state)
{
    onlineState = state;
    if (state == 1)
    {
        if (onlineNotice.getParentComponent() != this)
            addChildComponent(onlineNotice);
        onlineNotice.toFront(false);
    }
    else
        removeChildComponent(&onlineNotice);
    onlineNotice.setVisible(state == 1 && !minimised);
}

void ZSidePanel::buttonClicked(juce::Button* button)
{
    if (button == &minimiseButton)
        zminimizePanel(true);
    else if (button == &restoreButton)
        zminimizePanel(false);
}

void ZSidePanel::ZclickableLabelMouseUp(const juce::MouseEvent& event)
{
    if (event.eventComponent == &restoreStrip || event.originalComponent == &restoreStrip)
        zminimizePanel(false);
}

// ---- component library ----

ZComponentSelectionPanel::ZComponentSelectionPanel()
    : ZSidePanel(0, true, ZlabelOr(238, "Component Library"), ZGUIConstant::C_objectSelectionTitleBackgroundColour,
                 ZGUIConstant::C_objectSelectionTitleTextColour,
                 ZGUIConstant::C_objectSelectionDisabledBackgroundColour)
{
    titleLabel.setTooltip(ZtooltipOr(171, "This panel is a context sensitive panel that will list all available "
                                          "objects that are available for your use. You can drag and drop items "
                                          "from this panel into the editing area."));
    display = std::make_unique<ZComponentSelectionDisplay>();
    zaddComponents(*display);
}

ZComponentSelectionPanel::~ZComponentSelectionPanel()
{
    removeAllChildren();
}

ZComponentSelectionPanel* ZComponentSelectionPanel::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

void ZComponentSelectionPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    display->setBounds(0, 20, w, h - 20);
    border->setBounds(0, 0, w, h);
    onlineNotice.setBounds(0, 20, w - 3, h - 20);
    minimiseButton.setBounds(w - 20, 0, 20, 20);
    restoreButton.setBounds(w - 20, 0, 20, 20);
    titleLabel.setBounds(0, 0, w - 20, 20);
    verticalTitle->setBounds(0, 20, h - 20, w); // turned a quarter: shown over (0, 20, w, h - 20)
    restoreStrip.setBounds(0, 20, w, h - 20);
    znotifyResize();
}

void ZComponentSelectionPanel::ZsetOnlineState(int state)
{
    ZSidePanel::ZsetOnlineState(state);
    display->treeView.setVisible(state != 1);
}

void ZComponentSelectionPanel::ZsetProjectPreset(ZProjectPresetContainer* presets)
{
    display->ZsetProjectPreset(presets);
}

// ---- property panel ----

ZObjectPropertyPanel::ZObjectPropertyPanel()
    : ZSidePanel(1, false, ZlabelOr(239, "Object Property"), ZGUIConstant::C_propertyPanelTitleBackgroundColour,
                 ZGUIConstant::C_propertyPanelTitleTextColour, ZGUIConstant::C_propertyPanelDisabledBackgroundColour)
{
    titleLabel.setTooltip(ZTooltips::ZgetTooltip(172));
    propertyDisplay = std::make_unique<ZObjectPropertyDisplay>();
    scrollWindow = std::make_unique<juce::Viewport>();
    scrollWindow->setViewedComponent(propertyDisplay.get(), false);
    zaddComponents(*scrollWindow);
}

ZObjectPropertyPanel::~ZObjectPropertyPanel()
{
    removeAllChildren();
    scrollWindow->setViewedComponent(nullptr, false);
    propertyDisplay.reset();
    scrollWindow.reset();
}

ZObjectPropertyPanel* ZObjectPropertyPanel::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

void ZObjectPropertyPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    scrollWindow->setBounds(0, 20, w, h - 20);
    // The inspector lays itself out for the width it is given: never narrower than 200.
    propertyDisplay->availableWidth = w >= 201 ? w : 200;
    propertyDisplay->visibleHeight = h;
    propertyDisplay->zrepositionAttributes();
    border->setBounds(0, 0, w, h);
    onlineNotice.setBounds(3, 20, w - 6, h - 20);
    minimiseButton.setBounds(0, 0, 20, 20);
    restoreButton.setBounds(0, 0, 20, 20);
    titleLabel.setBounds(20, 0, w - 20, 20);
    verticalTitle->setBounds(0, 20, h - 20, w); // turned a quarter: shown over (0, 20, w, h - 20)
    restoreStrip.setBounds(0, 20, w, h - 20);
    znotifyResize();
}

// ---- start-up ----

void ZMainWindowPanels::ZcreatePanels()
{
    jassert(ZComponentSelectionPanel::C_Singleton == nullptr && ZObjectPropertyPanel::C_Singleton == nullptr &&
            ZConsoleWanDeviceDialog::C_Singleton == nullptr);
    if (ZComponentSelectionPanel::C_Singleton == nullptr)
        ZComponentSelectionPanel::C_Singleton = std::make_unique<ZComponentSelectionPanel>();
    if (ZObjectPropertyPanel::C_Singleton == nullptr)
        ZObjectPropertyPanel::C_Singleton = std::make_unique<ZObjectPropertyPanel>();
    if (ZConsoleWanDeviceDialog::C_Singleton == nullptr)
        ZConsoleWanDeviceDialog::C_Singleton = std::make_unique<ZConsoleWanDeviceDialog>();
}

void ZMainWindowPanels::ZdeletePanels()
{
    ZConsoleWanDeviceDialog::C_Singleton.reset();
    ZObjectPropertyPanel::C_Singleton.reset();
    ZComponentSelectionPanel::C_Singleton.reset();
}
