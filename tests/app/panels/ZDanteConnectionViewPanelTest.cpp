// The Dante view panel in a real window with three real Dante devices on the loopback stand-in:
// the overview cards, the two channel strips and the cross-point grid list the devices in the
// same order and line up channel for channel; dragging a card reorders all four; a selected
// card shows connectors to the devices it exchanges audio with; strip drops subscribe at the
// device unless they would close a signal loop.
#include "app/dante/ZDanteConnectionViewPanel.h"
#include "gui/dante/ZDanteNetwork.h"
#include "ZScriptedPrompter.h"
#include "ZLogCapture.h"

#include "gui/foundation/ZGUIConstant.h"
#include "model/dante/ZDanteConnectionDetailContainer.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "gui/dante/ZGUISystemDanteConnectionDetailIO.h"

#include <atomic>

namespace
{
using ztest::NetworkDante;

struct ZDanteConnectionViewPanelTest : ztest::DanteViewTest
{
    ZDanteConnectionViewPanelTest() : DanteViewTest(1400, 800)
    {
        window.ZsetSlot(window.canvas, panel);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return panel.isShowing(); }));
    }
    ~ZDanteConnectionViewPanelTest() override { window.canvas.removeChildComponent(&panel); }

    // A: 2 receivers, 4 transmitters; B: 5 receivers, 2 transmitters; C: 3 receivers, the first
    // taking A's second channel, 5 transmitters. Once shown, A's first receiver takes B's first channel.
    void joinThree()
    {
        a = &network.join("A", 2, 4);
        b = &network.join("B", 5, 2);
        c = &network.join("C", 3, 5, 0, {{0, {"A", "A-tx1"}}});
        // The registry announces them; the panel shows them in that order.
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel.ZgetRoutingContainer()->ZgetRoutingDevices().size() == 3; }));
        for (auto* d : {a, b, c})
            ASSERT_EQ(panel.ZaddDanteDevice(d->device), nullptr) << "shown once";
        network.resubscribe("A", 0, "B", "B-tx0");
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return a->device->ZgetNetworkAudio()->ZgetDanteReceiveConnectionName(0) == "B-tx0@B"; }));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return inStep({"A", "B", "C"}); })) << "never in step: " << views();
    }

    template <class Block = ZDanteConnectionDetailDeviceGUIComponent>
    static Block* at(ZSelectableDisplay* editor, int order)
    {
        return dynamic_cast<Block*>(ZDanteViewBlocks::ZatOrder(*editor, order));
    }
    // The Dante side of the block's device.
    static ZNetworkAudioFacet* physicalOf(ZGUIComponent* block)
    {
        auto* model = block != nullptr ? dynamic_cast<ZDanteConnectionDetailDevice*>(block->ZgetDataModel()) : nullptr;
        auto* device = model != nullptr ? model->ZgetPhysicalDevice() : nullptr;
        return device != nullptr ? device->ZgetNetworkAudio() : nullptr;
    }
    static juce::String nameOf(ZGUIComponent* block)
    {
        auto* physical = physicalOf(block);
        return physical != nullptr ? physical->ZgetDanteDeviceName() : "?";
    }

    // What expectInStep checks holds, and the layout after the last change has run: every block
    // has its device's channels as pins, the grid is as large as its devices' bands and the
    // strips are as long as the grid plus 20.
    bool inStep(const juce::StringArray& order) const
    {
        auto* grid = panel.ZgetGridEditor();
        int width = 0, height = 0;
        for (int i = 0; i < order.size(); ++i)
        {
            auto* card = at(panel.ZgetOverviewEditor(), i);
            auto* tx = at(panel.ZgetTransmitterEditor(), i);
            auto* rx = at(panel.ZgetReceiverEditor(), i);
            auto* cell = at(grid, i);
            auto* physical = physicalOf(cell);
            if (card == nullptr || tx == nullptr || rx == nullptr || physical == nullptr)
                return false;
            for (auto* block : {card, tx, rx, cell})
                if (nameOf(block) != order[i])
                    return false;
            const int outputs = physical->ZgetDanteNumOfOutput(), inputs = physical->ZgetDanteNumOfInput();
            if (card->getPosition() != juce::Point<int>(5, 10 + 140 * i) || tx->ZgetOutputPinCount() != outputs ||
                cell->ZgetOutputPinCount() != outputs || rx->ZgetInputPinCount() != inputs ||
                cell->ZgetInputPinCount() != inputs)
                return false;
            for (int k = 0; k < outputs; ++k)
                if (tx->ZgetOutputPin(k) == nullptr || cell->ZgetOutputPin(k) == nullptr ||
                    tx->ZgetOutputPin(k)->getScreenX() != cell->ZgetOutputPin(k)->getScreenX())
                    return false;
            for (int k = 0; k < inputs; ++k)
                if (rx->ZgetInputPin(k) == nullptr || cell->ZgetInputPin(k) == nullptr ||
                    rx->ZgetInputPin(k)->getScreenY() != cell->ZgetInputPin(k)->getScreenY())
                    return false;
            width += ZDanteDetailConnectionEditor::ZbandSize(outputs);
            height += ZDanteDetailConnectionEditor::ZbandSize(inputs);
        }
        return at(panel.ZgetOverviewEditor(), order.size()) == nullptr && grid->getWidth() == width &&
               grid->getHeight() == height && panel.ZgetTransmitterEditor()->getWidth() == width + 20 &&
               panel.ZgetReceiverEditor()->getHeight() == height + 20;
    }
    // The views as they stand, for a wait's failure: per order, the device and its channels, then
    // the pins of its grid, transmitter and receiver blocks; the grid and strip sizes.
    std::string views() const
    {
        juce::String text;
        for (int i = 0; i <= 3; ++i)
            if (auto* cell = at(panel.ZgetGridEditor(), i))
            {
                auto* physical = physicalOf(cell);
                auto* tx = at(panel.ZgetTransmitterEditor(), i);
                auto* rx = at(panel.ZgetReceiverEditor(), i);
                text << nameOf(cell) << " " << (physical != nullptr ? physical->ZgetDanteNumOfInput() : -1) << "/"
                     << (physical != nullptr ? physical->ZgetDanteNumOfOutput() : -1) << ": grid "
                     << cell->ZgetInputPinCount() << "/" << cell->ZgetOutputPinCount() << " tx "
                     << (tx != nullptr ? tx->ZgetOutputPinCount() : -1) << " rx "
                     << (rx != nullptr ? rx->ZgetInputPinCount() : -1) << "; ";
            }
        text << "grid " << panel.ZgetGridEditor()->getWidth() << " x " << panel.ZgetGridEditor()->getHeight()
             << ", strips " << panel.ZgetTransmitterEditor()->getWidth() << " / "
             << panel.ZgetReceiverEditor()->getHeight();
        return text.toStdString();
    }

    // All four views list the devices in this order; the strips' pins stand on screen exactly
    // over the grid's columns and beside its rows; the cards are stacked every 140 pixels. Once
    // the views have settled (the time bounds only a hang).
    void expectInStep(const juce::StringArray& order)
    {
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return inStep(order); })) << "never in step: " << views();
        for (int i = 0; i < order.size(); ++i)
        {
            SCOPED_TRACE(order[i]);
            auto* card = at(panel.ZgetOverviewEditor(), i);
            auto* tx = at(panel.ZgetTransmitterEditor(), i);
            auto* rx = at(panel.ZgetReceiverEditor(), i);
            auto* cell = at(panel.ZgetGridEditor(), i);
            ASSERT_TRUE(card != nullptr && tx != nullptr && rx != nullptr && cell != nullptr);
            EXPECT_EQ(nameOf(card), order[i]);
            EXPECT_EQ(nameOf(tx), order[i]);
            EXPECT_EQ(nameOf(rx), order[i]);
            EXPECT_EQ(nameOf(cell), order[i]);
            EXPECT_EQ(card->getPosition(), juce::Point<int>(5, 10 + 140 * i));
            auto* physical = physicalOf(cell);
            ASSERT_NE(physical, nullptr);
            EXPECT_EQ(cell->ZgetOutputPinCount(), physical->ZgetDanteNumOfOutput());
            EXPECT_EQ(cell->ZgetInputPinCount(), physical->ZgetDanteNumOfInput());
            ASSERT_EQ(tx->ZgetOutputPinCount(), cell->ZgetOutputPinCount());
            ASSERT_EQ(rx->ZgetInputPinCount(), cell->ZgetInputPinCount());
            for (int k = 0; k < tx->ZgetOutputPinCount(); ++k)
            {
                ASSERT_TRUE(tx->ZgetOutputPin(k) != nullptr && cell->ZgetOutputPin(k) != nullptr) << "tx " << k;
                EXPECT_EQ(tx->ZgetOutputPin(k)->getScreenX(), cell->ZgetOutputPin(k)->getScreenX()) << "tx " << k;
            }
            for (int k = 0; k < rx->ZgetInputPinCount(); ++k)
            {
                ASSERT_TRUE(rx->ZgetInputPin(k) != nullptr && cell->ZgetInputPin(k) != nullptr) << "rx " << k;
                EXPECT_EQ(rx->ZgetInputPin(k)->getScreenY(), cell->ZgetInputPin(k)->getScreenY()) << "rx " << k;
            }
        }
        EXPECT_EQ(at(panel.ZgetOverviewEditor(), order.size()), nullptr);
    }

    ZDanteConnectionViewPanel panel;
    NetworkDante *a = nullptr, *b = nullptr, *c = nullptr;
};

