// The Dante view's routing blocks and their container: numbered channel changes, listeners
// leaving while told, and wires that follow the live subscriptions whichever block joins first.
#include "ZDeviceTestSupport.h"
#include "ZLibrariesTestSupport.h"

#include "model/dante/ZDanteConnectionDetailContainer.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "objects/ZLink.h"
#include "model/dante/ZSystemDanteConnectionDetail.h"

using namespace zproj;
using zdev::RegisteredDante;

namespace
{
void loadDefinitions()
{
    ASSERT_TRUE(ztest::ZloadDefinitionLibrariesOnce());
}

// Records the connection changes it is told, and can leave a block's list while told.
struct Recorder : ZDanteConnectionListener
{
    void ZdanteConnectionInputModifiedHandler(ZorvanDanteConnectionChangeType change, ZBaseDevice*,
                                              int channel) override
    {
        seen.add("in " + juce::String((int) change) + " " + juce::String(channel));
        if (leaveFrom != nullptr)
            leaveFrom->ZremoveConnectionListener(this);
    }
    void ZdanteConnectionOutputModifiedHandler(ZorvanDanteConnectionChangeType change, ZBaseDevice*,
                                               int channel) override
    {
        seen.add("out " + juce::String((int) change) + " " + juce::String(channel));
        if (leaveFrom != nullptr)
            leaveFrom->ZremoveConnectionListener(this);
    }
    juce::StringArray seen;
    ZDanteConnectionDetailDevice* leaveFrom = nullptr;
};

// The texts a pin would show.
struct Pin : ZIOListener
{
    void ZIOClearDanteConnectionName() override { texts.clear(); }
    void ZIOAddDanteConnectionName(const juce::String& name) override { texts.add(name); }
    juce::StringArray texts;
};

struct ZDanteRoutingTest : LogCapture, ::testing::Test
{
    ZDanteRoutingTest() { loadDefinitions(); }

    // A Dante device on the network with its channel tables.
    RegisteredDante& device(const juce::String& name, int inputs, int outputs, const juce::StringArray& txNames,
                            const juce::StringArray& txLabels, const juce::StringArray& rxConnections)
    {
        devices.push_back(std::make_unique<RegisteredDante>(9100 + devices.size(), name));
        auto& d = *devices.back();
        d.proxy->ZscriptChannels(inputs, outputs, txNames, txLabels, {}, rxConnections);
        return d;
    }

    // The block the Dante view makes for a device, added to the container.
    ZDanteConnectionDetailDevice* join(RegisteredDante& d)
    {
        auto* block = dynamic_cast<ZDanteConnectionDetailDevice*>(
            ZBaseObject::ZcreateObject(ZDanteConnectionDetailDevice::C_objectID, container.get(), d.device));
        EXPECT_NE(block, nullptr);
        if (block == nullptr)
            return nullptr;
        block->guiObjectID = ZDanteConnectionDetailDevice::C_guiObjectID;
        block->ZsetNumOfDanteInputOutput(-1, d.device->ZgetNetworkAudio()->ZgetDanteNumOfInput(), d.device->ZgetNetworkAudio()->ZgetDanteNumOfOutput());
        block->ZsetName(d.device->ZgetNetworkAudio()->ZgetDanteDeviceName());
        EXPECT_TRUE(container->ZaddChild(std::unique_ptr<ZBaseObject>(block)));
        return block;
    }

    // Every wire as "source.output>destination.input", by block name.
    juce::StringArray wires() const
    {
        juce::StringArray found;
        for (auto* block : container->ZgetRoutingDevices())
            for (auto* output : block->outputPoints)
                for (auto* item : output->outputLinks)
                    if (auto* link = dynamic_cast<ZLink*>(item))
                    {
                        auto* to = dynamic_cast<ZNamedComponent*>(link->destinationComponent);
                        found.add(block->name + "." + juce::String(link->sourceIndex) + ">" +
                                  (to != nullptr ? to->name : juce::String("?")) + "." +
                                  juce::String(link->destinationIndex));
                    }
        found.sort(false);
        return found;
    }

    std::vector<std::unique_ptr<RegisteredDante>> devices;
    // After the devices: it goes first.
    std::unique_ptr<ZDanteConnectionDetailContainer> container = std::make_unique<ZDanteConnectionDetailContainer>();
};
} // namespace

