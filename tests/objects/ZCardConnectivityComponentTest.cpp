#include <gtest/gtest.h>

#include "core/ZFileFormUpgrade.h"
#include "objects/ZCardConnectivityComponent.h"
#include "objects/ZUndoCopyCount.h"
#include "texts/ZLiteral.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZIO.h"
#include "objects/ZMessageBox.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZPropertyDataList.h"
#include "objects/ZUndoableContainer.h"
#include "definitions/ZDefinitionLibraryManager.h"

#include "ZConnectivityTestSupport.h"

#include <memory>
#include <vector>

namespace
{
struct HookCall
{
    int kind; // 0 slot, 1 Dante, 2 network logic, 3 network control
    unsigned int slot;
    ZorvanObjectID moduleID;
    int numPoints;
    bool operator==(const HookCall& o) const
    {
        return kind == o.kind && slot == o.slot && moduleID == o.moduleID && numPoints == o.numPoints;
    }
};

class TestDevice : public ZCardConnectivityComponent
{
public:
    ZorvanDSPSamplingRate ZgetComponentSamplingRate() override { return (ZorvanDSPSamplingRate) rate; }
    int rate = 0;
    std::vector<HookCall> hooks;

protected:
    void zpostCardSlotChangedAction(unsigned int slot, ZorvanObjectID id, int n) override
    {
        hooks.push_back({0, slot, id, n});
    }
    void zpostDanteCardSlotChangedAction(ZorvanObjectID id, int n) override { hooks.push_back({1, 0, id, n}); }
    void zpostNetworkLogicCardSlotChangedAction(ZorvanObjectID id, int n) override { hooks.push_back({2, 0, id, n}); }
    void zpostNetworkControlCardSlotChangedAction(ZorvanObjectID id, int n) override { hooks.push_back({3, 0, id, n}); }
};

constexpr juce::uint32 slotDeviceID = 704901;  // slots, Dante option, network option cards
constexpr juce::uint32 danteDeviceID = 704902; // configurable master card, built-in Dante card
constexpr juce::uint32 wideDeviceID = 704903;  // IOCARD_MAX above 24

const char* const boards =
    "<ZORVAN><LIBRARY>"
    "<DEFINITION ID=\"601050\" NAME=\"T_MASTER_FIXED\" IOFIX=\"TRUE\"><IO G_3_T_4_IN=\"4\" G_3_T_4_OUT=\"4\" G_3_T_9_INOUT=\"1\"/></DEFINITION>"
    "<DEFINITION ID=\"601051\" NAME=\"T_MASTER_CUSTOM\"><IO G_3_T_4_IN=\"8\" G_3_T_4_OUT=\"8\" G_3_T_9_INOUT=\"1\"/></DEFINITION>"
    "<DEFINITION ID=\"601052\" NAME=\"T_LOGIC4\" DESC=\"Logic 4\" IOFIX=\"TRUE\" CARD_MODULE_ID=\"5001\" NUM_OF_POINTS=\"4\" SUPPORT_RATE=\"0\">"
    "<IO G_3_T_5_IN=\"4\" G_3_T_5_IN_0=\"GPI A\"/></DEFINITION>"
    "<DEFINITION ID=\"601053\" NAME=\"T_LOGIC2\" DESC=\"Logic 2\" IOFIX=\"TRUE\" CARD_MODULE_ID=\"5002\" NUM_OF_POINTS=\"2\">"
    "<IO G_3_T_5_IN=\"2\"/></DEFINITION>"
    "<DEFINITION ID=\"601054\" NAME=\"T_AIN8\" DESC=\"Analog In 8\" IOFIX=\"TRUE\"><IO G_3_T_4_IN=\"8\"/></DEFINITION>"
    "<DEFINITION ID=\"601055\" NAME=\"T_AIN4\" DESC=\"Analog In 4\" IOFIX=\"TRUE\"><IO G_3_T_4_IN=\"4\"/></DEFINITION>"
    "<DEFINITION ID=\"601056\" NAME=\"T_DANTE_1_4\" DESC=\"Dante 4\" IOFIX=\"TRUE\" MIN_NUM_OF_POINTS=\"1\" NUM_OF_POINTS=\"4\" "
    "CARD_MODULE_ID=\"6001\" SUPPORT_RATE=\"0\"><IO G_3_T_2_IN=\"4\" G_3_T_2_OUT=\"4\"/></DEFINITION>"
    "<DEFINITION ID=\"601057\" NAME=\"T_DANTE_4\" DESC=\"Dante fixed 4\" IOFIX=\"TRUE\" NUM_OF_POINTS=\"4\">"
    "<IO G_3_T_2_IN=\"4\"/></DEFINITION>"
    "<DEFINITION ID=\"601058\" NAME=\"T_DANTE_96\" DESC=\"Dante 96k\" IOFIX=\"TRUE\" MIN_NUM_OF_POINTS=\"2\" NUM_OF_POINTS=\"8\" "
    "CARD_MODULE_ID=\"6002\" SUPPORT_RATE=\"1\"><IO G_3_T_2_IN=\"8\" G_3_T_2_OUT=\"8\"/></DEFINITION>"
    "<DEFINITION ID=\"601059\" NAME=\"T_NETLOGIC\" IOFIX=\"TRUE\" MIN_NUM_OF_POINTS=\"1\" NUM_OF_POINTS=\"16\" CARD_MODULE_ID=\"7001\">"
    "<IO G_3_T_3_IN=\"16\" G_3_T_3_OUT=\"16\"/></DEFINITION>"
    "<DEFINITION ID=\"601060\" NAME=\"T_NETCTL\" IOFIX=\"TRUE\" MIN_NUM_OF_POINTS=\"1\" NUM_OF_POINTS=\"8\" CARD_MODULE_ID=\"7002\">"
    "<IO G_3_T_7_IN=\"8\"/></DEFINITION>"
    "<DEFINITION ID=\"601061\" NAME=\"T_AOUT8\" DESC=\"Analog Out 8\" IOFIX=\"TRUE\"><IO G_3_T_4_OUT=\"8\"/></DEFINITION>"
    "<DEFINITION ID=\"600000\" NAME=\"CARD_CUSTOM_MASTER\" DESC=\"Custom\"><IO G_3_T_4_IN=\"2\" G_3_T_4_OUT=\"2\"/></DEFINITION>"
    "</LIBRARY></ZORVAN>";

const char* const devices =
    "<ZORVAN><LIBRARY>"
    "<DEFINITION ID=\"704901\" NAME=\"T_DEV_SLOTS\" DESC=\"Slot device\" PROCESSOR=\"\" MASTER_IO_CARD=\"T_MASTER_FIXED\" "
    "IOCARD_CONFIGURABLE=\"TRUE\" IOCARD_MAX=\"4\" SLOT_TYPE=\"T_LOGIC4 T_LOGIC2 T_AIN8 T_AIN4 T_AOUT8\" MAX_ANALOG_IN=\"16\" "
    "DANTE_OPTION_AVAILABLE=\"TRUE\" DANTE_TYPE=\"T_DANTE_1_4 T_DANTE_4 T_DANTE_96\" NETWORK_GPIO_AVAILABLE=\"TRUE\" "
    "NETWORK_LOGIC_TYPE=\"T_NETLOGIC\" NETWORK_VOLTAGE_TYPE=\"T_NETCTL\"/>"
    "<DEFINITION ID=\"704902\" NAME=\"T_DEV_DANTE\" PROCESSOR=\"\" MASTER_IO_CARD=\"T_MASTER_CUSTOM\" "
    "DANTE_DEFAULT_TYPE=\"T_DANTE_1_4 T_DANTE_96\"/>"
    "<DEFINITION ID=\"704903\" NAME=\"T_DEV_WIDE\" PROCESSOR=\"\" MASTER_IO_CARD=\"T_MASTER_FIXED\" IOCARD_CONFIGURABLE=\"TRUE\" "
    "IOCARD_MAX=\"30\" SLOT_TYPE=\"T_LOGIC2\"/>"
    "</LIBRARY></ZORVAN>";

class ZCardConnectivityComponentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ZDeviceIOCard::ZregisterObjectClasses();
        // Typed points (280000 + IO type) that write their element under the device tags.
        zconn::registerTestClasses();
        auto& manager = ZDefinitionLibraryManager::C_Singleton;
        if (ZDefinitionLibraryManager::ZfindDefinition((juce::uint32) 601050) == nullptr)
            manager.ioBoardLibrary.ZloadLibraryText(boards, "card test boards");
        if (ZDefinitionLibraryManager::ZfindDefinition(slotDeviceID) == nullptr)
            manager.tolmarDeviceLibrary.ZloadLibraryText(devices, "card test devices");
    }

    void SetUp() override
    {
        ASSERT_NE(nullptr, ZDefinitionLibraryManager::ZfindDefinition(slotDeviceID));
        previousHandler = ZMessageBox::ZsetWarningHandler(
            [this](const juce::String& text)
            {
                warnings.add(text);
                return true;
            });
    }
    void TearDown() override { ZMessageBox::ZsetWarningHandler(previousHandler); }

    static std::unique_ptr<TestDevice> makeDevice(juce::uint32 id, int rate = 0)
    {
        auto device = std::make_unique<TestDevice>();
        device->objectID = (ZorvanObjectID) id;
        device->rate = rate;
        device->ZobjectInitialize();
        return device;
    }

    static bool setProperty(ZCardConnectivityComponent& device, int id, juce::var value)
    {
        return device.ZsetProperty((ZorvanPropertyID) id, value);
    }

    static juce::String write(ZCardConnectivityComponent& device)
    {
        juce::MemoryOutputStream out;
        EXPECT_TRUE(device.ZupdateXML(&out, true, false, false));
        return out.toString();
    }

    // The attributes this class adds after those of the connectivity component.
    static juce::String ownAttributes(ZCardConnectivityComponent& device)
    {
        juce::MemoryOutputStream all, base;
        EXPECT_TRUE(device.ZupdateXMLAttribute(&all, false, false));
        EXPECT_TRUE(device.ZConnectivityComponent::ZupdateXMLAttribute(&base, false, false));
        EXPECT_TRUE(all.toString().startsWith(base.toString()));
        return all.toString().substring(base.toString().length());
    }

    static std::unique_ptr<TestDevice> load(juce::uint32 id, const juce::String& deviceText)
    {
        auto device = makeDevice(id);
        auto element = juce::parseXML("<DEVICE" + deviceText + "</DEVICE>");
        EXPECT_NE(nullptr, element);
        if (element != nullptr)
        {
            ZFileFormUpgrade::ZupgradeTree(*element); // as a file is read
            EXPECT_TRUE(device->ZloadXML(element.get()));
        }
        return device;
    }

    static std::vector<ZIO*> points(const juce::OwnedArray<ZIO>& list)
    {
        return std::vector<ZIO*>(list.begin(), list.end());
    }

    juce::StringArray warnings;
    ZMessageBox::ZWarningHandler previousHandler;
};
} // namespace