bool greenish(juce::Colour c)
{
    return c.getGreen() > c.getRed() + 40 && c.getGreen() > c.getBlue() + 40;
}
} // namespace

TEST_F(ZDanteConnectionViewPanelTest, EmptyViewThenThreeDevicesInStep)
{
    EXPECT_EQ(panel.ZgetOverviewEditor()->getBounds(), juce::Rectangle<int>(0, 0, 320, 10));
    EXPECT_EQ(panel.ZgetTransmitterEditor()->getWidth(), 20);
    EXPECT_EQ(panel.ZgetReceiverEditor()->getHeight(), 20);
    EXPECT_EQ(panel.ZgetGridEditor()->getBounds().getWidth() + panel.ZgetGridEditor()->getHeight(), 0);

    ASSERT_NO_FATAL_FAILURE(joinThree());
    expectInStep({"A", "B", "C"});
    // Bands 80, 50, 90 wide and 50, 90, 70 high; the strips are as long as the grid plus 20.
    EXPECT_EQ(panel.ZgetGridEditor()->getWidth(), 220);
    EXPECT_EQ(panel.ZgetGridEditor()->getHeight(), 210);
    EXPECT_EQ(panel.ZgetTransmitterEditor()->getWidth(), 240);
    EXPECT_EQ(panel.ZgetReceiverEditor()->getHeight(), 230);
    EXPECT_EQ(panel.ZgetOverviewEditor()->getHeight(), 10 + 3 * 140);
    // The strips show the channel names over the pins.
    auto* txA = at<ZDVDanteHorTransmitterGUIComponent>(panel.ZgetTransmitterEditor(), 0);
    ASSERT_NE(txA, nullptr);
    ASSERT_NE(txA->ZgetChannelList(), nullptr);
    ASSERT_EQ(txA->ZgetChannelList()->rowCount, 4);
    EXPECT_EQ(txA->ZgetChannelList()->names[3], "A-tx3");
    ASSERT_NE(txA->ZgetOutputPin(0), nullptr);
    EXPECT_EQ(txA->ZgetOutputPin(0)->getBounds(), juce::Rectangle<int>(10, 150 - 23, 12, 20));
    auto* rxB = at<ZDVDanteVerReceiverGUIComponent>(panel.ZgetReceiverEditor(), 1);
    ASSERT_NE(rxB, nullptr);
    EXPECT_EQ(rxB->getHeight(), 90);
    ASSERT_NE(rxB->ZgetInputPin(4), nullptr);
    EXPECT_EQ(rxB->ZgetInputPin(4)->getBounds(), juce::Rectangle<int>(150 - 23, 10 + 13 * 4, 20, 12));

    // A device leaving: the others close up in every view.
    panel.ZremoveDanteDevice(b->device);
    expectInStep({"A", "C"});
    EXPECT_EQ(panel.ZgetGridEditor()->getWidth(), 170);
}

