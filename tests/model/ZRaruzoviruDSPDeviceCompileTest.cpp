#include "ZRaruzoviruTestSupport.h"
#include "ZWebPageTestSupport.h"
#include "core/ZDeviceFiles.h"

using namespace zraruzoviru;

namespace
{
constexpr juce::uint64 processorID = 0x4010000000000123ull;

using zdev::Compiled;

Compiled compile(ZRaruzoviruDSPDevice& device)
{
    return zdev::compileDevice(device, device.zgetProject());
}

// A project with one device mapped to a registered processor.
struct MappedDevice
{
    MappedDevice() : processor(processorID, "RZ-1")
    {
        project = newProject();
        device = placeDevice(*project, libraryDeviceID, "Stage");
        EXPECT_NE(device, nullptr);
        EXPECT_TRUE(device->ZmapPhysicalDevice((juce::int64) processorID));
        EXPECT_EQ(device->mappedPhysicalDevice, processor.device());
    }

    juce::File file(const juce::String& name) const { return device->ZgetDeviceWebFolder().getChildFile(name); }

    ztest::RegisteredRaruzoviruDSP processor;
    std::unique_ptr<ZProjectContainer> project;
    ZRaruzoviruDSPDevice* device = nullptr;
};

const juce::String homeHead = "<!DOCTYPE html>\n<html lang=\"en\">\n"
                              "<head>\n<meta charset=\"utf-8\" name=\"viewport\" content=\"width=device-width; "
                              "initial-scale=1.0; maximum-scale=1.0;\">\n"
                              "<title>Zorvan Web Control Home</title>\n"
                              "<link rel=\"stylesheet\" href=\"styles/ZHome.css\" />\n"
                              "</head>\n<body bgcolor=\"black\">\n"
                              "<div class=\"ZHeader\">\n<p>Zorvan Web Control Home</p></div>\n"
                              "<div class=\"ZButtonList\" align=\"center\">\n";
const juce::String homeTail = "</div>\n</body>\n</html>\n";
const juce::String noPages = "<div class=\"ZMessage\">\n<p>No control page defined!</p></div>\n"
                             "<div class=\"ZMessage\">\n<p>Please use \"Tolmar\" to setup web control page</p></div>\n";
const juce::String configHead = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n<DSP_DATA>\n";
const juce::String configTail = "</DSP_DATA>\n</ZORVAN>";

juce::String button(const juce::String& name, const juce::String& file)
{
    return "<div><input class=\"ZPageButton\" type=\"button\" value=\"" + name + "\" onClick=\"window.location='" +
           file + ".html'\"></div>\n";
}

// The product name the settings hold from start-up.
struct ProductName
{
    ProductName() { ZSystemSetting::C_Singleton.controlAppName = "Tolmar"; }
    ~ProductName() { ZSystemSetting::C_Singleton.controlAppName = saved; }
    const juce::String saved = ZSystemSetting::C_Singleton.controlAppName;
};

// zCompileWebPanels on a list of children, into a folder.
struct WebCompile
{
    bool result = false;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;

    WebCompile(const juce::Array<ZBaseObject*>& children, const juce::File& folder)
    {
        ZDeviceIDMap devices, dspDevices;
        ZDeviceGenericParameterMap parameters;
        ZDeviceDSPTypeMap types;
        result = ZRaruzoviruDSPDevice::zCompileWebPanels(devices, dspDevices, parameters, types, children, folder,
                                                         status, message);
    }
};
} // namespace

TEST(ZRaruzoviruDSPDeviceCompile, AnUnmappedDeviceIsSkipped)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice(*project, libraryDeviceID, "Stage");
    ASSERT_NE(device, nullptr);
    const auto c = compile(*device);
    EXPECT_TRUE(c.result);
    EXPECT_FALSE(c.mapped);
    EXPECT_EQ(c.status, ZORVAN_RESULT_SKIPPED);
    EXPECT_EQ(device->compiledNetlist, nullptr);
    EXPECT_EQ(device->webFileList, nullptr);
}