TEST_F(ZCardConnectivityComponentTest, InitialisationBuildsDefinedCards)
{
    auto device = makeDevice(slotDeviceID);
    ASSERT_NE(nullptr, device->masterCard);
    EXPECT_EQ(601050, device->masterCard->objectID);
    EXPECT_EQ(device.get(), device->masterCard->container);
    EXPECT_TRUE(device->danteOptionName.isEmpty()); // chosen by the user
    EXPECT_EQ(nullptr, device->danteOptionCard);
    ASSERT_NE(nullptr, device->networkLogicOptionCard);
    ASSERT_NE(nullptr, device->networkControlOptionCard);
    // Option cards made by the initialisation itself keep no recorded range.
    EXPECT_EQ(0, device->networkLogicMinPoints);
    EXPECT_EQ(0, device->networkLogicMaxPoints);
    EXPECT_TRUE(device->inputPoints.isEmpty()); // points come with the first rebuilding
    EXPECT_FALSE(device->ZhasOptionCardDefined());

    auto dante = makeDevice(danteDeviceID);
    EXPECT_EQ(juce::String("T_DANTE_1_4"), dante->danteOptionName);
    ASSERT_NE(nullptr, dante->danteOptionCard);
    EXPECT_EQ(1, dante->danteMinPoints);
    EXPECT_EQ(4, dante->danteMaxPoints);

    auto unknown = makeDevice(704999);
    EXPECT_EQ(nullptr, unknown->masterCard);
}