TEST_F(ZDanteConnectionViewPanelTest, ChannelCountChangesReachEveryView)
{
    ASSERT_NO_FATAL_FAILURE(joinThree());
    auto* grid = panel.ZgetGridEditor();
    auto* txA = at(panel.ZgetTransmitterEditor(), 0);
    auto* rxA = at(panel.ZgetReceiverEditor(), 0);
    ASSERT_TRUE(txA != nullptr && rxA != nullptr);
    // A rises from 2 receivers and 4 transmitters to 8 and 10, then falls to 1 and 0: bands
    // 50 x 80 -> 130 x 160 -> 50 x 50; the strip blocks follow both ways.
    struct Case
    {
        int inputs, outputs, band[2];
    } cases[] = {{8, 10, {160, 130}}, {1, 0, {50, 50}}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(juce::String(k.inputs) + " / " + juce::String(k.outputs));
        network.recount("A", k.inputs, k.outputs);
        ASSERT_TRUE(ztest::ZpumpUntil(
            [&]
            {
                auto* cell = at(grid, 0);
                return cell != nullptr && cell->ZgetInputPinCount() == k.inputs &&
                       cell->ZgetOutputPinCount() == k.outputs && txA->ZgetOutputPinCount() == k.outputs &&
                       rxA->ZgetInputPinCount() == k.inputs;
            }));
        expectInStep({"A", "B", "C"});
        EXPECT_EQ(grid->getWidth(), k.band[0] + 50 + 90);
        EXPECT_EQ(grid->getHeight(), k.band[1] + 90 + 70);
        EXPECT_EQ(txA->getWidth(), k.band[0]);
        EXPECT_EQ(rxA->getHeight(), k.band[1]);
        EXPECT_EQ(panel.ZgetTransmitterEditor()->getWidth(), grid->getWidth() + 20);
        EXPECT_EQ(panel.ZgetReceiverEditor()->getHeight(), grid->getHeight() + 20);
    }
}