TEST(ZRaruzoviruDSPDeviceCompile, ACompileMakesRaruzoviruImagesTheListsAndThePagesAndIsAlwaysAChange)
{
    LogCapture log;
    MappedDevice m;
    ASSERT_NE(m.device, nullptr);
    m.processor.proxy.ZsetProxyOnlineStatus(true);
    m.device->controllerOption = true;
    page(*m.device, 0)->ZsetName("Main Room");
    ASSERT_NE(zweb::addItem(*page(*m.device, 0), 10, 20, "Level"), nullptr);
    ASSERT_NE(addPage(*m.device, "Lobby", "1234"), nullptr);

    const auto c = compile(*m.device);
    ASSERT_TRUE(c.result) << c.message << log.text();
    EXPECT_TRUE(c.mapped);
    EXPECT_TRUE(c.online);
    EXPECT_EQ(c.physicalName, "RZ-1");
    // Never compared with what the processor holds.
    EXPECT_EQ(c.verdict, ZORVAN_NETLIST_MODIFIED);

    EXPECT_NE(dynamic_cast<ZDSPRaruzoviruNetlist*>(m.device->compiledNetlist.get()), nullptr);
    EXPECT_NE(dynamic_cast<ZDSPRaruzoviruPreset*>(m.device->compiledPreset.get()), nullptr);
    ASSERT_NE(m.device->compiledSchematic, nullptr);
    EXPECT_GT(m.device->compiledSchematic->ZgetBufferSize(), 0u);
    EXPECT_NE(m.device->compiled3rdPartyConfig, nullptr);
    EXPECT_EQ(m.device->compiledNetlist->ZgetDeviceID(), processorID);
    // The Tolmar option bytes: web, schedule, controller.
    EXPECT_EQ(m.device->compiledNetlist->ZgetOptionByte(ZDSPTolmarNetlist::C_webOptionIndex), 1);
    EXPECT_EQ(m.device->compiledNetlist->ZgetOptionByte(ZDSPTolmarNetlist::C_scheduleOptionIndex), 0);
    EXPECT_EQ(m.device->compiledNetlist->ZgetOptionByte(ZDSPTolmarNetlist::C_controllerOptionIndex), 1);
    // New, empty lists for the push.
    ASSERT_NE(m.device->webFileList, nullptr);
    EXPECT_EQ(m.device->webFileList->ZgetDeviceID(), processorID);
    EXPECT_TRUE(m.device->webFileList->ZgetFileNames().isEmpty());
    ASSERT_NE(m.device->panelImageList, nullptr);
    EXPECT_EQ(m.device->panelImageList->ZgetDeviceID(), processorID);

    // The device's own web folder, named by its physical ID.
    EXPECT_EQ(m.device->ZgetDeviceWebFolder(),
              ZControlPanelWebContainer::ZgetWebFolder().getChildFile(juce::String((juce::int64) processorID)));
    EXPECT_EQ(zweb::read(m.file("index.html")),
              homeHead + button("Main Room", "Main_Room") + button("Lobby", "Lobby") + homeTail);
    EXPECT_EQ(zweb::read(m.file("password.conf")),
              "<ZORVAN>\n<PAGE>\n  <PAGE_NAME>Lobby.html</PAGE_NAME>\n  <PASSWORD>1234</PASSWORD>\n</PAGE>\n</ZORVAN>");
    EXPECT_EQ(zweb::read(m.file("webserver.conf")), configHead + "<ROW Level/>\n" + configTail);
    EXPECT_TRUE(m.file("Main_Room.html").existsAsFile());
    EXPECT_TRUE(m.file("Lobby.html").existsAsFile());
    EXPECT_TRUE(m.file("javascript/ZObjectList_0.js").existsAsFile());
    EXPECT_TRUE(m.file("javascript/ZObjectList_1.js").existsAsFile());
    // Nothing lands in the shared web folder itself.
    EXPECT_FALSE(ZControlPanelWebContainer::ZgetWebFolder().getChildFile("index.html").exists());

    // A second compile replaces the lists.
    const auto* files = m.device->webFileList.get();
    ASSERT_TRUE(compile(*m.device).result);
    EXPECT_NE(m.device->webFileList.get(), files);
}

