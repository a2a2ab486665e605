// The Tolmar-family device base: mapping attributes and map-on-load, definition queries,
// Dante label uniqueness, the control-IP check, the bill-of-material options, the DXF
// mapping line, the compile step and the Dante name refresh and configuration.
#include "ZDeviceTestSupport.h"

#include "core/ZInputText.h"
#include "core/ZUtility.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "definitions/ZIOBoardDefinition.h"
#include "objects/ZDxfDocWriter.h"
#include "texts/ZLiteral.h"

namespace
{
using zdev::addPoint;
using zdev::newDevice;
using zdev::RegisteredDante;

// Two kinds of points for the test devices. The Dante rules for labels and channels concern points
// of the first ID; points of the second are added to show that those rules pass them over.
constexpr ZorvanObjectID C_danteID = 280002, C_audioID = 280004;

struct ZCardBlockDeviceTest : zproj::LogCapture, ::testing::Test
{
    // A control device (the simplest Tolmar-family element) created as the factory does.
    std::unique_ptr<ZTolmarControlDevice> newControlDevice()
    {
        // The cast gives an empty pointer when the factory returns nothing or another class, so a
        // test can assert on the result before it uses it.
        return std::unique_ptr<ZTolmarControlDevice>(
            dynamic_cast<ZTolmarControlDevice*>(ZBaseObject::ZcreateObject(zproj::controlID, nullptr, nullptr)));
    }
    // Writes the device, reads the text into a fresh device, which it returns with the text.
    std::unique_ptr<ZTolmarControlDevice> reload(ZTolmarControlDevice& device, juce::String& written)
    {
        written = zproj::write(device);
        auto element = ZInputText::ZparseXMLText(written);
        auto copy = newControlDevice();
        // EXPECT and not ASSERT: an ASSERT macro returns without a value, which does not compile
        // in a function that returns one. On a parse failure the caller gets the fresh, unloaded
        // device.
        EXPECT_NE(element, nullptr);
        if (element != nullptr)
        {
            EXPECT_TRUE(copy->ZloadXML(element.get()));
        }
        return copy;
    }
};

// One source device is saved in three states: no mapping, an extreme ID with an awkward address
// text, and a real address. The fields are set directly, so the source never maps itself and what
// the copies show comes from the load alone.
TEST_F(ZCardBlockDeviceTest, MappingAttributesRoundTrip)
{
    auto device = newControlDevice();
    ASSERT_NE(device, nullptr);
    juce::String written;

    // Unmapped, no control IP: neither attribute, and no control device ID read back.
    auto plain = reload(*device, written);
    EXPECT_FALSE(written.contains("MAPPED_"));
    EXPECT_EQ(plain->mappedPhysicalDeviceID, 0);
    EXPECT_EQ(plain->controlDeviceID, 0u);

    // An ID with its top bit set is written signed; any control IP text is kept, escaped.
    device->mappedPhysicalDeviceID = (juce::int64) 0x8000000000000005ull;
    // Quote, blank and ampersand are chosen because, unescaped, they would close the attribute
    // early and turn the rest into a second attribute named X.
    device->controlIPText = "10.0.0.1\" X=\"&";
    auto copy = reload(*device, written);
    // 0x8000000000000005 read as a signed 64-bit number is -9223372036854775808 + 5 =
    // -9223372036854775803.
    EXPECT_TRUE(written.contains(" MAPPED_DEVICE_ID=\"-9223372036854775803\""));
    EXPECT_TRUE(written.contains(" MAPPED_CONTROL_IP=\"10.0.0.1&quot; X=&quot;&amp;\""));
    EXPECT_FALSE(written.contains(" X=\""));
    EXPECT_EQ(copy->mappedPhysicalDeviceID, device->mappedPhysicalDeviceID);
    EXPECT_EQ(copy->mappedPhysicalDevice, nullptr); // negative IDs are not mapped on load
    EXPECT_EQ(copy->controlIPText, device->controlIPText);
    // Text that is present but no address still gives an ID: the 0x0F top byte with the address
    // bits left zero. That keeps it apart from the 0 of a device with no control IP.
    EXPECT_EQ(copy->controlDeviceID, 0x0F00000000000000ull); // unparsable text
    juce::String again;
    reload(*copy, again);
    EXPECT_EQ(zproj::write(*copy), again); // load, save, load, save: the same text

    // A valid address is written unchanged and derives its control device ID.
    device->mappedPhysicalDeviceID = 0;
    device->controlIPText = "192.168.0.20";
    copy = reload(*device, written);
    EXPECT_TRUE(written.contains(" MAPPED_CONTROL_IP=\"192.168.0.20\""));
    // The address fills the low 32 bits, one byte per part: 192 = C0, 168 = A8, 0 = 00, 20 = 14,
    // below the same 0x0F top byte.
    EXPECT_EQ(copy->controlDeviceID, 0x0F000000C0A80014ull);
}

TEST_F(ZCardBlockDeviceTest, ControlDeviceTargetsTravelInItsElement)
{
    auto device = newControlDevice();
    ASSERT_NE(device, nullptr);
    juce::String written;
    auto plain = reload(*device, written);
    EXPECT_FALSE(written.contains("DSP_DEVICES") || written.contains("DSP_HASH"));
    EXPECT_TRUE(plain->dspDevices.isEmpty() && plain->dspHashes.isEmpty());

    // IDs unsigned, one hash attribute per target, empty ones included; read back in order.
    device->dspDevices = {7, 0xFFFFFFFFFFFFFFFEull, 11};
    device->dspHashes = {"", "0123abcd", ""};
    auto copy = reload(*device, written);
    EXPECT_TRUE(written.contains(" DSP_DEVICES=\"7 18446744073709551614 11\" DSP_HASH_0=\"\" DSP_HASH_1=\"0123abcd\""
                                 " DSP_HASH_2=\"\">"));
    EXPECT_EQ(copy->dspDevices, device->dspDevices);
    EXPECT_EQ(copy->dspHashes, device->dspHashes);

    // Reading drops the empty tokens of doubled blanks; the hashes pair with the targets kept and
    // a missing hash reads empty.
    auto element = ZInputText::ZparseXMLText(
        "<TOLMAR_CONTROL_DEVICE DSP_DEVICES=\"5  6\" DSP_HASH_1=\"ab\" DSP_HASH_2=\"cd\"/>");
    ASSERT_NE(element, nullptr);
    // The copy still holds the three targets of the load before, so two entries afterwards show
    // that loading replaces both lists and does not append.
    ASSERT_TRUE(copy->ZloadXMLAttribute(element.get()));
    EXPECT_EQ(copy->dspDevices, (juce::Array<juce::uint64>{5, 6}));
    // "5  6" splits into 5, an empty token and 6, and the empty one is dropped before numbering.
    // Target 5 is then number 0, which has no DSP_HASH_0; target 6 is number 1 and gets "ab";
    // DSP_HASH_2 has no target left and is ignored.
    EXPECT_EQ(copy->dspHashes, (juce::StringArray{"", "ab"}));
}

TEST_F(ZCardBlockDeviceTest, LoadingMapsToTheStoredPhysicalDeviceWhenAsked)
{
    RegisteredDante dante(8001, "stage-rack");
    auto device = newControlDevice();
    device->mappedPhysicalDeviceID = 8001;
    juce::String written;

    auto copy = reload(*device, written);
    EXPECT_EQ(copy->mappedPhysicalDevice, dante.device);
    // The one listener is the copy. The source device had its ID field set without being mapped,
    // so it does not count.
    EXPECT_EQ(dante.device->ZgetNumStatusListeners(), 1);
    copy.reset();
    // The destroyed copy must have taken itself off the list, or the physical device would later
    // call a dead object.
    EXPECT_EQ(dante.device->ZgetNumStatusListeners(), 0);

    // Without the map-on-load flag the ID is only remembered.
    auto element = ZInputText::ZparseXMLText(written);
    auto unmapped = newControlDevice();
    unmapped->mapOnLoad = false;
    ASSERT_TRUE(unmapped->ZloadXML(element.get()));
    EXPECT_EQ(unmapped->mappedPhysicalDeviceID, 8001);
    EXPECT_EQ(unmapped->mappedPhysicalDevice, nullptr);

    // An ID the registry does not hold is kept and saved again; the load still succeeds.
    device->mappedPhysicalDeviceID = 8999;
    copy = reload(*device, written);
    EXPECT_EQ(copy->mappedPhysicalDevice, nullptr);
    // A device that is absent is no load error. Keeping the ID lets a project be opened and saved
    // where the hardware is missing without losing its mapping.
    EXPECT_EQ(copy->mappedPhysicalDeviceID, 8999);
    EXPECT_TRUE(zproj::write(*copy).contains(" MAPPED_DEVICE_ID=\"8999\""));
}

TEST_F(ZCardBlockDeviceTest, DanteOutputLabelsMustBeFilledAndUnique)
{
    auto device = newDevice();
    auto* first = addPoint(*device, C_danteID, true, "Main L");
    // This point has no label of its own; its base label "Dante 2" stands in for it and therefore
    // counts as taken.
    addPoint(*device, C_danteID, true, {}, "Dante 2");
    addPoint(*device, C_audioID, true, "Fill");
    // An input with the same label as the first output. That output may still be given "Main L"
    // below, which shows that inputs do not count as duplicates.
    auto* input = addPoint(*device, C_danteID, false, "Main L");

    // Columns: the point, the label tried on it, whether it is accepted, and the message expected.
    // Empty and duplicate labels get different messages, and the duplicate one ends with the label
    // in question.
    zdev::expectLabelChecks(*device, {
                                          {first, "", false, ZLiteral::ZgetLiteral(224)},
                                          // another output's base label
                                          {first, "Dante 2", false, ZLiteral::ZgetLiteral(225) + "Dante 2"},
                                          {first, "Main L", true, {}},   // its own label
                                          {first, "Fill", true, {}},     // an audio output's label
                                          {first, "main l 2", true, {}},
                                          {input, "Dante 2", true, {}}, // inputs are not checked
                                      });
    // Pins the literal itself, since the table above builds its expectation from the same literal
    // and would follow any change of it.
    EXPECT_EQ(ZLiteral::ZgetLiteral(225), "Detected duplicate label name for Dante output channels :");
}

TEST_F(ZCardBlockDeviceTest, ConfigIPInUseNamesTheDevice)
{
    auto device = newDevice();
    device->ZsetName("Lobby DSP");
    device->ZsetControlDeviceID("10.1.1.9");

    // The message starts with a marker text, so the second query can show that a free address
    // leaves the caller's message alone.
    juce::String ip = "10.1.1.9", message = "untouched";
    EXPECT_TRUE(device->ZcheckConfigIPUsed(ip, message));
    EXPECT_EQ(message, "Device Config IP address 10.1.1.9 is being used by device Lobby DSP\n\nPlease enter another "
                       "IP Address.");

    ip = "10.1.1.10";
    message = "untouched";
    EXPECT_FALSE(device->ZcheckConfigIPUsed(ip, message));
    EXPECT_EQ(message, "untouched");

    device->ZclearControlDeviceID();
    ip = "";
    EXPECT_TRUE(device->ZcheckConfigIPUsed(ip, message));
}

struct DefinedDevice
{
    DefinedDevice()
    {
        definition.name = "TDSP-8";
        definition.description = "Tolmar DSP 8x8";
        definition.manufacturer = "Zorvan";
        definition.physicalModel = "TD8";
        definition.processorName = "TOLCPU_0";
        definition.exportDesign = true;
        processor.maxAudioIO = 16;
        processor.hwModuleID = 65528;
        definition.processorDefinition = &processor;
        device = newDevice();
        device->definition = &definition;
    }
    // A card of a board with this SKU (empty: the board's description counts).
    std::unique_ptr<ZDeviceIOCard> card(const juce::String& sku, const juce::String& description = {})
    {
        // The card refers to the board by raw pointer, so the board is kept in the boards list for
        // the life of this object. Moving the unique_ptr moves the owner, not the board, and the
        // pointer stays valid as the list grows.
        auto board = std::make_unique<ZIOBoardDefinition>();
        board->sku = sku;
        board->description = description;
        auto card = std::make_unique<ZDeviceIOCard>(board.get());
        card->definition = board.get();
        boards.push_back(std::move(board));
        return card;
    }

