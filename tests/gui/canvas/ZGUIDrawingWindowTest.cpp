// Drawing items of a control page in a real window, driven by the mouse and keys alone: while
// the page is designed the edit cover takes clicks (a label is edited in place, an unfilled shape
// lets clicks through its middle); on the run-time display a page button tells the display on
// release, and a selected item is tinted orange. An image item's picture is chosen in the
// inspector and found by its name; a web-browser item's button row follows the inspector's ticks.
#include "gui/canvas/ZGUIDrawingButtons.h"
#include "gui/canvas/ZGUIDrawingItems.h"
#include "gui/editors/ZControlPanelEditor.h"
#include "gui/foundation/ZPictureSource.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "gui/panels/ZControlDisplay.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingShapes.h"
#include "texts/ZLabelText.h"

#include "ZScriptedPrompter.h"

#include "ZDrawingItemTestSupport.h"

namespace
{
template <class Model>
Model* zaddItem(ZControlPanelContainer& page, int x, int y, int w, int h)
{
    auto model = zmodel<Model>(x, y, w, h);
    auto* added = model.get();
    if (model == nullptr || !page.ZaddChild(std::move(model)))
        return nullptr;
    return added;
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

// The inspector beside the page, shown what the editor has selected, as the application links them.
struct Inspector : ZEditorSelectionListener
{
    explicit Inspector(ztest::ZTestWindow& window) : previous(ZBaseEditor::ZgetSelectionListener())
    {
        display.availableWidth = window.inspector.getWidth();
        display.visibleHeight = 4000;
        window.inspector.addAndMakeVisible(display);
        ZBaseEditor::ZsetSelectionListener(this);
    }
    ~Inspector() override
    {
        display.ZclearSelection();
        ZBaseEditor::ZsetSelectionListener(previous);
    }
    void ZeditorSelectionChanged(ZBaseEditor& editor, bool editing) override
    {
        display.ZrefreshFromDisplay(editor, editing);
    }
    void ZeditorDestroyed(ZBaseEditor&) override { display.ZclearSelection(); }

    // The box of the property once the inspector shows it.
    template <class Box>
    Box* box(int property)
    {
        if (!ztest::ZpumpUntil([&] { return display.ZisPropertyShown(property); }, 3000))
            return nullptr;
        return dynamic_cast<Box*>(display.ZgetBox(property));
    }

    ZObjectPropertyDisplay display;
    ZEditorSelectionListener* previous;
};

// The page open for design in its editor, the inspector beside it.
struct Designing
{
    explicit Designing(ZControlPanelContainer& page) : editor(&page)
    {
        window.ZsetSlot(window.canvas, editor);
        editor.ZinstantiateContainerGUIComponent();
        editor.ZsetEditingState(true);
    }
    ztest::ZTestWindow window;
    Inspector inspector{window};
    ZControlPanelEditor editor;
};

// What the window shows of the component.
juce::Image zshown(ztest::ZTestWindow& window, juce::Component& c)
{
    return window.createComponentSnapshot(window.getLocalArea(&c, c.getLocalBounds()));
}

// A picture drawn stretched over white into w x h, as an item shows it.
juce::Image zstretched(const juce::Image& picture, int w, int h)
{
    juce::Image out(juce::Image::ARGB, w, h, true);
    juce::Graphics g(out);
    g.fillAll(juce::Colours::white);
    g.drawImage(picture, juce::Rectangle<float>(0.0f, 0.0f, (float) w, (float) h),
                juce::RectanglePlacement::stretchToFit);
    return out;
}

// The largest channel difference inside the area of two images.
int zdifferenceIn(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    return ztest::ZworstChannelDifference(a.getClippedImage(area), b.getClippedImage(area));
}

struct Page
{
    Page()
    {
        static_cast<ZBaseContainer&>(page).width = 600;
        static_cast<ZBaseContainer&>(page).height = 400;
    }
    ZControlPanelContainer page;
};

// A page shown running in a window, its page changes told to a host.
struct RunningPage
{
    explicit RunningPage(Page& p) : display(&p.page)
    {
        window.ZsetSlot(window.canvas, display);
        display.ZinstantiateContainerGUIComponent();
        display.ZaddPageChangeListener(&host);
    }
    ztest::ZTestWindow window;
    ZControlDisplay display;
    Host host;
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
    RunningPage run(p);
    auto& window = run.window;
    auto& display = run.display;
    auto& host = run.host;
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
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return button->ZisPressed(); }));
    EXPECT_TRUE(host.log.isEmpty());
    const auto pressed = window.createComponentSnapshot(window.getLocalArea(button, button->getLocalBounds()));
    window.ZmouseUp(*button, {400, 300});
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !button->ZisPressed() && !host.log.isEmpty(); }));
    EXPECT_FALSE(button->ZisPressed());
    EXPECT_EQ(host.log.joinIntoString("|"), "page Lobby");
    const auto released = window.createComponentSnapshot(window.getLocalArea(button, button->getLocalBounds()));
    EXPECT_NE(pressed.getPixelAt(10, 20), released.getPixelAt(10, 20)) << "the pressed cover goes";

    window.Zclick(*logout, {60, 20});
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return host.log.size() >= 2; }));
    EXPECT_EQ(host.log.joinIntoString("|"), "page Lobby|panel logout");

    // A filled shape catches nothing while the page runs.
    window.Zclick(*shape, {50, 30});
    ztest::ZpumpFor(20);
    ztest::pumpMessages();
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