TEST_F(ZCardConnectivityComponentTest, RebuildingLabelsAndSlotsOfPoints)
{
    auto device = makeDevice(slotDeviceID);
    EXPECT_TRUE(setProperty(*device, 114, "Logic 4"));
    EXPECT_TRUE(setProperty(*device, 115, "Logic 2"));
    EXPECT_TRUE(device->ZhasOptionCardDefined());

    // Inputs: 4 audio (master), 6 logic (slots 1, 2), network logic, network control, 1 network port in/out.
    std::vector<std::pair<int, int>> typeAndSlot;
    for (auto* p : device->inputPoints)
        typeAndSlot.push_back({p->ioType, p->cardSlot});
    const std::vector<std::pair<int, int>> expected = {{4, -1}, {4, -1}, {4, -1}, {4, -1}, {5, 1},  {5, 1}, {5, 1},
                                                       {5, 1},  {5, 2},  {5, 2},  {3, -1}, {7, -1}, {9, -1}};
    EXPECT_EQ(expected, typeAndSlot);
    EXPECT_EQ(13, device->numInputPoints);
    EXPECT_EQ(4 + 1, device->numOutputPoints); // audio and one network logic output

    EXPECT_EQ(juce::String("Audio 1"), device->inputPoints[0]->baseLabel);
    EXPECT_EQ(juce::String("GPI A"), device->inputPoints[4]->baseLabel);
    EXPECT_EQ(juce::String("Logic 2"), device->inputPoints[5]->baseLabel);
    EXPECT_EQ(juce::String("Logic 1"), device->inputPoints[8]->baseLabel); // numbered within its card
    EXPECT_EQ(juce::String("Network 1"), device->inputPoints[12]->baseLabel);
    EXPECT_EQ(2, device->inputPoints[12]->ioBehavior);
    for (int i = 0; i < device->inputPoints.size(); ++i)
        EXPECT_EQ(i, device->inputPoints[i]->pointIndex);
    EXPECT_EQ(5, device->inputPoints[9]->typeIndex);
    EXPECT_EQ(6, device->ZgetPointCountByType(5, 0));
    EXPECT_EQ(1, device->ZgetPointCountByType(9, 2));
    // Option cards give their least count when the file names none.
    EXPECT_EQ(1u, device->networkLogicNumPoints);

    // An unchanged configuration gets back the very same points.
    const auto before = points(device->inputPoints);
    const auto beforeOut = points(device->outputPoints);
    EXPECT_TRUE(device->ZreConstructIOPointsFromDefinition());
    EXPECT_EQ(before, points(device->inputPoints));
    EXPECT_EQ(beforeOut, points(device->outputPoints));
}

TEST_F(ZCardConnectivityComponentTest, PointsAreMatchedByPositionWithinTheirType)
{
    auto device = makeDevice(slotDeviceID);
    setProperty(*device, 114, "Logic 4");
    setProperty(*device, 115, "Logic 2");
    const auto old = points(device->inputPoints);
    device->hooks.clear();

    EXPECT_TRUE(setProperty(*device, 114, "Logic 2"));
    ASSERT_EQ(11, device->numInputPoints);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(old[(size_t) (4 + k)], device->inputPoints[4 + k]) << k;
    EXPECT_EQ(1, device->inputPoints[5]->cardSlot);
    EXPECT_EQ(2, device->inputPoints[6]->cardSlot); // taken over by slot 2 and relabelled
    EXPECT_EQ(juce::String("Logic 1"), device->inputPoints[6]->baseLabel);
    EXPECT_EQ(old[10], device->inputPoints[8]); // the network logic input follows on
    ASSERT_EQ(1u, device->hooks.size());
    EXPECT_EQ((HookCall{0, 1, 5002, 2}), device->hooks[0]);

    // The no-card entry empties the slot.
    EXPECT_TRUE(setProperty(*device, 114, "None"));
    EXPECT_TRUE(device->slotCardNames[0].isEmpty());
    EXPECT_EQ(nullptr, device->slotCards[0]);
    EXPECT_EQ((HookCall{0, 1, Z_OBJECT_ID_NONE, 0}), device->hooks.back());
    // A choice that matches no display text changes nothing.
    EXPECT_FALSE(setProperty(*device, 115, "No such card"));
    EXPECT_NE(nullptr, device->slotCards[1]);
}

