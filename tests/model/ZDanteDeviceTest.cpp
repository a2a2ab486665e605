// Project Dante devices: classes by ID, channel points, the element and the Lua driver record,
// default panels, the driver check before a project opens, and the mutes around a push.
#include "ZDeviceTestSupport.h"
#include "ZLibrariesTestSupport.h"

#include "core/ZXMLUtility.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "model/dante/ZDanteLuaDevice.h"
#include "model/generic/ZGenericDevice.h"
#include "definitions/generic/ZGenericProtocolDescription.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "network/generic/ZGenericDSPService.h"
#include "texts/ZLiteral.h"

using namespace zproj;
using zdev::RegisteredDante;

namespace
{
// Stands in for the GUI's run-time panel display, which the model creates through the factory.
struct DisplayStub : ZComponent
{
};

// The result is null when the factory returns nothing or an object of another class, so the tests
// can check the class of an ID by asking for it. The returned pointer owns the object.
template <class T>
std::unique_ptr<T> create(ZorvanObjectID id)
{
    return std::unique_ptr<T>(dynamic_cast<T*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
}

struct ZDanteDeviceTest : LogCapture, ::testing::Test
{
    // An ASSERT cannot be used in a constructor because it returns from the function, hence the
    // EXPECT.
    ZDanteDeviceTest() { EXPECT_TRUE(ztest::ZloadDefinitionLibrariesOnce()); }

    // A definition of the given control driver kind and protocol, held by the test.
    ZTolmarDeviceDefinition& definition(int kind, int protocol, const juce::String& child = {})
    {
        // Devices are given plain pointers to these definitions. Holding each through its own
        // pointer keeps its address when the vector grows, and the fixture outlives the devices
        // that are local to a test body.
        definitions.push_back(std::make_unique<ZTolmarDeviceDefinition>());
        auto& d = *definitions.back();
        d.controlDriverType = kind;
        d.controlProtocolID = protocol;
        d.childName = child;
        return d;
    }

    static juce::File screenFile(const juce::String& name)
    {
        return juce::File(ZSystemSetting::C_Singleton.dataFolder)
            .getChildFile(ZGenericDevice::C_controlScreenFolder)
            .getChildFile(name);
    }

    // The type goes into the file's header, so the same panels can be written as a file of the
    // right or of the wrong kind.
    static void writePanels(const juce::File& file, ZorvanXMLType type, int panels)
    {
        juce::MemoryOutputStream out;
        ZXMLUtility::ZwriteXMLHeader(&out, type);
        for (int i = 0; i < panels; ++i)
        {
            std::unique_ptr<ZTolmarControlPanelContainer> panel(dynamic_cast<ZTolmarControlPanelContainer*>(
                ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, nullptr, nullptr)));
            // In a helper an ASSERT leaves only the helper: the test is marked as failed, but its
            // body goes on.
            ASSERT_NE(panel, nullptr);
            // Names count from 1, so a file with three panels ends with "Panel 3".
            panel->ZsetName("Panel " + juce::String(i + 1));
            out << write(*panel);
        }
        ZXMLUtility::ZwriteXMLFooter(&out);
        // The folder has to exist before the text can be written into it.
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE(file.replaceWithText(out.toString()));
    }

    std::vector<std::unique_ptr<ZTolmarDeviceDefinition>> definitions;
};
} // namespace

TEST_F(ZDanteDeviceTest, FactoryMakesTheDanteClassOfEachRange)
{
    // The IDs lie at or near the ends of the ranges, for instance 4499999 just below the IDs of
    // custom drivers and 5999999 near the upper end of the Lua range.
    const struct
    {
        ZorvanObjectID id;
        int kind; // 0 Dante, 1 Lua, 2 routing
        ZorvanObjectID gui;
    } rows[] = {{700057, 0, 400007},  {900001, 0, 400007},  {1999899, 0, 400007}, {4000000, 1, 400007},
                {4499999, 1, 400007}, {5999999, 1, 400007}, {702000, 2, 420001}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        // Asking for ZDanteDevice succeeds in every row, since the Lua and routing classes derive
        // from it. The two casts below tell them apart, and for kind 0 both must fail.
        auto device = create<ZDanteDevice>(row.id);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(dynamic_cast<ZDanteLuaDevice*>(device.get()) != nullptr, row.kind == 1);
        EXPECT_EQ(dynamic_cast<ZDanteConnectionDetailDevice*>(device.get()) != nullptr, row.kind == 2);
        EXPECT_EQ(device->guiObjectID, row.gui);
        EXPECT_EQ(device->ZgetNetworkViewGUIObjectID(), 410007u);
        EXPECT_EQ(device->ZgetDeviceVendor(), "Unknown");
        EXPECT_TRUE(device->isDanteDevice);
    }
}