TEST_F(ZDanteConnectionViewPanelTest, DraggedCardReordersEveryView)
{
    ASSERT_NO_FATAL_FAILURE(joinThree());
    auto* overview = panel.ZgetOverviewEditor();
    // C onto the upper half of A: C first.
    auto* cardC = at(overview, 2);
    auto* cardA = at<ZDVDanteOverviewGUIComponent>(overview, 0);
    ASSERT_TRUE(cardC != nullptr && cardA != nullptr);
    window.ZdragAndRelease(*cardC, {135, 60}, *cardA, {135, 20}, {}, 12);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return nameOf(at(overview, 0)) == "C"; }, 3000));
    expectInStep({"C", "A", "B"});
    EXPECT_FALSE(cardA->dropAbove || cardA->dropBelow);

    // C onto the lower half of B: C last again, after B (once the last drag's image is gone).
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !overview->isDragAndDropActive(); }, 3000));
    cardC = at(overview, 0);
    auto* cardB = at(overview, 2);
    ASSERT_TRUE(cardC != nullptr && cardB != nullptr);
    window.ZdragAndRelease(*cardC, {135, 60}, *cardB, {135, 100}, {}, 12);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return nameOf(at(overview, 2)) == "C"; }, 3000));
    expectInStep({"A", "B", "C"});
    // A card dropped on itself changes nothing.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !overview->isDragAndDropActive(); }, 3000));
    window.ZdragAndRelease(*cardB, {135, 30}, *cardB, {135, 90}, {}, 12);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !overview->isDragAndDropActive(); }, 3000));
    expectInStep({"A", "B", "C"});
}

TEST_F(ZDanteConnectionViewPanelTest, SelectedCardShowsConnectorsToItsPeers)
{
    ASSERT_NO_FATAL_FAILURE(joinThree());
    auto* overview = panel.ZgetOverviewEditor();
    // B reports no subscriptions of its own; C's is known once C's table arrives.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return c->device->ZgetNetworkAudio()->ZgetDanteReceiveConnectionName(0) == "A-tx1@A"; }));
    auto* cardA = dynamic_cast<ZDVDanteOverviewGUIComponent*>(at(overview, 0));
    auto* cardB = dynamic_cast<ZDVDanteOverviewGUIComponent*>(at(overview, 1));
    auto* cardC = dynamic_cast<ZDVDanteOverviewGUIComponent*>(at(overview, 2));
    ASSERT_TRUE(cardA != nullptr && cardB != nullptr && cardC != nullptr);
    window.Zclick(*cardA, {100, 60});
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return overview->ZgetSelectedCard() == cardA; }));
    EXPECT_TRUE(cardA->ZgetSelectState());
    // A receives from B and sends to C: one connector each, both highlighted.
    EXPECT_EQ(overview->ZgetConnectors().size(), 2);
    EXPECT_TRUE(cardA->highlight && cardB->highlight && cardC->highlight);
    const auto shot = overview->createComponentSnapshot(overview->getLocalBounds());
    EXPECT_TRUE(greenish(shot.getPixelAt(290, 200))) << shot.getPixelAt(290, 200).toDisplayString(true);

    // Selecting B: only A is related.
    window.Zclick(*cardB, {100, 60});
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return overview->ZgetSelectedCard() == cardB; }));
    EXPECT_FALSE(cardA->ZgetSelectState());
    EXPECT_EQ(overview->ZgetConnectors().size(), 1);
    EXPECT_TRUE(cardA->highlight);
    EXPECT_FALSE(cardC->highlight);

    // A right click on the background keeps the selection; a left click clears it.
    window.ZmouseDown(*overview, {300, 5}, {}, juce::ModifierKeys::rightButtonModifier);
    window.ZmouseUp(*overview, {300, 5});
    EXPECT_EQ(overview->ZgetSelectedCard(), cardB);
    window.Zclick(*overview, {300, 5});
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return overview->ZgetSelectedCard() == nullptr; }));
    EXPECT_EQ(overview->ZgetConnectors().size(), 0);
    EXPECT_FALSE(cardB->ZgetSelectState());
}

