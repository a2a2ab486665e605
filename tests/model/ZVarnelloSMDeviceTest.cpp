// The site master: its children, element, compile into the unit's files (byte for byte), the
// push of the upload set to the unit's proxy, and the project's scheduler rule.
#include "ZDeviceTestSupport.h"
#include "ZProjectTestSupport.h"
#include "ZProxyTestDoubles.h"
#include "ZWebPageTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "model/varnello/ZVarConsoleDevice.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/project/ZProjectScheduleComponent.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectThirdPartyControlComponent.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "texts/ZLiteral.h"

using namespace zproj;

namespace
{
// The definition id from which ZcreateObject builds a ZVarnelloSMDevice. The saved element carries
// the same number as DEF_ID, so the prefix expected in the first test has to change along with
// this constant.
constexpr ZorvanObjectID siteMasterID = 700070;
// Physical id of the registered test unit. It is unsigned for comparison with ZgetDeviceID and is
// cast to juce::int64 for mapping and for the folder; it needs fewer than 63 bits, so the cast
// keeps its value.
constexpr juce::uint64 unitID = 0x0A0000001234ull;

ZVarnelloSMDevice* placeSiteMaster(ZProjectContainer& project, const juce::String& name)
{
    // As a placed device; the channel offsets not counted yet.
    return zdev::placeDeviceAs<ZVarnelloSMDevice>(project, siteMasterID, name, true, false);
}

// Returns a borrowed pointer to the new page, or null when the container refuses it. The raw
// pointer is taken before the move because the unique_ptr is empty afterwards. An empty password
// means that the page gets no entry in password.conf.
ZControlPanelWebContainer* addPage(ZVarnelloSMDevice& device, const juce::String& name,
                                   const juce::String& password = {})
{
    auto page = zweb::makePage(name);
    page->password = password;
    auto* added = page.get();
    return device.ZgetWebServerContainer()->ZaddChild(std::move(page)) ? added : nullptr;
}

// Adds a control whose parameter id points at the device with the project id `target`. The fixed
// values set here come back in the translator rows as NAME="Gain", MT="12", MOD="300" and zeros
// for CH, AUX and PARAM, so a change here also changes the expected text in the translator test.
ZProjectThirdPartyControlComponent* addControl(ZVarnelloSMDevice& device, const juce::String& name, juce::uint16 target,
                                               juce::int32 precision = 0)
{
    // The cast gives null both when no object was created and when the id belongs to another type.
    // The control is held by a raw pointer until the container takes it over below.
    auto* control = dynamic_cast<ZProjectThirdPartyControlComponent*>(
        ZBaseObject::ZcreateObject(78105, device.ZgetThirdPartyControlContainer(), nullptr));
    if (control == nullptr)
        return nullptr;
    control->name = name;
    control->precision = precision;
    // A reference, so the setters below write into the control itself and not into a copy.
    auto& id = control->parameterID;
    id.ZsetDeviceProjectPermID(target);
    id.ZsetModuleDefinitionName("Gain");
    id.ZsetDSPModType(12);
    id.ZsetModulePermID(300);
    id.ZsetDSPChannelID(0);
    id.ZsetDSPAuxID(0);
    id.ZsetDSPParamID(0);
    // Ownership goes to the container here; the pointer returned afterwards is only borrowed and
    // ends with the container or with ZdeleteChild.
    if (!device.ZgetThirdPartyControlContainer()->ZaddChild(std::unique_ptr<ZBaseObject>(control)))
        return nullptr;
    return control;
}

using zdev::Compiled;

// A mapped site manager leaves the verdict to the project (not judged).
Compiled compile(ZProjectContainer& project, ZVarnelloSMDevice& device)
{
    // ZORVAN_NETLIST_MODIFIED is passed in, and a mapped device has to come out with
    // ZORVAN_NETLIST_NOT_JUDGED instead. The check is an EXPECT because an ASSERT cannot be used
    // in a function that returns a value.
    const Compiled c = zdev::compileDevice(device, &project, ZORVAN_NETLIST_MODIFIED);
    if (c.mapped)
        EXPECT_EQ(c.verdict, ZORVAN_NETLIST_NOT_JUDGED);
    return c;
}

juce::String read(const juce::File& folder, const juce::String& name)
{
    return zweb::read(folder.getChildFile(name));
}

// The fixed start of index.html, up to and including the opened button list. The tests put either
// the message blocks or the page buttons between this text and C_homeTail, so a change to the
// generated frame is made here once.
const juce::String C_homeHead = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" "
                                "name=\"viewport\" content=\"width=device-width; initial-scale=1.0; "
                                "maximum-scale=1.0;\">\n<title>Zorvan Web Control Home</title>\n<link "
                                "rel=\"stylesheet\" href=\"styles/ZHome.css\" />\n</head>\n<body "
                                "bgcolor=\"black\">\n<div class=\"ZHeader\">\n<p>Zorvan Web Control "
                                "Home</p></div>\n<div class=\"ZButtonList\" align=\"center\">\n";
const juce::String C_homeTail = "</div>\n</body>\n</html>\n";
} // namespace

