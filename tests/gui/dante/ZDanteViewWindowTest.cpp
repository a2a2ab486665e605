// The Dante view's cross-point grid in a real window, its devices real Dante devices on the
// loopback stand-in heard through the real event hub and proxies: band layout, a clicked
// crossing reaching the device as a subscription with its pending square, the square of a
// subscription the device reports, a clicked square clearing it at the device, sampling rates
// that refuse the request, and hover highlights.
#include "gui/dante/ZDanteNetwork.h"
#include "ZMessagePump.h"
#include "ZScriptedPrompter.h"

#include "gui/canvas/ZGUISystemComponent.h"
#include "gui/dante/ZDanteView.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/dante/ZDanteConnectionDetailContainer.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "model/system/ZSystemIO.h"
#include "texts/ZTextTable.h"
#include "model/dante/ZSystemDanteConnectionDetail.h"

namespace
{
using ztest::NetworkDante;

struct ZDanteViewWindowTest : ztest::DanteViewTest
{
    ZDanteViewWindowTest()
    {
        editor = std::make_unique<ZDanteDetailConnectionEditor>(&routing);
        editor->ZinstantiateContainerGUIComponent();
        scroller.setViewedComponent(editor.get(), false);
        window.ZsetSlot(window.canvas, scroller);
    }
    ~ZDanteViewWindowTest() override
    {
        window.canvas.removeChildComponent(&scroller);
        scroller.setViewedComponent(nullptr, false);
        editor.reset();
    }

    // Devices join as the Dante view adds them: the next display order, their counts and name.
    void show(std::initializer_list<NetworkDante*> devices)
    {
        for (auto* d : devices)
        {
            auto* model = dynamic_cast<ZDanteConnectionDetailDevice*>(
                ZBaseObject::ZcreateObject(ZDanteConnectionDetailDevice::C_objectID, &routing, d->device));
            ASSERT_NE(model, nullptr);
            model->guiObjectID = ZDanteConnectionDetailDevice::C_guiObjectID;
            model->ZsetNumOfDanteInputOutput(-1, d->device->ZgetNetworkAudio()->ZgetDanteNumOfInput(), d->device->ZgetNetworkAudio()->ZgetDanteNumOfOutput());
            model->ZsetName(d->device->ZgetNetworkAudio()->ZgetDanteDeviceName());
            model->displayOrder = routing.ZgetRoutingDevices().size();
            ASSERT_TRUE(routing.ZaddChild(std::unique_ptr<ZBaseObject>(model)));
        }
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
    }
    // The device leaves; the others take the orders 0 .. n-1 and the grid is laid out again.
    void hide(NetworkDante& d)
    {
        for (auto* model : routing.ZgetRoutingDevices())
            if (model->ZgetPhysicalDevice() == d.device)
            {
                routing.ZremoveChild(model);
                break;
            }
        int order = 0;
        for (auto* model : routing.ZgetRoutingDevices())
            model->displayOrder = order++;
        editor->ZguiComponentParentContainerRepaintRequestHandler();
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
    }
    ZDanteDetailConnectionEditor& grid() { return *editor; }
    juce::Image snapshot() { return grid().createComponentSnapshot(grid().getLocalBounds()); }
    ZDVDanteDetailGUIComponent* block(int order) { return grid().ZgetBlockAtOrder(order); }
    ZSystemDanteConnectionDetailIO* receivePoint(int order, int j)
    {
        auto* b = block(order);
        auto* pin = b != nullptr ? b->ZgetInputPin(j) : nullptr;
        return pin != nullptr ? dynamic_cast<ZSystemDanteConnectionDetailIO*>(pin->ZgetDataModel()) : nullptr;
    }
    // The grid pixel at the middle of the crossing of a column and a row starting there.
    static juce::Point<int> crossing(int columnX, int rowY) { return {columnX + 6, rowY + 6}; }