TEST_F(ZDanteConnectionViewPanelTest, StripDropSubscribesUnlessItClosesALoop)
{
    ASSERT_NO_FATAL_FAILURE(joinThree());
    auto* txA = at(panel.ZgetTransmitterEditor(), 0);
    auto* txB = at(panel.ZgetTransmitterEditor(), 1);
    auto* txC = at(panel.ZgetTransmitterEditor(), 2);
    auto* rxA = at(panel.ZgetReceiverEditor(), 0);
    auto* rxB = at(panel.ZgetReceiverEditor(), 1);
    auto* grid = panel.ZgetGridEditor();
    auto* cellA = at(grid, 0);
    auto* cellB = at(grid, 1);
    ASSERT_TRUE(txA != nullptr && txB != nullptr && txC != nullptr && rxA != nullptr && rxB != nullptr &&
                cellA != nullptr && cellB != nullptr);
    ASSERT_TRUE(txA->ZgetOutputPin(0) != nullptr && txB->ZgetOutputPin(1) != nullptr &&
                txC->ZgetOutputPin(0) != nullptr && rxA->ZgetInputPin(1) != nullptr && rxB->ZgetInputPin(0) != nullptr);
    ASSERT_TRUE(cellB->ZgetOutputPin(0) != nullptr && cellB->ZgetOutputPin(1) != nullptr &&
                cellA->ZgetInputPin(0) != nullptr && cellA->ZgetInputPin(1) != nullptr);
    // B -> A is reported: A's first receiver is taken and says by what.
    auto* takenPin = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(rxA->ZgetInputPin(0));
    ASSERT_NE(takenPin, nullptr);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return takenPin->getTooltip() == "B-tx0@B"; }))
        << takenPin->getTooltip() << " / " << a->device->ZgetNetworkAudio()->ZgetDanteReceiveConnectionName(0);

    // A -> B would close the loop B -> A -> B: refused with the warning, nothing asked; the
    // loop's square (B's column 0 across A's row 0) is red while the warning is open.
    auto onGrid = [&](juce::Component* column, juce::Component* row)
    { return juce::Point<int>(column->getScreenX() - grid->getScreenX(), row->getScreenY() - grid->getScreenY()); };
    auto pixel = [&](juce::Point<int> p) { return grid->createComponentSnapshot(grid->getLocalBounds()).getPixelAt(p.x, p.y); };
    const auto loopEdge = onGrid(cellB->ZgetOutputPin(0), cellA->ZgetInputPin(0)) + juce::Point<int>(1, 6);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return pixel(loopEdge) == ZGUIConstant::C_danteConnectionLinkColour; }));
    {
        struct LoopPrompter : ztest::ZScriptedPrompter
        {
            ZPromptAnswer Zprompt(const ZPrompt& prompt) override
            {
                whileOpen = shown();
                return ztest::ZScriptedPrompter::Zprompt(prompt);
            }
            std::function<juce::Colour()> shown;
            juce::Colour whileOpen;
        } prompter;
        prompter.shown = [&] { return pixel(loopEdge); };
        prompter.Zexpect(ZPromptKind::warning, 0, "Signal loop has been detected.  Cannot add in such link.");
        window.ZdragAndRelease(*txA->ZgetOutputPin(0), {6, 10}, *rxB->ZgetInputPin(0), {10, 6}, {}, 12);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.seen.size() == 1; }));
        EXPECT_EQ(prompter.whileOpen, juce::Colours::red) << prompter.whileOpen.toDisplayString(true);
    }
    EXPECT_EQ(network.requests("subscribe"), 0);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return pixel(loopEdge) == ZGUIConstant::C_danteConnectionLinkColour; }))
        << pixel(loopEdge).toDisplayString(true);

    // C's transmitter onto A's taken receiver: refused silently.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !panel.isDragAndDropActive(); }, 3000));
    window.ZdragAndRelease(*txC->ZgetOutputPin(0), {6, 10}, *takenPin, {10, 6}, {}, 12);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !panel.isDragAndDropActive(); }, 3000));
    EXPECT_EQ(network.requests("subscribe"), 0);

    // B's transmitter 1 onto A's receiver 1 (nothing leads from A back to B): A is asked and
    // reports it; its square shows.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !panel.isDragAndDropActive(); }, 3000));
    window.ZdragAndRelease(*txB->ZgetOutputPin(1), {6, 10}, *rxA->ZgetInputPin(1), {10, 6}, {}, 12);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return network.requests("subscribe") == 1; }));
    const auto asked = network.standIn.routing.last("subscribe");
    EXPECT_EQ(asked.name, "A");
    EXPECT_EQ(asked.a, "1");
    EXPECT_EQ(asked.b, "B");
    EXPECT_EQ(asked.c, "B-tx1");
    const auto crossing = onGrid(cellB->ZgetOutputPin(1), cellA->ZgetInputPin(1)) + juce::Point<int>(6, 6);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return pixel(crossing) == ZGUIConstant::C_danteConnectionLinkColour; }));
    EXPECT_EQ(network.subscription("A", 1), "B-tx1@B");
    // Once A has answered, a request the refused drop to A had sent before would have come too.
    EXPECT_EQ(network.requests("subscribe"), 1);
}