TEST(ZVarnelloSMDevice, ANewSiteMasterHoldsItsThreeListsAndSavesAsItReads)
{
    // Declared first and therefore destroyed last: the capture covers the whole life of the
    // project, and its text can be added to a failure message at any point.
    ztest::LogCapture log;
    auto project = newProject();
    auto* device = placeSiteMaster(*project, "Site");
    ASSERT_NE(device, nullptr) << log.text();
    // The size is asserted before the list is indexed. The order of the three children is part of
    // the expectation: pages, third-party controls, schedule.
    ASSERT_EQ(device->children.size(), 3);
    EXPECT_NE(dynamic_cast<ZProjectWebServerContainer*>(device->children[0]), nullptr);
    EXPECT_NE(dynamic_cast<ZProjectThirdPartyControlContainer*>(device->children[1]), nullptr);
    EXPECT_NE(dynamic_cast<ZProjectScheduleContainer*>(device->children[2]), nullptr);
    // A new site master already has one page. Other tests rename this page and use it as their
    // first one, and a page from addPage becomes the second.
    EXPECT_EQ(device->ZgetWebServerContainer()->children.size(), 1);

    // A password and a negative precision put values into the saved text that the reload has to
    // bring back.
    addPage(*device, "Lobby", "1234");
    addControl(*device, "Volume", 7, -1);
    const juce::String saved = write(*device);
    EXPECT_TRUE(saved.startsWith("\n<VARNELLO_SITE_MASTER_DEVICE DEF_ID=\"700070\"")) << saved;
    EXPECT_TRUE(saved.endsWith("\n</VARNELLO_SITE_MASTER_DEVICE>")) << saved;

    auto element = ZInputText::ZparseXMLText(saved);
    ASSERT_NE(element, nullptr);
    // The copy gets the project as its parent argument but is never added to it, so it stays owned
    // by this pointer and the project still has one site master.
    std::unique_ptr<ZVarnelloSMDevice> loaded(
        dynamic_cast<ZVarnelloSMDevice*>(ZBaseObject::ZcreateObject(siteMasterID, project.get(), nullptr)));
    ASSERT_TRUE(loaded->ZloadXML(element.get())) << log.text();
    // Writing the loaded device again and comparing the whole text covers every saved value at
    // once, without a check for each field.
    EXPECT_EQ(write(*loaded), saved);
    // The first page and Lobby: loading must not leave an extra default page beside the saved
    // ones.
    EXPECT_EQ(loaded->ZgetWebServerContainer()->children.size(), 2);
    EXPECT_EQ(loaded->mappedPhysicalDevice, nullptr);
}

