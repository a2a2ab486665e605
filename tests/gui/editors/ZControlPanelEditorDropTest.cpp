// A control page designed in the real window: leaves dragged from the component library (and
// project presets and widgets of another page) land on the page's grid as elements of their
// kind, selected; a page whose device takes no Tolmar elements refuses them with its warning.
#include "gui/controls/ZPanelKeyTestSupport.h"
#include "ZMessagePump.h"
#include "gui/editors/ZControlPanelEditor.h"
#include "gui/editors/ZSchematicEditorTestSupport.h"
#include "gui/library/ZComponentSelectionDisplay.h"
#include "gui/panels/ZControlDisplay.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controls/ZControlPresetComponents.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "objects/ZObjectFactory.h"

namespace
{
constexpr ZorvanObjectID c_varnelloTouchPanel = 700104;

// The first page the device of the object ID makes, in a project of its own.
struct DevicePage
{
    explicit DevicePage(ZorvanObjectID deviceID)
    {
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        if (project == nullptr)
            return;
        std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(deviceID, project.get(), nullptr));
        auto* device = dynamic_cast<ZBaseContainer*>(made.get());
        if (device == nullptr || !device->ZcreateDefaultChild() || !project->ZaddChild(std::move(made)))
            return;
        for (auto* child : device->children)
            if ((page = dynamic_cast<ZControlPanelContainer*>(child)) != nullptr)
                break;
    }
    std::unique_ptr<ZProjectContainer> project;
    ZControlPanelContainer* page = nullptr; // owned by the device
};

class PageDrops : public ::testing::Test, public zpanelkey::Page
{
protected:
    // The page of the device in the canvas slot, being edited, and the library beside it.
    void show(ZorvanObjectID deviceID)
    {
        device = std::make_unique<DevicePage>(deviceID);
        ASSERT_NE(device->page, nullptr);
        device->page->ZsetContainerSize(700, 500);
        editor = std::make_unique<ZControlPanelEditor>(device->page);
        editor->ZinstantiateContainerGUIComponent();
        editor->ZsetEditingState(true);
        window.ZsetSlot(window.canvas, *editor);
        window.ZsetSlot(window.library, library);
        ztest::ZpumpFor(20);
    }

    void TearDown() override
    {
        editor.reset();
        device.reset();
    }

    // Types the text into the library's search field of the tree and drags the result that reads
    // it onto the page at the point.
    void dropLeaf(ZorvanSelectionPanelTreeItems tree, const juce::String& text, juce::Point<int> at)
    {
        library.ZsetSelectionTree(tree); // the host panel's choice for a control page
        window.Zclick(library.searchEditor, library.searchEditor.getLocalBounds().getCentre());
        ASSERT_TRUE(window.ZtakeFocus(library.searchEditor));
        window.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        for (auto c : text)
            window.ZkeyPress(juce::KeyPress((int) c, {}, c));
        juce::TreeViewItem* found = nullptr;
        ASSERT_TRUE(ztest::ZpumpUntil(
            [&]
            {
                auto* root = library.treeView.getRootItem();
                for (int i = 0; root != nullptr && i < root->getNumSubItems(); ++i)
                    if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(root->getSubItem(i)); leaf != nullptr && leaf->name.fromFirstOccurrenceOf(" - ", false, false) == text)
                        found = leaf;
                return found != nullptr;
            },
            2000))
            << "the library shows no " << text << " (" << shownLeaves().joinIntoString(", ") << ")";
        const auto row = found->getItemPosition(true);
        window.ZdragAndRelease(library.treeView, {row.getX() + 20, row.getCentreY()}, *editor, at, {}, 10);
        settle();
    }

    juce::StringArray shownLeaves()
    {
        juce::StringArray shown;
        auto* root = library.treeView.getRootItem();
        for (int i = 0; root != nullptr && i < root->getNumSubItems(); ++i)
            if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(root->getSubItem(i))) shown.add(leaf->name);
        return shown;
    }

    void settle()
    {
        ztest::ZpumpUntil([this] { return !library.isDragAndDropActive(); }, 3000);
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
    }

    juce::Array<ZBaseObject*> elements() const
    {
        juce::Array<ZBaseObject*> list;
        for (auto* child : device->page->children)
            list.add(child);
        return list;
    }

    // The page's elements other than those given.
    juce::Array<ZBaseObject*> added(const juce::Array<ZBaseObject*>& before) const
    {
        juce::Array<ZBaseObject*> list;
        for (auto* child : device->page->children)
            if (!before.contains(child))
                list.add(child);
        return list;
    }

    bool selectedAlone(ZBaseObject* model)
    {
        const auto& selected = editor->ZgetSelectedComponents();
        return selected.size() == 1 && selected[0] == dynamic_cast<ZGUISizableComponent*>(editor->ZgetGUIObjectOf(model));
    }

    ztest::ZScriptedPrompter prompter;
    ZComponentSelectionDisplay library;
    std::unique_ptr<DevicePage> device;
    std::unique_ptr<ZControlPanelEditor> editor;
};
} // namespace