    // Order matters: members are destroyed from the last to the first, so the device and the cards
    // fitted in it go before the boards, the processor and the definition they point to.
    ZTolmarDeviceDefinition definition;
    ZDeviceProcessorDefinition processor;
    std::vector<std::unique_ptr<ZIOBoardDefinition>> boards;
    std::unique_ptr<ZCardBlockDevice> device;
};

TEST_F(ZCardBlockDeviceTest, QueriesComeFromTheDefinition)
{
    DefinedDevice d;
    auto& device = *d.device;
    EXPECT_EQ(device.ZgetDeviceModel(), "TDSP-8");
    EXPECT_EQ(device.ZgetDevicePhysicalModelName(), "TD8");
    EXPECT_EQ(device.ZgetDevicePhysicalProcessorName(), "TOLCPU_0");
    EXPECT_EQ(device.ZgetDeviceMaxAudioIO(), 16);
    EXPECT_EQ(device.ZgetDeviceHWModuleID(), 65528);
    // The import query reads IMPORT_DSG and the export query EXPORT_DSG.
    EXPECT_TRUE(device.ZisSupportExportDesign());
    // Of the two design flags this definition sets exportDesign alone, so a query that read the
    // other flag would fail here or on the line above.
    EXPECT_FALSE(device.ZisSupportImportDesign());
    EXPECT_FALSE(device.ZisSupportConfigMapping());
    d.definition.danteOptionAvailable = true;
    // Both the option in the definition and a fitted card are supplied; configMapping itself is
    // not set in this test.
    device.danteOptionCard = d.card("D");
    EXPECT_TRUE(device.ZisSupportConfigMapping());
    EXPECT_EQ(device.ZgetNetworkViewGUIObjectID(), 410000);

    // Without a definition the queries fall back to an empty text, 0 or fixed architecture; none
    // of them may dereference the missing pointer.
    device.definition = nullptr;
    EXPECT_TRUE(device.ZgetDeviceModel().isEmpty());
    EXPECT_TRUE(device.ZisDeviceFixedArchitecture());
    EXPECT_EQ(device.ZgetDeviceMaxAudioIO(), 0);
    EXPECT_EQ(device.ZgetNetworkViewGUIObjectID(), 410000);
    EXPECT_TRUE(contains("ZCardBlockDevice::ZgetNetworkViewGUIObjectID: Cannot obtain Network View Object ID! Trying "
                         "Generic Object"));
}

TEST_F(ZCardBlockDeviceTest, ManufacturerAndModelAreEditableOnlyForOtherMakers)
{
    struct Case
    {
        const char* manufacturer; // nullptr: no definition
        const char* overrideManufacturer;
        const char* overrideModel;
        const char* shownManufacturer;
        const char* shownModel;
        bool readOnly;
    };
    // The maker "Zorvan" wins over the override and locks both fields. For "Unknown", or with no
    // definition, a non-empty override is shown, and an empty one falls back to the definition's
    // text if there is one.
    const Case cases[] = {
        {"Zorvan", "Other", "Other model", "Zorvan", "Tolmar DSP 8x8", true},
        {"Unknown", "", "", "Unknown", "Tolmar DSP 8x8", false},
        {"Unknown", "Acme", "X1", "Acme", "X1", false},
        {nullptr, "Acme", "", "Acme", "", false},
    };
    for (const auto& c : cases)
    {
        DefinedDevice d;
        if (c.manufacturer != nullptr)
            d.definition.manufacturer = c.manufacturer;
        else
            d.device->definition = nullptr;
        d.device->overrideManufacturer = c.overrideManufacturer;
        d.device->overrideModel = c.overrideModel;
        ZPropertyDataList list;
        EXPECT_TRUE(d.device->ZloadPropertyAttributes(list, true, false));
        const auto& manufacturer = list.propertyData[Z_PROPERTY_MANUFACTURER];
        const auto& model = list.propertyData[Z_PROPERTY_MODEL];
        EXPECT_EQ(manufacturer.value.toString(), c.shownManufacturer);
        EXPECT_EQ(model.value.toString(), c.shownModel);
        EXPECT_EQ(manufacturer.readOnly, c.readOnly);
        EXPECT_EQ(model.readOnly, c.readOnly);
    }
}

TEST_F(ZCardBlockDeviceTest, BillOfMaterialOptionsCountCardsByLabel)
{
    struct Case
    {
        std::vector<const char*> slots; // SKUs, "" for an empty slot
        const char* dante;              // nullptr: no Dante option on the definition
        const char* expected;
    };
    // Trace of "A", "", "B", "A" with "D": the empty slot is skipped, labels are counted in order
    // of first appearance, which gives 2 x (A), 1 x (B), and the Dante card follows with its count
    // inside the parentheses.
    const Case cases[] = {
        {{"A", "A", "B"}, nullptr, "2 x (A), 1 x (B)"},
        {{}, "D", "(1 x D)"},
        {{"A", "", "B", "A"}, "D", "2 x (A), 1 x (B), (1 x D)"},
        {{"A"}, "", "1 x (A)"}, // no Dante card, no Dante entry
        {{}, "", ""},
    };
    for (const auto& c : cases)
    {
        DefinedDevice d;
        d.definition.ioCardConfigurable = true;
        d.definition.ioCardMax = 4;
        for (size_t slot = 0; slot < c.slots.size(); ++slot)
            if (juce::String(c.slots[slot]).isNotEmpty())
                d.device->slotCards[slot] = d.card(c.slots[slot]);
        // Null and "" differ: null leaves the option off the definition, "" offers the option but
        // fits no card.
        if (c.dante != nullptr)
        {
            d.definition.danteOptionAvailable = true;
            if (juce::String(c.dante).isNotEmpty())
                d.device->danteOptionCard = d.card(c.dante);
        }
        ZBOMData row;
        juce::Array<ZBOMData*> rows;
        bool added = false;
        int item = 0, sub = 0;
        d.device->ZfillBOMList(&row, true, added, rows, true, item, sub);
        EXPECT_EQ(row.deviceOptions, c.expected);
        ASSERT_NE(row.manufacturer, nullptr);
        EXPECT_EQ(*row.manufacturer, "Zorvan");
        EXPECT_EQ(*row.model, "Tolmar DSP 8x8");
        EXPECT_EQ(rows.size(), 1);
    }

    // A card without SKU shows its description; the component's own texts win.
    DefinedDevice d;
    d.definition.ioCardConfigurable = true;
    d.definition.ioCardMax = 1;
    d.device->slotCards[0] = d.card({}, "Mic In");
    d.device->overrideModel = "Custom";
    ZBOMData row;
    juce::Array<ZBOMData*> rows;
    bool added = false;
    int item = 0, sub = 0;
    d.device->ZfillBOMList(&row, false, added, rows, true, item, sub);
    EXPECT_EQ(row.deviceOptions, "1 x (Mic In)");
    // In this list the override wins even though the maker is "Zorvan", while the property sheet
    // shows the definition's texts for that maker.
    EXPECT_EQ(*row.model, "Custom");
}

TEST_F(ZCardBlockDeviceTest, DrawingShowsTheMappedAddressUnderItsOwnName)
{
    RegisteredDante dante(8002, "rack-2");
    DefinedDevice d;
    d.definition.configMapping = true;
    d.definition.image = "LogoWhiteOnBlack_png"; // a picture without bytes draws no IMAGE
    juce::Point<int> origin(0, 1000), size(100, 100);

    // Each call starts with an empty stream and handle 1000, so the two drawings can be compared
    // without leftovers of the first.
    auto draw = [&]
    {
        juce::MemoryOutputStream out;
        unsigned int handle = 1000;
        EXPECT_TRUE(d.device->ZprintDXFAttribute(&out, &origin, &size, handle, 0));
        return out.toString();
    };
    juce::String drawing = draw();
    EXPECT_TRUE(drawing.contains(ZDxfDocWriter::ZencodeMText("IP : Not Mapped")));
    EXPECT_TRUE(drawing.contains("\nIMAGE\n"));

    ASSERT_TRUE(d.device->ZmapPhysicalDevice(8002));
    drawing = draw();
    const unsigned char* ip = dante.proxy->ZgetDeviceIPAddress();
    // The proxy may have no address; the line is then expected with nothing after the colon.
    const juce::String address = ip != nullptr ? ZUtility::ZconvertIpAddressToString(ip) : juce::String();
    EXPECT_TRUE(drawing.contains(ZDxfDocWriter::ZencodeMText("IP : " + address)));
    EXPECT_FALSE(drawing.contains(ZDxfDocWriter::ZencodeMText("Mac : ")));
    // The drawing's pictures are listed in an object shared by the whole process; emptying the
    // list keeps them out of later tests.
    ZDxfDocWriter::C_SingletonDXF.imageList.clear();
}

TEST_F(ZCardBlockDeviceTest, CompileStepReportsHowTheDeviceIsLoaded)
{
    RegisteredDante dante(8003, "rack-3");
    dante.proxy->ZsetProxyOnlineStatus(true);

    // The status starts as SUCCESS, so a SKIPPED in a result must have been set by the compile
    // call.
    struct Result
    {
        bool ok = false, mapped = false, online = false;
        juce::String name;
        ZorvanDSPNetlistModifiedType modified = ZORVAN_NETLIST_NOT_JUDGED;
        ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    };
    auto compile = [](ZCardBlockDevice& device)
    {
        ZDeviceIDMap devices, dsp;
        ZDeviceGenericParameterMap parameters;
        ZDeviceDSPTypeMap types;
        juce::String message;
        Result r;
        r.ok = device.ZcompileDevice(devices, dsp, parameters, types, r.mapped, r.name, r.online, r.modified, message,
                                     r.status);
        return r;
    };

    DefinedDevice config;
    config.definition.configMapping = true;
    Result r = compile(*config.device);
    // An unmapped device does not fail the compile: the call returns true, and the status says
    // that the device was skipped.
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.mapped);
    EXPECT_EQ(r.status, ZORVAN_RESULT_SKIPPED);

