// Keys and clicks as the display server delivers them from a keyboard and a mouse: Ctrl+C, Ctrl+V,
// Ctrl+X and Ctrl+Z (whose text character is a control character) copy, paste, cut and undo in
// the system view, a schematic and a control page; the first double-click on a block that is not
// selected opens its editor; choices in a drop-down list one after another all land.
#include "ZJourneySupport.h"

#include "model/containers/ZControlPanelContainer.h"
#include "model/system/ZSystemComponent.h"

using namespace zjourney;

namespace
{
class DisplayInputJourney : public Journey
{
protected:
    // The design project opened from the File menu (a processor with a wired schematic and a
    // control panel); from the start-up on, every key and click goes through the display server.
    void openDesign()
    {
        throughDisplayServer();
        ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
        const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
        ASSERT_TRUE(design.existsAsFile());
        ASSERT_TRUE(openProjectFromFileMenu(design));
    }

    // Clicks the item's block until it alone is selected and its editor holds the keys.
    void select(ZBaseEditor& editor, ZComponent* model)
    {
        auto* block = blockOf(editor, model);
        ASSERT_NE(block, nullptr);
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            // Sooner than the double-click time, two clicks would open the block's editor.
            if (attempt > 0)
                ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 100);
            const auto spot = visiblePointOf(*block);
            ASSERT_TRUE(spot.has_value()) << "the block is covered";
            user.Zclick(*block, *spot);
            ztest::ZpumpFor(150);
            if (editor.hasKeyboardFocus(true) && editor.ZgetSelectedComponents().size() == 1 &&
                editor.ZgetSelectedComponents().contains(dynamic_cast<ZGUISizableComponent*>(block)))
                return;
        }
        FAIL() << "the block was not selected with the keyboard focus on its editor: " << focusReport();
    }

    juce::String focusReport() const
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr ? focused->getName() + " " + typeid(*focused).name() : juce::String("no focus");
    }

    // Ctrl+C and Ctrl+V add a copy of the selected item, Ctrl+Z takes the paste back, Ctrl+X
    // takes the item away and Ctrl+Z brings it back: each key as the display server sends it.
    void copyPasteCutUndo(ZBaseEditor& editor, ZBaseContainer& container, ZComponent* item)
    {
        const int count = container.children.size();
        ASSERT_NO_FATAL_FAILURE(select(editor, item));
        EXPECT_TRUE(commandKey('c'));
        EXPECT_TRUE(commandKey('v'));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return container.children.size() == count + 1; }, 2000))
            << "Ctrl+V pasted nothing (" << container.children.size() << " items)";
        EXPECT_TRUE(commandKey('z'));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return container.children.size() == count; }, 2000))
            << "Ctrl+Z did not take the paste back";

        ASSERT_NO_FATAL_FAILURE(select(editor, item));
        EXPECT_TRUE(commandKey('x'));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return !container.children.contains(item); }, 2000))
            << "Ctrl+X did not cut the item";
        EXPECT_EQ(container.children.size(), count - 1);
        EXPECT_TRUE(commandKey('z'));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return container.children.size() == count; }, 2000))
            << "Ctrl+Z did not bring the cut item back";
        // What was cut is in the copy buffer: Ctrl+V pastes it once more.
        EXPECT_TRUE(commandKey('v'));
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return container.children.size() == count + 1; }, 2000))
            << "the cut item was not in the copy buffer";
    }
};
} // namespace

TEST_F(DisplayInputJourney, CopyPasteCutUndoKeysInTheSystemView)
{
    ASSERT_NO_FATAL_FAILURE(openDesign());
    auto* project = console().ZgetProjectContainer();
    auto* editor = projectEditor();
    ASSERT_TRUE(project != nullptr && editor != nullptr);
    auto* dsp = dynamic_cast<ZComponent*>(projectDevice("DSP-1"));
    ASSERT_NE(dsp, nullptr);
    copyPasteCutUndo(*editor, *project, dsp);
}

TEST_F(DisplayInputJourney, CopyPasteCutUndoKeysInTheSchematic)
{
    ASSERT_NO_FATAL_FAILURE(openDesign());
    auto* panel = openDeviceEditor("DSP-1");
    ASSERT_TRUE(panel != nullptr && panel->editor != nullptr);
    auto* schematic = panel->editor->ZgetModelContainer();
    auto* gain = schematicModule("DSP-1", "Gain");
    ASSERT_TRUE(schematic != nullptr && gain != nullptr);
    copyPasteCutUndo(*panel->editor, *schematic, gain);
}