TEST(ZVarnelloSMDevice, WebFilesAreWrittenByteForByte)
{
    ztest::LogCapture log;
    auto project = newProject();
    // The ampersand shows that the name is escaped in project.conf, where it must appear as &amp;.
    project->ZsetName("Hall & Co");
    // The argument is a unit id. This test uses an id of its own, so its exact comparisons never
    // read files written by another test.
    const juce::File folder = ZVarnelloSMDevice::ZgetDeviceFolder(5);
    ZDeviceIDMap devices, dspDevices;
    ZDeviceGenericParameterMap parameters;
    ZDeviceDSPTypeMap types;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;

    // No page at all: the two messages, empty password and configuration frames.
    ZSystemSetting::C_Singleton.controlAppName = "Designer";
    ASSERT_TRUE(ZVarnelloSMDevice::ZgenericCompileWebPanels(project.get(), devices, dspDevices, parameters, types, {},
                                                            status, message, folder));
    // The program name in the second message is controlAppName, which is why the test sets it
    // before compiling.
    EXPECT_EQ(read(folder, "index.html"),
              C_homeHead +
                  "<div class=\"ZMessage\">\n<p>No control page defined!</p></div>\n<div class=\"ZMessage\">\n"
                  "<p>Please use \"Designer\" to setup web control page</p></div>\n" +
                  C_homeTail);
    EXPECT_EQ(read(folder, "password.conf"), "<ZORVAN>\n</ZORVAN>");
    EXPECT_EQ(read(folder, "webserver.conf"),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n<DSP_DATA>\n</DSP_DATA>\n</ZORVAN>");

    // Two DSP devices, one mapped; the site master itself is not listed.
    auto* mapped = addChild<TestDSPDevice>(*project, dspID, "Main");
    // Ten hex digits on purpose: project.conf writes ids with twelve, so this one must appear as
    // 0x0012AB34CD56.
    mapped->mappedPhysicalDeviceID = 0x12AB34CD56;
    addChild<TestDSPDevice>(*project, dspID, "Spare");
    auto* device = placeSiteMaster(*project, "Site");
    auto* hall = device->ZgetWebServerContainer()->children[0];
    // The space matters: the button shows "Main Hall", while the file name and the link use
    // Main_Hall.html.
    dynamic_cast<ZControlPanelWebContainer*>(hall)->ZsetName("Main Hall");
    dynamic_cast<ZControlPanelWebContainer*>(hall)->password = "s3cret";
    // The item's text turns up in webserver.conf as the row "ROW Fader", the only data row of this
    // compile.
    zweb::addItem(*dynamic_cast<ZControlPanelWebContainer*>(hall), 0, 0, "Fader");
    addPage(*device, "Lobby");
    // Fetched once both pages are in place. The failing compile further down fetches the list
    // again, because its page is added later.
    const auto pages = device->ZgetWebServerContainer()->ZgetChildList();
    ASSERT_TRUE(ZVarnelloSMDevice::ZgenericCompileWebPanels(project.get(), devices, dspDevices, parameters, types,
                                                            pages, status, message, folder))
        << log.text();
    EXPECT_EQ(status, ZORVAN_RESULT_SUCCESS);
    // Buttons follow the child order of the pages, and each link goes through the login script,
    // even for Lobby, which has no password.
    EXPECT_EQ(read(folder, "index.html"),
              C_homeHead +
                  "<div><input class=\"ZPageButton\" type=\"button\" value=\"Main Hall\" "
                  "onClick=\"window.location='cgi/ZLogin.php?PAGE=Main_Hall.html'\"></div>\n"
                  "<div><input class=\"ZPageButton\" type=\"button\" value=\"Lobby\" "
                  "onClick=\"window.location='cgi/ZLogin.php?PAGE=Lobby.html'\"></div>\n" +
                  C_homeTail);
    // Only Main Hall is listed, since Lobby has no password. The entry holds the file name, the
    // same value that the button link passes as PAGE.
    EXPECT_EQ(read(folder, "password.conf"), "<ZORVAN>\n<PAGE>\n  <PAGE_NAME>Main_Hall.html</PAGE_NAME>\n  "
                                             "<PASSWORD>s3cret</PASSWORD>\n</PAGE>\n</ZORVAN>");
    EXPECT_EQ(read(folder, "webserver.conf"), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n<DSP_DATA>\n"
                                              "<ROW Fader/>\n</DSP_DATA>\n</ZORVAN>");
    // Devices appear in project order. The unmapped one is kept and written with id zero, which
    // becomes twelve zero digits.
    EXPECT_EQ(read(folder, "project.conf"), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n"
                                            "<PROJECT NAME=\"Hall &amp; Co\">\n"
                                            "    <DEVICE ID=\"0x0012AB34CD56\"></DEVICE>\n"
                                            "    <DEVICE ID=\"0x000000000000\"></DEVICE>\n"
                                            "</PROJECT>\n</ZORVAN>\n");
    EXPECT_TRUE(folder.getChildFile("Main_Hall.html").existsAsFile());
    // Object lists are numbered from 0 in page order, so Main Hall has list 0 and Lobby, the
    // second page, has list 1.
    EXPECT_TRUE(folder.getChildFile("javascript/ZObjectList_1.js").existsAsFile());

    // A page that fails: status 2, the line, project.conf of the last compile untouched.
    ASSERT_TRUE(folder.getChildFile("project.conf").replaceWithText("earlier"));
    // The last argument makes the item fail when its page is generated. The two pages before it
    // still compile, so the failure comes in the middle of the run.
    zweb::addItem(*addPage(*device, "Broken"), 0, 0, "Bad", true);
    // Emptied so that the exact comparison below covers the text of this call alone.
    message.clear();
    EXPECT_FALSE(ZVarnelloSMDevice::ZgenericCompileWebPanels(project.get(), devices, dspDevices, parameters, types,
                                                             device->ZgetWebServerContainer()->ZgetChildList(), status,
                                                             message, folder));
    EXPECT_EQ(status, ZORVAN_RESULT_FAILED);
    EXPECT_EQ(message, "\nError compiling web control page.");
    EXPECT_EQ(read(folder, "project.conf"), "earlier");

    // No folder to write to: logged, status untouched.
    status = ZORVAN_RESULT_SUCCESS;
    EXPECT_FALSE(ZVarnelloSMDevice::ZgenericCompileWebPanels(project.get(), devices, dspDevices, parameters, types, {},
                                                             status, message, juce::File()));
    // Status was set back to success just before the call, because the failed page had left it at
    // failed. This failure shows only in the return value and in the log.
    EXPECT_EQ(status, ZORVAN_RESULT_SUCCESS);
    EXPECT_TRUE(log.contains("ZVarnelloSMDevice::ZgenericCompileWebPanels: Cannot create web files. Web Panel NOT "
                             "saved!"));
}

TEST(ZVarnelloSMDevice, PageNamesAndPasswordsStayInsideTheirText)
{
    ztest::LogCapture log;
    const juce::File folder = ZVarnelloSMDevice::ZgetDeviceFolder(6);
    // The name mixes characters special to HTML, to a quoted attribute and to a URL, plus spaces.
    // Each output needs its own escaping of the same text.
    auto page = zweb::makePage("A&B <i>'x'\" #?");
    // Written raw, this password would close its own element and leave a bare ampersand, and
    // password.conf would no longer parse.
    page->password = "</PASSWORD>&";
    ZDeviceIDMap devices, dspDevices;
    ZDeviceGenericParameterMap parameters;
    ZDeviceDSPTypeMap types;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    // A null project is accepted and the compile still succeeds. The page stays owned by the test;
    // the list only borrows it.
    ASSERT_TRUE(ZVarnelloSMDevice::ZgenericCompileWebPanels(nullptr, devices, dspDevices, parameters, types,
                                                            {page.get()}, status, message, folder));
    // In the link, spaces turn into underscores and the special characters are percent-encoded. A
    // raw ampersand would begin a second query parameter and a raw # would end the query, so the
    // script would receive only part of the file name.
    const juce::String home = read(folder, "index.html");
    EXPECT_TRUE(home.contains("value=\"" + ZSizableComponent::ZconvertTextForHTML(page->name) + "\"")) << home;
    // The file name is the login script's one PAGE value.
    EXPECT_TRUE(home.contains("cgi/ZLogin.php?PAGE=A%26B_%3Ci%3E%27x%27%22_%23%3F.html")) << home;
    EXPECT_FALSE(home.contains("<i>")) << home;
    // Parsed instead of compared as text: that it parses shows the file is well formed, and
    // getting the original password back shows that the escaping is reversible.
    auto passwords = ZInputText::ZparseXMLText(read(folder, "password.conf"));
    ASSERT_NE(passwords, nullptr);
    auto* entry = passwords->getChildByName("PAGE");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getChildElementAllSubText("PASSWORD", {}), "</PASSWORD>&");
    // The page's own file is named by the same function, so the password entry and the file on
    // disk agree for odd names too.
    EXPECT_EQ(entry->getChildElementAllSubText("PAGE_NAME", {}),
              ZControlPanelWebContainer::ZgetWebPageFileName(page->name));
}