    ASSERT_TRUE(config.device->ZmapPhysicalDevice(8003));
    r = compile(*config.device);
    EXPECT_TRUE(r.mapped);
    EXPECT_TRUE(r.online);
    EXPECT_EQ(r.name, "rack-3");
    EXPECT_EQ(r.modified, ZORVAN_NETLIST_NOT_JUDGED);
    EXPECT_EQ(r.status, ZORVAN_RESULT_SUCCESS);

    DefinedDevice control;
    control.definition.controlMapping = true;
    r = compile(*control.device);
    EXPECT_FALSE(r.mapped);
    // A controlMapping device is judged by its control address, not by a physical device. The
    // netlist type is set even while it is unmapped; once an address is given it counts as mapped,
    // takes the address as its name and is not reported online.
    EXPECT_EQ(r.modified, ZORVAN_NETLIST_CONTROL_OVER_IP);
    EXPECT_EQ(r.status, ZORVAN_RESULT_SKIPPED);

    control.device->ZsetControlDeviceID("10.2.0.7");
    r = compile(*control.device);
    EXPECT_TRUE(r.mapped);
    EXPECT_FALSE(r.online);
    EXPECT_EQ(r.name, "10.2.0.7");
    EXPECT_EQ(r.modified, ZORVAN_NETLIST_CONTROL_OVER_IP);
    EXPECT_EQ(r.status, ZORVAN_RESULT_SUCCESS);
}