TEST_F(ZCardConnectivityComponentTest, DanteOptionCardAndPointCounts)
{
    auto device = makeDevice(slotDeviceID);
    EXPECT_TRUE(setProperty(*device, 162, "Dante 4"));
    EXPECT_EQ(juce::String("T_DANTE_1_4"), device->danteOptionName);
    EXPECT_EQ(1u, device->danteNumPoints); // 0 brought up to the card's least count
    EXPECT_EQ(1, device->ZgetPointCountByType(2, 0));
    EXPECT_EQ((HookCall{1, 0, 6001, 1}), device->hooks.back());

    ZPropertyDataList list;
    device->ZloadPropertyAttributes(list, true, true);
    EXPECT_TRUE(list.propertyData[184].present);
    EXPECT_EQ(juce::StringArray({"1", "2", "3", "4"}), list.propertyData[184].optionNames);
    EXPECT_EQ(juce::var(1), list.propertyData[184].value);
    EXPECT_EQ(juce::var("Dante 4"), list.propertyData[162].value);
    EXPECT_FALSE(list.propertyData[162].readOnly);

    EXPECT_TRUE(setProperty(*device, 184, 9));
    EXPECT_EQ(4u, device->danteNumPoints); // brought down to the greatest count
    EXPECT_EQ(4, device->ZgetPointCountByType(2, 0));
    const auto hookCount = device->hooks.size();
    EXPECT_FALSE(setProperty(*device, 184, 4)); // unchanged: no hook
    EXPECT_EQ(hookCount, device->hooks.size());

    // A card whose least and greatest counts are equal offers no count.
    EXPECT_TRUE(setProperty(*device, 162, "Dante fixed 4"));
    list.ZclearAll();
    device->ZloadPropertyAttributes(list, true, true);
    EXPECT_FALSE(list.propertyData[184].present);

    // Network option counts.
    EXPECT_TRUE(setProperty(*device, 185, 3));
    EXPECT_EQ(3, device->ZgetPointCountByType(3, 0));
    EXPECT_EQ((HookCall{2, 0, 7001, 3}), device->hooks.back());
    EXPECT_TRUE(setProperty(*device, 186, 20));
    EXPECT_EQ(8u, device->networkControlNumPoints);
    EXPECT_EQ((HookCall{3, 0, 7002, 8}), device->hooks.back());

    // Removing the Dante card.
    EXPECT_TRUE(setProperty(*device, 162, "None"));
    EXPECT_EQ(nullptr, device->danteOptionCard);
    EXPECT_EQ(0u, device->danteNumPoints);
    EXPECT_EQ((HookCall{1, 0, Z_OBJECT_ID_NONE, 0}), device->hooks.back());
}

TEST_F(ZCardConnectivityComponentTest, PropertyOffersAndReadOnlyRules)
{
    auto device = makeDevice(slotDeviceID);
    device->slotCardNames[2] = "NOT_A_CHOICE";
    device->danteOptionName = "NOT_A_CHOICE";
    ZPropertyDataList list;
    device->ZloadPropertyAttributes(list, true, false);
    for (int id = 114; id <= 117; ++id)
    {
        EXPECT_TRUE(list.propertyData[id].present) << id;
        EXPECT_TRUE(list.propertyData[id].readOnly) << id;
    }
    EXPECT_FALSE(list.propertyData[118].present);
    EXPECT_EQ(juce::var("None"), list.propertyData[116].value); // first display text
    EXPECT_EQ(juce::var(juce::String()), list.propertyData[162].value);
    EXPECT_FALSE(list.propertyData[96].present); // fixed master card
    EXPECT_TRUE(list.propertyData[185].present);

    auto wide = makeDevice(wideDeviceID);
    list.ZclearAll();
    wide->ZloadPropertyAttributes(list, true, true);
    EXPECT_TRUE(list.propertyData[137].present);
    EXPECT_FALSE(list.propertyData[138].present);
    EXPECT_FALSE(list.propertyData[162].present);

    auto dante = makeDevice(danteDeviceID);
    list.ZclearAll();
    dante->ZloadPropertyAttributes(list, true, true);
    for (int id : {96, 97, 98, 99, 101, 102, 103, 104, 105, 106})
        EXPECT_TRUE(list.propertyData[id].present) << id;
    EXPECT_FALSE(list.propertyData[100].present);
    EXPECT_FALSE(list.propertyData[107].present);
    EXPECT_EQ(juce::var(9), list.propertyData[101].value); // 8 audio inputs, offered as count + 1
    EXPECT_EQ(juce::var(2), list.propertyData[96].value);
    dante->isDanteDevice = true;
    dante->nonEditable = true;
    list.ZclearAll();
    dante->ZloadPropertyAttributes(list, true, true);
    EXPECT_TRUE(list.propertyData[107].present);
    EXPECT_TRUE(list.propertyData[107].readOnly);
}

TEST_F(ZCardConnectivityComponentTest, MasterCardCountsStayWithinDeviceLimits)
{
    auto device = makeDevice(danteDeviceID);
    device->ZreConstructIOPointsFromDefinition();
    // 8 audio inputs, 1 network in/out and 1 Dante input (option card) = 10 input-side points.
    struct Step
    {
        int id;
        juce::var value;
        bool applied;
        int inputs, outputs;
    };
    // The limit counts what the cards hold: the Dante card's 4 + 4 although only one of each is used.
    const Step steps[] = {
        {101, 1, true, 2, 9},         // value 1 = no points (outputs: 8 audio + 1 Dante)
        {101, 251, true, 252, 9},     // 250 audio inputs: 255 over the cards
        {105, 3, false, 252, 9},      // +2 control inputs: 257
        {105, 2, true, 253, 9},       // +1: 256
        {102, 249, true, 253, 249},   // outputs use their own room: 252
        {102, 254, false, 253, 249},  // 257
        {100, 2, false, 253, 249},    // USB in/out: no input room left
        {106, 0, false, 253, 249},    // a count of -1
        {101, "200", true, 202, 249}, // values may come as text
        {100, 2, true, 203, 249},     // USB in/out applied although never offered
    };
    for (const auto& s : steps)
    {
        warnings.clear();
        EXPECT_EQ(s.applied, setProperty(*device, s.id, s.value)) << s.id << " " << s.value.toString();
        EXPECT_EQ(s.inputs, device->numInputPoints) << s.id << " " << s.value.toString();
        EXPECT_EQ(s.outputs, device->numOutputPoints) << s.id << " " << s.value.toString();
        EXPECT_EQ(s.applied ? 0 : 1, warnings.size());
        if (!s.applied)
        {
            EXPECT_TRUE(warnings[0].endsWith("maximum of :256")) << warnings[0];
        }
    }
    // The warning names the side that overflowed.
    warnings.clear();
    setProperty(*device, 102, 300);
    ASSERT_EQ(1, warnings.size());
    EXPECT_EQ(juce::String("Component number of output points has exceed the maximum of :256"), warnings[0]);
    // No master card: nothing applied, nothing shown.
    auto bare = makeDevice(704999);
    warnings.clear();
    EXPECT_FALSE(setProperty(*bare, 101, 3));
    EXPECT_TRUE(warnings.isEmpty());
}