TEST(ZRaruzoviruDSPDeviceCompile, TwoDevicesWriteTheirPagesApart)
{
    LogCapture log;
    MappedDevice m;
    ASSERT_NE(m.device, nullptr);
    ztest::RegisteredRaruzoviruDSP second(processorID + 1, "RZ-2");
    auto* other = placeDevice(*m.project, libraryDeviceID, "Foyer");
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->ZmapPhysicalDevice((juce::int64)(processorID + 1)));
    page(*m.device, 0)->ZsetName("Stage Page");
    page(*other, 0)->ZsetName("Foyer Page");
    ASSERT_TRUE(compile(*m.device).result) << log.text();
    ASSERT_TRUE(compile(*other).result) << log.text();
    EXPECT_TRUE(zweb::read(m.file("index.html")).contains("Stage_Page.html"));
    EXPECT_TRUE(zweb::read(other->ZgetDeviceWebFolder().getChildFile("index.html")).contains("Foyer_Page.html"));
    EXPECT_TRUE(m.file("javascript/ZObjectList_0.js").existsAsFile());
    EXPECT_TRUE(other->ZgetDeviceWebFolder().getChildFile("javascript/ZObjectList_0.js").existsAsFile());
}

TEST(ZRaruzoviruDSPDeviceCompile, ADeviceWithoutWebServerCompilesAndWritesNoWebFiles)
{
    LogCapture log;
    MappedDevice m;
    ASSERT_NE(m.device, nullptr);
    auto* server = m.device->ZgetWebServerContainer();
    ASSERT_NE(m.device->ZremoveChild(server), nullptr) << log.text();
    ASSERT_EQ(m.device->ZgetWebServerContainer(), nullptr);
    const auto c = compile(*m.device);
    ASSERT_TRUE(c.result) << c.message << log.text();
    EXPECT_EQ(c.verdict, ZORVAN_NETLIST_MODIFIED);
    EXPECT_FALSE(m.device->ZgetDeviceWebFolder().exists());
    EXPECT_NE(m.device->webFileList, nullptr);
}