// Every library kind a page takes, dropped off the grid: one element of the leaf's definition
// at the point snapped, selected alone, with the first parameter of its kind.
TEST_F(PageDrops, LibraryLeavesBecomeElementsOfTheirKindOnTheGrid)
{
    show(ZTolmarControlDevice::C_builtInObjectID);
    struct Case
    {
        ZorvanSelectionPanelTreeItems tree;
        const char* leaf;
        ZorvanObjectID made;
        int controlType;
        int parameters;
    };
    const Case cases[] = {
        {Z_TREE_PANEL_CONTROL, "Dial", 112000, Z_CONTROL_TYPE_ZORVAN, 0},
        {Z_TREE_PANEL_CONTROL, "3rd Party Control Button", 115000, Z_CONTROL_TYPE_3RD_PARTY, 1},
        {Z_TREE_LUA_UI, "Generic Control Slider", 116001, Z_CONTROL_TYPE_LUA_DRIVER, 1},
        {Z_TREE_PANEL_CONTROL, "Rectangle", 112102, -1, 0},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.leaf);
        const auto before = elements();
        const juce::Point<int> at(37 + 100 * n, 58 + 30 * n);
        ++n;
        dropLeaf(c.tree, c.leaf, at);
        const auto made = added(before);
        ASSERT_EQ(made.size(), 1);
        auto* element = dynamic_cast<ZSizableComponent*>(made[0]);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->objectID, c.made);
        EXPECT_EQ((int) element->x, at.x / 10 * 10);
        EXPECT_EQ((int) element->y, at.y / 10 * 10);
        EXPECT_TRUE(selectedAlone(element));
        if (auto* control = dynamic_cast<ZControlBaseComponent*>(element))
        {
            EXPECT_EQ(control->ZgetControlType(), c.controlType);
            EXPECT_EQ(control->parameterList.size(), c.parameters);
        }
        else
            EXPECT_EQ(c.controlType, -1);
    }
    EXPECT_TRUE(prompter.seen.empty());

    // After the drops, elements the page takes by other means are not selected.
    auto dial = zcontrol::makeDial();
    auto* added = dial.get();
    ASSERT_TRUE(device->page->ZaddChild(std::move(dial)));
    EXPECT_TRUE(editor->ZgetSelectedComponents().isEmpty() ||
                !editor->ZgetSelectedComponents().contains(
                    dynamic_cast<ZGUISizableComponent*>(editor->ZgetGUIObjectOf(added))));
}