// A master card count edit of a device in a design, with wires on the points it removes and on
// points it moves: recorded without a copy of the device, the wires on removed points cut; Undo
// gives back the saved bytes of both devices and every wire; the edit made again gives the same
// bytes as the first time.
TEST_F(ZCardConnectivityComponentTest, MasterCardCountEditsAreUndoneWithThePointsAndWiresTheyRemoved)
{
    struct Case
    {
        int property;
        int grown, shrunk; // shown from 1
    };
    // Audio inputs come first on their side: the points after them move.
    for (const Case& c : {Case{101, 9, 3}, Case{102, 9, 1}})
    {
        SCOPED_TRACE(c.property);
        zconn::TestDesign design;
        auto add = [&design]() -> TestDevice*
        {
            auto made = std::make_unique<TestDevice>();
            made->objectID = (ZorvanObjectID) danteDeviceID;
            made->container = design.ZgetContainerObject(); // the design holds its undo
            made->ZobjectInitialize();
            made->ZreConstructIOPointsFromDefinition();
            TestDevice* device = made.get();
            return design.ZaddChild(std::move(made)) ? device : nullptr;
        };
        TestDevice* device = add();
        TestDevice* peer = add();
        ASSERT_TRUE(device != nullptr && peer != nullptr);
        ASSERT_TRUE(setProperty(*device, c.property, c.grown));
        // Every output of each device into the other's first free input of its type.
        auto wireAll = [](ZCardConnectivityComponent& from, ZCardConnectivityComponent& to)
        {
            for (int i = 0; i < from.outputPoints.size(); ++i)
                for (int j = 0; j < to.inputPoints.size(); ++j)
                {
                    ZIO* in = to.inputPoints[j];
                    if (in->ioBehavior == Z_IO_INPUT && in->inputLink == nullptr &&
                        in->ioType == from.outputPoints[i]->ioType &&
                        from.outputPoints[i]->ZcreateNewOutputLink(from.componentID, i, to.componentID, j) != nullptr)
                        break;
                }
        };
        wireAll(*device, *peer);
        wireAll(*peer, *device);
        auto wires = [&]
        {
            int n = 0;
            for (auto* point : device->inputPoints)
                n += point->inputLink != nullptr ? 1 : 0;
            for (auto* point : device->outputPoints)
                n += point->outputLinks.size();
            return n;
        };
        auto bytes = [&] { return write(*device) + write(*peer); };
        const int wiresBefore = wires();
        ASSERT_GT(wiresBefore, 2);
        design.ZclearUndoBuffer();

        const juce::String before = bytes();
        const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
        ASSERT_TRUE(setProperty(*device, c.property, c.shrunk));
        const juce::String edited = bytes();
        EXPECT_NE(edited, before);
        EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies);
        EXPECT_LT(wires(), wiresBefore);

        design.ZperformUndoAction();
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(wires(), wiresBefore);
        EXPECT_FALSE(design.ZcanUndo());

        ASSERT_TRUE(setProperty(*device, c.property, c.shrunk));
        EXPECT_EQ(bytes(), edited);
    }
}

TEST_F(ZCardConnectivityComponentTest, WritesOwnAttributesEscaped)
{
    auto device = makeDevice(slotDeviceID);
    device->ZreConstructIOPointsFromDefinition();
    EXPECT_EQ(juce::String(" NET_LOGIC_NUM_PTS=\"1\" NET_CONTROL_NUM_PTS=\"1\""), ownAttributes(*device));

    setProperty(*device, 114, "Logic 4");
    setProperty(*device, 162, "Dante 4");
    device->slotCardNames[3] = "A&B \"<x>\"";
    EXPECT_EQ(juce::String(" CARD_NAME_0=\"T_LOGIC4\" CARD_NAME_3=\"A&amp;B &quot;&lt;x&gt;&quot;\" "
                           "DANTE_OPTION_NAME=\"T_DANTE_1_4\" DANTE_NUM_PTS=\"1\" NET_LOGIC_NUM_PTS=\"1\" "
                           "NET_CONTROL_NUM_PTS=\"1\""),
              ownAttributes(*device));

    // A built-in Dante card is not written by name; a fixed master card writes no card element.
    auto dante = makeDevice(danteDeviceID);
    dante->ZreConstructIOPointsFromDefinition();
    EXPECT_EQ(juce::String(" DANTE_NUM_PTS=\"1\""), ownAttributes(*dante));
    EXPECT_FALSE(write(*device).contains("DEVICE_IO_CARD"));
    EXPECT_TRUE(write(*dante).endsWith("\n<DEVICE_IO_CARD DEF_ID=\"601051\" TYPE_0_IN=\"8\" TYPE_0_OUT=\"8\" "
                                       "TYPE_6_INOUT=\"1\">\n</DEVICE_IO_CARD>"));
}