// A device with Dante points, mapped to a Dante device with scripted tables.
struct DanteFixture : zdev::MappedDante<ZCardBlockDevice>
{
    // The two counts are what the Dante device reports; each test adds the points itself and may
    // give more or fewer than that.
    DanteFixture(int inputs, int outputs) : MappedDante(8100, inputs, outputs, newDevice()) {}
};

TEST_F(ZCardBlockDeviceTest, NameRefreshKeepsEachSideWithinItsCountAndTable)
{
    DanteFixture f(1, 3);
    auto* in0 = addPoint(*f.device, C_danteID, false, "old in 0");
    auto* in1 = addPoint(*f.device, C_danteID, false, "old in 1");
    auto* out0 = addPoint(*f.device, C_danteID, true, "old out 0");
    auto* out1 = addPoint(*f.device, C_danteID, true, "old out 1");
    auto* out2 = addPoint(*f.device, C_danteID, true, "old out 2");
    auto* out3 = addPoint(*f.device, C_danteID, true, "old out 3");
    f.dante.proxy->receiveChannelNames = {" Vox ", "beyond count"};
    f.dante.proxy->transmitChannelNames = {"tx 0", "tx 1", "  "};
    // Channel by channel: "Main" wins for 0; channel 1 has no label and takes the name "tx 1";
    // channel 2 has a name of blanks alone, which ends up empty. The input, by contrast, keeps the
    // blanks around " Vox ".
    f.dante.proxy->transmitChannelLabels = {"Main", "", ""}; // three outputs reported, four points

    int inputs = -1, outputs = -1;
    f.device->ZupdateDanteIONamesFromPhysicalDevice(inputs, outputs);
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(outputs, 3);
    EXPECT_EQ(in0->label, " Vox ");
    EXPECT_EQ(in1->label, "old in 1"); // beyond the receive count
    EXPECT_EQ(out0->label, "Main");    // the label first
    EXPECT_EQ(out1->label, "tx 1");    // else the name
    EXPECT_EQ(out2->label, "");        // blank
    EXPECT_EQ(out3->label, "old out 3");

    // The tables are whole: an empty entry empties the point's label.
    f.dante.proxy->receiveChannelNames.fill({});
    f.dante.proxy->transmitChannelLabels = {"only"};
    f.device->ZupdateDanteIONamesFromPhysicalDevice(inputs, outputs);
    EXPECT_EQ(in0->label, "");
    EXPECT_EQ(out0->label, "only");
    EXPECT_EQ(out1->label, "tx 1");

    // A device without a Dante side is logged and left alone.
    auto plain = newDevice();
    inputs = outputs = 7;
    plain->ZupdateDanteIONamesFromPhysicalDevice(inputs, outputs);
    EXPECT_EQ(inputs, 7);
    EXPECT_TRUE(contains("ZCardBlockDevice::ZupdateDanteIONamesFromPhysicalDevice: NON Dante device called. Ignored"));
}