namespace
{
// The panel alone in a smaller window, for its frame: hints, strips, folding and the interface.
struct ZDanteViewFrameTest : ztest::DanteViewTest
{
    ZDanteViewFrameTest() : DanteViewTest(1450, 700) // the panel 1000 x 700
    {
        window.ZsetSlot(window.canvas, panel);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return panel.isShowing(); }));
    }
    ~ZDanteViewFrameTest() override { window.canvas.removeChildComponent(&panel); }

    int shown() const { return panel.ZgetRoutingContainer()->ZgetRoutingDevices().size(); }
    // The stand-in sends to the runtime only once the runtime has spoken to it.
    bool runtimeHeard()
    {
        return ztest::ZpumpUntil([&] { return !network.standIn.requests().empty(); });
    }
    juce::Colour pixel(int x, int y) { return panel.createComponentSnapshot(panel.getLocalBounds()).getPixelAt(x, y); }

    ZDanteConnectionViewPanel panel;
    ztest::ZUser person;
};

// The stand-in's device of that name and ID comes back on the network.
void zrejoin(ztest::DanteNetwork& network, const ztest::NetworkDante& d)
{
    ztest::DanteStandIn::Device device;
    device.name = d.name;
    device.queryAnswers[0xC1] = ztest::conmon::manfVersionsStatus("Maker", "Model " + d.name, 0x0102000A, 7, 42);
    ztest::conmon::Interface primary;
    primary.mac = {0x00, 0x1d, 0xc1, 0x0b, (uint8_t) (d.id >> 8), (uint8_t) d.id};
    device.queryAnswers[0x13] = ztest::conmon::interfaceStatus({primary});
    network.standIn.addDevice(device);
}
} // namespace

TEST_F(ZDanteViewFrameTest, FollowsTheRegistryAndTheDevicesOnlineState)
{
    const auto none = ZLabelText::ZgetLabelText(189);
    EXPECT_EQ(panel.overviewHint.getText(), none);
    EXPECT_EQ(panel.gridHint.getText(), none);
    // The separators are drawn with no device: down the overview's edge and along the top.
    EXPECT_EQ(pixel(320, 10), juce::Colours::grey) << pixel(320, 10).toDisplayString(true);
    EXPECT_EQ(pixel(800, 19), juce::Colours::grey) << pixel(800, 19).toDisplayString(true);

    auto& a = network.join("A", 2, 2);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return shown() == 1; }));
    EXPECT_EQ(panel.ZgetRoutingContainer()->ZgetRoutingDevices()[0]->ZgetPhysicalDevice(), a.device);
    EXPECT_EQ(panel.overviewHint.getText(), ZLabelText::ZgetLabelText(177));
    EXPECT_EQ(panel.gridHint.getText(), ZLabelText::ZgetLabelText(184));
    EXPECT_EQ(a.device->ZgetNetworkAudio()->ZgetNumDanteStatusListeners() > 0, true);

    // Offline: taken away, the hints stay; back online: shown again.
    network.standIn.removeDevice("A");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return shown() == 0; }));
    EXPECT_EQ(panel.overviewHint.getText(), ZLabelText::ZgetLabelText(177));
    zrejoin(network, a);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return shown() == 1; }));
    ASSERT_EQ(ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(a.id), a.device);

    // Gone offline and removed from the registry: the view is empty and says so again.
    network.standIn.removeDevice("A");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return shown() == 0; }));
    ASSERT_TRUE(ZPhysicalDeviceManager::ZgetInstance()->ZremoveOfflinePhysicalDevice(a.id));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel.overviewHint.getText() == none; }));
    EXPECT_EQ(panel.gridHint.getText(), none);
}

TEST_F(ZDanteViewFrameTest, StripEdgesDragWithinTheirLimits)
{
    // The transmitters' lower edge (y 182..184 at first), then the receivers' right edge.
    struct Case
    {
        bool transmitters;
        juce::Point<int> edge, to;
        int expected;
    } cases[] = {{true, {700, 183}, {700, 690}, 600},
                 {true, {700, 633}, {700, 5}, 50},
                 {false, {483, 300}, {990, 300}, 600},
                 {false, {933, 300}, {5, 300}, 50}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.edge.x) + "," + juce::String(c.edge.y));
        window.ZmouseDown(panel, c.edge);
        for (int step = 1; step <= 8; ++step)
            window.ZmouseDrag(panel, c.edge + (c.to - c.edge) * step / 8);
        window.ZmouseUp(panel, c.to);
        EXPECT_TRUE(ztest::ZpumpUntil(
            [&] { return (c.transmitters ? panel.transmitterHeight : panel.receiverWidth) == c.expected; }));
        if (c.transmitters)
        {
            EXPECT_EQ(panel.transmitterHeight, c.expected);
            EXPECT_EQ(panel.ZgetTransmitterWindow().getHeight(), c.expected);
        }
        else
        {
            EXPECT_EQ(panel.receiverWidth, c.expected);
            EXPECT_EQ(panel.ZgetReceiverWindow().getWidth(), c.expected);
            EXPECT_EQ(panel.ZgetReceiverEditor()->getWidth(), c.expected);
        }
        // The grid fills the rest.
        EXPECT_EQ(panel.ZgetGridWindow().getBounds(),
                  juce::Rectangle<int>(320 + panel.receiverWidth + 15, panel.transmitterHeight + 35,
                                       1000 - panel.receiverWidth - 335, 700 - panel.transmitterHeight - 35));
        EXPECT_EQ(panel.ZgetReceiverWindow().getY(), panel.transmitterHeight + 35);
    }
}