TEST_F(ZCardConnectivityComponentTest, LoadSaveLoadRoundTrip)
{
    // A device made new (never read) and given its points saves exactly as it reads back.
    for (auto id : {slotDeviceID, danteDeviceID})
    {
        auto made = makeDevice(id);
        ASSERT_TRUE(made->ZreConstructIOPointsFromDefinition());
        const auto first = write(*made);
        EXPECT_EQ(first, write(*load(id, first))) << id;
    }

    auto device = makeDevice(slotDeviceID);
    setProperty(*device, 114, "Logic 4");
    setProperty(*device, 116, "Analog In 8");
    setProperty(*device, 162, "Dante 4");
    setProperty(*device, 184, 3);
    setProperty(*device, 185, 5);
    device->slotCardNames[3] = "Gone & \"lost\""; // unknown card: kept by name
    device->inputPoints[4]->label = "Door";
    auto again = load(slotDeviceID, write(*device));
    EXPECT_EQ(juce::String("Gone & \"lost\""), again->slotCardNames[3]);
    EXPECT_EQ(nullptr, again->slotCards[3]);
    ASSERT_NE(nullptr, again->slotCards[2]);
    EXPECT_EQ(3u, again->danteNumPoints);
    EXPECT_EQ(5u, again->networkLogicNumPoints);
    EXPECT_EQ(device->numInputPoints, again->numInputPoints);
    EXPECT_EQ(device->numOutputPoints, again->numOutputPoints);
    EXPECT_EQ(juce::String("Door"), again->inputPoints[4]->label);
    EXPECT_TRUE(again->channelOffsetDone);
    const auto second = write(*again);
    EXPECT_EQ(second, write(*load(slotDeviceID, second)));

    // The custom master card's counts come back from its element.
    auto dante = makeDevice(danteDeviceID);
    setProperty(*dante, 101, 17);
    setProperty(*dante, 97, 3);
    auto danteAgain = load(danteDeviceID, write(*dante));
    EXPECT_EQ(16, danteAgain->masterCard->inputCounts[Z_CARD_AUDIO]);
    EXPECT_EQ(2, danteAgain->masterCard->inOutCounts[Z_CARD_RS232]);
    EXPECT_EQ(dante->numInputPoints, danteAgain->numInputPoints);
    const auto danteText = write(*danteAgain);
    EXPECT_EQ(danteText, write(*load(danteDeviceID, danteText)));
}

TEST_F(ZCardConnectivityComponentTest, ReadingAppliesDefaultsAndLimits)
{
    // No CARD_NAME_ attributes: every slot name is emptied, point counts take the option cards' least.
    auto device = load(slotDeviceID, " NAME=\"X\">");
    for (const auto& slotName : device->slotCardNames)
        EXPECT_TRUE(slotName.isEmpty());
    EXPECT_EQ(0u, device->danteNumPoints);
    EXPECT_EQ(1u, device->networkLogicNumPoints);
    EXPECT_EQ(1u, device->networkControlNumPoints);

    // A Dante card that existed before reading keeps no recorded range: the count comes up to its least.
    auto dante = load(danteDeviceID, ">");
    EXPECT_EQ(1u, dante->danteNumPoints);

    struct Case
    {
        const char* text;
        int inputs, outputs;
    };
    const Case cases[] = {
        // A master card element asking for more than a side can hold.
        {"><DEVICE_IO_CARD TYPE_0_IN=\"300\" TYPE_0_OUT=\"-4\" TYPE_1_OUT=\"999\"/>", 256, 256},
        // Negative and huge option counts are brought into the card's range.
        {" DANTE_NUM_PTS=\"-1\">", 8 + 1 + 4, 8 + 4},
        {" DANTE_NUM_PTS=\"99999999999\">", 8 + 1 + 4, 8 + 4},
        {" DANTE_NUM_PTS=\"2\"><DEVICE_IO_CARD TYPE_0_IN=\"250\" TYPE_6_INOUT=\"6\"/>", 256, 2},
        // The legacy in/out attribute form is read.
        {"><DEVICE_IO_CARD _INOUT7_INOUT=\"3\"/>", 1 + 3, 1},
    };
    for (const auto& k : cases)
    {
        auto d = load(danteDeviceID, k.text);
        EXPECT_EQ(k.inputs, d->numInputPoints) << k.text;
        EXPECT_EQ(k.outputs, d->numOutputPoints) << k.text;
        EXPECT_LE(d->inputPoints.size(), 256);
        EXPECT_LE(d->outputPoints.size(), 256);
    }
}

TEST_F(ZCardConnectivityComponentTest, OlderCardSpellingsReadAsTodaysForms)
{
    struct Case
    {
        juce::uint32 device;
        const char* older;
        const char* today;
    };
    const Case cases[] = {
        {danteDeviceID, "><DEVICE_IO_CARD _INOUT7_INOUT=\"3\"/>", "><DEVICE_IO_CARD TYPE_7_INOUT=\"3\"/>"},
        {danteDeviceID, "><DEVICE_IO_CARD _INOUT6_INOUT=\"9\" TYPE_6_INOUT=\"6\"/>",
         "><DEVICE_IO_CARD TYPE_6_INOUT=\"6\"/>"},
        {danteDeviceID, " DANTE_NUM_PTS=\"2\"><DEVICE_IO_CARD TYPE_0_IN=\"250\" _INOUT6_INOUT=\"6\"/>",
         " DANTE_NUM_PTS=\"2\"><DEVICE_IO_CARD TYPE_0_IN=\"250\" TYPE_6_INOUT=\"6\"/>"},
        {slotDeviceID, "><DEVICE_IO_CARD TYPE_4_IN=\"4\" _INOUT9_INOUT=\"1\"/>",
         "><DEVICE_IO_CARD TYPE_4_IN=\"4\" TYPE_9_INOUT=\"1\"/>"},
    };
    for (const auto& c : cases)
    {
        auto older = load(c.device, c.older);
        auto today = load(c.device, c.today);
        EXPECT_EQ(today->numInputPoints, older->numInputPoints) << c.older;
        EXPECT_EQ(today->numOutputPoints, older->numOutputPoints) << c.older;
        EXPECT_EQ(write(*today), write(*older)) << c.older;
    }
}