TEST_F(ZCardBlockDeviceTest, PushConfiguresEachDanteSideWithinItsOwnCount)
{
    DanteFixture f(3, 2);
    addPoint(*f.device, C_danteID, false, "Vox");
    // Channel numbers count Dante points alone: this analog input takes none, so "Dante 2" behind
    // it is receive channel 1, not 2.
    addPoint(*f.device, C_audioID, false, "Analog");
    addPoint(*f.device, C_danteID, false, {}, "Dante 2");
    addPoint(*f.device, C_danteID, true, "tx 0");
    addPoint(*f.device, C_danteID, true, "Main R");
    addPoint(*f.device, C_danteID, true, "Extra");  // beyond the two transmit channels
    f.dante.proxy->transmitChannelNames = {"tx 0"}; // short table
    f.dante.proxy->receiveChannelNames = {"Vox", "x", "y"};

    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    juce::Array<ZPhysicalDevice*> loaded;
    // Muting belongs to the step before the push and unmuting to the step after it, so the
    // transmit channels are silent while labels and subscriptions change.
    EXPECT_TRUE(f.device->ZpushProjectPreProcessing(status, message));
    EXPECT_TRUE(f.device->ZpushProjectToPhysicalDevice(loaded, false, false, message));
    EXPECT_TRUE(f.device->ZpushProjectPostProcessing(status, message));
    const juce::StringArray expected{
        "mute 0",           "mute 1",  // the transmit channels only
        "txlabel 1 Main R",            // channel 0 already has its label
        "clear 0",                     // "Vox" unchanged, nothing connected
        "rxname 1 Dante 2", "clear 1", // the base label names the channel
        "clear 2",                     // beyond the points
        "unmute 0",         "unmute 1",
    };
    EXPECT_EQ(zdev::callTexts(*f.dante.proxy), expected);
    EXPECT_TRUE(message.isEmpty());

    f.dante.proxy->calls.clear();
    EXPECT_TRUE(f.device->ZpushProjectToPhysicalDevice(loaded, false, true, message)); // skip Dante
    EXPECT_TRUE(f.dante.proxy->calls.empty());
}