TEST(ZVarnelloSMDevice, SchedulerFileListsTheEntriesInChildOrder)
{
    ztest::LogCapture log;
    auto project = newProject();
    auto* device = placeSiteMaster(*project, "Site");
    auto* schedule = device->ZgetScheduleContainer();
    const juce::File folder = ZVarnelloSMDevice::ZgetDeviceFolder(7);
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    const juce::String head = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n<SCHEDULE_LIST>\n";
    const juce::String tail = "</SCHEDULE_LIST>\n</ZORVAN>";

    // Two different preset numbers, so that the order of the entries can be seen in the written
    // text.
    for (int preset : {4, 9})
    {
        auto* entry = dynamic_cast<ZProjectScheduleComponent*>(ZBaseObject::ZcreateObject(78103, schedule, nullptr));
        ASSERT_NE(entry, nullptr);
        entry->presetID = (juce::uint16) preset;
        // The schedule container takes ownership here; the loop keeps no pointer to the entry.
        ASSERT_TRUE(schedule->ZaddChild(std::unique_ptr<ZBaseObject>(entry)));
    }
    ASSERT_TRUE(ZVarnelloSMDevice::ZgenericCompileScheduler(schedule->ZgetChildList(), status, message, folder));
    juce::String rows;
    // The expected rows come from the entries themselves. This test therefore fixes the frame and
    // the order of the file, and leaves the format of a single row to ZgenerateScheduleConfigFile.
    for (auto* child : schedule->children)
    {
        juce::MemoryOutputStream row;
        ASSERT_TRUE(dynamic_cast<ZProjectScheduleComponent*>(child)->ZgenerateScheduleConfigFile(&row));
        rows << row.toString();
    }
    // The contains check is needed in front: indexOf gives -1 for a text that is not found, and -1
    // would pass as smaller than the position of preset 9.
    EXPECT_TRUE(rows.contains("PRESET=\"4\"") && rows.indexOf("PRESET=\"4\"") < rows.indexOf("PRESET=\"9\""));
    EXPECT_EQ(read(folder, "scheduler.conf"), head + rows + tail);

    // The entries gone: no old line stays.
    ASSERT_TRUE(ZVarnelloSMDevice::ZgenericCompileScheduler({}, status, message, folder));
    EXPECT_EQ(read(folder, "scheduler.conf"), head + tail);
    EXPECT_EQ(status, ZORVAN_RESULT_SUCCESS);
    EXPECT_TRUE(message.isEmpty());

    EXPECT_FALSE(ZVarnelloSMDevice::ZgenericCompileScheduler({}, status, message, juce::File()));
    EXPECT_TRUE(log.contains("ZVarnelloSMDevice::ZgenericCompileScheduler: Cannot create config files. Scheduler NOT "
                             "saved!"));
}

