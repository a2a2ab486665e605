// The Dante view's cross-point grid in a real window: band layout, a clicked crossing sending
// the subscription request with its pending square, the reported subscription's square, a
// clicked square clearing it, sampling rates that refuse the request, and hover highlights.
#include "gui/canvas/ZDeviceBlockTestSupport.h"
#include "ZProxyTestDoubles.h"
#include "ZScriptedPrompter.h"

#include "gui/dante/ZDanteView.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/containers/ZDanteConnectionDetailContainer.h"
#include "model/devices/ZDanteConnectionDetailDevice.h"
#include "model/system/ZSystemIO.h"
#include "proxy/ZPhysicalDeviceManager.h"

namespace
{
// A Dante device on the network while it lives, with named channels.
struct NetworkDante
{
    NetworkDante(juce::uint64 id, const juce::String& name, int inputs, int outputs, juce::uint64 rate = 0)
        : proxy(ztest::makeDanteIdentity(id, name))
    {
        juce::StringArray tx, rx;
        for (int i = 0; i < outputs; ++i)
            tx.add(name + "-tx" + juce::String(i));
        for (int i = 0; i < inputs; ++i)
            rx.add(name + "-rx" + juce::String(i));
        proxy.ZscriptChannels(inputs, outputs, tx, {}, rx);
        proxy.ZgetDanteIdentity()->danteDeviceSRate = rate;
        proxy.ZsetProxyOnlineStatus(true);
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(&proxy);
        device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id);
    }
    ~NetworkDante() { ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(&proxy); }
    // Reports receive channel j's subscription as the device would.
    void report(int j, const juce::String& connection)
    {
        proxy.receiveConnectionNames[(size_t) j] = connection;
        proxy.Znotify(Z_ACTION_DANTE_RX_CONNECTION, j);
        ztest::ZpumpFor(20);
    }
    std::vector<ztest::DanteProxyDouble::Call> requests() const { return proxy.calls; }

    ztest::DanteProxyDouble proxy;
    ZPhysicalDevice* device = nullptr;
};

struct ZDanteViewWindowTest : ::testing::Test
{
    ZDanteViewWindowTest()
    {
        EXPECT_TRUE(ztest::ZloadBuiltInDefinitions());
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
            model->ZsetNumOfDanteInputOutput(-1, d->device->ZgetDanteNumOfInput(), d->device->ZgetDanteNumOfOutput());
            model->ZsetName(d->device->ZgetDanteDeviceName());
            model->displayOrder = routing.ZgetRoutingDevices().size();
            ASSERT_TRUE(routing.ZaddChild(model));
        }
        ztest::ZpumpFor(30);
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