TEST_F(ZCardBlockDeviceTest, PushFillsChannelsBeyondThePointsAndSubscribesConnectedInputs)
{
    auto project = zproj::newProject();
    ASSERT_NE(project, nullptr);
    RegisteredDante source(8200, "src-rack", 0, 2), target(8201, "dst-rack", 2, 3);
    auto* from = zproj::addChild<ZTolmarControlDevice>(*project, zproj::controlID, "From");
    auto* to = zproj::addChild<ZTolmarControlDevice>(*project, zproj::controlID, "To");
    ASSERT_TRUE(from != nullptr && to != nullptr);
    ASSERT_TRUE(from->ZmapPhysicalDevice(8200));
    ASSERT_TRUE(to->ZmapPhysicalDevice(8201));
    // This unlabelled point takes transmit channel 0, which puts "Lectern" on channel 1, the
    // output index used for the link below.
    addPoint(*from, C_danteID, true, {}, "Dante 1");
    auto* feed = addPoint(*from, C_danteID, true, "Lectern");
    addPoint(*to, C_danteID, false, "In A");
    addPoint(*to, C_danteID, true, "Out A");
    ASSERT_NE(feed->ZcreateNewOutputLink(from->componentID, 1, to->componentID, 0), nullptr);

    juce::String message;
    juce::Array<ZPhysicalDevice*> loaded;
    // The base device's step (the control device's own push loads a design first).
    EXPECT_TRUE(to->ZCardBlockDevice::ZpushProjectToPhysicalDevice(loaded, false, false, message));
    // The target has three transmit channels but one output point, so channels 1 and 2 are given
    // an empty label. Receive channel 0 is named and subscribed by the source's device name and
    // label; receive channel 1 has no point and is cleared.
    const juce::StringArray expected{
        "txlabel 0 Out A", "txlabel 1 ", "txlabel 2 ", "rxname 0 In A", "connect 0 src-rack/Lectern", "clear 1"};
    EXPECT_EQ(zdev::callTexts(*target.proxy), expected);
}
} // namespace