TEST_F(ZDanteRoutingTest, BlocksAreRoutingPointsOfTheReportedCounts)
{
    auto& a = device("A", 16, 8, {}, {}, {});
    auto* block = join(a);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->nonEditable);
    EXPECT_EQ(block->inputPoints.size(), 16);
    EXPECT_EQ(block->outputPoints.size(), 8);
    for (auto* point : block->inputPoints)
        EXPECT_NE(dynamic_cast<ZSystemDanteConnectionDetailIO*>(point), nullptr);
    block->ZsetNumOfDanteInputOutput(5, 2, 3); // the first argument plays no part
    EXPECT_EQ(block->inputPoints.size(), 2);
    EXPECT_EQ(block->outputPoints.size(), 3);
    EXPECT_TRUE(block->ZhasConnectionListener(container.get()));
}

TEST_F(ZDanteRoutingTest, WireIsTheSameWhicheverDeviceJoinsFirst)
{
    for (const bool transmitterFirst : {true, false})
    {
        SCOPED_TRACE(transmitterFirst);
        container = std::make_unique<ZDanteConnectionDetailContainer>();
        devices.clear();
        auto& a = device("A", 0, 2, {"Out1", "Out2"}, {"Mix", ""}, {});
        auto& b = device("B", 4, 0, {}, {}, {"", "", "Mix@A", ""});
        if (transmitterFirst)
        {
            join(a);
            join(b);
        }
        else
        {
            join(b);
            join(a);
        }
        EXPECT_EQ(wires(), juce::StringArray({"A.0>B.2"}));
    }
}

TEST_F(ZDanteRoutingTest, SubscriptionToAnAbsentDeviceWiresWhenItJoins)
{
    auto& a = device("A", 0, 1, {"Out1"}, {}, {});
    auto& b = device("B", 1, 0, {}, {}, {"Out1@A"});
    join(b);
    EXPECT_TRUE(wires().isEmpty());
    join(a);
    EXPECT_EQ(wires(), juce::StringArray({"A.0>B.0"}));
}

TEST_F(ZDanteRoutingTest, SubscriptionChangesMoveTheWire)
{
    auto& a = device("A", 0, 1, {"Out1"}, {}, {});
    auto& e = device("E", 0, 2, {"Out1", "Out2"}, {}, {});
    auto& b = device("B", 3, 0, {}, {}, {"", "", "Out1@A"});
    join(a);
    join(e);
    auto* blockB = join(b);
    ASSERT_EQ(wires(), juce::StringArray({"A.0>B.2"}));
    ZComponent* first = blockB->ZgetInputPoint(2)->inputLink;

    // The same subscription again leaves the wire as it is.
    b.proxy->Znotify(Z_ACTION_DANTE_RX_CONNECTION, 2);
    EXPECT_EQ(blockB->ZgetInputPoint(2)->inputLink, first);

    const struct
    {
        const char* connection;
        ZProxyActionType action;
        juce::StringArray expected;
    } rows[] = {
        {"Out2@E", Z_ACTION_DANTE_RX_CONNECTION, {"E.1>B.2"}},
        {"Out1@A", Z_ACTION_DANTE_RX_CONNECTION_CONFIRMED, {"A.0>B.2"}},
        {"", Z_ACTION_DANTE_RX_CONNECTION, {}},
        {"Out9@A", Z_ACTION_DANTE_RX_CONNECTION, {}}, // no such channel
        {"Out1@Nobody", Z_ACTION_DANTE_RX_CONNECTION, {}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.connection);
        b.proxy->receiveConnectionNames[2] = row.connection;
        b.proxy->Znotify(row.action, 2);
        EXPECT_EQ(wires(), row.expected);
    }
}

TEST_F(ZDanteRoutingTest, PinKeepsItsConnectionTextWhenTheWireAlreadyMatches)
{
    auto& a = device("A", 0, 1, {"Out1"}, {}, {});
    auto& b = device("B", 1, 0, {}, {}, {"Out1@A"});
    join(a);
    auto* blockB = join(b);
    Pin pin;
    blockB->ZgetInputPoint(0)->ioListeners.add(&pin);
    b.proxy->Znotify(Z_ACTION_DANTE_RX_CONNECTION, 0);
    EXPECT_EQ(pin.texts, juce::StringArray({"Out1@A"}));
    EXPECT_EQ(wires(), juce::StringArray({"A.0>B.0"}));
    b.proxy->receiveConnectionNames[0] = "";
    b.proxy->Znotify(Z_ACTION_DANTE_RX_CONNECTION, 0);
    EXPECT_TRUE(pin.texts.isEmpty());
    blockB->ZgetInputPoint(0)->ioListeners.removeAllInstancesOf(&pin);
}