    ztest::ZTestWindow window;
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
    NetworkDante a(9501, "A", 8, 2), b(9502, "B", 0, 20), c(9503, "C", 2, 8);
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
            EXPECT_EQ(column->getBounds(), juce::Rectangle<int>(k.firstColumn, 0, 12, grid().getHeight() - 10));
        if (auto* row = blk->ZgetInputPin(0))
            EXPECT_EQ(row->getBounds(), juce::Rectangle<int>(0, k.firstRow, grid().getWidth() - 10, 12));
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

TEST_F(ZDanteViewWindowTest, ClickedCrossingSubscribesAndClickedSquareClears)
{
    // A receives 2 (rows at 10, 23), B transmits 3 (columns at 60, 73, 86), C is a third device.
    NetworkDante a(9511, "A", 2, 2), b(9512, "B", 2, 3), c(9513, "C", 1, 1);
    show({&a, &b, &c});
    const auto at = crossing(86, 23);
    const juce::Colour before = snapshot().getPixelAt(at.x, at.y);

    window.ZmouseDown(grid(), at);
    window.ZmouseUp(grid(), at);
    ztest::ZpumpFor(30);
    ASSERT_EQ(a.requests().size(), 1u);
    EXPECT_EQ(a.requests()[0], (ztest::DanteProxyDouble::Call{"ZconfigConnectDeviceReceiveChannel", 1, "B", "B-tx2"}));
    EXPECT_TRUE(b.requests().empty());
    ASSERT_NE(receivePoint(0, 1), nullptr);
    EXPECT_EQ(receivePoint(0, 1)->pendingLinkExtent, 86);
    const juce::Colour pending = snapshot().getPixelAt(at.x, at.y);
    EXPECT_FALSE(reddish(before)) << before.toDisplayString(true);
    EXPECT_TRUE(reddish(pending)) << pending.toDisplayString(true);

    // The device reports the subscription: the square replaces the pending mark.
    a.report(1, "B-tx2@B");
    EXPECT_EQ(receivePoint(0, 1)->pendingLinkExtent, -1);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return green(snapshot().getPixelAt(at.x, at.y)); }, 2000))
        << snapshot().getPixelAt(at.x, at.y).toDisplayString(true);

    // A right click on the square does nothing; a left click asks A to clear the channel.
    window.ZmouseDown(grid(), at, {}, juce::ModifierKeys::rightButtonModifier);
    window.ZmouseUp(grid(), at);
    ztest::ZpumpFor(30);
    EXPECT_EQ(a.requests().size(), 1u);
    window.ZmouseDown(grid(), at);
    window.ZmouseUp(grid(), at);
    ztest::ZpumpFor(30);
    ASSERT_EQ(a.requests().size(), 2u);
    EXPECT_EQ(a.requests()[1], (ztest::DanteProxyDouble::Call{"ZconfigClearDeviceReceiveChannel", 1, {}, {}}));
    EXPECT_TRUE(reddish(snapshot().getPixelAt(at.x, at.y))) << snapshot().getPixelAt(at.x, at.y).toDisplayString(true);

    a.report(1, "");
    const juce::Colour cleared = snapshot().getPixelAt(at.x, at.y);
    EXPECT_FALSE(green(cleared));
    EXPECT_FALSE(reddish(cleared)) << cleared.toDisplayString(true);
}

TEST_F(ZDanteViewWindowTest, OwnSquareAndGapsSendNothing)
{
    NetworkDante a(9521, "A", 2, 2), b(9522, "B", 2, 2);
    show({&a, &b});
    // A's own square and B's own square.
    for (auto p : {crossing(10, 10), crossing(73, 73)})
    {
        window.ZmouseDown(grid(), p);
        window.ZmouseUp(grid(), p);
    }
    ztest::ZpumpFor(30);
    EXPECT_TRUE(a.requests().empty());
    EXPECT_TRUE(b.requests().empty());
}

TEST_F(ZDanteViewWindowTest, DifferentSamplingRatesRefuseTheRequest)
{
    struct Case
    {
        juce::uint64 transmitting, receiving;
        bool sent;
    } cases[] = {{96000, 48000, false}, {0, 96000, true}, {48000, 0, true}, {48000, 48000, true}};
    juce::uint64 id = 9530;
    for (const auto& k : cases)
    {
        SCOPED_TRACE(juce::String(k.transmitting) + " -> " + juce::String(k.receiving));
        NetworkDante rx(++id, "RX", 1, 1, k.receiving), tx(++id, "TX", 1, 1, k.transmitting);
        show({&rx, &tx});
        ztest::ZScriptedPrompter prompter;
        if (!k.sent)
            prompter.Zexpect(ZPromptKind::warning, 0, "Detected mis-match of Dante sampling rate :96000 -- 48000");
        const auto at = crossing(60, 10); // RX's row 0 across TX's column 0
        window.ZmouseDown(grid(), at);
        window.ZmouseUp(grid(), at);
        ztest::ZpumpFor(30);
        EXPECT_EQ(rx.requests().size(), k.sent ? 1u : 0u);
        EXPECT_EQ(receivePoint(0, 0)->pendingLinkExtent, k.sent ? 60 : -1);
        hide(rx);
        hide(tx);
    }
}

TEST_F(ZDanteViewWindowTest, HoverMarksTheTwoChannelsThatCross)
{
    NetworkDante a(9541, "A", 2, 1), b(9542, "B", 1, 3);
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