// A generic-protocol control (no library tree offers one yet: a leaf of that kind stands in) and
// a project preset from the library's preset shelf.
TEST_F(PageDrops, GenericControlsAndPresetsDropped)
{
    show(ZTolmarControlDevice::C_builtInObjectID);
    zcanvas::LibraryLeaf generic;
    generic.kind = Z_DRAG_GENERIC_CONTROL;
    generic.payload = ZDefinitionLibraryManager::ZgetDefinition(116000u);
    ASSERT_NE(generic.payload, nullptr);
    window.ZsetSlot(window.inspector, generic);
    auto before = elements();
    window.ZdragAndRelease(generic, {20, 20}, *editor, {125, 44}, {}, 10);
    ztest::ZpumpUntil([&] { return !generic.isDragAndDropActive(); }, 3000);
    auto made = added(before);
    ASSERT_EQ(made.size(), 1);
    auto* control = dynamic_cast<ZControlBaseComponent*>(made[0]);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->ZgetControlType(), Z_CONTROL_TYPE_GENERIC);
    EXPECT_EQ(control->parameterList.size(), 1);
    EXPECT_EQ((int) control->x, 120);
    EXPECT_EQ((int) control->y, 40);

    // A preset: a preset button recalling it on all devices, whatever device the page is of.
    zpanelkey::PresetShelf shelf(7, "Evening");
    window.ZsetSlot(window.inspector, shelf);
    ztest::ZpumpFor(20);
    before = elements();
    window.ZdragAndRelease(shelf.tree, shelf.leafCentre(), *editor, {303, 207}, {}, 10);
    ztest::ZpumpUntil([&] { return !shelf.isDragAndDropActive(); }, 3000);
    made = added(before);
    ASSERT_EQ(made.size(), 1);
    auto* button = dynamic_cast<ZControlPresetButtonComponent*>(made[0]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->presetButtonID, 7);
    EXPECT_EQ(button->presetButtonName, "Evening");
    EXPECT_TRUE(button->toAllDevices);
    EXPECT_EQ((int) button->x, 300);
    EXPECT_EQ((int) button->y, 200);
    ASSERT_EQ(button->parameterList.size(), 1);
    auto* recall = dynamic_cast<ZDSPZorvanParameterID*>(button->parameterList[0]);
    ASSERT_NE(recall, nullptr);
    EXPECT_EQ(recall->ZgetModuleDefinitionName(), "CPU____0");
    EXPECT_EQ((int) recall->ZgetModulePermID(), 1);
    EXPECT_EQ((int) recall->ZgetDSPModType(), 7);
    EXPECT_EQ((int) recall->ZgetDSPChannelID(), 255);
    EXPECT_TRUE(selectedAlone(button));
    EXPECT_TRUE(prompter.seen.empty());
}

// On a Varnello touch panel's page: third-party and Lua-driver controls are refused with the
// warning naming them, plain controls are taken.
TEST_F(PageDrops, APageWithoutTolmarSupportRefusesTolmarElements)
{
    show(c_varnelloTouchPanel);
    ASSERT_FALSE(device->page->ZisSupportTolmarControlElement());
    const juce::String head = ZLiteral::ZgetLiteral(ZControlPanelEditor::C_unsupportedTypeMessage);
    struct Case
    {
        ZorvanSelectionPanelTreeItems tree;
        const char* leaf;
        const char* name; // in the warning; empty when taken
    };
    const Case cases[] = {
        {Z_TREE_PANEL_CONTROL, "3rd Party Control Button", "3rdPartyButton"},
        {Z_TREE_LUA_UI, "Generic Control Slider", "GenericSlider"},
        {Z_TREE_PANEL_CONTROL, "Dial", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.leaf);
        const auto before = elements();
        const bool refused = juce::String(c.name).isNotEmpty();
        if (refused)
            prompter.Zexpect(ZPromptKind::warning, 0);
        dropLeaf(c.tree, c.leaf, {200, 120});
        EXPECT_EQ(added(before).size(), refused ? 0 : 1);
        if (refused)
        {
            ASSERT_FALSE(prompter.seen.empty());
            EXPECT_EQ(prompter.seen.back().text, head + "\n\n    - " + c.name);
        }
    }
}