TEST(ZVarnelloSMDevice, TranslatorFileBindsEachControlToItsDevice)
{
    ztest::LogCapture log;
    auto project = newProject();
    auto* device = placeSiteMaster(*project, "Site");
    const juce::File folder = ZVarnelloSMDevice::ZgetDeviceFolder(8);
    // Maps project id 7, the target of the controls below, to a physical id. Rows carry the
    // physical id with twelve digits, so this one is written as 0x001122334455.
    ZDeviceIDMap devices{{7, 0x1122334455}};
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    const juce::String head = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n<TRANSLATOR_TABLE>\n";
    const juce::String tail = "</TRANSLATOR_TABLE>\n</ZORVAN>";

    // With no controls the file is still written, as a frame with an empty table.
    ASSERT_TRUE(ZVarnelloSMDevice::ZgenericCompile3rdPartyControl({}, devices, status, message, folder));
    EXPECT_EQ(read(folder, "translator.conf"), head + tail);

    auto* volume = addControl(*device, "Volume", 7, -1);
    // Longer than the 32-character column. Such a name is written in full, neither cut nor padded.
    const juce::String longName = juce::String::repeatedString("L", 40);
    addControl(*device, longName, 7, 2);
    ASSERT_TRUE(
        ZVarnelloSMDevice::ZgenericCompile3rdPartyControl(device->ZgetThirdPartyControlContainer()->ZgetChildList(),
                                                          devices, status, message, folder));
    // The part of a row that is the same for each control here: the mapped device id and the
    // values set in addControl, up to the opening quote of the precision.
    const juce::String rest = "\" DEV=\"0x001122334455\" NAME=\"Gain\" MT=\"12\" MOD=\"300\" CH=\"0\" AUX=\"0\" "
                              "PARAM=\"0\" PRECISION=\"";
    // "Volume" has 6 characters, so 26 spaces fill it up to 32. The 40-character name gets none.
    const juce::String lines = "<DSP CONTROL_ID=\"Volume" + juce::String::repeatedString(" ", 26) + rest +
                               "-1\"></DSP>\n<DSP CONTROL_ID=\"" + longName + rest + "2\"></DSP>\n";
    EXPECT_EQ(read(folder, "translator.conf"), head + lines + tail);
    // Compiling also writes into the project: the physical id found in the map is stored in the
    // control's parameter id.
    EXPECT_EQ(volume->parameterID.ZgetDevicePhysicalID(), 0x1122334455ull);
    EXPECT_EQ(status, ZORVAN_RESULT_SUCCESS);

    // Names are padded to 32 characters (not bytes), then escaped: markup and non-ASCII names.
    for (const auto& [name, written] : {std::pair<juce::String, juce::String>{"A&B<\"", "A&amp;B&lt;&quot;"},
                                        {juce::String::fromUTF8("Gr\xc3\xbcn"), juce::String::fromUTF8("Gr\xc3\xbcn")}})
    {
        auto* control = addControl(*device, name, 7, 1);
        // A list of this one control, so the two controls added earlier do not appear in the file.
        juce::Array<ZBaseObject*> one{control};
        ASSERT_TRUE(ZVarnelloSMDevice::ZgenericCompile3rdPartyControl(one, devices, status, message, folder));
        // The padding is counted on the unescaped name: A&B<" has 5 characters and gets 27 spaces,
        // although its escaped form is longer. The German name has 4 characters and gets 28,
        // although it takes 5 bytes in UTF-8.
        const juce::String line = "<DSP CONTROL_ID=\"" + written +
                                  juce::String::repeatedString(" ", 32 - name.length()) + rest + "1\"></DSP>\n";
        EXPECT_EQ(read(folder, "translator.conf"), head + line + tail) << name;
        // Taken out again, so that the failing compile below meets just the two earlier controls
        // before the one without a device.
        device->ZgetThirdPartyControlContainer()->ZdeleteChild(control);
    }

    // A control whose device left the project: status 2, the line, the table up to it.
    addControl(*device, "Gone", 9);
    // Project id 9 is not in the device map. The control is the last child, so the rows of the two
    // controls before it are already written when the compile stops.
    EXPECT_FALSE(
        ZVarnelloSMDevice::ZgenericCompile3rdPartyControl(device->ZgetThirdPartyControlContainer()->ZgetChildList(),
                                                          devices, status, message, folder));
    EXPECT_EQ(status, ZORVAN_RESULT_FAILED);
    EXPECT_EQ(message, "\nError generating config file.");
    // The closing tags are absent: the file ends where the failure happened.
    EXPECT_EQ(read(folder, "translator.conf"), head + lines);
}