TEST_F(DisplayInputJourney, CopyPasteCutUndoKeysInThePageEditor)
{
    ASSERT_NO_FATAL_FAILURE(openDesign());
    auto* pages = dynamic_cast<ZMultiPageEditorPanel*>(openDeviceEditor("Panel-1"));
    ASSERT_NE(pages, nullptr);
    auto* pageEditor = pages->ZgetPageEditor(pages->currentPage);
    ASSERT_NE(pageEditor, nullptr);
    auto* page = pageEditor->ZgetModelContainer();
    ASSERT_NE(page, nullptr);
    // The page clicked, the library shows its controls; a dial dropped from it.
    ASSERT_TRUE(showPageSheet(*pageEditor, ZControlPanelContainer::C_propTimeoutHome));
    const int held = page->children.size();
    const auto spot = visiblePointOf(*pageEditor, true);
    ASSERT_TRUE(spot.has_value());
    ASSERT_TRUE(dropLibraryLeaf("Dial", *pageEditor, *spot));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return page->children.size() == held + 1; }, 2000));
    auto* dial = dynamic_cast<ZComponent*>(page->children.getLast());
    ASSERT_NE(dial, nullptr);
    copyPasteCutUndo(*pageEditor, *page, dial);
}

// One double-click on a block that is not selected opens its editor: the schematic of a
// processor, the pages of a control panel.
TEST_F(DisplayInputJourney, FirstDoubleClickOnAnUnselectedBlockOpensItsEditor)
{
    ASSERT_NO_FATAL_FAILURE(openDesign());
    auto* panel = console().ZgetProjectEditorPanel();
    auto* editor = projectEditor();
    ASSERT_TRUE(panel != nullptr && editor != nullptr);
    for (const juce::String name : {"DSP-1", "Panel-1"})
    {
        SCOPED_TRACE(name.toStdString());
        auto* device = projectDevice(name);
        ASSERT_NE(device, nullptr);
        auto* block = blockOf(*editor, device);
        ASSERT_NE(block, nullptr);
        ASSERT_FALSE(editor->ZgetSelectedComponents().contains(dynamic_cast<ZGUISizableComponent*>(block)));
        const auto key = ZEditorPanel::ZchildKey(device->componentID, 0);
        ASSERT_EQ(panel->childEditorPanels.count(key), 0u) << "its editor is open already";
        const auto spot = visiblePointOf(*block);
        ASSERT_TRUE(spot.has_value()) << "the block is covered";
        user.ZdoubleClick(*block, *spot);
        EXPECT_TRUE(ztest::ZpumpUntil(
            [&]
            {
                auto found = panel->childEditorPanels.find(key);
                return found != panel->childEditorPanels.end() && found->second->isVisible();
            },
            3000))
            << "the first double-click did not open the editor";
        // The next block's double-click comes later than a double-click's time.
        ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 100);
    }
}

// Choices in a drop-down list one after another, from the start-up on: each click on an entry
// lands, and the button is never left held (a release left in the framework's queue, or read
// for the list that had closed, left the button held and the next press lost).
TEST_F(DisplayInputJourney, DropDownChoicesOneAfterAnotherEachLand)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    auto* editor = projectEditor();
    ASSERT_TRUE(project != nullptr && editor != nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Logic Component", {250, 200}));
    auto blocks = childrenOf<ZSystemComponent>(*project);
    ASSERT_EQ(blocks.size(), 1);
    auto* logic = blocks[0];
    auto* block = connectivityBlockOf(*editor, logic);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(doubleClickBlock(*block));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(10); }, 5000));
    for (int i = 0; i < 12; ++i)
    {
        const int count = 2 + (i * 7) % 15;
        SCOPED_TRACE("choice " + std::to_string(i + 1) + ": " + std::to_string(count));
        auto* list = dynamic_cast<juce::ComboBox*>(inspector().ZgetBox(10)->ZgetPropertyUI());
        ASSERT_TRUE(list != nullptr && list->isShowing());
        ASSERT_TRUE(chooseInList(*list, juce::String(count)));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return logic->inputPoints.size() == count; }, 3000))
            << logic->inputPoints.size() << " inputs";
        ASSERT_FALSE(juce::Desktop::getInstance().getMainMouseSource().isDragging()) << "the button is left held";
    }
}
