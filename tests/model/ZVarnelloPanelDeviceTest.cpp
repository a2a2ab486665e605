// The Varnello mini, PC and touch panel devices: default pages, the project file, editors in
// display order, the compile that skips unmapped devices and gathers the page pictures, and the
// push that writes, reads and deletes the design file and hands the images to the panel's proxy.
#include "ZDeviceTestSupport.h"
#include "ZProjectTestSupport.h"
#include "ZProxyTestDoubles.h"
#include "core/ZDeviceFiles.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "model/varnello/ZVarnelloMiniDevice.h"
#include "model/varnello/ZVarnelloPCDevice.h"
#include "model/varnello/ZVarnelloTouchDevice.h"
#include "model/project/ZProjectFile.h"
#include "objects/ZObjectFactory.h"
#include "texts/ZLiteral.h"

namespace
{
using namespace zproj;

// place() looks these up as definition IDs. Their digits also end the third argument of each
// registered test panel, such as VT-700104 for the touch panel.
constexpr ZorvanObjectID c_miniID = 700110, c_pcID = 700100, c_touchID = 700104;
// The touch panel registers under this ID, the PC panel under the next one (4322) and the mini
// panel under 4323. The design file names begin with the mapped ID, so distinct IDs keep them
// apart.
constexpr juce::uint64 c_physicalID = 4321;

// Stands in for a GUI editor: remembers the page it was made for.
struct TestEditor : public ZBaseObject
{
    // Borrowed, not owned: the page must still exist when the test reads it. The display order is
    // reached by casting across to ZBaseObject.
    const ZBaseContainer* target = nullptr;
};

// The context arrives as an untyped pointer, so the static_cast is valid just when the pointer was
// a ZBaseContainer pointer before it lost its type. A pointer to another base of the same page
// could hold a different address. The caller receives the new editor and has to delete it.
ZBaseObject* createTestEditor(const void* context)
{
    auto* editor = new TestEditor();
    editor->target = static_cast<const ZBaseContainer*>(context);
    return editor;
}

void registerPanelEditors()
{
    // A static local is initialised once per process, so further calls do not register the rows
    // again. If the registration fails, the false is kept and every later call fails its assertion
    // too.
    static const bool done = []
    {
        const ZObjectClassEntry rows[] = {
            {220004, 220005, "TestEditor", &createTestEditor, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
            {220011, 220011, "TestEditor", &createTestEditor, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
        };
        // The count is passed by hand and has to match the number of rows above.
        return ZObjectFactory::ZregisterClasses(rows, 2);
    }();
    ASSERT_TRUE(done);
}

template <class Device>
Device* place(ZProjectContainer& project, ZorvanObjectID id, const juce::String& name)
{
    // The libraries are loaded when the ID is still unknown; once its definition is found, further
    // calls skip the load.
    if (ZDefinitionLibraryManager::ZfindDefinition(id) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    // Whatever default children it makes; the channel offsets not counted yet.
    return zdev::placeDeviceAs<Device>(project, id, name, false, false);
}

using zdev::Compiled;

// Compiled without device maps, the verdict starting at control over IP.
Compiled compile(ZBaseDevice& device)
{
    // The start value differs from the ZORVAN_NETLIST_NOT_JUDGED that the mapped touch compile is
    // expected to leave, so that check shows the compile really wrote a verdict.
    return zdev::compileDevice(device, nullptr, ZORVAN_NETLIST_CONTROL_OVER_IP);
}

struct Pushed
{
    bool result = false;
    juce::String message;
    // Plain pointers to the panels that the push counted; this list does not own them.
    juce::Array<ZPhysicalDevice*> loaded;
};

Pushed push(ZBaseDevice& device)
{
    // A fresh record for each push, so the message and the list start empty and the tests can
    // compare them for equality with what a single push adds.
    Pushed p;
    p.result = device.ZpushProjectToPhysicalDevice(p.loaded, false, true, p.message);
    return p;
}

// Cuts one element out of the saved text, from its opening tag up to, but not including, its
// closing tag. The leading line break demands that the element starts a line, and the trailing
// space keeps longer tag names with the same beginning from matching. A tag that is absent gives
// an empty string, so a contains() check on the result fails.
juce::String element(const juce::String& text, const juce::String& tag)
{
    return text.fromFirstOccurrenceOf("\n<" + tag + " ", true, false)
        .upToFirstOccurrenceOf("</" + tag + ">", true, false);
}

// Per-device files go to a data folder of the test's own.
struct ZVarnelloPanelDeviceTest : LogCapture, ::testing::Test
{
    void SetUp() override { ZSystemSetting::C_Singleton.dataFolder = folder.dir.getFullPathName(); }
    // The data folder is a setting shared by the whole process. Without this step later tests
    // would go on working in this test's folder. GoogleTest runs it even when an assertion ended
    // the test early.
    void TearDown() override { ZSystemSetting::C_Singleton.dataFolder = savedFolder; }

    ztest::TempFolder folder;
    // Initialised while the fixture is constructed, which comes before SetUp, so it still catches
    // the earlier folder.
    juce::String savedFolder = ZSystemSetting::C_Singleton.dataFolder;
};
} // namespace

TEST_F(ZVarnelloPanelDeviceTest, EachKindGetsItsPageAndSavesOpensAndSavesTheSame)
{
    const juce::File first = folder.file("Panels.pjxml");
    // The copy has the same file name in another folder, so the first file stays as it was for the
    // comparison at the end.
    const juce::File second = folder.file("Copy/Panels.pjxml");
    ASSERT_TRUE(second.getParentDirectory().createDirectory());
    {
        // The project goes out of scope with this block, before the file is opened again.
        auto project = newProject();
        project->ZsetName("Panels");
        // The three names hold angle brackets, an ampersand and double quotes, characters with a
        // meaning in XML, so the round trip also shows that they are escaped on saving and
        // restored on opening.
        auto* mini = place<ZVarnelloMiniDevice>(*project, c_miniID, "Mini <1>");
        auto* pc = place<ZVarnelloPCDevice>(*project, c_pcID, "PC & 2");
        auto* touch = place<ZVarnelloTouchDevice>(*project, c_touchID, "Touch \"3\"");
        ASSERT_TRUE(mini != nullptr && pc != nullptr && touch != nullptr);
        EXPECT_EQ(mini->ZSizableComponent::width, 250);
        EXPECT_EQ(mini->ZSizableComponent::height, 120);

        // The mini page comes from the definition's template, the others are named "Page 1".
        ASSERT_EQ(mini->children.size(), 1);
        auto* miniPage = dynamic_cast<ZControlPanelMiniContainer*>(mini->children[0]);
        ASSERT_NE(miniPage, nullptr);
        EXPECT_FALSE(miniPage->children.isEmpty());
        ASSERT_EQ(pc->children.size(), 1);
        auto* pcPage = dynamic_cast<ZControlPanelPCContainer*>(pc->children[0]);
        ASSERT_NE(pcPage, nullptr);
        EXPECT_EQ(pcPage->name, "Page 1");
        ASSERT_EQ(touch->children.size(), 1);
        auto* touchPage = dynamic_cast<ZControlPanelTouchContainer*>(touch->children[0]);
        ASSERT_NE(touchPage, nullptr);
        EXPECT_EQ(touchPage->name, "Page 1");
        EXPECT_EQ(touchPage->objectID, 130013u);
        EXPECT_EQ(touchPage->ZBaseContainer::width, 800);
        EXPECT_EQ(touchPage->ZBaseContainer::height, 430);
        // A page of another kind is refused.
        std::unique_ptr<ZBaseObject> foreign(
            ZBaseObject::ZcreateObject(ZControlPanelPCContainer::C_objectID, touch, nullptr));
        // Had the page been taken in and saved, the reopened touch device would have two children
        // and the sum below would be 11 instead of 111.
        EXPECT_FALSE(touch->ZaddChild(std::move(foreign)));
        ASSERT_TRUE(project->ZsaveProjectXML(first));
    }
    const juce::String text = readFile(first);
    EXPECT_TRUE(text.contains("\n<VARPANEL_MINI_DEVICE ")) << text;
    EXPECT_TRUE(element(text, "VARPANEL_PC_DEVICE").contains("<PC_PANEL"));
    EXPECT_TRUE(element(text, "VARPANEL_TOUCH_DEVICE").contains("<TOUCH_PANEL"));

    // Declared ahead of the open so that its texts can be printed if no project comes back.
    Boxes boxes;
    auto opened = ZProjectFile::ZopenProjectFile(first);
    ASSERT_NE(opened, nullptr) << boxes.texts.joinIntoString("|");
    // Each kind adds its own decimal digit: mini 1, PC 10, touch 100. The expected 111 therefore
    // means that each was found once with its name and one page; 11 would mean a missing or
    // damaged touch device, 121 a second PC.
    int kinds = 0;
    for (auto* child : opened->children)
    {
        if (auto* d = dynamic_cast<ZVarnelloMiniDevice*>(child))
            kinds += d->name == "Mini <1>" && d->children.size() == 1 ? 1 : 0;
        if (auto* d = dynamic_cast<ZVarnelloPCDevice*>(child))
            kinds += d->name == "PC & 2" && d->children.size() == 1 ? 10 : 0;
        if (auto* d = dynamic_cast<ZVarnelloTouchDevice*>(child))
            kinds += d->name == "Touch \"3\"" && d->children.size() == 1 ? 100 : 0;
    }
    EXPECT_EQ(kinds, 111);
    ASSERT_TRUE(opened->ZsaveProjectXML(second));
    // Equal text shows that opening and saving again neither loses, adds nor reorders anything in
    // the file.
    EXPECT_EQ(readFile(second), text);
}

TEST_F(ZVarnelloPanelDeviceTest, MiniWithoutTemplateGetsNoPage)
{
    auto project = newProject();
    auto* mini = place<ZVarnelloMiniDevice>(*project, c_miniID, "Mini");
    ASSERT_NE(mini, nullptr);
    // An empty definition on the stack takes the place of the loaded one, so there is no template
    // to build a page from.
    ZTolmarDeviceDefinition blank;
    mini->definition = &blank;
    // The device may already hold the page it got when it was placed, so the count is compared
    // with this value and not with zero.
    const int before = mini->children.size();
    EXPECT_FALSE(mini->ZcreateDefaultChild());
    EXPECT_EQ(mini->children.size(), before);
    EXPECT_TRUE(contains("ZVarnelloMiniDevice::ZcreateDefaultChild: Error creating child mini panel"));
    // The blank definition is declared after the project and so is destroyed before it. Clearing
    // the pointer keeps the device from holding a dead address while the project is torn down.
    mini->definition = nullptr;
}

TEST_F(ZVarnelloPanelDeviceTest, PageEditorsFollowDisplayOrderAndStopAtAGap)
{
    registerPanelEditors();
    auto project = newProject();
    auto* pc = place<ZVarnelloPCDevice>(*project, c_pcID, "PC");
    auto* touch = place<ZVarnelloTouchDevice>(*project, c_touchID, "Touch");
    auto* mini = place<ZVarnelloMiniDevice>(*project, c_miniID, "Mini");
    ASSERT_TRUE(pc != nullptr && touch != nullptr && mini != nullptr);

    struct Case
    {
        // Device and container are the same object seen through two of its bases. Their addresses
        // may differ, which is why the loop uses dynamic_cast before it compares or passes them as
        // ZBaseObject.
        ZBaseDevice* device;
        ZBaseContainer* container;
        ZorvanObjectID pageID;
        juce::Array<int> orders; // of the pages, the default page first
        int editors;
        ZorvanEditingPanelType type;
    };
    // Editors are made for orders 0, 1, 2 and so on until a number is missing. With 1, 0, 3, 5 the
    // search finds 0 and 1, misses 2 and stops at two editors; 2, 0, 1 gives all three. Without a
    // page carrying 0 there are none, yet the call still returns true. The mini device gives its
    // single page an editor whatever its order, here 7.
    const Case cases[] = {
        {pc, pc, ZVarnelloPCDevice::C_pageObjectID, {1, 0, 3, 5}, 2, ZORVAN_EDITING_PANEL_MULTI_PAGE},
        {touch, touch, ZVarnelloTouchDevice::C_pageObjectID, {2, 0, 1}, 3, ZORVAN_EDITING_PANEL_MULTI_PAGE},
        {touch, touch, ZVarnelloTouchDevice::C_pageObjectID, {1, 2}, 0, ZORVAN_EDITING_PANEL_MULTI_PAGE},
        {mini, mini, ZVarnelloMiniDevice::C_pageObjectID, {7}, 1, ZORVAN_EDITING_PANEL_EDITOR},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pageID);
        // Pages are added but never removed, so the second touch case starts with the three pages
        // of the first. It sets the first two to 1 and 2 while the third keeps its 1, and still no
        // page carries 0.
        while (c.container->children.size() < c.orders.size())
        {
            std::unique_ptr<ZBaseObject> page(
                ZBaseObject::ZcreateObject(c.pageID, dynamic_cast<ZBaseObject*>(c.container), nullptr));
            ASSERT_TRUE(c.container->ZaddChild(std::move(page)));
        }
        for (int i = 0; i < c.orders.size(); ++i)
            c.container->children[i]->displayOrder = c.orders[i];
        juce::Array<ZBaseObject*> editors;
        // No case expects this start value, so a matching type shows that the call set it.
        auto type = ZORVAN_EDITING_PANEL_SCHEDULE;
        EXPECT_TRUE(c.container->ZcreateObjectEditor(nullptr, type, editors));
        EXPECT_EQ(type, c.type);
        ASSERT_EQ(editors.size(), c.editors);
        // In display order: the page carrying 0 first.
        for (int i = 0; i < editors.size(); ++i)
            EXPECT_EQ(dynamic_cast<const ZBaseObject*>(static_cast<TestEditor*>(editors[i])->target)->displayOrder,
                      c.type == ZORVAN_EDITING_PANEL_EDITOR ? c.orders[0] : i);
        // The editors belong to the caller. They are deleted after the loop above has read their
        // targets.
        for (auto* editor : editors)
            delete editor;
        // One page's editor on request; a page of another device is not found.
        std::unique_ptr<ZBaseObject> one(c.container->ZcreateObjectEditorForChild(nullptr, c.container->children[0]));
        EXPECT_NE(one, nullptr);
        // The child passed in is the project's first one, or its second if the first is the device
        // under test, so it is never a page of this container.
        EXPECT_EQ(c.container->ZcreateObjectEditorForChild(nullptr,
                                                           project->children[0] == dynamic_cast<ZBaseObject*>(c.device)
                                                               ? project->children[1]
                                                               : project->children[0]),
                  nullptr);
    }
    EXPECT_TRUE(contains("ZVarnelloTouchDevice->ZcreateObjectEditorForChild: Child not found!"));
}

TEST_F(ZVarnelloPanelDeviceTest, CompileSkipsUnmappedAndForeignTwinsAndGathersEveryPagesPicture)
{
    // The panels are declared before the project and so outlive it; the devices mapped to them
    // never point at a destroyed panel. The same order is kept in the push tests.
    ztest::RegisteredVarnelloTouch touchPanel(c_physicalID, "VT-1", "VT-700104");
    ztest::RegisteredVarnelloPC pcPanel(c_physicalID + 1, "VP-1", "VP-700100");
    // The PC panel is left offline on purpose: its compile must succeed all the same and just
    // report the state.
    touchPanel.proxy.ZsetProxyOnlineStatus(true);
    auto project = newProject();
    auto* touch = place<ZVarnelloTouchDevice>(*project, c_touchID, "Touch");
    auto* pc = place<ZVarnelloPCDevice>(*project, c_pcID, "PC");
    auto* mini = place<ZVarnelloMiniDevice>(*project, c_miniID, "Mini");
    ASSERT_TRUE(touch != nullptr && pc != nullptr && mini != nullptr);

    // Unmapped, or mapped to a panel of another kind: skipped, images untouched.
    ASSERT_TRUE(mini->ZmapPhysicalDevice((juce::int64) c_physicalID)); // a touch panel
    for (ZBaseDevice* device : {static_cast<ZBaseDevice*>(touch), static_cast<ZBaseDevice*>(mini)})
    {
        const auto c = compile(*device);
        // A skip counts as success, with an empty message; the status and the mapped flag are what
        // tell it from a real compile.
        EXPECT_TRUE(c.result);
        EXPECT_FALSE(c.mapped);
        EXPECT_EQ(c.status, ZORVAN_RESULT_SKIPPED);
        EXPECT_TRUE(c.message.isEmpty());
    }
    EXPECT_EQ(touch->compiledImages, nullptr);
    EXPECT_EQ(mini->compiledMiniPanel, nullptr);
    EXPECT_EQ(mini->compiledSchematic, nullptr);

    // The shared mini step, as the console device calls it, without a mini panel: not mapped.
    {
        // The shared step treats the same situation differently from the mini device's own compile
        // above: it returns false with the not-mapped text, where the device returns true with a
        // skip.
        ZDeviceIDMap devices, dspDevices;
        ZDeviceGenericParameterMap parameters;
        ZDeviceDSPTypeMap types;
        ZVarnelloMiniPanelConfig::Ptr config = new ZVarnelloMiniPanelConfig();
        auto status = ZORVAN_RESULT_SUCCESS;
        juce::String message;
        for (ZPhysicalDevice* twin :
             {static_cast<ZPhysicalDevice*>(nullptr), static_cast<ZPhysicalDevice*>(touchPanel.device())})
        {
            // Both rounds share one string; without this the second check could pass on the text
            // left by the first.
            message.clear();
            EXPECT_FALSE(ZVarnelloMiniDevice::ZgenericCompileMiniDevice(devices, dspDevices, parameters, types,
                                                                        mini->ZgetChildList(), "Mini", twin,
                                                                        config.get(), status, message));
            EXPECT_EQ(message, ZDSPDeviceSteps::ZnotMappedText("Mini"));
        }
    }

    // Three pages, each with its background: three pictures in page order, PC and touch alike.
    ASSERT_TRUE(touch->ZmapPhysicalDevice((juce::int64) c_physicalID));
    ASSERT_TRUE(pc->ZmapPhysicalDevice((juce::int64) c_physicalID + 1));
    for (ZBaseContainer* device : {static_cast<ZBaseContainer*>(touch), static_cast<ZBaseContainer*>(pc)})
    {
        const auto pageID = device == touch ? ZVarnelloTouchDevice::C_pageObjectID : ZVarnelloPCDevice::C_pageObjectID;
        // The default page counts as the first of the three, so two more are added.
        while (device->children.size() < 3)
        {
            std::unique_ptr<ZBaseObject> page(
                ZBaseObject::ZcreateObject(pageID, dynamic_cast<ZBaseObject*>(device), nullptr));
            ASSERT_TRUE(device->ZaddChild(std::move(page)));
        }
        for (int i = 0; i < 3; ++i)
        {
            auto* page = dynamic_cast<ZControlPanelContainer*>(device->children[i]);
            ASSERT_NE(page, nullptr);
            page->imgName = "bg" + juce::String(i) + ".png";
            // Sizes of 10, 11 and 12 bytes mark the pages. The contents are all zero, so the size
            // is what proves below that each picture sits at its page's index.
            page->imgData = juce::MemoryBlock((size_t) (10 + i), true);
        }
    }
    const auto t = compile(*touch);
    EXPECT_TRUE(t.result) << t.message;
    EXPECT_TRUE(t.mapped);
    EXPECT_TRUE(t.online);
    EXPECT_EQ(t.physicalName, "VT-1");
    EXPECT_EQ(t.verdict, ZORVAN_NETLIST_NOT_JUDGED);
    EXPECT_EQ(t.status, ZORVAN_RESULT_SUCCESS);
    const auto p = compile(*pc);
    EXPECT_TRUE(p.result) << p.message;
    EXPECT_FALSE(p.online); // its panel is offline
    for (auto* images : {touch->compiledImages.get(), pc->compiledImages.get()})
    {
        ASSERT_NE(images, nullptr);
        ASSERT_EQ(images->ZgetNumOfImages(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(images->ZgetImage(i)->getSize(), (size_t) (10 + i));
    }
    EXPECT_EQ(touch->compiledPanel, nullptr); // made by the push
    touch->ZunMapPhysicalDevice();
    pc->ZunMapPhysicalDevice();
    mini->ZunMapPhysicalDevice();
}

TEST_F(ZVarnelloPanelDeviceTest, PushWritesReadsAndDeletesTheDesignAndHandsTheImagesOver)
{
    ztest::RegisteredVarnelloTouch touchPanel(c_physicalID, "VT-1", "VT-700104");
    ztest::RegisteredVarnelloPC pcPanel(c_physicalID + 1, "VP-1", "VP-700100");
    ztest::RegisteredVarnelloMini miniPanel(c_physicalID + 2, "VM-1", "VM-700110");
    auto project = newProject();
    auto* touch = place<ZVarnelloTouchDevice>(*project, c_touchID, "Touch");
    auto* pc = place<ZVarnelloPCDevice>(*project, c_pcID, "PC");
    auto* mini = place<ZVarnelloMiniDevice>(*project, c_miniID, "Mini");
    ASSERT_TRUE(touch != nullptr && pc != nullptr && mini != nullptr);
    ASSERT_TRUE(touch->ZmapPhysicalDevice((juce::int64) c_physicalID));
    ASSERT_TRUE(pc->ZmapPhysicalDevice((juce::int64) c_physicalID + 1));
    ASSERT_TRUE(mini->ZmapPhysicalDevice((juce::int64) c_physicalID + 2));

    struct Case
    {
        ZBaseDevice* device;
        ZComponent* block;
        ZPhysicalDevice* twin;
        ZDeviceProxy* proxy;
        const char* designFile;
        const char* tag;
        ZProxyCommandType command;
        size_t values;
    };
    const Case cases[] = {
        {touch, touch, touchPanel.device(), &touchPanel.proxy, "PanelDevice.xml", "VARPANEL_TOUCH_DEVICE", 17, 3},
        {pc, pc, pcPanel.device(), &pcPanel.proxy, "PCPanelDevice.xml", "VARPANEL_PC_DEVICE", 17, 3},
        {mini, mini, miniPanel.device(), &miniPanel.proxy, "PanelSchematic.xml", "VARPANEL_MINI_DEVICE", 18, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        ASSERT_NE(c.twin, nullptr);
        // Each push needs a compile first: it fills the images that the push hands over.
        const auto compiled = compile(*c.device);
        ASSERT_TRUE(compiled.result && compiled.mapped) << compiled.message;
        // The name is the mapped ID, then temp_ and the kind's own file name, for example
        // 4321temp_PanelDevice.xml for the touch panel.
        const juce::File design = folder.file(juce::String(c.device->mappedPhysicalDeviceID) + "temp_" + c.designFile);
        // A leftover file is put in the way. The push has to replace its content, which the check
        // of the sent text confirms, and has to delete the file afterwards.
        ASSERT_TRUE(design.replaceWithText("stale"));
        // Marks the device as modified, so that the cleared flag after the push is the push's
        // doing.
        c.block->ZpropagateParentModifiedState(true);

        const auto p = push(*c.device);
        EXPECT_TRUE(p.result) << p.message;
        EXPECT_TRUE(p.message.isEmpty());
        EXPECT_FALSE(design.exists());
        EXPECT_EQ(p.loaded, juce::Array<ZPhysicalDevice*>({c.twin}));
        EXPECT_EQ(c.twin->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
        EXPECT_EQ(c.proxy->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
        EXPECT_FALSE(c.block->modified);
        EXPECT_FALSE(c.device == mini ? mini->compiledMiniPanel != nullptr || mini->compiledSchematic != nullptr
                                      : (c.device == pc ? pc->compiledPanel : touch->compiledPanel) != nullptr);
        // The PC and touch devices drop the panel made by the push but keep the images from the
        // compile. That is what lets the touch device be pushed again below without another
        // compile.
        if (c.device != mini)
            EXPECT_NE((c.device == pc ? pc->compiledImages : touch->compiledImages), nullptr);
    }

    // What each proxy received, in order: the images (its own references), the name, and for
    // the mini panel the no-compare flag.
    const auto designText = [](const unsigned char* bytes, size_t size)
    { return juce::String::fromUTF8((const char*) bytes, (int) size); };
    // Generic over the command list, and returning nothing, as the ASSERT macros demand. A failed
    // ASSERT leaves just this lambda, and the test goes on with the next panel.
    const auto checkPanelLoad =
        [&](const auto& commands, const juce::String& name, const char* tag, juce::uint64 deviceID)
    {
        SCOPED_TRACE(tag);
        ASSERT_EQ(commands.size(), 1u);
        const auto& sent = commands.front();
        EXPECT_EQ(sent.mode, 0);
        EXPECT_EQ(sent.code, 17);
        // The status is already changed when the load reaches the proxy, so a refused load has to
        // put it back, as the failure test checks.
        EXPECT_EQ(sent.readyStatus, Z_DEVICE_NO_CONFIGURATION);
        ASSERT_EQ(sent.values.size(), 3u);
        // The type of the command depends on the lambda's auto parameter, so the template keyword
        // is needed for the compiler to read this as a template call. The mini checks below know
        // the type and do without it.
        auto* panel = sent.template image<ZVarnelloPanelConfig>(0);
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(sent.template image<ZPanelImageConfig>(1), nullptr);
        EXPECT_FALSE(panel->ZgetHash().isEmpty());
        // The buffer is read with its size and need not end in a zero byte. By now the device has
        // released its own panel, so this content lives on through the reference the proxy
        // received.
        const juce::String text = designText(panel->ZgetPanelConfigBuffer(), panel->ZgetPanelConfigSize());
        EXPECT_TRUE(text.startsWith("<?xml")) << text;
        EXPECT_TRUE(text.contains(tag)) << text;
        EXPECT_TRUE(text.contains(name == "Touch" ? "<TOUCH_PANEL " : "<PC_PANEL ")) << text;
        EXPECT_EQ(sent.values[2].toString(), name);
        EXPECT_EQ(panel->ZgetDeviceID(), deviceID);
    };
    checkPanelLoad(touchPanel.proxy.commands, "Touch", "\n<VARPANEL_TOUCH_DEVICE ", c_physicalID);
    checkPanelLoad(pcPanel.proxy.commands, "PC", "\n<VARPANEL_PC_DEVICE ", c_physicalID + 1);
    // Checked with ASSERT because front() on an empty list is undefined.
    ASSERT_EQ(miniPanel.proxy.commands.size(), 1u);
    const auto& sent = miniPanel.proxy.commands.front();
    EXPECT_EQ(sent.code, 18);
    ASSERT_EQ(sent.values.size(), 4u);
    auto* config = sent.image<ZVarnelloMiniPanelConfig>(0);
    auto* schematic = sent.image<ZDSPZorvanSchematic>(1);
    ASSERT_TRUE(config != nullptr && schematic != nullptr);
    EXPECT_FALSE(config->ZgetHash().isEmpty());
    EXPECT_FALSE(schematic->ZgetHash().isEmpty());
    const juce::String miniDesign = designText(schematic->ZgetBuffer(), schematic->ZgetBufferSize());
    EXPECT_TRUE(miniDesign.contains("\n<VARPANEL_MINI_DEVICE ")) << miniDesign;
    EXPECT_TRUE(miniDesign.contains("<MINI_PANEL ")) << miniDesign;
    EXPECT_EQ(sent.values[2].toString(), "Mini");
    EXPECT_TRUE((bool) sent.values[3]);

    // A second push without a compile: PC and touch send the design again, the mini panel has
    // nothing left to send.
    const auto again = push(*touch);
    EXPECT_TRUE(again.result) << again.message;
    EXPECT_EQ(touchPanel.proxy.commands.size(), 2u);
    // The first push released the mini's config and schematic, and a push does not rebuild them,
    // so a new compile has to come before each mini push. Nothing reaches the proxy, whose count
    // stays at one.
    const auto miniAgain = push(*mini);
    EXPECT_FALSE(miniAgain.result);
    EXPECT_EQ(miniAgain.message, ZLiteral::ZgetLiteral(68) + "Mini\n");
    EXPECT_EQ(miniPanel.proxy.commands.size(), 1u);

    touch->ZunMapPhysicalDevice();
    pc->ZunMapPhysicalDevice();
    mini->ZunMapPhysicalDevice();
}

TEST_F(ZVarnelloPanelDeviceTest, PushFailuresNameTheDeviceAndLeaveNoDesignFile)
{
    ztest::RegisteredVarnelloTouch touchPanel(c_physicalID, "VT-1", "VT-700104");
    ztest::RegisteredVarnelloMini miniPanel(c_physicalID + 2, "VM-1", "VM-700110");
    auto project = newProject();
    auto* touch = place<ZVarnelloTouchDevice>(*project, c_touchID, "Touch");
    auto* mini = place<ZVarnelloMiniDevice>(*project, c_miniID, "Mini");
    ASSERT_TRUE(touch != nullptr && mini != nullptr);

    // Not mapped: the not-mapped message; the mini panel releases its images.
    mini->compiledMiniPanel = new ZVarnelloMiniPanelConfig();
    // Both are set by hand, because a skipped compile would leave them null and there would be
    // nothing to see released.
    mini->compiledSchematic = new ZDSPZorvanSchematic();
    for (ZBaseDevice* device : {static_cast<ZBaseDevice*>(touch), static_cast<ZBaseDevice*>(mini)})
    {
        const auto p = push(*device);
        EXPECT_FALSE(p.result);
        EXPECT_EQ(p.message, ZDSPDeviceSteps::ZnotMappedText(device == touch ? "Touch" : "Mini"));
    }
    EXPECT_EQ(mini->compiledMiniPanel, nullptr);
    EXPECT_EQ(mini->compiledSchematic, nullptr);

    // The proxy refuses the load: the refusal message; the panel is already counted as pushed
    // and its ready status is back as it was.
    ASSERT_TRUE(touch->ZmapPhysicalDevice((juce::int64) c_physicalID));
    ASSERT_TRUE(mini->ZmapPhysicalDevice((juce::int64) c_physicalID + 2));
    ASSERT_TRUE(compile(*touch).result);
    ASSERT_TRUE(compile(*mini).result);
    touchPanel.proxy.defaultAnswer = false;
    miniPanel.proxy.defaultAnswer = false;
    const auto refusedTouch = push(*touch);
    EXPECT_FALSE(refusedTouch.result);
    // The refusal text is not shared: the touch device uses literal 75 and the mini device literal
    // 67. Both add the device name and a line break.
    EXPECT_EQ(refusedTouch.message, ZLiteral::ZgetLiteral(75) + "Touch\n");
    EXPECT_EQ(refusedTouch.loaded, juce::Array<ZPhysicalDevice*>({touchPanel.device()}));
    EXPECT_NE(touchPanel.device()->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    const auto refusedMini = push(*mini);
    EXPECT_FALSE(refusedMini.result);
    EXPECT_EQ(refusedMini.message, ZLiteral::ZgetLiteral(67) + "Mini\n");
    // The mini device lets go of its config even when the load is refused, so trying again takes a
    // new compile.
    EXPECT_EQ(mini->compiledMiniPanel, nullptr);

    // The design cannot be saved (its name is taken by a folder): the save message, logged.
    touchPanel.proxy.defaultAnswer = true;
    const juce::File design = folder.file(juce::String(c_physicalID) + "temp_PanelDevice.xml");
    // A folder at the file's path makes the save fail. Creating it also needs the path to be free,
    // so this shows that the refused push left no design file behind.
    ASSERT_TRUE(design.createDirectory());
    // No new compile is needed here: the touch device still has its images, so the push gets as
    // far as saving the design.
    const auto unsaved = push(*touch);
    EXPECT_FALSE(unsaved.result);
    EXPECT_EQ(unsaved.message, ZLiteral::ZgetLiteral(74) + "Touch\n");
    EXPECT_TRUE(contains("ZVarnelloTouchDevice::ZsaveTouchDeviceXML: Error"));
    // The proxy records refused commands too, so an unchanged count means that the failed save
    // stopped the push before anything was sent.
    EXPECT_EQ(touchPanel.proxy.commands.size(), 1u); // only the refused one
    EXPECT_EQ(touch->compiledPanel, nullptr);
    design.deleteRecursively();

    touch->ZunMapPhysicalDevice();
    mini->ZunMapPhysicalDevice();
}