TEST_F(ZCardConnectivityComponentTest, ValidatesSlotChangesAgainstAnalogCaps)
{
    auto device = makeDevice(slotDeviceID);
    setProperty(*device, 114, "Analog In 4");
    setProperty(*device, 115, "Analog In 8");
    struct Case
    {
        int slot;
        const char* choice;
        bool allowed;
    };
    const Case cases[] = {
        {2, "Analog In 8", false},                            // 4 + 8 + 8 > 16
        {1, "Analog In 8", true},                             // replaces the 8-input card
        {2, "Analog In 4", true},                             // 16
        {2, "None", true},         {2, "Analog Out 8", true}, // no output cap
        {2, "unknown", true},      {30, "Analog In 8", true},
    };
    for (const auto& k : cases)
    {
        juce::String message;
        EXPECT_EQ(k.allowed, device->ZvalidateCardSlotChange(k.slot, k.choice, message)) << k.slot << k.choice;
        EXPECT_EQ(k.allowed, message.isEmpty());
        if (!k.allowed)
        {
            EXPECT_EQ(juce::String("The number of analog input channels is limited to a maximum of 16."), message);
        }
    }
    // A card in a slot at or beyond IOCARD_MAX is not counted.
    EXPECT_TRUE(setProperty(*device, 118, "Analog In 8"));
    ASSERT_NE(nullptr, device->slotCards[4]);
    juce::String message;
    EXPECT_TRUE(device->ZvalidateCardSlotChange(3, "Analog In 4", message));
}

TEST_F(ZCardConnectivityComponentTest, DanteSlotFromCardIDAndRateCleanUp)
{
    auto device = makeDevice(danteDeviceID);
    device->danteNumPoints = 100;
    device->ZupdateDanteSlotFromCardID(601058);
    EXPECT_EQ(juce::String("T_DANTE_96"), device->danteOptionName);
    EXPECT_EQ(8u, device->danteNumPoints);
    EXPECT_EQ((HookCall{1, 0, 6002, 8}), device->hooks.back());
    device->ZupdateDanteSlotFromCardID(Z_OBJECT_ID_NONE);
    EXPECT_EQ(nullptr, device->danteOptionCard);
    EXPECT_TRUE(device->danteOptionName.isEmpty());
    EXPECT_EQ((HookCall{1, 0, Z_OBJECT_ID_NONE, 0}), device->hooks.back());
    // An ID that names no board (or names a device) removes the card as well.
    device->ZupdateDanteSlotFromCardID(601056);
    device->ZupdateDanteSlotFromCardID((ZorvanObjectID) slotDeviceID);
    EXPECT_EQ(nullptr, device->danteOptionCard);

    // Built-in Dante card: replaced by the rate's default, removed when the rate has none.
    auto builtIn = makeDevice(danteDeviceID);
    builtIn->ZremoveReplaceInvalidIOCardConfig(Z_SAMPLING_RATE_96K);
    EXPECT_EQ(juce::String("T_DANTE_96"), builtIn->danteOptionName);
    builtIn->ZremoveReplaceInvalidIOCardConfig(Z_SAMPLING_RATE_192K);
    EXPECT_EQ(nullptr, builtIn->danteOptionCard);
    EXPECT_TRUE(builtIn->modified);

    // Slot cards that do not support the rate leave their slot; an option Dante card is removed.
    auto slots = makeDevice(slotDeviceID);
    setProperty(*slots, 117, "Logic 4"); // 48 kHz only
    setProperty(*slots, 114, "Logic 2"); // every rate
    setProperty(*slots, 162, "Dante 4");
    slots->hooks.clear();
    slots->ZremoveReplaceInvalidIOCardConfig(Z_SAMPLING_RATE_192K);
    EXPECT_EQ(nullptr, slots->slotCards[3]);
    EXPECT_TRUE(slots->slotCardNames[3].isEmpty());
    EXPECT_NE(nullptr, slots->slotCards[0]);
    EXPECT_EQ(nullptr, slots->danteOptionCard);
    const std::vector<HookCall> expected = {{0, 4, Z_OBJECT_ID_NONE, 0}, {1, 0, Z_OBJECT_ID_NONE, 0}};
    EXPECT_EQ(expected, slots->hooks);
}

// What a new rate asks before cards go: the cards it does not support by board name (an option
// Dante card among them), or, for a built-in Dante card alone, that the Dante card changes.
TEST_F(ZCardConnectivityComponentTest, RateChangeTextNamesTheCardsTheRateDropsOrTheDanteChange)
{
    auto builtIn = makeDevice(danteDeviceID);
    EXPECT_TRUE(builtIn->ZgetRateChangeCardText(Z_SAMPLING_RATE_48K).isEmpty());
    EXPECT_EQ(ZLiteral::ZgetLiteral(429), builtIn->ZgetRateChangeCardText(Z_SAMPLING_RATE_96K));

    auto slots = makeDevice(slotDeviceID);
    setProperty(*slots, 117, "Logic 4"); // 48 kHz only
    setProperty(*slots, 114, "Logic 2"); // every rate
    EXPECT_TRUE(slots->ZgetRateChangeCardText(Z_SAMPLING_RATE_48K).isEmpty());
    setProperty(*slots, 162, "Dante 4"); // an option card, 48 kHz only
    EXPECT_TRUE(slots->ZgetRateChangeCardText(Z_SAMPLING_RATE_48K).isEmpty());
    EXPECT_EQ(ZLiteral::ZgetLiteral(383) + "    T_LOGIC4\n    T_DANTE_1_4\n",
              slots->ZgetRateChangeCardText(Z_SAMPLING_RATE_192K));
    // Asking changes nothing.
    EXPECT_NE(nullptr, slots->slotCards[3]);
    EXPECT_NE(nullptr, slots->danteOptionCard);
}