TEST_F(ZDanteViewFrameTest, ScrollingTheGridMovesEachStripAlongItsOwnAxis)
{
    network.join("A", 30, 30);
    network.join("B", 30, 30);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return shown() == 2; }));
    auto& grid = panel.ZgetGridWindow();
    // Once laid out, the grid (two 30 x 30 bands a side) is larger than its window.
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            return grid.getViewedComponent()->getWidth() == 2 * ZDanteDetailConnectionEditor::ZbandSize(30) &&
                   grid.getViewedComponent()->getHeight() == 2 * ZDanteDetailConnectionEditor::ZbandSize(30);
        }));
    ASSERT_GT(grid.getViewedComponent()->getWidth(), grid.getViewWidth());
    ASSERT_GT(grid.getViewedComponent()->getHeight(), grid.getViewHeight());
    // The horizontal bar's thumb dragged right: only the transmitters follow.
    auto* across = &grid.getHorizontalScrollBar();
    window.ZmouseDown(*across, {20, 6});
    window.ZmouseDrag(*across, {80, 6});
    window.ZmouseDrag(*across, {140, 6});
    window.ZmouseUp(*across, {140, 6});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return grid.getViewPositionX() > 0; }));
    EXPECT_EQ(panel.ZgetTransmitterWindow().getViewPositionX(), grid.getViewPositionX());
    EXPECT_EQ(panel.ZgetReceiverWindow().getViewPositionY(), 0);
    // The vertical bar's thumb dragged down: only the receivers follow.
    const int x = grid.getViewPositionX();
    auto* down = &grid.getVerticalScrollBar();
    window.ZmouseDown(*down, {6, 20});
    window.ZmouseDrag(*down, {6, 80});
    window.ZmouseDrag(*down, {6, 120});
    window.ZmouseUp(*down, {6, 120});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return grid.getViewPositionY() > 0; }));
    EXPECT_EQ(panel.ZgetReceiverWindow().getViewPositionY(), grid.getViewPositionY());
    EXPECT_EQ(panel.ZgetTransmitterWindow().getViewPositionX(), x);
}

TEST_F(ZDanteViewFrameTest, MinimiseKeepsATwentyPixelColumnAndResumeRestoresIt)
{
    person.ZclickCentre(panel.minimiseButton);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel.ZisMinimised(); }));
    EXPECT_FALSE(panel.minimiseButton.isVisible());
    EXPECT_TRUE(panel.resumeButton.isVisible());
    EXPECT_TRUE(panel.overviewTitle.isVisible());
    EXPECT_FALSE(panel.overviewHint.isVisible());
    EXPECT_EQ(panel.ZgetOverviewWindow().getWidth(), 20);
    EXPECT_EQ(panel.ZgetGridWindow().getX(), 20 + 150 + 15);
    // The title reads down the column, below the resume button, in its colours.
    EXPECT_EQ(panel.overviewTitle.getBoundsInParent(), juce::Rectangle<int>(0, 20, 20, 700));
    EXPECT_EQ(pixel(10, 400), ZGUIConstant::C_danteViewTitleBackgroundColour) << pixel(10, 400).toDisplayString(true);
    EXPECT_EQ(panel.overviewWidth, 320);

    person.ZclickCentre(panel.resumeButton);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !panel.ZisMinimised(); }));
    EXPECT_TRUE(panel.minimiseButton.isVisible());
    EXPECT_FALSE(panel.resumeButton.isVisible() || panel.overviewTitle.isVisible());
    EXPECT_TRUE(panel.overviewHint.isVisible());
    EXPECT_EQ(panel.ZgetOverviewWindow().getWidth(), 320);
    EXPECT_EQ(panel.ZgetGridWindow().getX(), 320 + 150 + 15);
}