TEST(ZVarnelloSMDevice, CompileWritesTheUnitsFilesIntoItsOwnFolder)
{
    ztest::LogCapture log;
    auto project = newProject();
    auto* device = placeSiteMaster(*project, "Site");

    // Unmapped: skipped, no lists.
    const auto skipped = compile(*project, *device);
    // Skipping counts as success in the result; only the status tells a caller that nothing was
    // compiled.
    EXPECT_TRUE(skipped.result);
    EXPECT_FALSE(skipped.mapped);
    EXPECT_EQ(skipped.status, ZORVAN_RESULT_SKIPPED);
    EXPECT_EQ(device->webFileList, nullptr);

    // Declared after the project, so it is destroyed before it. The device has to be unmapped
    // before the test ends, or it would still point at a unit that no longer exists.
    ztest::RegisteredSiteMaster unit(unitID, "SM-1");
    ASSERT_NE(unit.device(), nullptr);
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64) unitID));
    // The compile reports this state as c.online.
    unit.proxy.ZsetProxyOnlineStatus(true);
    const auto c = compile(*project, *device);
    ASSERT_TRUE(c.result) << c.message << log.text();
    EXPECT_TRUE(c.mapped && c.online);
    ASSERT_NE(device->webFileList, nullptr);
    EXPECT_EQ(device->webFileList->ZgetDeviceID(), unitID);
    // A compile only creates the list for the unit and leaves it empty; the file names are entered
    // by the push.
    EXPECT_TRUE(device->webFileList->ZgetFileNames().isEmpty());
    ASSERT_NE(device->panelImageList, nullptr);
    const juce::File folder = ZVarnelloSMDevice::ZgetDeviceFolder((juce::int64) unitID);
    const auto* first = dynamic_cast<ZControlPanelWebContainer*>(device->ZgetWebServerContainer()->children[0]);
    for (const juce::String name : {"index.html", "password.conf", "webserver.conf", "project.conf", "scheduler.conf",
                                    "translator.conf", "javascript/ZObjectList_0.js"})
        EXPECT_TRUE(folder.getChildFile(name).existsAsFile()) << name;
    // The page still has its default name, so the expected file name is derived from the page and
    // not spelled out.
    EXPECT_TRUE(folder.getChildFile(ZControlPanelWebContainer::ZgetWebPageFileName(first->name)).existsAsFile());

    // A list gone: false without a message.
    std::unique_ptr<ZBaseObject> schedule(device->ZremoveChild(device->ZgetScheduleContainer()));
    const auto broken = compile(*project, *device);
    EXPECT_FALSE(broken.result);
    EXPECT_TRUE(broken.message.isEmpty());
    // Breaks the link to the unit while both sides still exist, since the unit is destroyed before
    // the project.
    device->ZunMapPhysicalDevice();
}

TEST(ZVarnelloSMDevice, PushHandsTheUploadSetToTheUnitsProxy)
{
    ztest::LogCapture log;
    auto project = newProject();
    auto* device = placeSiteMaster(*project, "Site");
    // The first page gets no password and Lobby gets one, so the upload contains one open and one
    // protected page.
    dynamic_cast<ZControlPanelWebContainer*>(device->ZgetWebServerContainer()->children[0])->ZsetName("Main Hall");
    addPage(*device, "Lobby", "s3cret");
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;

    // Unmapped.
    EXPECT_FALSE(device->ZpushProjectToPhysicalDevice(pushed, false, true, message));
    // The text around the device name comes from the literal table, so the test builds its
    // expectation from the same entries and does not depend on the wording.
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(12) + "Site" + ZLiteral::ZgetLiteral(15) + "\n");

    ztest::RegisteredSiteMaster unit(unitID, "SM-1");
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64) unitID));
    // Never compiled: false, no message.
    message.clear();
    EXPECT_FALSE(device->ZpushProjectToPhysicalDevice(pushed, false, true, message));
    EXPECT_TRUE(message.isEmpty()) << message;

    ASSERT_TRUE(compile(*project, *device).result) << log.text();
    // A counted pointer keeps this image list alive, so the address comparison below cannot match
    // a newer object at the same place.
    ZPanelImageConfig::Ptr images = device->panelImageList;
    ASSERT_TRUE(device->ZpushProjectToPhysicalDevice(pushed, false, true, message)) << message;
    EXPECT_TRUE(message.isEmpty()) << message;
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed[0], unit.device());
    // Unit and proxy both have to show that the unit has no valid configuration yet; the upload is
    // only queued at this point.
    EXPECT_EQ(unit.device()->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    EXPECT_EQ(unit.proxy.ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    ASSERT_EQ(unit.proxy.commands.size(), 1u);
    const auto upload = unit.proxy.commands[0]; // a copy: more commands come
    EXPECT_EQ(upload.mode, (int) Z_PROXY_MODE_POOLED);
    EXPECT_EQ(upload.code, ZVarnelloSMDeviceProxy::C_commandLoadSiteManagerConfig);
    // The command carries the file list, the image list and the device name, in that order.
    EXPECT_EQ(upload.values[2].toString(), "Site");
    EXPECT_EQ(upload.images(), images.get());
    // The list created by the compile is the one handed over, now filled by the push.
    ASSERT_EQ(upload.files(), device->webFileList.get());

    const juce::File folder = ZVarnelloSMDevice::ZgetDeviceFolder((juce::int64) unitID);
    // The page with a password goes beside the configuration, out of the web server's reach; its
    // name in the web folder holds the page that leads to the login.
    const juce::StringArray targets = {
        "../conf/project.conf", "../conf/webserver.conf",     "../conf/translator.conf", "../conf/scheduler.conf",
        "index.html",           "../conf/password.conf",      "Main_Hall.html",          "javascript/ZObjectList_0.js",
        "../conf/Lobby.html",   "../conf/ZObjectList_1.js"};
    // Local paths, paired with the targets by index. They keep the layout the compile wrote; only
    // the targets of the protected page and its object list move to the conf folder.
    const juce::StringArray locals = {"project.conf",   "webserver.conf", "translator.conf",
                                      "scheduler.conf", "index.html",     "password.conf",
                                      "Main_Hall.html", "javascript/ZObjectList_0.js", "Lobby.html",
                                      "javascript/ZObjectList_1.js"};
    // The order is fixed too: six configuration and home files first, then for each page its HTML
    // file followed by its object list.
    EXPECT_EQ(upload.files()->ZgetFileTargetNames(), targets);
    for (int i = 0; i < targets.size(); ++i)
        EXPECT_EQ(upload.files()->ZgetFileNames()[i], folder.getChildFile(locals[i]).getFullPathName());
    const auto& resources = upload.files()->ZgetResourceTargetNames();
    // Styles take 0 to 24, the control scripts 25 to 36 and the remaining built-in files 37 to 42.
    // The one extra entry at 43 exists because one page has a password; each further protected
    // page would move the total.
    ASSERT_EQ(resources.size(), 25 + 12 + 6 + 1);
    EXPECT_EQ(resources[43], "Lobby.html");
    EXPECT_EQ(upload.files()->ZgetResourceNames()[43], ZVarnelloSMDevice::C_protectedPageResource);
    EXPECT_EQ(resources[0], "styles/Dial10X.png");
    EXPECT_EQ(resources[21], "styles/ZTextBox.css");
    EXPECT_EQ(resources[24], "styles/ZLed.css");
    EXPECT_EQ(resources[25], "javascript/ZBaseCore.js");
    EXPECT_EQ(resources[33], "javascript/ZTextBox.js");
    EXPECT_EQ(resources[36], "javascript/ZLed.js");
    EXPECT_EQ(resources[41], "cgi/ZLogin.php");
    EXPECT_EQ(upload.files()->ZgetResourceNames()[41], "ZLogin.php");
    EXPECT_EQ(resources[42], "cgi/ZCommon.php") << "the file the device pages include";

    // Pushed again without a compile: a list of its own, not the one the worker holds.
    unit.proxy.defaultAnswer = false;
    message.clear();
    EXPECT_FALSE(device->ZpushProjectToPhysicalDevice(pushed, false, true, message));
    // A refusing proxy leads to a message that names the device, so the user learns which unit was
    // not reached.
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(75) + "Site\n");
    ASSERT_EQ(unit.proxy.commands.size(), 2u);
    EXPECT_NE(unit.proxy.commands[1].files(), upload.files());
    // Still ten names: the second push must not alter the list that the first command refers to.
    EXPECT_EQ(upload.files()->ZgetFileNames().size(), targets.size());
    // The unit is entered a second time although its upload was refused; the caller's list records
    // attempts, not successes.
    EXPECT_EQ(pushed.size(), 2);
    device->ZunMapPhysicalDevice();
}

