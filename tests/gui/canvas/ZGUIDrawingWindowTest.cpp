// Drawing items of a control page in a real window, driven by the mouse and keys alone: while
// the page is designed the edit cover takes clicks (a label is edited in place, an unfilled shape
// lets clicks through its middle); on the run-time display a page button tells the display on
// release, and a selected item is tinted orange.
#include "gui/canvas/ZGUIDrawingButtons.h"
#include "gui/canvas/ZGUIDrawingItems.h"
#include "gui/editors/ZControlPanelEditor.h"
#include "gui/harness/ZGuiHarness.h"
#include "gui/panels/ZControlDisplay.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingShapes.h"
#include "texts/ZLabelText.h"

#include "ZDrawingItemTestSupport.h"

namespace
{
template <class Model>
Model* zaddItem(ZControlPanelContainer& page, int x, int y, int w, int h)
{
    auto model = zmodel<Model>(x, y, w, h);
    if (model == nullptr || !page.ZaddChild(model.get()))
        return nullptr;
    return model.release();
}

template <class Twin>
Twin* ztwinIn(ZSelectableDisplay& display, ZBaseObject* model)
{
    for (auto* child : display.ZgetChildList())
        if (auto* twin = dynamic_cast<Twin*>(child); twin != nullptr && twin->ZgetDataModel() == model)
            return twin;
    return nullptr;
}

struct Host : ZControlPanelPageChangeListener
{
    void ZpageChangeRequestHandler(const juce::String& page) override { log.add("page " + page); }
    void ZpageLogoutRequestHandler() override { log.add("page logout"); }
    void ZpanelLogoutRequestHandler() override { log.add("panel logout"); }
    juce::StringArray log;
};

struct Page
{
    Page()
    {
        static_cast<ZBaseContainer&>(page).width = 600;
        static_cast<ZBaseContainer&>(page).height = 400;
    }
    ZControlPanelContainer page;
};
} // namespace

TEST(ZGUIDrawingWindowTest, WhileDesigningALabelIsEditedInPlaceAndShapesLetClicksThroughTheirMiddle)
{
    Page p;
    auto* labelModel = zaddItem<ZDrawingLabelComponent>(p.page, 40, 40, 120, 30);
    ASSERT_NE(labelModel, nullptr);
    labelModel->labelText = "Lobby";
    auto* rectangleModel = zaddItem<ZDrawingRectangleComponent>(p.page, 240, 40, 200, 200);
    ASSERT_NE(rectangleModel, nullptr);
    ztest::ZTestWindow window;
    ZControlPanelEditor editor(&p.page);
    window.ZsetSlot(window.canvas, editor);
    editor.ZinstantiateContainerGUIComponent();
    editor.ZsetEditingState(true);
    auto* label = ztwinIn<ZGUIDrawingLabelComponent>(editor, labelModel);
    auto* rectangle = ztwinIn<ZGUIDrawingRectangleComponent>(editor, rectangleModel);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(window.ZtakeFocus(editor));
    ztest::ZUser user;

    // A click on the label lands on its edit cover and selects it.
    window.Zclick(*label, {60, 15});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return label->ZgetSelectState(); }));
    EXPECT_TRUE(label->ZisCoverShown(label->ZgetSelectionCover()));

    // A double click edits the text in place; Return writes it into the model.
    window.ZdoubleClick(*label, {60, 15});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return label->ZgetTextLabel().isBeingEdited(); }));
    user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::ctrlModifier, 'a'));
    user.Ztype("Foyer");
    user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !label->ZgetTextLabel().isBeingEdited(); }));
    EXPECT_EQ(labelModel->labelText, "Foyer");
    EXPECT_EQ(label->getChildren().getFirst(), &label->ZgetTextLabel()) << "back behind the covers";

    // Escape discards an edit.
    window.ZdoubleClick(*label, {60, 15});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return label->ZgetTextLabel().isBeingEdited(); }));
    user.Ztype("x");
    user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !label->ZgetTextLabel().isBeingEdited(); }));
    EXPECT_EQ(labelModel->labelText, "Foyer");

    // The unfilled rectangle's middle lets the click through to the page (which clears the
    // selection); its border selects it.
    window.Zclick(*rectangle, {100, 100});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !label->ZgetSelectState(); }));
    EXPECT_FALSE(rectangle->ZgetSelectState());
    window.Zclick(*rectangle, {2, 100});
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return rectangle->ZgetSelectState(); }));
}