TEST_F(ZDanteViewFrameTest, InterfaceChoiceAsksSwitchesAndSaysWhyItCouldNot)
{
    using Kind = ZDanteWireMessage::Kind;
    ASSERT_TRUE(runtimeHeard());
    network.standIn.sendCMM(0x08, true, {"en-a", "en-b"}, "en-a");
    network.standIn.sendCMM(0x10, true, {"en-a", "en-b"}, "en-a");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel.interfaceBox.getText() == "en-a"; }));
    EXPECT_EQ(panel.interfaceBox.getNumItems(), 2);
    EXPECT_EQ(panel.interfaceBox.getItemId(1), 2);

    // Opens the list (it takes a click only a moment after it opened) and clicks the entry.
    const auto choose = [&](const juce::String& name)
    {
        ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 1000);
        person.ZclickCentre(panel.interfaceBox);
        juce::Component* entry = nullptr;
        ASSERT_TRUE(ztest::ZpumpUntil(
            [&]
            {
                auto* list = juce::Component::getCurrentlyModalComponent();
                entry = list == nullptr ? nullptr
                                        : ztest::ZUser::Zfind([&](juce::Component& c)
                                                              { return list->isParentOf(&c) && ztest::ZUser::ZtextOf(c) == name; });
                return entry != nullptr;
            }));
        ztest::ZpumpFor(300);
        person.ZclickCentre(*entry);
    };
    const juce::String done = ZLiteral::ZgetLiteral(423);
    struct Case
    {
        const char* name;
        int answer; // 0 Yes, 1 No
        juce::String outcome;
        int configurations;
    } cases[] = {{"en-b", 0, done, 1},
                 {"en-a", 0, done, 1}, // already the one in use: nothing sent
                 {"en-b", 1, {}, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, c.answer,
                         juce::String("Trying to switch Dante network interface to \"") + c.name + "\"");
        if (c.outcome.isNotEmpty())
            prompter.Zexpect(ZPromptKind::info, 0, c.outcome);
        choose(c.name);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return (int) prompter.seen.size() == (c.outcome.isEmpty() ? 1 : 2); }));
        // The switch's configuration reaches the stand-in over the network, maybe after the box.
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return network.standIn.count(Kind::cmmConfig) == c.configurations; }));
        EXPECT_EQ(prompter.seen[0].title, "Please Select");
        EXPECT_EQ(prompter.seen[0].buttons, juce::StringArray({"Yes", "No"}));
        if (c.outcome.isNotEmpty())
        {
            EXPECT_EQ(prompter.seen[1].title, "Application Information");
        }
        EXPECT_EQ(network.standIn.count(Kind::cmmConfig), c.configurations);
        EXPECT_EQ(panel.interfaceBox.getText(), c.name);
    }

    // Dante has stopped: said at once.
    ZDanteBase::ZgetInstance()->ZstopDanteProcessing();
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 0).Zexpect(ZPromptKind::info, 0, "cmm not initialize yet.");
        choose("en-a");
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.seen.size() == 2; }));
    }
    EXPECT_EQ(network.standIn.count(Kind::cmmConfig), 1);
}

// An interface the list still offers but the interface manager no longer knows: after "Yes" the
// completion box says why nothing was switched, the log names the interface and nothing is sent.
TEST_F(ZDanteViewFrameTest, AnInterfaceTheManagerNoLongerKnowsIsReportedInvalid)
{
    using Kind = ZDanteWireMessage::Kind;
    // Counts the state notices the hub has taken in (told on the Dante thread, before the panel).
    struct StateNotices : ZDanteCMMNetworkListener
    {
        StateNotices() { ZDanteBase::ZgetInstance()->ZaddDanteCMMNetworkListener(this); }
        ~StateNotices() override { ZDanteBase::ZgetInstance()->ZremoveDanteCMMNetworkListener(this); }
        void ZdanteCMMCurrentPrimaryInterfaceUpdated(juce::String&) override { ++count; }
        void ZdanteCMMAvailableNetworkInterfaceUpdated(juce::StringArray&) override {}
        std::atomic<int> count{0};
    } notices;
    ASSERT_TRUE(runtimeHeard());
    network.standIn.sendCMM(0x08, true, {"en-a", "en-b"}, "en-a");
    network.standIn.sendCMM(0x10, true, {"en-a", "en-b"}, "en-a");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel.interfaceBox.getText() == "en-a"; }));
    // A state notice whose options lack "en-b": once taken in, the list still has it.
    const int before = notices.count;
    network.standIn.sendCMM(0x10, true, {"en-a"}, "en-a");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return notices.count > before; }));
    ASSERT_EQ(panel.interfaceBox.getNumItems(), 2);

    ztest::LogCapture log(ZLOG_ERROR);
    ztest::ZScriptedPrompter prompter;
    prompter.Zexpect(ZPromptKind::yesNo, 0, "\"en-b\"")
        .Zexpect(ZPromptKind::info, 0,
                 juce::String(ZDanteConnectionViewPanel::C_switchFailedText) + "Invalid Interface : en-b");
    ASSERT_TRUE(person.ZchooseInList(panel.interfaceBox, "en-b"));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.seen.size() == 2; }));
    EXPECT_EQ(prompter.seen[1].title, ZLabelText::ZgetLabelText(83));
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&] { return log.contains("ZDanteConmonProcessor::ZsetConmonManagerInterface: Invalid Interface : en-b"); }));
    EXPECT_EQ(network.standIn.count(Kind::cmmConfig), 0);
}