TEST_F(ZDanteRoutingTest, OwnTransmitterWiresOnlyOnAChange)
{
    auto& c = device("C", 1, 1, {"Loop"}, {}, {"Loop@C"});
    join(c);
    EXPECT_TRUE(wires().isEmpty());
    c.proxy->Znotify(Z_ACTION_DANTE_RX_CONNECTION, 0);
    EXPECT_EQ(wires(), juce::StringArray({"C.0>C.0"}));
}

TEST_F(ZDanteRoutingTest, TransmitNameChangeWiresWaitingReceivers)
{
    auto& a = device("A", 0, 2, {"Out1", "Out2"}, {}, {});
    auto& b = device("B", 2, 0, {}, {}, {"Main@A", "Out2@A"});
    auto& r = device("R", 1, 0, {}, {}, {"Main@A"});
    join(a);
    join(b);
    join(r);
    ASSERT_EQ(wires(), juce::StringArray({"A.1>B.1"}));
    a.proxy->transmitChannelNames[0] = "Main";
    a.proxy->Znotify(Z_ACTION_DANTE_TX_NAME_CONFIRMED, 0); // 12: nothing
    EXPECT_EQ(wires(), juce::StringArray({"A.1>B.1"}));
    a.proxy->Znotify(Z_ACTION_DANTE_TX_NAME, 0); // 7
    EXPECT_EQ(wires(), juce::StringArray({"A.0>B.0", "A.0>R.0", "A.1>B.1"}));
}

TEST_F(ZDanteRoutingTest, ShortOrMissingTablesAreBounded)
{
    // Counts above the tables: missing entries read as empty texts.
    auto& a = device("A", 0, 4, {"Out1"}, {}, {});
    auto& b = device("B", 4, 0, {}, {}, {"Out1@A"});
    join(a);
    auto* blockB = join(b);
    EXPECT_EQ(wires(), juce::StringArray({"A.0>B.0"}));
    for (int channel : {0, 3, 4, 99, -1})
    {
        b.proxy->Znotify(Z_ACTION_DANTE_RX_CONNECTION, channel);
        a.proxy->Znotify(Z_ACTION_DANTE_TX_NAME, channel);
    }
    b.proxy->receiveConnectionNames.fill({});
    b.proxy->Znotify(Z_ACTION_DANTE_RX_CONNECTION, 0);
    EXPECT_TRUE(wires().isEmpty());
    EXPECT_EQ(blockB->inputPoints.size(), 4);
}

TEST_F(ZDanteRoutingTest, UnexpectedChangeValuesAreLoggedAndIgnored)
{
    auto& a = device("A", 1, 1, {"Out1"}, {}, {});
    auto* block = join(a);
    container->ZdanteConnectionInputModifiedHandler((ZorvanDanteConnectionChangeType) 7, block, 0);
    container->ZdanteConnectionOutputModifiedHandler((ZorvanDanteConnectionChangeType) 3, block, 0);
    container->ZdanteConnectionInputModifiedHandler((ZorvanDanteConnectionChangeType) -1, block, 0);
    EXPECT_TRUE(
        contains("ZDanteConnectionDetailContainer::ZdanteConnectionInputModifiedHandler: Invalid event type:7"));
    EXPECT_TRUE(
        contains("ZDanteConnectionDetailContainer::ZdanteConnectionOutputModifiedHandler: Invalid event type:3"));
    EXPECT_TRUE(
        contains("ZDanteConnectionDetailContainer::ZdanteConnectionInputModifiedHandler: Invalid event type:-1"));
    // A device that is not one of its blocks is not heard.
    ZDanteConnectionDetailDevice stranger(a.device);
    stranger.ZobjectInitialize();
    container->ZdanteConnectionInputModifiedHandler(Z_DANTE_RECEIVE_CONNECTION, &stranger, 0);
    EXPECT_TRUE(wires().isEmpty());
}

TEST_F(ZDanteRoutingTest, RemovedBlockIsNoLongerHeardAndTakesItsWires)
{
    auto& a = device("A", 0, 1, {"Out1"}, {}, {});
    auto& b = device("B", 1, 0, {}, {}, {"Out1@A"});
    auto* blockA = join(a);
    auto* blockB = join(b);
    ASSERT_EQ(wires(), juce::StringArray({"A.0>B.0"}));
    auto removed = container->ZremoveChild(blockB);
    ASSERT_NE(removed, nullptr);
    EXPECT_FALSE(blockB->ZhasConnectionListener(container.get()));
    Recorder recorder;
    blockB->ZaddConnectionListener(&recorder);
    b.proxy->Znotify(Z_ACTION_DANTE_RX_CONNECTION, 0);
    EXPECT_EQ(recorder.seen, juce::StringArray({"in 3 0"})); // the block still tells its own listeners
    blockB->ZremoveConnectionListener(&recorder);
    removed.reset(); // the view lets it go: no wire is left pointing at it
    EXPECT_TRUE(blockA->ZgetOutputPoint(0)->outputLinks.isEmpty());
    EXPECT_TRUE(wires().isEmpty());
}