    ZDanteConnectionDetailContainer routing;
    juce::Viewport scroller;
    std::unique_ptr<ZDanteDetailConnectionEditor> editor;
};

// The grid's crossings are blue; a pending or in-progress square over them turns them red.
bool reddish(juce::Colour c)
{
    return c.getRed() > c.getBlue() && c.getRed() > c.getGreen();
}
bool green(juce::Colour c)
{
    return c.getGreen() > 200 && c.getRed() < 80 && c.getBlue() < 80;
}
} // namespace

TEST_F(ZDanteViewWindowTest, BandsFollowTheChannelCountsInDisplayOrder)
{
    // Bands are up10(max(50, 13n + 23)): 2 -> 50, 20 -> 290, 8 -> 130, 0 -> 50.
    auto& a = network.join("A", 8, 2);
    auto& b = network.join("B", 0, 20);
    auto& c = network.join("C", 2, 8);
    show({&a, &b, &c});
    EXPECT_EQ(grid().getWidth(), 50 + 290 + 130);
    EXPECT_EQ(grid().getHeight(), 130 + 50 + 50);
    struct Case
    {
        int order, firstColumn, firstRow, label[4];
    } cases[] = {
        {0, 10, 10, {10, 10, 26, 104}},
        {1, 60, 140, {60, 140, 260, 0}},
        {2, 350, 190, {350, 190, 104, 26}},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.order);
        auto* blk = block(k.order);
        ASSERT_NE(blk, nullptr);
        EXPECT_EQ(blk->getBounds(), juce::Rectangle<int>(0, 0, grid().getWidth(), grid().getHeight()));
        if (auto* column = blk->ZgetOutputPin(0))
        {
            EXPECT_EQ(column->getBounds(), juce::Rectangle<int>(k.firstColumn, 0, 12, grid().getHeight() - 10));
        }
        if (auto* row = blk->ZgetInputPin(0))
        {
            EXPECT_EQ(row->getBounds(), juce::Rectangle<int>(0, k.firstRow, grid().getWidth() - 10, 12));
        }
        ASSERT_NE(blk->ZgetSameDeviceLabel(), nullptr);
        EXPECT_EQ(blk->ZgetSameDeviceLabel()->getBounds(),
                  juce::Rectangle<int>(k.label[0], k.label[1], k.label[2], k.label[3]));
    }
    // A device leaving: the others close up in order.
    hide(a);
    EXPECT_EQ(grid().getWidth(), 290 + 130);
    ASSERT_NE(block(0), nullptr);
    EXPECT_EQ(block(0)->ZgetOutputPin(0)->getX(), 10);
}