TEST_F(ZDanteDeviceTest, UnmappedDeviceHasChannelPointsAndIsOnlineWithoutConfigurationMapping)
{
    auto device = create<ZDanteDevice>(700057);
    ASSERT_NE(device, nullptr);
    // The channels come on top of the points of the definition's Dante card.
    device->ZsetNumOfDanteInputOutput(-1, 0, 0);
    // Counted with no channels set, so the checks below measure only what the eight channels add
    // and do not depend on the card's own points.
    const int inputs = device->inputPoints.size(), outputs = device->outputPoints.size();
    device->ZsetNumOfDanteInputOutput(-1, 8, 8);
    EXPECT_EQ(device->inputPoints.size(), inputs + 8);
    EXPECT_EQ(device->outputPoints.size(), outputs + 8);
    EXPECT_EQ(device->ZgetPointCountByType(9, 0), 0); // no interface points unmapped
    for (auto* point : device->outputPoints)
        EXPECT_NE(dynamic_cast<ZSystemNetworkAudioIO*>(point), nullptr);
    auto& noMapping = definition(0, 9999999);
    device->definition = &noMapping;
    EXPECT_TRUE(device->ZisOnline());
    // The device points at this definition, so the change takes effect without assigning it again.
    // An unmapped device counts as online only while its definition asks for no configuration
    // mapping.
    noMapping.configMapping = true;
    EXPECT_FALSE(device->ZisOnline());
}

TEST_F(ZDanteDeviceTest, ElementRoundTripsByteForByte)
{
    auto device = create<ZDanteDevice>(700057);
    ASSERT_NE(device, nullptr);
    // Different numbers for inputs and outputs, so that exchanging the two on reading or writing
    // would show.
    device->ZsetNumOfDanteInputOutput(-1, 2, 3);
    // The name holds characters that XML has to escape, so the round trip covers escaping and
    // decoding as well.
    device->ZsetName("Amp & <1>");
    const juce::String first = write(*device);
    EXPECT_TRUE(first.startsWith("\n<DANTE_DEVICE"));
    EXPECT_TRUE(first.endsWith("\n</DANTE_DEVICE>"));
    // Read back, saved, read and saved again: the same text, channels included.
    auto reread = [](const juce::String& text)
    {
        auto element = juce::parseXML(text);
        auto again = create<ZDanteDevice>(700057);
        // The && keeps ZloadXML from being called with a null element when the text does not
        // parse.
        EXPECT_TRUE(element != nullptr && again->ZloadXML(element.get()));
        return write(*again);
    };
    const juce::String saved = reread(first);
    // Two further passes must agree with each other, which shows that the saved form is stable.
    // The last check adds that even the first save had that form.
    EXPECT_EQ(reread(saved), saved);
    EXPECT_TRUE(saved.contains("TYPE_1_IN=\"2\" TYPE_1_OUT=\"3\"")) << saved;
    EXPECT_EQ(saved, first);
}