TEST(ZGUIDrawingWindowTest, AnImagePictureIsFoundByItsNameAndChosenOrClearedInTheInspector)
{
    DataFolder data;
    ztest::TempFolder elsewhere;
    const auto blue = zpng(juce::Colours::blue);
    const auto red = zpng(juce::Colours::red);
    ASSERT_TRUE(data.folder.file("pic.png").replaceWithData(blue.getData(), blue.getSize()));
    const juce::File chosen = elsewhere.file("chosen.png");
    ASSERT_TRUE(chosen.replaceWithData(red.getData(), red.getSize()));
    const juce::File savedLastFolder = ZSystemSetting::C_Singleton.lastUsedFolder;

    Page p;
    auto* inFolder = zaddItem<ZDrawingImageComponent>(p.page, 40, 40, 100, 80);
    auto* builtIn = zaddItem<ZDrawingImageComponent>(p.page, 180, 40, 100, 80);
    auto* unnamed = zaddItem<ZDrawingImageComponent>(p.page, 320, 40, 100, 80);
    ASSERT_TRUE(inFolder != nullptr && builtIn != nullptr && unnamed != nullptr);
    inFolder->imageName = "pic.png";     // a bare name: the data folder's file
    builtIn->imageName = "WebHome.png";  // no such file: the built-in picture of that name
    inFolder->imageChanged = builtIn->imageChanged = true;

    Designing d(p.page);
    auto& window = d.window;
    auto& inspector = d.inspector;
    auto& editor = d.editor;
    auto* folderTwin = ztwinIn<ZGUIDrawingImageComponent>(editor, inFolder);
    auto* builtInTwin = ztwinIn<ZGUIDrawingImageComponent>(editor, builtIn);
    auto* unnamedTwin = ztwinIn<ZGUIDrawingImageComponent>(editor, unnamed);
    ASSERT_TRUE(folderTwin != nullptr && builtInTwin != nullptr && unnamedTwin != nullptr);
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&] {
            return ztest::ZpixelIs(zshown(window, *folderTwin), {50, 40}, juce::Colours::blue, 8);
        }));

    // What each shows: the data folder's blue file (its bytes now kept by the item), the built-in
    // picture, the blank picture.
    const juce::Rectangle<int> inner(3, 3, 94, 74);
    EXPECT_EQ(inFolder->imageData, blue);
    EXPECT_FALSE(inFolder->imageChanged);
    ztest::ZexpectPixel(zshown(window, *folderTwin), {50, 40}, juce::Colours::blue, 8, "data folder picture");
    const auto home = ZPictureSource::ZresourceImage("WebHome_png");
    ASSERT_TRUE(home.isValid());
    EXPECT_TRUE(builtInTwin->ZgetPicture() == home);
    EXPECT_LE(zdifferenceIn(zshown(window, *builtInTwin), zstretched(home, 100, 80), inner), 40);
    EXPECT_LE(zdifferenceIn(zshown(window, *unnamedTwin), zstretched(ZPictureSource::ZblankImage(), 100, 80), inner),
              8);

    // Selected, the inspector offers the picture's file: chosen, the item shows it (under the
    // selection's tint) and the chooser's folder is remembered.
    ztest::ZScriptedPrompter prompter;
    window.Zclick(*unnamedTwin, {50, 40});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return unnamedTwin->ZgetSelectState(); }));
    auto* file = inspector.box<ZFileSelectionBox>(31);
    ASSERT_NE(file, nullptr);
    prompter.ZexpectFile(ZPromptKind::fileOpen, chosen);
    ztest::ZUser().ZclickCentre(file->selectButton);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return unnamed->imageName == chosen.getFullPathName(); }));
    EXPECT_EQ(file->ZgetPathEditor().getText(), chosen.getFullPathName());
    EXPECT_EQ(ZSystemSetting::C_Singleton.lastUsedFolder, elsewhere.dir);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return unnamed->imageData == red; }));
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            return ztest::ZpixelIs(zshown(window, *unnamedTwin), {50, 40},
                                   juce::Colours::red.overlaidWith(juce::Colour(0x4cffa500)), 12);
        }));
    ztest::ZexpectPixel(zshown(window, *unnamedTwin), {50, 40},
                        juce::Colours::red.overlaidWith(juce::Colour(0x4cffa500)), 12, "chosen picture");

    // Cleared: the name and the bytes go, the blank picture comes back.
    ztest::ZUser().ZclickCentre(file->clearButton);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return unnamed->imageName.isEmpty(); }));
    EXPECT_EQ(unnamed->imageData.getSize(), 0u);
    window.Zclick(editor, {600, 500});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !unnamedTwin->ZgetSelectState(); }));
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            return zdifferenceIn(zshown(window, *unnamedTwin), zstretched(ZPictureSource::ZblankImage(), 100, 80),
                                 inner) <= 8;
        }));
    EXPECT_LE(zdifferenceIn(zshown(window, *unnamedTwin), zstretched(ZPictureSource::ZblankImage(), 100, 80), inner),
              8);
    ZSystemSetting::C_Singleton.lastUsedFolder = savedLastFolder;
}