// Widgets dragged with Ctrl from a run-time page: a group keeps its layout at the drop point;
// a page without Tolmar support refuses widgets bound to Tolmar parameters, and lists the
// elements it does not take while adding the others.
class WidgetDrops : public PageDrops
{
protected:
    // A run-time page in the inspector slot whose widgets are dragged.
    void showSource()
    {
        sourcePage.ZsetContainerSize(240, 400);
        display = std::make_unique<ZControlDisplay>(&sourcePage);
        window.ZsetSlot(window.inspector, *display);
    }
    void TearDown() override
    {
        display.reset();
        PageDrops::TearDown();
    }
    // An element of the source page (100 x 50 at x, y) and its widget.
    juce::Component* put(std::unique_ptr<ZSizableComponent> element, int x, int y)
    {
        element->x = x;
        element->y = y;
        element->width = 100;
        element->height = 50;
        auto* raw = element.get();
        EXPECT_TRUE(sourcePage.ZaddChild(std::move(element)));
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
        return dynamic_cast<juce::Component*>(display->ZgetGUIObjectOf(raw));
    }
    static std::unique_ptr<ZSizableComponent> make(ZorvanObjectID id)
    {
        return ZcreateObjectAs<ZSizableComponent>(id, nullptr);
    }
    // Selects the widgets with Ctrl, drags the first onto the page at the point; what the page
    // took.
    juce::Array<ZBaseObject*> dragOnto(const juce::Array<juce::Component*>& widgets, juce::Point<int> at)
    {
        for (auto* w : widgets)
            window.Zclick(*w, w->getLocalBounds().getCentre(), juce::ModifierKeys::ctrlModifier);
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
        const auto before = elements();
        window.ZdragAndRelease(*widgets[0], widgets[0]->getLocalBounds().getCentre(), *editor, at, {}, 12);
        ztest::ZpumpUntil([&] { return !display->isDragAndDropActive(); }, 3000);
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
        return added(before);
    }
    static juce::Point<int> placeOf(ZBaseObject* m)
    {
        auto* s = dynamic_cast<ZSizableComponent*>(m);
        return s != nullptr ? juce::Point<int>((int) s->x, (int) s->y) : juce::Point<int>(-1, -1);
    }

    ZTolmarControlPanelContainer sourcePage;
    std::unique_ptr<ZControlDisplay> display;
};

TEST_F(WidgetDrops, AGroupKeepsItsLayoutAtTheDropPoint)
{
    show(ZTolmarControlDevice::C_builtInObjectID);
    showSource();
    auto* first = put(make(112000), 10, 100);
    auto* second = put(make(112000), 110, 200);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // (10, 100) and (110, 200) dropped at (55, 12) land at (50, 10) and (150, 110), selected.
    const auto made = dragOnto({first, second}, {55, 12});
    ASSERT_EQ(made.size(), 2);
    EXPECT_TRUE(placeOf(made[0]) == juce::Point<int>(50, 10) || placeOf(made[1]) == juce::Point<int>(50, 10));
    EXPECT_TRUE(placeOf(made[0]) == juce::Point<int>(150, 110) || placeOf(made[1]) == juce::Point<int>(150, 110));
    EXPECT_EQ(editor->ZgetSelectedComponents().size(), 2);
    EXPECT_TRUE(prompter.seen.empty());
}