TEST_F(ZDanteViewWindowTest, ClickedCrossingSubscribesAtTheDeviceAndClickedSquareClears)
{
    // A receives 2 (rows at 10, 23), B transmits 3 (columns at 60, 73, 86), C is a third device.
    auto& a = network.join("A", 2, 2);
    auto& b = network.join("B", 2, 3);
    auto& c = network.join("C", 1, 1);
    show({&a, &b, &c});
    const auto at = crossing(86, 23);
    const juce::Colour before = snapshot().getPixelAt(at.x, at.y);
    EXPECT_FALSE(reddish(before)) << before.toDisplayString(true);

    // The click marks the crossing pending at once; the request reaches A.
    window.ZmouseDown(grid(), at);
    window.ZmouseUp(grid(), at);
    ASSERT_NE(receivePoint(0, 1), nullptr);
    EXPECT_EQ(receivePoint(0, 1)->pendingLinkExtent, 86);
    const juce::Colour pending = snapshot().getPixelAt(at.x, at.y);
    EXPECT_TRUE(reddish(pending)) << pending.toDisplayString(true);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return network.requests("subscribe") == 1; }));
    const auto asked = network.standIn.routing.last("subscribe");
    EXPECT_EQ(asked.name, "A");
    EXPECT_EQ(asked.a, "1");
    EXPECT_EQ(asked.b, "B");
    EXPECT_EQ(asked.c, "B-tx2");

    // A takes the subscription and reports it: the square replaces the pending mark.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return green(snapshot().getPixelAt(at.x, at.y)); }))
        << snapshot().getPixelAt(at.x, at.y).toDisplayString(true);
    EXPECT_EQ(receivePoint(0, 1)->pendingLinkExtent, -1);
    EXPECT_EQ(network.subscription("A", 1), "B-tx2@B");

    // A right click on the square does nothing; a left click asks A to clear the channel.
    window.ZmouseDown(grid(), at, {}, juce::ModifierKeys::rightButtonModifier);
    window.ZmouseUp(grid(), at);
    ztest::ZpumpFor(50);
    ztest::pumpMessages();
    EXPECT_EQ(network.requests("unsubscribe"), 0);
    window.ZmouseDown(grid(), at);
    window.ZmouseUp(grid(), at);
    EXPECT_TRUE(reddish(snapshot().getPixelAt(at.x, at.y))) << snapshot().getPixelAt(at.x, at.y).toDisplayString(true);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return network.requests("unsubscribe") == 1; }));
    EXPECT_EQ(network.standIn.routing.last("unsubscribe").name, "A");
    EXPECT_EQ(network.standIn.routing.last("unsubscribe").a, "1");

    // A reports the channel free: the square goes.
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            const auto c = snapshot().getPixelAt(at.x, at.y);
            return !green(c) && !reddish(c);
        }))
        << snapshot().getPixelAt(at.x, at.y).toDisplayString(true);
    EXPECT_EQ(network.subscription("A", 1), "");
    EXPECT_EQ(network.requests("subscribe"), 1);
}

TEST_F(ZDanteViewWindowTest, SubscriptionsTheDevicesReportShowTheirSquares)
{
    // A's row 0 already takes B's column 1 when the grid opens; B's row 1 takes A's column 0 later,
    // set on the device by another controller; then A drops its subscription.
    auto& a = network.join("A", 2, 2, 0, {{0, {"B", "B-tx1"}}});
    auto& b = network.join("B", 2, 2);
    show({&a, &b});
    const auto first = crossing(73, 10), second = crossing(10, 73);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return green(snapshot().getPixelAt(first.x, first.y)); }))
        << snapshot().getPixelAt(first.x, first.y).toDisplayString(true);
    EXPECT_FALSE(green(snapshot().getPixelAt(second.x, second.y)));

    network.resubscribe("B", 1, "A", "A-tx0");
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return green(snapshot().getPixelAt(second.x, second.y)); }))
        << snapshot().getPixelAt(second.x, second.y).toDisplayString(true);
    network.resubscribe("A", 0, "", "");
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !green(snapshot().getPixelAt(first.x, first.y)); }));
    EXPECT_TRUE(green(snapshot().getPixelAt(second.x, second.y)));
    // Nothing was asked of the devices.
    EXPECT_EQ(network.requests("subscribe") + network.requests("unsubscribe"), 0);
}

TEST_F(ZDanteViewWindowTest, OwnSquareAndGapsSendNothing)
{
    auto& a = network.join("A", 2, 2);
    auto& b = network.join("B", 2, 2);
    show({&a, &b});
    // A's own square and B's own square.
    for (auto p : {crossing(10, 10), crossing(73, 73)})
    {
        window.ZmouseDown(grid(), p);
        window.ZmouseUp(grid(), p);
    }
    ztest::ZpumpFor(50);
    ztest::pumpMessages();
    EXPECT_EQ(network.requests("subscribe"), 0);
}