TEST(ZGUIDrawingWindowTest, AWebBrowserShowsItsPlaceholderAndTheButtonRowTheInspectorTicks)
{
    Page p;
    auto* model = zaddItem<ZDrawingWebBrowserComponent>(p.page, 40, 40, 300, 200);
    ASSERT_NE(model, nullptr);
    Designing d(p.page);
    auto& window = d.window;
    auto& inspector = d.inspector;
    auto& editor = d.editor;
    auto* browser = ztwinIn<ZGUIDrawingWebBrowserComponent>(editor, model);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            return ztest::ZcountPixels(zshown(window, *browser), {60, 90, 180, 20},
                                       [](juce::Colour c) { return c.getBrightness() < 0.5f; }) > 40;
        }));

    // The placeholder: the blank picture over the whole item and the words across its middle.
    // No browser is hosted (none is needed to design a page); the words are drawn, not a view.
    const auto plain = zshown(window, *browser);
    const auto blank = zstretched(ZPictureSource::ZblankImage(), 296, 196);
    const auto dark = [](juce::Colour c) { return c.getBrightness() < 0.5f; };
    EXPECT_GT(ztest::ZcountPixels(plain, {60, 90, 180, 20}, dark), 40) << "the placeholder words";
    EXPECT_LE(zdifferenceIn(plain.getClippedImage({2, 2, 296, 196}), blank, {0, 0, 296, 60}), 8);

    // The menu bar ticked in the inspector: a Home button centred at the foot; then Back, Forward
    // and Reload join the row.
    window.Zclick(*browser, {150, 40});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return browser->ZgetSelectState(); }));
    auto* menu = inspector.box<ZBooleanCheckBox>(148);
    ASSERT_NE(menu, nullptr);
    ztest::ZUser().ZclickCentre(menu->toggle);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return browser->ZgetHomeButton() != nullptr; }));
    EXPECT_EQ(browser->ZgetHomeButton()->getBounds(), juce::Rectangle<int>((300 + 16 - 45) / 2, 171, 25, 25));
    for (const int property : {149, 150, 151})
    {
        auto* tick = inspector.box<ZBooleanCheckBox>(property);
        ASSERT_NE(tick, nullptr) << property;
        ASSERT_TRUE(tick->toggle.isEnabled()) << property;
        ztest::ZUser().ZclickCentre(tick->toggle);
        ztest::ZpumpFor(30);
    }
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            return browser->ZgetBackButton() != nullptr && browser->ZgetForwardButton() != nullptr &&
                   browser->ZgetReloadButton() != nullptr;
        }));
    EXPECT_EQ(browser->ZgetBackButton()->getX(), 113);
    EXPECT_EQ(browser->ZgetForwardButton()->getX(), 158);
    EXPECT_EQ(browser->ZgetReloadButton()->getX(), 203);

    // Drawn: the picture keeps off the row, the icons show in it, and the selection tints all.
    window.Zclick(editor, {600, 500});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !browser->ZgetSelectState(); }));
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            const auto now = zshown(window, *browser);
            return zdifferenceIn(now, plain, browser->ZgetHomeButton()->getBounds()) > 40 &&
                   zdifferenceIn(now, plain, browser->ZgetReloadButton()->getBounds()) > 40;
        }));
    const auto withRow = zshown(window, *browser);
    const auto iconShown = [&](juce::ImageButton* b)
    { return zdifferenceIn(withRow, plain, b->getBounds()) > 40; };
    EXPECT_TRUE(iconShown(browser->ZgetHomeButton()));
    EXPECT_TRUE(iconShown(browser->ZgetReloadButton()));
    EXPECT_GT(zdifferenceIn(withRow, plain, {2, 168, 60, 28}), 8) << "the picture stops above the row";

    // While the page is designed a click on a button lands on the edit cover and selects the item.
    window.Zclick(*browser->ZgetBackButton(), {12, 12});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return browser->ZgetSelectState(); }));
    const auto home = browser->ZgetHomeButton()->getBounds();
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            return zshown(window, *browser).getPixelAt(home.getX() + 1, home.getY() + 1) ==
                   withRow.getPixelAt(home.getX() + 1, home.getY() + 1).overlaidWith(juce::Colour(0x4cffa500));
        }));
    const auto selected = zshown(window, *browser);
    EXPECT_EQ(selected.getPixelAt(home.getX() + 1, home.getY() + 1),
              withRow.getPixelAt(home.getX() + 1, home.getY() + 1).overlaidWith(juce::Colour(0x4cffa500)))
        << "the selection's tint lies over the buttons too";

    // Unticking the menu bar takes the whole row away.
    ztest::ZUser().ZclickCentre(menu->toggle);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return browser->ZgetHomeButton() == nullptr; }));
    EXPECT_TRUE(browser->ZgetBackButton() == nullptr && browser->ZgetForwardButton() == nullptr &&
                browser->ZgetReloadButton() == nullptr);
    EXPECT_FALSE(model->showBack || model->showForward || model->showReload);
}