namespace
{
// A console device of the first legacy definition of that kind, placed in the project.
ZVarConsoleDevice* placeConsole(ZProjectContainer& project, ZorvanCompileType kind)
{
    std::unique_ptr<ZVarConsoleDevice> device(dynamic_cast<ZVarConsoleDevice*>(
        ZBaseObject::ZcreateObject(zdev::firstVarnelloDefinitionOf(kind), &project, nullptr)));
    if (device == nullptr)
        return nullptr;
    // The children are created before ZaddChild, so the project receives a complete console.
    device->ZcreateDefaultChild();
    auto* added = device.get();
    return project.ZaddChild(std::move(device)) ? added : nullptr;
}
} // namespace

TEST(ZVarnelloSMDevice, ASiteManagerTakesTheSchedulerFromTheProcessors)
{
    ztest::LogCapture log;
    // The rule has to hold for both devices that can act as site manager, so the same steps run
    // once with the site master and once with a console of that kind.
    for (const bool console : {false, true})
    {
        SCOPED_TRACE(console ? "console of the site-manager kind" : "site master");
        auto project = newProject();
        // The processors keep a pointer to this definition. Being static it outlives the project
        // of each pass; a plain local declared here would be destroyed before the project.
        static ZTolmarDeviceDefinition capable;
        // The controller ability is the counter-check: a site manager takes over the scheduler and
        // must leave the controller option alone.
        capable.scheduler = capable.controller = true;
        auto newDSP = [&](const juce::String& name)
        {
            auto* dsp = dynamic_cast<TestDSPDevice*>(ZBaseObject::ZcreateObject(dspID, project.get(), nullptr));
            // Set before ZaddChild, so the project already sees a processor able to run the
            // scheduler when it takes the device in.
            dsp->definition = &capable;
            dsp->ZsetName(name);
            EXPECT_TRUE(project->ZaddChild(std::unique_ptr<ZBaseObject>(dsp)));
            return dsp;
        };
        auto* first = newDSP("First");
        // The option must be on to begin with, or its being off later would prove nothing.
        ASSERT_TRUE(first->scheduleOption);
        // A console of another kind changes nothing.
        ASSERT_NE(placeConsole(*project, Z_COMPILE_VARNELLO_TOUCH), nullptr);
        EXPECT_TRUE(first->scheduleOption);
        EXPECT_FALSE(project->ZcheckSiteManagerDeviceExists());
        if (console)
            ASSERT_NE(placeConsole(*project, Z_COMPILE_VARNELLO_SITE_MANAGER), nullptr);
        else
            ASSERT_NE(placeSiteMaster(*project, "Site"), nullptr);
        // Adding the site manager changes a processor that was already in the project, not just
        // those added later.
        EXPECT_FALSE(first->scheduleOption);
        EXPECT_TRUE(first->controllerOption);
        EXPECT_TRUE(project->ZcheckSiteManagerDeviceExists());
        // A new processor beside a site manager gets no scheduler.
        auto* second = newDSP("Second");
        EXPECT_FALSE(second->scheduleOption);
    }
}