TEST(ZRaruzoviruDSPDeviceCompile, WebFilesForEachKindOfServerContent)
{
    LogCapture log;
    const ProductName product;
    ztest::TempFolder folder;
    ZRaruzoviruWebServerContainer server; // owns the pages
    auto lobby = zweb::makePage("Lobby");
    auto other = zweb::makePage("Other");
    ASSERT_TRUE(lobby != nullptr && other != nullptr);
    ZRaruzoviruWebServerContainer notPages;

    // No children: the two messages, no passwords, an empty configuration.
    {
        const WebCompile w({}, folder.file("empty"));
        EXPECT_TRUE(w.result) << log.text();
        EXPECT_EQ(zweb::read(folder.file("empty/index.html")), homeHead + noPages + homeTail);
        EXPECT_EQ(zweb::read(folder.file("empty/password.conf")), "<ZORVAN>\n</ZORVAN>");
        EXPECT_EQ(zweb::read(folder.file("empty/webserver.conf")), configHead + configTail);
    }
    // Children that are no pages: neither buttons nor the messages.
    {
        const WebCompile w({&notPages}, folder.file("none"));
        EXPECT_TRUE(w.result);
        EXPECT_EQ(zweb::read(folder.file("none/index.html")), homeHead + homeTail);
    }
    // The second page fails: the first one's button and password stay; status 2.
    {
        auto first = zweb::makePage("Main Room");
        first->password = "abc";
        auto failing = zweb::makePage("Broken");
        ASSERT_NE(zweb::addItem(*failing, 0, 0, "Bad", true), nullptr);
        const WebCompile w({first.get(), failing.get()}, folder.file("fail"));
        EXPECT_FALSE(w.result);
        EXPECT_EQ(w.status, ZORVAN_RESULT_FAILED);
        EXPECT_EQ(w.message, "\nError compiling web control page.");
        EXPECT_EQ(zweb::read(folder.file("fail/index.html")), homeHead + button("Main Room", "Main_Room"));
        EXPECT_EQ(zweb::read(folder.file("fail/password.conf")),
                  "<ZORVAN>\n<PAGE>\n  <PAGE_NAME>Main_Room.html</PAGE_NAME>\n  <PASSWORD>abc</PASSWORD>\n</PAGE>\n");
    }
    // A page's configuration rows fail.
    {
        auto first = zweb::makePage("Main Room");
        auto* item = zweb::addItem(*first, 0, 0, "Cfg");
        ASSERT_NE(item, nullptr);
        item->configFails = true;
        const WebCompile w({first.get()}, folder.file("config"));
        EXPECT_FALSE(w.result);
        EXPECT_EQ(w.status, ZORVAN_RESULT_FAILED);
        EXPECT_EQ(w.message, "\nError generating config file.");
    }
    // The folder cannot be made: logged, status and message untouched.
    {
        ASSERT_TRUE(folder.file("blocked").replaceWithText("a file"));
        const WebCompile w({lobby.get()}, folder.file("blocked"));
        EXPECT_FALSE(w.result);
        EXPECT_EQ(w.status, ZORVAN_RESULT_SUCCESS);
        EXPECT_TRUE(w.message.isEmpty());
        EXPECT_TRUE(log.text().contains(
            "ZRaruzoviruDSPDevice::zCompileWebPanels: Cannot create web files. Web Panel NOT saved!"));
    }
}

TEST(ZRaruzoviruDSPDeviceCompile, PageNamesAndPasswordsStayLiteralInTheHomePageAndPasswordFile)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::String name = "A \"b\" <c> & 'd' \\ #?%";
    const juce::String password = "</PASSWORD><PAGE_NAME>x\n&amp;";
    auto evil = zweb::makePage(name);
    evil->password = password;
    const WebCompile w({evil.get()}, folder.file("web"));
    ASSERT_TRUE(w.result) << log.text();

    auto passwords = juce::parseXML(zweb::read(folder.file("web/password.conf")));
    ASSERT_NE(passwords, nullptr);
    ASSERT_EQ(passwords->getNumChildElements(), 1);
    const auto* entry = passwords->getChildElement(0);
    EXPECT_EQ(entry->getChildByName("PASSWORD")->getAllSubText(), password);
    EXPECT_EQ(entry->getChildByName("PAGE_NAME")->getAllSubText(),
              ZControlPanelWebContainer::ZgetWebPageFileName(name));

    const juce::String home = zweb::read(folder.file("web/index.html"));
    // One button, and the name shown only escaped.
    EXPECT_EQ(home.length() - home.replace("<input", "").length(), 6);
    EXPECT_FALSE(home.contains("<c>"));
}

TEST(ZRaruzoviruDSPDeviceCompile, InTheProjectCompileAMappedDeviceIsAlwaysLoaded)
{
    LogCapture log;
    MappedDevice m;
    ASSERT_NE(m.device, nullptr);
    auto* unmapped = placeDevice(*m.project, libraryDeviceID, "Foyer");
    ASSERT_NE(unmapped, nullptr);
    CompileOutputs out;
    ASSERT_TRUE(out.compile(*m.project)) << out.message << log.text();
    EXPECT_EQ(out.devices, juce::Array<ZBaseDevice*>({m.device, unmapped}));
    EXPECT_EQ(out.mapped, juce::Array<bool>({true, false}));
    EXPECT_EQ(out.physicalNames[0], "RZ-1");
    EXPECT_EQ(out.verdicts[0], ZORVAN_NETLIST_MODIFIED);
    EXPECT_TRUE(out.loadNeeded[0]);
    EXPECT_TRUE(m.file("index.html").existsAsFile());
}