TEST(ZGUIDrawingWindowTest, OnTheRunningPageTheWebBrowserButtonsDoNothing)
{
    Page p;
    auto* model = zaddItem<ZDrawingWebBrowserComponent>(p.page, 40, 40, 300, 200);
    ASSERT_NE(model, nullptr);
    model->showMenu = model->showBack = model->showForward = model->showReload = true;
    RunningPage run(p);
    auto& window = run.window;
    auto& display = run.display;
    auto& host = run.host;
    auto* browser = ztwinIn<ZGUIDrawingWebBrowserComponent>(display, model);
    ASSERT_NE(browser, nullptr);
    ASSERT_NE(browser->ZgetReloadButton(), nullptr);
    ztest::ZpumpFor(50);

    // Each button is pressed as a button is (its icon lighter while held) and changes nothing.
    for (auto* button : {browser->ZgetHomeButton(), browser->ZgetBackButton(), browser->ZgetForwardButton(),
                         browser->ZgetReloadButton()})
    {
        window.ZmouseDown(*button, {12, 12});
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return button->isDown(); }));
        window.ZmouseUp(*button, {12, 12});
        ztest::ZpumpFor(20);
    }
    EXPECT_TRUE(host.log.isEmpty());
    EXPECT_FALSE(browser->ZgetSelectState());
    EXPECT_NE(browser->ZgetHomeButton(), nullptr);
    EXPECT_EQ(p.page.ZgetChildList().size(), 1);
}