TEST_F(ZDanteRoutingTest, EachChannelChangeReachesListenersAsItsCode)
{
    auto& a = device("A", 2, 2, {"Out1", "Out2"}, {}, {"", ""});
    ZDanteConnectionDetailDevice block(a.device);
    block.ZobjectInitialize();
    Recorder recorder;
    block.ZaddConnectionListener(&recorder);
    const struct
    {
        ZProxyActionType action;
        const char* told;
    } rows[] = {
        {Z_ACTION_DANTE_RX_NAME, "in 0 1"},
        {Z_ACTION_DANTE_RX_MUTE, "in 1 1"},
        {Z_ACTION_DANTE_RX_SAMPLING, "in 2 1"},
        {Z_ACTION_DANTE_RX_CONNECTION, "in 3 1"},
        {Z_ACTION_DANTE_RX_NAME_CONFIRMED, "in 4 1"},
        {Z_ACTION_DANTE_RX_MUTE_CONFIRMED, "in 5 1"},
        {Z_ACTION_DANTE_RX_CONNECTION_CONFIRMED, "in 6 1"},
        {Z_ACTION_DANTE_TX_NAME, "out 7 1"},
        {Z_ACTION_DANTE_TX_LABEL, "out 8 1"},
        {Z_ACTION_DANTE_TX_MUTE, "out 9 1"},
        {Z_ACTION_DANTE_TX_SAMPLING, "out 10 1"},
        {Z_ACTION_DANTE_TX_ENABLE, "out 11 1"},
        {Z_ACTION_DANTE_TX_NAME_CONFIRMED, "out 12 1"},
        {Z_ACTION_DANTE_TX_LABEL_CONFIRMED, "out 13 1"},
        {Z_ACTION_DANTE_TX_MUTE_CONFIRMED, "out 14 1"},
        {Z_ACTION_DANTE_TX_ENABLE_CONFIRMED, "out 15 1"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.told);
        recorder.seen.clear();
        a.proxy->Znotify(row.action, 1);
        EXPECT_EQ(recorder.seen, juce::StringArray({row.told}));
    }
    block.ZremoveConnectionListener(&recorder);
}

TEST_F(ZDanteRoutingTest, ListenerLeavingWhileToldSkipsNoOther)
{
    auto& a = device("A", 1, 1, {"Out1"}, {}, {""});
    ZDanteConnectionDetailDevice block(a.device);
    block.ZobjectInitialize();
    Recorder stays1, leaves, stays2;
    leaves.leaveFrom = &block;
    block.ZaddConnectionListener(&stays1);
    block.ZaddConnectionListener(&leaves);
    block.ZaddConnectionListener(&stays2);
    block.ZaddConnectionListener(&stays2); // once only
    a.proxy->Znotify(Z_ACTION_DANTE_TX_MUTE, 0);
    a.proxy->Znotify(Z_ACTION_DANTE_TX_MUTE, 0);
    EXPECT_EQ(stays1.seen.size(), 2);
    EXPECT_EQ(stays2.seen.size(), 2);
    EXPECT_EQ(leaves.seen.size(), 1);
    EXPECT_EQ(block.ZgetNumConnectionListeners(), 2);
    block.ZremoveConnectionListener(&stays1);
    block.ZremoveConnectionListener(&stays2);
}

TEST_F(ZDanteRoutingTest, SettingsGoOnlyToDevicesWithADanteSide)
{
    auto& a = device("A", 2, 0, {}, {}, {});
    a.proxy->calls.clear();
    ZDanteConnectionDetailDevice::ZconfigDeviceEncodingFormat(a.device, 24);
    ZDanteConnectionDetailDevice::ZconfigDeviceUnicastPerformance(a.device, 1000, 16);
    ZDanteConnectionDetailDevice::ZconfigConnectDeviceReceiveChannel(a.device, 1, "Out1", "B");
    ASSERT_EQ(a.proxy->calls.size(), 3u);
    EXPECT_EQ(a.proxy->calls[0].operation, "ZconfigDeviceEncodingFormat");
    EXPECT_EQ(a.proxy->calls[2].text, "B");
    EXPECT_EQ(a.proxy->calls[2].source, "Out1");
    ZDanteConnectionDetailDevice::ZconfigDeviceEncodingFormat(nullptr, 24);
}