TEST_F(WidgetDrops, APageWithoutTolmarSupportRefusesTolmarWidgets)
{
    show(c_varnelloTouchPanel);
    showSource();
    auto bound = make(112000);
    auto* control = dynamic_cast<ZControlBaseComponent*>(bound.get());
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->ZaddDSPParameter(zcontrol::gainParameter(0)));
    auto* tolmarDial = put(std::move(bound), 10, 10);
    auto* plainDial = put(make(112000), 10, 100);
    auto* wall = put(make(113003), 10, 200);
    ASSERT_TRUE(tolmarDial != nullptr && plainDial != nullptr && wall != nullptr);

    // A Tolmar-only control beside a plain dial: one warning naming it, the dial added.
    prompter.Zexpect(ZPromptKind::warning, 0);
    const auto made = dragOnto({wall, plainDial}, {300, 200});
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(dynamic_cast<ZSizableComponent*>(made[0])->objectID, 112000);
    ASSERT_EQ(prompter.seen.size(), 1u);
    EXPECT_EQ(prompter.seen[0].text, ZLiteral::ZgetLiteral(ZControlPanelEditor::C_unsupportedTypeMessage) +
                                         "\n\n    - ZWallControl\n\n" +
                                         ZLiteral::ZgetLiteral(ZControlPanelEditor::C_someNotAddedMessage));

    // A dial bound to a Tolmar processor's gain in the drag: all of it is refused.
    prompter.Zexpect(ZPromptKind::warning, 0);
    EXPECT_TRUE(dragOnto({tolmarDial, plainDial}, {300, 200}).isEmpty());
    ASSERT_EQ(prompter.seen.size(), 2u);
    EXPECT_EQ(prompter.seen[1].text, ZLiteral::ZgetLiteral(ZControlPanelEditor::C_unsupportedTolmarMessage));
}

// The page's colour under its widgets in control mode, its picture stretched over the whole
// page instead, and the hint on an empty page until it holds an element.
TEST_F(PageDrops, BackgroundColourPictureAndEmptyPageHint)
{
    show(ZTolmarControlDevice::C_builtInObjectID);
    const auto greyHint = [&]
    {
        const auto snap = ztest::ZTestWindow::Zsnapshot(*editor);
        return ztest::ZcountPixels(snap, {10, 10, 300, 40}, [](juce::Colour c)
                                   { return std::abs(c.getRed() - 128) < 20 && std::abs(c.getGreen() - 128) < 20 &&
                                            std::abs(c.getBlue() - 128) < 20; });
    };
    EXPECT_GT(greyHint(), 20) << "the hint on an empty page being designed";

    juce::var colour("red");
    ASSERT_TRUE(device->page->ZsetProperty((ZorvanPropertyID) ZControlPanelContainer::C_propBackgroundColour,
                                                        colour));
    editor->ZsetEditingState(false);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return editor->darkTile; }));
    EXPECT_TRUE(editor->darkTile);
    ztest::ZexpectPixel(ztest::ZTestWindow::Zsnapshot(*editor), {600, 400}, juce::Colours::red, 8, "page colour");
    EXPECT_GT(greyHint(), 20) << "the hint in control mode";

    // A 4 x 4 blue picture from a file, stretched over the page.
    zpanelkey::ZTempFolder folder;
    juce::Image blue(juce::Image::ARGB, 4, 4, true);
    blue.clear(blue.getBounds(), juce::Colours::blue);
    const juce::File picture = folder.file("blue.png");
    {
        juce::FileOutputStream out(picture);
        ASSERT_TRUE(out.openedOk() && juce::PNGImageFormat().writeImageToStream(blue, out));
    }
    juce::var name(picture.getFullPathName());
    ASSERT_TRUE(
        device->page->ZsetProperty((ZorvanPropertyID) ZControlPanelContainer::C_propBackgroundImage, name));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return editor->backgroundImageWidth == 4; }));
    EXPECT_EQ(editor->backgroundImageWidth, 4);
    EXPECT_FALSE(editor->plainBackground);
    ztest::ZexpectPixel(ztest::ZTestWindow::Zsnapshot(*editor), {600, 400}, juce::Colours::blue, 8, "page picture");

    // A name that cannot be loaded keeps the picture.
    juce::var missing(folder.file("missing.png").getFullPathName());
    device->page->ZsetProperty((ZorvanPropertyID) ZControlPanelContainer::C_propBackgroundImage, missing);
    ztest::ZpumpFor(20);
    ztest::pumpMessages();
    EXPECT_EQ(editor->backgroundImageWidth, 4);

    auto dial = zcontrol::makeDial();
    dial->x = 500;
    dial->y = 300;
    ASSERT_TRUE(device->page->ZaddChild(std::move(dial)));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return greyHint() == 0; }));
    EXPECT_EQ(greyHint(), 0) << "no hint once the page holds an element";
}
