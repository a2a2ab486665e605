// Blocks in a real window: popup menus picked by keys, a block deleted while its menu is open,
// thumbs on an editor canvas driven by the mouse.
#include <gtest/gtest.h>

#include "ZGUIFoundationTestSupport.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "objects/ZSizableComponent.h"

namespace
{
// A pick made in the menu ends in ZperformPopupAction, which writes to an array held by the
// fixture, so the result can still be read after the block is gone.
struct MenuBlock : ZGUISizableComponent
{
    using ZGUISizableComponent::ZGUISizableComponent;
    bool ZpreparePopup(juce::PopupMenu* menu) override
    {
        menu->addItem(11, "Copy");
        menu->addItem(12, "Delete");
        return true;
    }
    void ZperformPopupAction(int itemID) override { (*chosen).add(itemID); }
    // Must point at an array before a menu action can arrive, since ZperformPopupAction
    // dereferences it unchecked.
    juce::Array<int>* chosen = nullptr;
};

struct Fixture
{
    Fixture()
    {
        model.ZobjectInitialize();
        model.x = 40;
        model.y = 30;
        model.width = 100;
        model.height = 60;
        block = std::make_unique<MenuBlock>(&model);
        block->container = &host;
        block->ZobjectInitialize();
        block->chosen = &chosen;
        block->ZaddGUIComponentListener(&host);
        window.ZsetSlot(window.canvas, host.canvas);
        host.canvas.addAndMakeVisible(*block);
        block->ZinstantiateGUIChildObject();
    }

    ztest::ZTestWindow window;
    ztest::EditorHost host;
    ZSizableComponent model;
    std::unique_ptr<MenuBlock> block;
    juce::Array<int> chosen;
};
} // namespace

TEST(ZGUIBlockWindow, ARightClickOpensTheMenuAndKeysPickAnItem)
{
    Fixture f;
    f.window.Zclick(*f.block, {20, 20}, {}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    EXPECT_EQ(f.host.ZtakeLog(), "select");
    // The first down key highlights Copy and the second Delete, so return picks item 12.
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey));
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey));
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return f.chosen.size() == 1; }));
    EXPECT_EQ(f.chosen[0], 12);
}

TEST(ZGUIBlockWindow, ABlockDeletedWhileItsMenuIsOpenIsNotCalled)
{
    Fixture f;
    f.window.Zclick(*f.block, {20, 20}, {}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    // The menu is still modal here. The keys below pick Copy, whose result then has no block to go
    // to.
    f.block.reset();
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey));
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    // A late menu callback gets time to arrive before the list is checked; without the wait an
    // empty list would prove little.
    ztest::ZpumpFor(20);
    ztest::pumpMessages();
    EXPECT_TRUE(f.chosen.isEmpty());
}

TEST(ZGUIBlockWindow, DraggingTheBottomRightThumbAsksForAResize)
{
    Fixture f;
    f.block->ZsetSelectState(true);
    ZGUIThumb* thumb = f.block->ZgetThumb(Z_THUMB_BOTTOM_RIGHT);
    ASSERT_NE(thumb, nullptr);
    // The block spans 40 to 140 across and 30 to 90 down, so an 8-pixel thumb inside its corner
    // starts at 140 - 8 = 132 and 90 - 8 = 82.
    EXPECT_EQ(thumb->getBounds(), juce::Rectangle<int>(132, 82, 8, 8));
    // The pointer goes 10 right and 20 down in two steps. Each request carries the total since the
    // press, not the step: 5,10 and then 10,20, both as size changes with the position left at
    // 0,0.
    f.window.ZdragAndRelease(*thumb, {4, 4}, *thumb, {14, 24}, {}, 2);
    const juce::String log = f.host.ZtakeLog();
    EXPECT_EQ(log, "start; drag 0,0,5,10; drag 0,0,10,20; end");
}