TEST_F(ZCardConnectivityComponentTest, CustomMasterCardConfig)
{
    int in[Z_CARD_TYPE_COUNT]{}, inOut[Z_CARD_TYPE_COUNT]{}, out[Z_CARD_TYPE_COUNT]{};
    struct Case
    {
        int danteIn, danteOut, audioIn;
        bool applied;
    };
    const Case cases[] = {
        {64, 64, 0, true},    {0, 0, 0, true},
        {256, 0, 0, false}, // with the device's Dante option card: 257 inputs
        {200, 256, 0, false}, {100, 0, -1, false},
        {251, 251, 0, true},
    };
    for (const auto& k : cases)
    {
        auto device = makeDevice(danteDeviceID);
        auto* oldMaster = device->masterCard.get();
        in[Z_CARD_DANTE] = k.danteIn;
        out[Z_CARD_DANTE] = k.danteOut;
        in[Z_CARD_AUDIO] = k.audioIn;
        device->ZsetCustomMasterCardConfig(in, inOut, out);
        if (!k.applied)
        {
            EXPECT_EQ(oldMaster, device->masterCard.get()) << k.danteIn;
            continue;
        }
        ASSERT_NE(nullptr, device->masterCard);
        EXPECT_EQ(600000, device->masterCard->objectID);
        EXPECT_EQ(k.danteIn, device->masterCard->inputCounts[Z_CARD_DANTE]);
        EXPECT_EQ(k.danteIn + k.audioIn, device->masterCard->inputTotal);
        // The Dante option card adds its one point of each direction.
        EXPECT_EQ(k.danteIn + 1, device->numInputPoints);
        EXPECT_EQ(k.danteOut + 1, device->numOutputPoints);
    }
}

TEST_F(ZCardConnectivityComponentTest, CloneCopiesCardsBeforePoints)
{
    auto source = makeDevice(slotDeviceID);
    setProperty(*source, 114, "Logic 4");
    setProperty(*source, 162, "Dante 4");
    auto target = makeDevice(slotDeviceID);
    setProperty(*target, 117, "Logic 2");

    source->ZobjectClone(target.get(), true);
    EXPECT_EQ(nullptr, target->slotCards[3]);
    ASSERT_NE(nullptr, target->slotCards[0]);
    EXPECT_NE(source->slotCards[0], target->slotCards[0]);
    EXPECT_EQ(target.get(), target->slotCards[0]->container);
    EXPECT_EQ(source->danteNumPoints, target->danteNumPoints);
    EXPECT_EQ(source->numInputPoints, target->numInputPoints);
    EXPECT_EQ(source->numOutputPoints, target->numOutputPoints);
    EXPECT_EQ(write(*source), write(*target));

    ZBaseObject other;
    source->ZobjectClone(&other, true); // logged, nothing copied
}

TEST_F(ZCardConnectivityComponentTest, DrawsSlotBands)
{
    auto device = makeDevice(slotDeviceID);
    device->x = 100;
    device->y = 40;
    device->width = 120;
    device->ZreConstructIOPointsFromDefinition();

    auto print = [&](unsigned int& handle)
    {
        juce::MemoryOutputStream out;
        juce::Point<int> origin(10, 500), size(0, 0);
        EXPECT_TRUE(device->ZprintDXF(&out, &origin, &size, handle));
        return out.toString();
    };
    auto printBase = [&](unsigned int& handle)
    {
        juce::MemoryOutputStream out;
        juce::Point<int> origin(10, 500), size(0, 0);
        EXPECT_TRUE(device->ZConnectivityComponent::ZprintDXF(&out, &origin, &size, handle));
        return out.toString();
    };

    // No slot card: nothing beyond the component itself.
    unsigned int h1 = 100, h2 = 100;
    EXPECT_EQ(printBase(h2), print(h1));

    // Slot index 1 gives four logic inputs at positions 4 to 7.
    setProperty(*device, 115, "Logic 4");
    unsigned int handle = 100, expectedHandle = 100;
    const auto drawn = print(handle);
    juce::MemoryOutputStream expected;
    expected << printBase(expectedHandle);
    const int X = 110, Y = 460, h = 60, top = Y - 37 - 40;
    ZDxfDocWriter::ZwriteFillRectangle(&expected, expectedHandle, {X + h - 29, top}, 28, 39, 0, 0xFF6060FFu);
    ZDxfDocWriter::ZwriteString(&expected, expectedHandle, "S2", {X + h - 29, top}, 28, 39, 9.0f, 5, 0x00FFFFFFu);
    ZDxfDocWriter::ZwriteLine(&expected, expectedHandle, {X + 1, top}, {X + h - 1, top}, 0xFF6060FFu);
    ZDxfDocWriter::ZwriteLine(&expected, expectedHandle, {X + 1, top - 39}, {X + h - 1, top - 39}, 0xFF6060FFu);
    EXPECT_EQ(expected.toString(), drawn);
    EXPECT_EQ(expectedHandle, handle);
}

TEST_F(ZCardConnectivityComponentTest, OptionCardPointsReadBackOnlyUnderTheirElementNames)
{
    // Network logic points of the option cards and the master card's network port are saved
    // under their own element names; once loaded (which marks the channel offsets done), the device
    // saves the same text again.
    auto device = makeDevice(slotDeviceID);
    ASSERT_TRUE(device->ZreConstructIOPointsFromDefinition());
    const auto text = write(*device);
    EXPECT_TRUE(text.contains("<NL_IN") && text.contains("<NL_OUT") && text.contains("<SE_INOUT")) << text;
    auto again = load(slotDeviceID, text);
    EXPECT_EQ(device->numInputPoints, again->numInputPoints);
    EXPECT_EQ(device->numOutputPoints, again->numOutputPoints);
    const auto second = write(*again);
    EXPECT_EQ(second, write(*load(slotDeviceID, second)));

    // A network logic point under the network port's name is refused, and the load says so.
    const auto renamed = text.replace("<NL_IN", "<SE_IN").replace("</NL_IN>", "</SE_IN>");
    auto element = juce::parseXML("<DEVICE" + renamed + "</DEVICE>");
    ASSERT_NE(nullptr, element);
    auto refused = makeDevice(slotDeviceID);
    EXPECT_FALSE(refused->ZloadXML(element.get()));
}