TEST_F(ZDanteDeviceTest, LuaDriverRecordIsKeptWhenTheDriverIsMissing)
{
    // No driver is installed under these IDs: the stored record is written back as it was read.
    const struct
    {
        // The boundary lies at 4500000: below it the signature is not written even though it is
        // set, from there on it is.
        ZorvanObjectID id;
        bool signed_;
    } rows[] = {{4499998, false}, {4500001, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        auto device = create<ZDanteLuaDevice>(row.id);
        ASSERT_NE(device, nullptr);
        device->manufacturer = "A & \"B\"";
        device->author = "Ann";
        device->signature = "s<1>";
        const juce::String saved = write(*device);
        EXPECT_TRUE(saved.contains(" LUA_MANF=\"A &amp; &quot;B&quot;\""));
        EXPECT_TRUE(saved.contains(" LUA_AUTHOR=\"Ann\""));
        EXPECT_FALSE(saved.contains("LUA_DESC")); // empty: not written
        // The signature was set on both devices, so its absence in the first row depends on the ID
        // alone.
        EXPECT_EQ(saved.contains(" LUA_SIGN=\"s&lt;1&gt;\""), row.signed_);

        auto reread = [&](const juce::String& text)
        {
            auto element = juce::parseXML(text);
            auto again = create<ZDanteLuaDevice>(row.id);
            EXPECT_TRUE(element != nullptr && again->ZloadXML(element.get()));
            // The stored manufacturer must come back with its entities decoded, although no driver
            // is there to supply it.
            EXPECT_EQ(again->manufacturer, "A & \"B\"");
            return write(*again);
        };
        const juce::String second = reread(saved);
        // The comparison begins with the second text, because the first was written by a device
        // that had not been loaded from XML.
        EXPECT_EQ(reread(second), second);
        EXPECT_TRUE(second.contains(" LUA_AUTHOR=\"Ann\""));
    }
    // A custom device writes its signature even when empty.
    auto empty = create<ZDanteLuaDevice>(4500002);
    // A missing signature and an empty one are thus different in a custom driver's element, unlike
    // the description, which is left out when empty.
    EXPECT_TRUE(write(*empty).contains(" LUA_SIGN=\"\""));
}

TEST_F(ZDanteDeviceTest, MissingDriverRefusesTheProjectWithItsReasons)
{
    const struct
    {
        // Neighbouring IDs on both sides of the boundary: 4499999 is reported as official and
        // 4500000 as custom.
        int id;
        const char* says;
    } rows[] = {{4499999, "Official driver ID : 4499999"}, {4500000, "Custom driver ID : 4500000"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        juce::XmlElement project("PROJECT");
        auto* element = project.createNewChildElement("DANTE_DEVICE");
        element->setAttribute("DEF_ID", row.id);
        element->setAttribute("LUA_MANF", "Maker");
        // A signature is given in both rows, but the reasons checked below name only the ID, the
        // manufacturer and the author.
        element->setAttribute("LUA_SIGN", "no-such-signature");
        juce::String messages;
        EXPECT_FALSE(ZDanteLuaDevice::ZcheckProjectElement(project, messages));
        EXPECT_TRUE(messages.contains(row.says));
        EXPECT_TRUE(messages.contains("\n      - Manufacturer :Maker"));
        // The element has no LUA_AUTHOR, and the line appears all the same with nothing after the
        // colon.
        EXPECT_TRUE(messages.contains("\n      - Author :\n"));
    }
    // Created with a valid ID, because the factory chooses the class by it, and then moved to
    // 3999999, one below the Lua range.
    auto outside = create<ZDanteLuaDevice>(4000000);
    outside->objectID = 3999999;
    // The starting values differ from the expected ones, so the checks show which outputs are
    // reset. For an ID outside the range the new ID becomes 0 and the flag false, while the
    // message is left alone.
    int newID = 1;
    bool changed = true;
    juce::String message = "kept";
    EXPECT_FALSE(outside->ZcheckAndValidateCustomLuaDriver(newID, changed, message));
    EXPECT_EQ(newID, 0);
    EXPECT_FALSE(changed);
    EXPECT_EQ(message, "kept");
    EXPECT_TRUE(contains("ZDanteLuaDevice::ZcheckValidCustomLuaDriver: Object ID not Lua device : 3999999"));
}

TEST_F(ZDanteDeviceTest, DefaultPanelsComeFromTheNamedConfiguration)
{
    writePanels(screenFile("Dante3.xml"), ZORVAN_XML_PROJECT, 3);
    // This file holds a proper panel, but its header names another type. The panel must not be
    // taken from it.
    writePanels(screenFile("Wrong.xml"), ZORVAN_XML_LUA_DRIVER, 1);
    // Kinds 0 and 2 read the named file. A wrong file type, a path leading upwards, a missing file
    // and an empty name give no panels. Kind 1 gives none here even though Dante3.xml exists, both
    // for protocols on either side of the Lua range and for 4000000 inside it.
    const struct
    {
        int kind, protocol;
        const char* child;
        int panels;
    } rows[] = {
        {0, 9999999, "Dante3.xml", 3},    {2, 9999999, "Dante3.xml", 3},  {0, 9999999, "Wrong.xml", 0},
        {0, 9999999, "../Dante3.xml", 0}, {0, 9999999, "Missing.xml", 0}, {0, 9999999, "", 0},
        {1, 3999999, "Dante3.xml", 0},    {1, 6000000, "Dante3.xml", 0},  {1, 4000000, "Dante3.xml", 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.child + juce::String(" ") + juce::String(row.protocol));
        // A new device for each row, so panels of an earlier row cannot be counted again.
        auto device = create<ZDanteDevice>(700057);
        device->definition = &definition(row.kind, row.protocol, row.child);
        ZTolmarControlPanelContainer* last = device->ZcreateDefaultPanels();
        EXPECT_EQ(device->children.size(), row.panels);
        if (row.panels > 0)
        {
            ASSERT_NE(last, nullptr);
            // The return value is the last panel added, owned by the device as its child, or null
            // when none was made.
            EXPECT_EQ(last, device->children.getLast());
            EXPECT_EQ(last->name, "Panel 3");
        }
        else
        {
            EXPECT_EQ(last, nullptr);
        }
    }
    EXPECT_TRUE(contains("ZDanteDevice::ZcreateDefaultChild: Cannot locate panel config. Aborted!"));
}

TEST_F(ZDanteDeviceTest, TransmittersAreMutedAroundThePushOnlyOnADanteDevice)
{
    RegisteredDante dante(9301, "amp", 2, 2);
    auto device = create<ZDanteDevice>(700057);
    device->ZsetNumOfDanteInputOutput(-1, 2, 2);
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    juce::Array<ZPhysicalDevice*> loaded;

    // Not mapped: nothing goes out.
    EXPECT_TRUE(device->ZpushProjectPreProcessing(status, message));
    EXPECT_TRUE(device->ZpushProjectPostProcessing(status, message));
    // Pre- and post-processing both report success for an unmapped device, so a push over a whole
    // project is not stopped by it.
    EXPECT_TRUE(dante.proxy->calls.empty());

    ASSERT_TRUE(device->ZmapPhysicalDevice(9301));
    // A control IP with a generic protocol whose service is not running: the push fails, and
    // the unmute still follows.
    auto& controlled = definition(0, 2000000);
    // With control mapping asked for and a control IP set, the push has to reach the generic
    // service. That is how the failure below is brought about.
    controlled.controlMapping = true;
    device->definition = &controlled;
    device->controlIPText = "127.0.0.9";
    EXPECT_TRUE(device->ZpushProjectPreProcessing(status, message));
    EXPECT_FALSE(device->ZpushProjectToPhysicalDevice(loaded, false, true, message));
    EXPECT_TRUE(device->ZpushProjectPostProcessing(status, message));
    // Two transmitters give two mutes and two unmutes in channel order, and the failed push
    // between them adds no call.
    EXPECT_EQ(zdev::callTexts(*dante.proxy), juce::StringArray({"mute 0", "mute 1", "unmute 0", "unmute 1"}));
}

TEST_F(ZDanteDeviceTest, GenericProtocolRegistrationForTheControlIPWithTheRealService)
{
    // The binary UDP protocol needs a UDP server for the device's address.
    ZGenericDSPService::ZstartService();
    // Two transmitters and no receivers, so the mutes counted further down can only belong to
    // outputs 0 and 1.
    RegisteredDante dante(9302, "amp", 0, 2);
    auto device = create<ZDanteDevice>(700057);
    device->ZsetNumOfDanteInputOutput(-1, 0, 2);
    auto& controlled = definition(0, 2000001);
    controlled.controlMapping = true;
    device->definition = &controlled;
    // The device is mapped before the control address is set, and only then is the parameter for
    // the generic protocol looked up.
    ASSERT_TRUE(device->ZmapPhysicalDevice(9302));
    ASSERT_TRUE(device->ZsetControlDeviceID("127.0.0.42"));
    ASSERT_NE(device->ZgetGenericControlDeviceParameter(), nullptr);
    EXPECT_TRUE(write(*device).contains("\n<DEV_ATTR "));

    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::Array<ZPhysicalDevice*> loaded;
    {
        // Another protocol already holds the device's UDP server.
        ZGenericProtocolDescription other;
        // Same address and same server port 5002 as the device will ask for. This makes its own
        // registration collide.
        other.transportType = ZorvanControlTransportUDP;
        other.remotePort = 5000;
        other.udpServerPort = 5002;
        other.needUDPServer = true;
        juce::String message;
        ASSERT_TRUE(ZGenericDSPService::ZgetInstance()->ZregisterGenericProtocolProcessing("127.0.0.42", &other,
                                                                                           nullptr, message))
            << message;
        // Drops whatever was recorded before, so the comparison below covers just this push.
        dante.proxy->calls.clear();
        EXPECT_TRUE(device->ZpushProjectPreProcessing(status, message));
        EXPECT_FALSE(device->ZpushProjectToPhysicalDevice(loaded, false, true, message));
        // The user sees the literal text followed by address and port, which names the server that
        // is already taken.
        EXPECT_EQ(message, ZLiteral::ZgetLiteral(239) + "127.0.0.42:5002");
        EXPECT_TRUE(device->ZpushProjectPostProcessing(status, message));
        EXPECT_EQ(zdev::callTexts(*dante.proxy), juce::StringArray({"mute 0", "mute 1", "unmute 0", "unmute 1"}));
        // Gives up the competing registration. Without this the second push would meet the same
        // conflict and fail again.
        ZGenericDSPService::ZgetInstance()->ZclearAllGenericProtocolProcessing();
    }
    juce::String message;
    EXPECT_TRUE(device->ZpushProjectToPhysicalDevice(loaded, false, true, message)) << message;
    ZGenericDSPService::ZstopService();
}

TEST_F(ZDanteDeviceTest, PanelDisplaysFollowDisplayOrderUpToTheFirstGap)
{
    // A static initialiser runs once for the process, so repeating the test does not register the
    // same ID a second time.
    static const bool registered = []
    {
        const ZObjectClassEntry rows[] = {{ZDanteDevice::C_controlDisplayObjectID,
                                           ZDanteDevice::C_controlDisplayObjectID, "DisplayStub",
                                           &ZcreateObjectOfClass<DisplayStub>, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE}};
        return ZObjectFactory::ZregisterClasses(rows, 1);
    }();
    ASSERT_TRUE(registered);
    writePanels(screenFile("Orders.xml"), ZORVAN_XML_PROJECT, 3);
    auto device = create<ZDanteDevice>(700057);
    device->definition = &definition(0, 9999999, "Orders.xml");
    ASSERT_NE(device->ZcreateDefaultPanels(), nullptr);
    // Stops the test here if a panel is missing, since the next line reads the third child.
    ASSERT_EQ(device->children.size(), 3);
    // Order 2 is now unused. The walk finds 0 and 1, stops at the gap and leaves out "Panel 3",
    // although it is still a child of the device.
    device->children[2]->displayOrder = 3; // orders 0, 1, 3

    juce::Array<ZBaseObject*> displays;
    juce::StringArray names;
    EXPECT_TRUE(device->ZcreateObjectControlPanel(device.get(), displays, names));
    EXPECT_EQ(names, juce::StringArray({"Panel 1", "Panel 2"}));
    ASSERT_EQ(displays.size(), 2);
    // The displays are handed to the caller, who has to delete them; the array holds plain
    // pointers and does not free them.
    for (auto* display : displays)
        delete display;
}
