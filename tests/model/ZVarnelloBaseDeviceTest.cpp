// The Varnello-family device base: mapping attributes, definition queries with their
// fallbacks, Dante label and config-IP checks shared with the Tolmar family, the Dante
// refresh (transmit names only) and push (empty labels skipped), and the child editors.
#include "ZDeviceTestSupport.h"

#include "core/ZInputText.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "model/varnello/ZVarnelloBaseDevice.h"
#include "objects/ZObjectFactory.h"
#include "texts/ZLiteral.h"

namespace
{
using zdev::RegisteredDante;

constexpr ZorvanObjectID C_danteID = 280002, C_audioID = 280004;

std::unique_ptr<ZVarnelloBaseDevice> newVarnelloDevice()
{
    auto device = std::make_unique<ZVarnelloBaseDevice>();
    device->ZobjectInitialize();
    return device;
}

// Appends a point of the class of objectID (280002: network audio) to a side of the device.
ZIO* addPoint(ZVarnelloBaseDevice& device, ZorvanObjectID objectID, bool output, const juce::String& label = {},
              const juce::String& baseLabel = {})
{
    return zdev::addPointTo(device, objectID, output, label, baseLabel, false);
}

struct ZVarnelloBaseDeviceTest : zproj::LogCapture, ::testing::Test
{
};

TEST_F(ZVarnelloBaseDeviceTest, MappingAttributesRoundTrip)
{
    auto device = newVarnelloDevice();
    const auto reload = [](ZVarnelloBaseDevice& source, juce::String& written)
    {
        juce::MemoryOutputStream out;
        out << "<D";
        EXPECT_TRUE(source.ZupdateXMLAttribute(&out, false, false));
        out << "/>";
        written = out.toUTF8();
        auto element = ZInputText::ZparseXMLText(written);
        auto copy = newVarnelloDevice();
        EXPECT_NE(element, nullptr);
        if (element != nullptr)
        {
            EXPECT_TRUE(copy->ZloadXMLAttribute(element.get()));
        }
        return copy;
    };
    juce::String written;

    // Unmapped, no control IP: neither attribute, and no control device ID read back.
    auto plain = reload(*device, written);
    EXPECT_FALSE(written.contains("MAPPED_"));
    EXPECT_EQ(plain->mappedPhysicalDeviceID, 0);
    EXPECT_EQ(plain->controlDeviceID, 0u);

    // The text is escaped on write and read back whole; the ID is written signed.
    device->mappedPhysicalDeviceID = (juce::int64) 0x8000000000000005ull;
    device->controlIPText = "10.0.0.1\" X=\"&";
    auto copy = reload(*device, written);
    EXPECT_TRUE(written.contains(" MAPPED_DEVICE_ID=\"-9223372036854775803\""));
    EXPECT_FALSE(written.contains("X=\"&"));
    EXPECT_EQ(copy->mappedPhysicalDeviceID, device->mappedPhysicalDeviceID);
    EXPECT_EQ(copy->controlIPText, device->controlIPText);
    EXPECT_EQ(copy->controlDeviceID, ZBaseDevice::C_controlDeviceIDBase); // not an address
    // Loading never looks the physical device up.
    EXPECT_EQ(copy->mappedPhysicalDevice, nullptr);

    device->controlIPText = "10.0.0.2";
    copy = reload(*device, written);
    EXPECT_EQ(copy->controlDeviceID, ZBaseDevice::C_controlDeviceIDBase | 0x0A000002ull);
}

TEST_F(ZVarnelloBaseDeviceTest, QueriesComeFromTheDefinitionWithFallbacks)
{
    ZVarnelloDeviceDefinition definition;
    definition.name = "VD-880";
    definition.physicalModel = "VD8";
    definition.processorName = "VARNELLO_DSP_A";
    definition.numIn = 8;
    definition.numNetOut = 16;
    definition.numLogIn = 4;
    definition.maxIO = 24;
    definition.hwModuleID = 65528;
    definition.maxHWChannel = 8;
    definition.importDesign = true;
    definition.configMapping = true;
    definition.dspDeviceType = 3;
    auto device = newVarnelloDevice();
    device->definition = &definition;

    EXPECT_EQ(device->ZgetDeviceModel(), "VD-880");
    EXPECT_EQ(device->ZgetDevicePhysicalModelName(), "VD8");
    EXPECT_EQ(device->ZgetDevicePhysicalProcessorName(), "VARNELLO_DSP_A");
    EXPECT_EQ(device->ZgetNumIOPoints(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT), 8);
    EXPECT_EQ(device->ZgetNumIOPoints(Z_IO_NETWORK_AUDIO, Z_IO_OUTPUT), 16);
    EXPECT_EQ(device->ZgetNumIOPoints(Z_IO_SYSTEM_LOGIC, Z_IO_INPUT), 4);
    EXPECT_EQ(device->ZgetNumIOPoints((ZorvanIOType) 3, Z_IO_INPUT), 0); // asks the (absent) physical device
    EXPECT_EQ(device->ZgetDeviceMaxAudioIO(), 24);
    EXPECT_EQ(device->ZgetDeviceHWModuleID(), 65528);
    EXPECT_EQ(device->ZgetDeviceMaxHWChannel(), 8);
    EXPECT_EQ(device->ZgetDSPDeviceType(), 3);
    EXPECT_FALSE(device->ZisDeviceFixedArchitecture());
    // The import query reads IMPORT_DSG and the export query EXPORT_DSG.
    EXPECT_TRUE(device->ZisSupportImportDesign());
    EXPECT_FALSE(device->ZisSupportExportDesign());
    EXPECT_TRUE(device->ZisSupportConfigMapping());
    EXPECT_FALSE(device->ZisSupportControlMapping());

    device->definition = nullptr;
    EXPECT_TRUE(device->ZgetDeviceModel().isEmpty());
    EXPECT_TRUE(device->ZisDeviceFixedArchitecture());
    EXPECT_EQ(device->ZgetNumIOPoints(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT), 0);
    EXPECT_EQ(device->ZgetDeviceMaxAudioIO(), 0);
    EXPECT_FALSE(device->ZisSupportImportDesign());
}

TEST_F(ZVarnelloBaseDeviceTest, DanteOutputLabelsAndConfigIPAreCheckedAsForEveryBlockDevice)
{
    auto device = newVarnelloDevice();
    device->ZsetName("Hall");
    auto* first = addPoint(*device, C_danteID, true, "Main L");
    addPoint(*device, C_danteID, true, {}, "Dante 2");
    auto* input = addPoint(*device, C_danteID, false, "Main L");

    zdev::expectLabelChecks(*device, {
                                          {first, "", false, ZLiteral::ZgetLiteral(224)},
                                          {first, "Dante 2", false, ZLiteral::ZgetLiteral(225) + "Dante 2"},
                                          {first, "Main L", true, {}},
                                          {input, "Dante 2", true, {}},
                                      });

    device->ZsetControlDeviceID("10.1.1.9");
    juce::String ip = "10.1.1.9", message;
    EXPECT_TRUE(device->ZcheckConfigIPUsed(ip, message));
    EXPECT_EQ(message, "Device Config IP address 10.1.1.9 is being used by device Hall\n\nPlease enter another IP "
                       "Address.");
}

struct DanteFixture : zdev::MappedDante<ZVarnelloBaseDevice>
{
    DanteFixture(int inputs, int outputs) : MappedDante(8300, inputs, outputs, newVarnelloDevice()) {}
};

TEST_F(ZVarnelloBaseDeviceTest, NameRefreshTakesTransmitNamesOnly)
{
    DanteFixture f(1, 2);
    auto* in0 = addPoint(*f.device, C_danteID, false, "old in 0");
    auto* in1 = addPoint(*f.device, C_danteID, false, "old in 1");
    auto* out0 = addPoint(*f.device, C_danteID, true, "old out 0");
    auto* out1 = addPoint(*f.device, C_danteID, true, "old out 1");
    auto* out2 = addPoint(*f.device, C_danteID, true, "old out 2");
    f.dante.proxy->receiveChannelNames = {" Vox ", "beyond count"};
    f.dante.proxy->transmitChannelNames = {"tx 0", "  ", "beyond count"};
    f.dante.proxy->transmitChannelLabels = {"Label", "", ""}; // not used by this family

    int inputs = -1, outputs = -1;
    f.device->ZupdateDanteIONamesFromPhysicalDevice(inputs, outputs);
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(outputs, 2);
    EXPECT_EQ(in0->label, " Vox ");
    EXPECT_EQ(in1->label, "old in 1");
    EXPECT_EQ(out0->label, "tx 0");
    EXPECT_EQ(out1->label, "");
    EXPECT_EQ(out2->label, "old out 2"); // beyond the transmit count

    auto plain = newVarnelloDevice();
    inputs = outputs = 7;
    plain->ZupdateDanteIONamesFromPhysicalDevice(inputs, outputs);
    EXPECT_EQ(inputs, 7);
    EXPECT_TRUE(
        contains("ZVarnelloBaseDevice::ZupdateDanteIONamesFromPhysicalDevice: NON Dante device called. Ignored"));
}

TEST_F(ZVarnelloBaseDeviceTest, PushSkipsEmptyLabelsAndClearsChannelsBeyondThePoints)
{
    DanteFixture f(2, 3);
    addPoint(*f.device, C_danteID, false, "Vox");
    addPoint(*f.device, C_audioID, false, "Analog");
    addPoint(*f.device, C_danteID, true, "tx 0");
    addPoint(*f.device, C_danteID, true, {}); // no label: the channel keeps its own
    f.dante.proxy->transmitChannelNames = {"tx 0", "old"};
    f.dante.proxy->receiveChannelNames = {"x"};

    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    juce::Array<ZPhysicalDevice*> loaded;
    EXPECT_TRUE(f.device->ZpushProjectPreProcessing(status, message));
    // The flags are not consulted: the Dante step runs even when asked to skip it.
    EXPECT_TRUE(f.device->ZpushProjectToPhysicalDevice(loaded, false, true, message));
    EXPECT_TRUE(f.device->ZpushProjectPostProcessing(status, message));
    const juce::StringArray expected{
        "mute 0",       "mute 1",   // the network outputs
        "txlabel 2 ",               // beyond the points
        "rxname 0 Vox", "clear 0",  // differs; nothing connected
        "clear 1",                  // beyond the points
        "unmute 0",     "unmute 1",
    };
    EXPECT_EQ(zdev::callTexts(*f.dante.proxy), expected);
    EXPECT_TRUE(message.isEmpty());
}

TEST_F(ZVarnelloBaseDeviceTest, EditorsFollowTheFirstChildsKind)
{
    auto device = newVarnelloDevice();
    ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_MULTI_PAGE;
    juce::Array<ZBaseObject*> editors;
    EXPECT_FALSE(device->ZcreateObjectEditor(nullptr, type, editors));
    EXPECT_EQ(type, ZORVAN_EDITING_PANEL_EDITOR);
    EXPECT_TRUE(contains("ZVarnelloBaseDevice::ZcreateObjectEditor: Not able to obtain child for device"));

    // PC panels first: one editor each (the editor classes belong to the window), panel type 1.
    for (int i = 0; i < 2; ++i)
    {
        auto* panel = ZBaseObject::ZcreateObject(130003, device.get(), nullptr);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(device->ZaddChild(std::unique_ptr<ZBaseObject>(panel)));
    }
    EXPECT_TRUE(device->ZcreateObjectEditor(nullptr, type, editors));
    EXPECT_EQ(type, ZORVAN_EDITING_PANEL_MULTI_PAGE);
    std::vector<std::unique_ptr<ZBaseObject>> made;
    for (auto* each : editors)
        made.emplace_back(each);
    // The window registers the editor classes; another suite of this process may have registered a
    // stand-in for the PC panel's.
    std::unique_ptr<ZBaseObject> editor(device->ZcreateObjectEditorForChild(nullptr, device->children[1]));
    if (ZObjectFactory::ZfindClass(220004) == nullptr)
    {
        EXPECT_EQ(editor, nullptr);
        EXPECT_TRUE(contains("220004"));
    }
    else
        EXPECT_NE(editor, nullptr);

    auto stranger = newVarnelloDevice();
    EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, stranger.get()), nullptr);
    EXPECT_TRUE(contains("ZVarnelloBaseDevice->ZcreateObjectEditorForChild: Child not found!"));
}
} // namespace