TEST_F(ZDanteViewWindowTest, DifferentSamplingRatesRefuseTheRequest)
{
    struct Case
    {
        juce::uint64 transmitting, receiving;
        bool sent;
        int language = 0;
        const char* warning = "Detected mis-match of Dante sampling rate :96000 -- 48000";
    } cases[] = {{96000, 48000, false},
                 {96000, 48000, false, 5,
                  "Incohérence de fréquence d'échantillonnage Dante détectée :96000 -- 48000"},
                 {0, 96000, true},
                 {48000, 0, true},
                 {48000, 48000, true}};
    int n = 0;
    for (const auto& k : cases)
    {
        SCOPED_TRACE(juce::String(k.transmitting) + " -> " + juce::String(k.receiving));
        ++n;
        auto& rx = network.join("RX" + std::to_string(n), 1, 1, (juce::uint32) k.receiving);
        auto& tx = network.join("TX" + std::to_string(n), 1, 1, (juce::uint32) k.transmitting);
        show({&rx, &tx});
        const int asked = network.requests("subscribe");
        ztest::ZScriptedPrompter prompter;
        ZTextTable::ZsetCurrentLanguage(k.language);
        if (!k.sent)
            prompter.Zexpect(ZPromptKind::warning, 0, juce::String(juce::CharPointer_UTF8(k.warning)));
        const auto at = crossing(60, 10); // RX's row 0 across TX's column 0
        window.ZmouseDown(grid(), at);
        window.ZmouseUp(grid(), at);
        ZTextTable::ZsetCurrentLanguage(0);
        EXPECT_EQ(receivePoint(0, 0)->pendingLinkExtent, k.sent ? 60 : -1);
        // Taken by the device when sent.
        const std::string source = tx.name + "-tx0@" + tx.name;
        if (k.sent)
            EXPECT_TRUE(ztest::ZpumpUntil([&] { return network.subscription(rx.name, 0) == source; }));
        else
        {
            ztest::ZpumpFor(50);
            ztest::pumpMessages();
        }
        EXPECT_EQ(network.requests("subscribe"), asked + (k.sent ? 1 : 0));
        EXPECT_EQ(network.subscription(rx.name, 0), k.sent ? source : "");
        hide(rx);
        hide(tx);
    }
}

TEST_F(ZDanteViewWindowTest, HoverMarksTheTwoChannelsThatCross)
{
    auto& a = network.join("A", 2, 1);
    auto& b = network.join("B", 1, 3);
    show({&a, &b});
    auto highlighted = [&](int order, bool input, int k)
    {
        auto* pin = input ? block(order)->ZgetInputPin(k) : block(order)->ZgetOutputPin(k);
        return dynamic_cast<ZSystemDanteConnectionDetailIO*>(pin->ZgetDataModel())->removalHighlight;
    };
    // Along A's row 0 across B's columns 0 and 2.
    window.ZmouseMove(grid(), crossing(60, 10));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return highlighted(1, false, 0); }, 2000));
    window.ZmouseMove(grid(), crossing(86, 10));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return highlighted(1, false, 2) && !highlighted(1, false, 0); }, 2000));
    // Off the grid: nothing stays marked.
    window.ZmouseMove(window, {5, 5});
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&] { return !highlighted(1, false, 2) && !highlighted(0, true, 0) && !highlighted(1, false, 0); }, 2000));
}

// The device whose channel crosses under the mouse leaves while the mouse stays: the pin under the
// mouse lets go of the pin that went, and leaving it later touches nothing freed.
TEST_F(ZDanteViewWindowTest, HoveredCrossingOfADeviceThatLeaves)
{
    auto& a = network.join("A", 2, 1);
    auto& b = network.join("B", 1, 3);
    show({&a, &b});
    window.ZmouseMove(grid(), crossing(86, 10));
    juce::Component::SafePointer<ZGUISystemDanteConnectionDetailIO> under;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            for (auto* c : grid().getChildren())
                for (auto* pin : c->getChildren())
                    if (auto* io = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(pin);
                        io != nullptr && io->ZgetHoveredPin() != nullptr)
                        under = io;
            return under != nullptr;
        },
        2000));
    hide(a);
    ASSERT_NE(under, nullptr) << "the pin under the mouse is B's and stays";
    EXPECT_EQ(under->ZgetHoveredPin(), nullptr);
    window.ZmouseMove(window, {5, 5});
    ztest::ZpumpFor(30);
}