TEST(ZVarnelloSMDevice, AnUploadNobodyTakesSaysSoAndKeepsTheUnitListed)
{
    ztest::LogCapture log;
    const juce::File folder = ZVarnelloSMDevice::ZgetDeviceFolder(9);
    // The push takes plain pointers, so these counted pointers keep both lists alive for the whole
    // test.
    ZVarnelloWebFileListConfig::Ptr files = new ZVarnelloWebFileListConfig();
    ZPanelImageConfig::Ptr images = new ZPanelImageConfig();
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;

    // A unit without its proxy.
    ZVarnelloSMPhysicalDevice alone(nullptr);
    EXPECT_FALSE(ZVarnelloSMDevice::ZgenericPushProjectToPhysicalDevice("Site", &alone, {}, files.get(), images.get(),
                                                                        pushed, message, folder));
    // A unit without a proxy gives the same message as a proxy that refuses the command.
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(75) + "Site\n");
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed[0], &alone);
    // No page: the six files and the built-in resources only.
    EXPECT_EQ(files->ZgetFileNames().size(), 6);
    // Without a protected page there is no extra resource entry, so the total stays at 43.
    EXPECT_EQ(files->ZgetResourceNames().size(), 25 + 12 + 6);

    // A unit of another kind is not this device's unit.
    ZVarnelloDSPPhysicalDevice other(nullptr);
    message.clear();
    EXPECT_FALSE(ZVarnelloSMDevice::ZgenericPushProjectToPhysicalDevice("Site", &other, {}, files.get(), images.get(),
                                                                        pushed, message, folder));
    // A unit of the wrong kind is reported exactly like an unmapped device.
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(12) + "Site" + ZLiteral::ZgetLiteral(15) + "\n");
    // Still the one entry from before: the kind is checked before a unit is listed.
    EXPECT_EQ(pushed.size(), 1);
}

TEST(ZVarnelloSMDevice, TheUnitsProxyFailsAnUploadTheUnitDoesNotTake)
{
    ztest::LogCapture log;
    // The real proxy, not the recording double of the push tests, so the command actually runs its
    // upload code.
    ZVarnelloSMDeviceProxy proxy(ztest::makeVarnelloIdentity(unitID, "SM-1", "Varnello SM"));
    ZVarnelloWebFileListConfig::Ptr files = new ZVarnelloWebFileListConfig();
    ZPanelImageConfig::Ptr images = new ZPanelImageConfig();
    // No unit answers: the upload stops at its first request and says so.
    proxy.ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    EXPECT_FALSE(proxy.ZperformRemoteCommand(ZVarnelloSMDeviceProxy::C_commandLoadSiteManagerConfig,
                                             {juce::var(files.get()), juce::var(images.get()), juce::var("Site")}));
    // The status moves on from "no configuration" to a failed check, which lets a waiting caller
    // tell a failed upload from a pending one.
    EXPECT_EQ(proxy.ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
    EXPECT_TRUE(log.contains("ZVarnelloSMDeviceProxy::zloadDeviceSMConfig: error sending config clear command!"));
    // The loading flag has to be cleared on the failure path as well, or the proxy would look busy
    // for good.
    EXPECT_FALSE(proxy.ZisLoading());
}

TEST(ZVarnelloSMDevice, EditingShowsTheSiteManagerPanel)
{
    ztest::LogCapture log;
    auto project = newProject();
    auto* device = placeSiteMaster(*project, "Site");
    // Passed by reference: it goes in as the plain editor type and has to come back as the site
    // manager panel.
    ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_EDITOR;
    juce::Array<ZBaseObject*> editors;
    EXPECT_TRUE(device->ZcreateObjectEditor(nullptr, type, editors));
    EXPECT_EQ(type, ZORVAN_EDITING_PANEL_SITE_MANAGER);
    // The editors returned in the list belong to the caller; each temporary unique_ptr frees one.
    for (auto* editor : editors)
        std::unique_ptr<ZBaseObject> owned(editor);
    EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, device->children[0]), nullptr);
}