TEST(ZGUIDrawingWindowTest, TheEditingMenuOfAnItemIsPickedByKeysAndActsOnThePage)
{
    Page p;
    auto* ellipseModel = zaddItem<ZDrawingEllipseComponent>(p.page, 40, 40, 120, 80);
    ASSERT_NE(ellipseModel, nullptr);
    ellipseModel->fillArea = true;
    ASSERT_NE(zaddItem<ZDrawingLineComponent>(p.page, 240, 40, 120, 20), nullptr);
    ztest::ZTestWindow window;
    ZControlPanelEditor editor(&p.page);
    window.ZsetSlot(window.canvas, editor);
    editor.ZinstantiateContainerGUIComponent();
    editor.ZsetEditingState(true);
    auto* ellipse = ztwinIn<ZGUIDrawingEllipseComponent>(editor, ellipseModel);
    ASSERT_NE(ellipse, nullptr);

    // Right click on the item: its menu; down twice is Delete.
    window.Zclick(*ellipse, {60, 40}, {}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    EXPECT_NE(ztest::ZUser::ZfindText(ZLabelText::ZgetLabelText(89)), nullptr) << "Delete is offered";
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey));
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey));
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return p.page.ZgetChildList().size() == 1; }));
    EXPECT_EQ(editor.ZgetChildList().size(), 1);
}

TEST(ZGUIDrawingWindowTest, OnTheRunningPageAButtonReleasedAnywhereTellsTheDisplay)
{
    Page p;
    auto* buttonModel = zaddItem<ZDrawingPageButtonComponent>(p.page, 40, 40, 120, 40);
    ASSERT_NE(buttonModel, nullptr);
    buttonModel->pageName = "Lobby";
    buttonModel->fillColour = "white";
    auto* logoutModel = zaddItem<ZDrawingPanelLogoutButtonComponent>(p.page, 40, 120, 120, 40);
    ASSERT_NE(logoutModel, nullptr);
    auto* shapeModel = zaddItem<ZDrawingEllipseComponent>(p.page, 300, 40, 100, 60);
    ASSERT_NE(shapeModel, nullptr);
    shapeModel->fillArea = true;
    ztest::ZTestWindow window;
    ZControlDisplay display(&p.page);
    window.ZsetSlot(window.canvas, display);
    display.ZinstantiateContainerGUIComponent();
    Host host;
    display.ZaddPageChangeListener(&host);
    auto* button = ztwinIn<ZGUIDrawingPageButtonComponent>(display, buttonModel);
    auto* logout = ztwinIn<ZGUIDrawingPanelLogoutButtonComponent>(display, logoutModel);
    auto* shape = ztwinIn<ZGUIDrawingEllipseComponent>(display, shapeModel);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(logout, nullptr);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(button->ZgetGUIOperatingMode(), Z_GUI_CONTROL_MODE);
    EXPECT_FALSE(button->ZisCoverShown(button->ZgetEditCover()));

    // Pressed: drawn pressed, nothing sent yet; released far outside: the page request.
    window.ZmouseDown(*button, {60, 20});
    ztest::ZpumpFor(20);
    EXPECT_TRUE(button->ZisPressed());
    EXPECT_TRUE(host.log.isEmpty());
    const auto pressed = window.createComponentSnapshot(window.getLocalArea(button, button->getLocalBounds()));
    window.ZmouseUp(*button, {400, 300});
    ztest::ZpumpFor(20);
    EXPECT_FALSE(button->ZisPressed());
    EXPECT_EQ(host.log.joinIntoString("|"), "page Lobby");
    const auto released = window.createComponentSnapshot(window.getLocalArea(button, button->getLocalBounds()));
    EXPECT_NE(pressed.getPixelAt(10, 20), released.getPixelAt(10, 20)) << "the pressed cover goes";

    window.Zclick(*logout, {60, 20});
    ztest::ZpumpFor(20);
    EXPECT_EQ(host.log.joinIntoString("|"), "page Lobby|panel logout");

    // A filled shape catches nothing while the page runs.
    window.Zclick(*shape, {50, 30});
    ztest::ZpumpFor(20);
    EXPECT_EQ(host.log.size(), 2);

    // Ctrl-click selects the button instead of pressing it: tinted orange, no request.
    window.Zclick(*button, {60, 20}, juce::ModifierKeys::ctrlModifier);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return button->ZgetSelectState(); }));
    EXPECT_EQ(host.log.size(), 2);
    window.repaint();
    ztest::ZpumpFor(50);
    const auto selected = window.createComponentSnapshot(window.getLocalArea(button, button->getLocalBounds()));
    const juce::Colour tint = juce::Colours::white.overlaidWith(juce::Colour(0x80FFA500));
    ztest::ZexpectPixel(selected, {20, 20}, tint.overlaidWith(juce::Colour(0x4cffa500)), 12, "selected button");

    // The display no longer told once the button is removed from it.
    auto removed = display.ZremoveChild(button);
    ASSERT_NE(removed, nullptr);
    EXPECT_TRUE(static_cast<ZGUIDrawingPageButtonComponent*>(removed.get())->ZgetPageButtonListeners().isEmpty());
}
