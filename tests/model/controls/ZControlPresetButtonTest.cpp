// The preset recall and preset store buttons: defaults, their element, following the project's
// preset list through renames, deletions and re-adds, lifetimes against the list, copies, the
// property sheet and the preset ID sent on each press.
#include "ZControlTestSupport.h"

#include "../ZProjectListsTestSupport.h"
#include "../ZPanelDeviceTestSupport.h"
#include "model/controls/ZControlPresetComponents.h"
#include "model/controls/ZControlTextBoxComponents.h"
#include "model/project/ZProjectContainer.h"

using namespace zcontrol;

namespace
{
// These IDs pick the class that ZcreateObject builds. The expected element texts below repeat them
// as literals, so a change here has to be made in those strings too.
constexpr ZorvanObjectID C_presetButtonID = 112012;
constexpr ZorvanObjectID C_presetStoreID = 112015;

// Builds a control by its definition ID and narrows it to T. The caller owns the result, even when
// a container is given. A control of another class is destroyed here and null comes back, so
// callers check the pointer before using it.
template <class T>
std::unique_ptr<T> makeControl(ZorvanObjectID id, ZBaseObject* container = nullptr)
{
    zdsp::loadBuiltInDefinitions();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, container, nullptr));
    auto* typed = dynamic_cast<T*>(object.get());
    // Released only once the cast has succeeded. Without the release, both smart pointers would
    // delete the same control; after a failed cast, the first one still has to delete it.
    if (typed != nullptr)
        object.release();
    return std::unique_ptr<T>(typed);
}

std::unique_ptr<ZControlPresetButtonComponent> makeButton(ZBaseObject* container = nullptr)
{
    return makeControl<ZControlPresetButtonComponent>(C_presetButtonID, container);
}

// An element read into a fresh control of the class its DEF_ID names.
template <class T>
std::unique_ptr<T> readAs(const juce::String& text, ZBaseObject* container = nullptr)
{
    // Null comes back at three points: text that does not parse, a DEF_ID whose class is not T,
    // and a ZloadXML that reports failure. A missing DEF_ID is read as 0.
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return nullptr;
    auto control = makeControl<T>(ZXMLAttributes::ZreadInteger<int>(*element, "DEF_ID", 0), container);
    if (control == nullptr || !control->ZloadXML(element.get()))
        return nullptr;
    return control;
}

// Saved, read back and saved again: both texts equal; gives the first.
template <class T>
juce::String savedTwice(T& control)
{
    const auto first = writeControl(control);
    auto again = readAs<T>(first);
    // EXPECT with a separate null test, because a gtest ASSERT can only return from a function
    // that returns void, and this one returns the text.
    EXPECT_NE(again, nullptr) << first;
    if (again != nullptr)
    {
        EXPECT_EQ(writeControl(*again), first);
    }
    return first;
}

juce::String head(ZorvanObjectID id, int width, int height)
{
    // The tag is left open on purpose: each test appends the attributes of its own class and then
    // the closing part. A store button, which has none, needs just ">\n</COMPONENT>" after
    // head(112015, 60, 40).
    return "\n<COMPONENT DEF_ID=\"" + juce::String(id) + "\" WIDTH=\"" + juce::String(width) + "\" HEIGHT=\"" +
           juce::String(height) + "\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\"";
}

// Counts entries instead of testing for membership, so a listener registered twice shows up as 2.
int listed(ZProjectPresetContainer& list, ZProjectPresetContainerListener* listener)
{
    int n = 0;
    for (auto* entry : list.presetListeners)
        n += entry == listener ? 1 : 0;
    return n;
}

// Renames or removes a preset as the preset manager does, then tells the listeners.
void renamePreset(ZProjectPresetContainer& list, juce::uint16 id, const juce::String& name)
{
    // The ID must be in the list, as the lookup result is used without a null test. The name is
    // written straight into the entry, and the option list is rebuilt before the listeners are
    // told, so that one reading it during the callback finds the new name.
    list.ZgetProjectPreset(id)->name = name;
    list.zregeneratePresetOptionNameIDList();
    list.ZnotifyPresetListeners();
}

void deletePreset(ZProjectPresetContainer& list, juce::uint16 id)
{
    // Here too the preset must exist. Buttons that use it are not touched directly; they learn of
    // the removal from the notification two lines on.
    list.ZremoveChild(list.ZgetProjectPreset(id));
    list.zregeneratePresetOptionNameIDList();
    list.ZnotifyPresetListeners();
}

// JUCE delivers change messages later, from the message loop, and merges those still pending into
// one callback. A test therefore pumps messages before it reads the count.
struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++changes; }
    int changes = 0;
};

// The binding the panel editor gives a preset recall button: the CPU system module.
std::unique_ptr<ZDSPZorvanParameterID> presetParameter(int parameter, juce::uint64 physicalID = 0)
{
    auto id = std::make_unique<ZDSPZorvanParameterID>();
    id->ZsetModuleDefinitionName(ZControlBaseComponent::C_varnelloPresetModuleDefName);
    id->ZsetDeviceProjectPermID(0);
    id->ZsetModulePermID(1);
    id->ZsetDSPModType(7);
    id->ZsetDSPChannelID(255);
    id->ZsetDSPAuxID(0);
    // The cast keeps the low eight bits, so the parameter number has to lie between 0 and 255.
    id->ZsetDSPParamID((juce::uint8) parameter);
    id->ZsetDevicePhysicalID(physicalID);
    // Comes after the last address field is set; a setter called later would need the key
    // regenerated again.
    id->ZregenerateProxyKey();
    return id;
}

// A snapshot of the property sheet, filled once in the constructor. Later changes to the control
// do not appear in it, so a test builds a new Sheet after each change it wants to see. Rows are
// indexed directly by property ID.
struct Sheet
{
    explicit Sheet(ZControlBaseComponent& control) { control.ZloadPropertyAttributes(list, true, true); }
    bool has(int id) const { return list.propertyData[id].present; }
    bool readOnly(int id) const { return list.propertyData[id].readOnly; }
    ZPropertyDataList list;
};
} // namespace

TEST(ZControlPresetButtonTest, NewButtonDefaultsAndSingleRegistration)
{
    // Declared before the buttons and so destroyed after them, which lets each button leave a list
    // that still exists.
    auto project = zproj::newProject();
    auto& list = *project->presetList;
    auto button = makeButton(project.get());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->presetButtonName.isEmpty());
    EXPECT_EQ(button->presetButtonID, 1000);
    EXPECT_TRUE(button->ZisForcingValueUpdate());
    EXPECT_FALSE(button->ZisOnline());
    EXPECT_EQ((int) button->width, 80);
    EXPECT_EQ((int) button->height, 40);
    EXPECT_EQ(listed(list, button.get()), 1);
    // Creation has already registered the button, as the count of 1 above shows, so this call is
    // the second set-up.
    button->ZobjectInitialize();
    EXPECT_EQ(listed(list, button.get()), 1) << "a second initialisation registers no second time";

    auto outside = makeButton();
    EXPECT_EQ(outside->ZgetRegisteredPresetList(), nullptr);
    outside->presetButtonName = "Kept";
    list.ZaddProjectPresetData(1, "One", false);
    EXPECT_EQ(outside->presetButtonName, "Kept") << "a button outside a project is never told";

    auto store = makeControl<ZControlPresetUpdateComponent>(C_presetStoreID, project.get());
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->ZisForcingValueUpdate());
    EXPECT_TRUE(store->ZisOnline());
    EXPECT_EQ((int) store->width, 60);
    EXPECT_EQ((int) store->height, 40);
}

TEST(ZControlPresetButtonTest, ElementTextsAndRoundTrips)
{
    auto button = makeButton();
    // An empty name is left out of the element, while the ID is written even at its default of
    // 1000.
    EXPECT_EQ(savedTwice(*button), head(112012, 80, 40) + " PRESET_ID=\"1000\">\n</COMPONENT>");
    button->ZsetPresetName("Reset Out Patch");
    button->presetButtonID = 3;
    EXPECT_EQ(savedTwice(*button),
              head(112012, 80, 40) + " PRESET_NAME=\"Reset Out Patch\" PRESET_ID=\"3\">\n</COMPONENT>");
    // The four characters XML reserves here are written as entities, and savedTwice proves that
    // they come back as plain text. The ID of 3 set above carries over.
    button->ZsetPresetName("A & \"B\" <c>");
    EXPECT_TRUE(savedTwice(*button).contains(" PRESET_NAME=\"A &amp; &quot;B&quot; &lt;c&gt;\" PRESET_ID=\"3\">"));

    auto store = makeControl<ZControlPresetUpdateComponent>(C_presetStoreID);
    EXPECT_EQ(savedTwice(*store), head(112015, 60, 40) + ">\n</COMPONENT>");

    // A failing stream fails the write at the base's or at the element's own attributes.
    for (size_t capacity : {(size_t) 10, (size_t) head(112012, 80, 40).getNumBytesAsUTF8() + 5})
    {
        zlists::FailingStream out(capacity);
        EXPECT_FALSE(button->ZupdateXMLAttribute(&out, true, false)) << capacity;
    }
}

TEST(ZControlPresetButtonTest, ReadingRules)
{
    struct Case
    {
        juce::String attributes;
        juce::String name;
        int id;
    };
    // The ID is kept to 16 bits: 65537 - 65536 gives 1, and -1 gives 65535. Leading space and a
    // plus sign are skipped and reading stops at the first non-digit, so " +7x" is 7. Text without
    // digits gives 0; only a missing attribute keeps the default 1000. Attribute names are matched
    // with their case.
    const Case cases[] = {
        {"", "", 1000},
        {" PRESET_ID=\"65537\"", "", 1},
        {" PRESET_ID=\"-1\"", "", 65535},
        {" PRESET_ID=\" +7x\"", "", 7},
        {" PRESET_ID=\"none\"", "", 0},
        {" PRESET_NAME=\"Stale\" PRESET_ID=\"4\"", "Stale", 4},
        {" preset_name=\"Other case\" PRESET_ID=\"4\"", "", 4},
    };
    for (const auto& c : cases)
    {
        const juce::String text = "<COMPONENT DEF_ID=\"112012\"" + c.attributes + "/>";
        auto button = readAs<ZControlPresetButtonComponent>(text);
        ASSERT_NE(button, nullptr) << text;
        EXPECT_EQ(button->presetButtonName, c.name) << text;
        EXPECT_EQ((int) button->presetButtonID, c.id) << text;
    }
}

TEST(ZControlPresetButtonTest, CaptionsFollowRenameDeleteAndReAdd)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto project = zproj::newProject();
    auto& list = *project->presetList;
    ASSERT_TRUE(list.ZaddProjectPresetData(3, "Night", false));
    ASSERT_TRUE(list.ZaddProjectPresetData(5, "Day", false));

    // A stale name from the file stays until the list speaks.
    auto a = readAs<ZControlPresetButtonComponent>("<COMPONENT DEF_ID=\"112012\" PRESET_NAME=\"Old\" PRESET_ID=\"3\"/>",
                                                   project.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->presetButtonName, "Old");
    auto b = makeButton(project.get());
    auto c = makeButton(project.get());
    auto powerOff = makeButton(project.get());
    auto powerOff200 = makeButton(project.get());
    // Assigning the ID does not refresh the caption. That happens at the next notification from
    // the list, which is why c gets its name by hand below.
    b->presetButtonID = 3;
    c->presetButtonID = 5;
    powerOff200->presetButtonID = 200;
    c->ZsetPresetName("Day");
    ChangeCounter changes;
    // Attached after the presets were added and the buttons set up, so the count covers the rename
    // alone.
    a->addChangeListener(&changes);

    renamePreset(list, 3, "Evening");
    for (auto* button : {a.get(), b.get()})
    {
        EXPECT_EQ(button->presetButtonName, "Evening");
        EXPECT_EQ(button->presetButtonID, 3);
    }
    EXPECT_EQ(c->presetButtonName, "Day");
    // Neither 1000, the default, nor 200 is in the list, yet both get this fixed caption instead
    // of "Invalid Preset".
    EXPECT_EQ(powerOff->presetButtonName, "Last Power Off Value");
    EXPECT_EQ(powerOff200->presetButtonName, "Last Power Off Value");
    ztest::pumpMessages();
    EXPECT_EQ(changes.changes, 1) << "the widget is told to repaint its caption";

    deletePreset(list, 3);
    for (auto* button : {a.get(), b.get()})
    {
        EXPECT_EQ(button->presetButtonName, "Invalid Preset");
        EXPECT_EQ(button->presetButtonID, 3) << "the ID stays";
    }
    EXPECT_EQ(c->presetButtonName, "Day");
    EXPECT_TRUE(log.contains("ZProjectPresetContainer::ZgetPresetName: Cannot locate preset:3"));

    // Adding a preset tells the listeners by itself, so no separate notification follows. Because
    // a and b kept ID 3 after the deletion, they pick up the new name.
    ASSERT_TRUE(list.ZaddProjectPresetData(3, "Again", true));
    EXPECT_EQ(a->presetButtonName, "Again");
    EXPECT_EQ(b->presetButtonName, "Again");

    // Told by anything but a preset list, the caption empties.
    a->ZpresetModified(nullptr);
    EXPECT_TRUE(a->presetButtonName.isEmpty());
    a->ZpresetModified(project.get());
    EXPECT_TRUE(a->presetButtonName.isEmpty());
    ztest::pumpMessages();
    // The counter is declared after the button and dies before it, so it is detached while both
    // still exist.
    a->removeChangeListener(&changes);
}

TEST(ZControlPresetButtonTest, DeletedButtonLeavesTheListAndOutlivesIt)
{
    auto project = zproj::newProject();
    auto& list = *project->presetList;
    // The list may already hold other listeners, such as the project removed from it further down,
    // so the test compares against this count and not against zero.
    const int before = list.presetListeners.size();
    auto gone = makeButton(project.get());
    auto kept = makeButton(project.get());
    kept->presetButtonID = 7;
    EXPECT_EQ(list.presetListeners.size(), before + 2);
    gone.reset();
    EXPECT_EQ(list.presetListeners.size(), before + 1);
    EXPECT_EQ(listed(list, kept.get()), 1);
    // The notification goes through all the listeners, so an entry left behind for the destroyed
    // button would be called here.
    ASSERT_TRUE(list.ZaddProjectPresetData(7, "Seven", false));
    EXPECT_EQ(kept->presetButtonName, "Seven");

    // A list destroyed before its buttons: they forget it, and their destruction touches nothing.
    auto orphan = makeButton(project.get());
    {
        auto leaving = std::move(project->presetList);
        project->presetList = std::make_unique<ZProjectPresetContainer>();
        // Takes the project itself off the old list, which the closing brace then destroys. The
        // two buttons are still registered at that moment.
        leaving->ZremovePresetListener(project.get());
    }
    // Null, and not the replacement list: a button does not move over to the new one by itself.
    EXPECT_EQ(kept->ZgetRegisteredPresetList(), nullptr);
    EXPECT_EQ(orphan->ZgetRegisteredPresetList(), nullptr);
    orphan.reset();
    kept.reset();
}

TEST(ZControlPresetButtonTest, ProjectTakesDownItsListBeforeThePanelButtons)
{
    auto project = zproj::newProject();
    auto* device = zpanel::placeDevice<ZTolmarControlDevice>(*project, 701012, "Foyer");
    ASSERT_NE(device, nullptr);
    auto* page = dynamic_cast<ZBaseContainer*>(device->children.getFirst());
    ASSERT_NE(page, nullptr);
    // The container is the device's page, not the project, so the button has to find the preset
    // list through the objects above it.
    auto button = makeButton(device->children.getFirst());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ZgetRegisteredPresetList(), project->presetList.get());
    // The page owns the button from here on and the local pointer is empty, so destroying the
    // project destroys the button too.
    ASSERT_TRUE(page->ZaddChild(std::move(button)));
    ASSERT_TRUE(project->presetList->ZaddProjectPresetData(1, "One", false));
    project.reset(); // the list goes first, then the devices with their pages
}

TEST(ZControlPresetButtonTest, CloneCopiesNameAndIDOnlyIntoAPresetButton)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto project = zproj::newProject();
    // The source stands outside any project and the copy inside one, so a list registration copied
    // by mistake would show up as null in the copy.
    auto source = makeButton();
    source->ZsetPresetName("Night");
    source->presetButtonID = 9;
    source->maxValue = 50;
    auto copy = makeButton(project.get());
    source->ZobjectClone(copy.get(), true);
    EXPECT_EQ(copy->presetButtonName, "Night");
    EXPECT_EQ(copy->presetButtonID, 9);
    EXPECT_EQ(copy->maxValue, 50);
    EXPECT_EQ(copy->ZgetRegisteredPresetList(), project->presetList.get()) << "registered by its own set-up";
    EXPECT_EQ(writeControl(*copy), writeControl(*source));
    // Checked before the clone into a text box below, which writes this very message to the same
    // log.
    EXPECT_FALSE(log.contains("Invalid object type"));

    // The base class copies its part before the target's class is checked, so a wrong target still
    // receives maxValue and the error follows.
    auto other = makeControl<ZControlTextBoxComponent>(116004);
    source->ZobjectClone(other.get(), true);
    EXPECT_EQ(other->maxValue, 50) << "the base part is copied";
    EXPECT_TRUE(log.contains("ZControlPresetButtonComponent::ZobjectClone: Invalid object type!"));

    auto store = makeControl<ZControlPresetUpdateComponent>(C_presetStoreID);
    auto storeCopy = makeControl<ZControlPresetUpdateComponent>(C_presetStoreID);
    store->maxValue = 12;
    store->ZobjectClone(storeCopy.get(), true);
    EXPECT_EQ(writeControl(*storeCopy), writeControl(*store));
}

TEST(ZControlPresetButtonTest, SheetShowsTheBindingReadOnlyWithoutTheRange)
{
    auto project = zproj::newProject();
    auto button = makeButton(project.get());
    button->ZaddDSPParameter(presetParameter(0));
    button->toAllDevices = true;
    Sheet sheet(*button);
    // Rows 23, 24 and 25 are the maximum, minimum and step, and 19 is the target list. A recall
    // button offers none of them, even when bound.
    for (int id : {23, 24, 25, 19})
        EXPECT_FALSE(sheet.has(id)) << id;
    for (int id : {13, 14, 15, 16, 17, 18})
    {
        EXPECT_TRUE(sheet.has(id)) << id;
        EXPECT_TRUE(sheet.readOnly(id)) << id;
    }
    EXPECT_TRUE(sheet.has(95));

    auto store = makeControl<ZControlPresetUpdateComponent>(C_presetStoreID, project.get());
    store->ZaddDSPParameter(presetParameter(6));
    Sheet storeSheet(*store);
    // The store button is the reverse case: it has the range and target list rows but lacks 13,
    // 14, 17 and 18. Rows 15, 16 and 95 appear for both.
    for (int id : {23, 24, 25, 19, 15, 16, 95})
        EXPECT_TRUE(storeSheet.has(id)) << id;
    for (int id : {13, 14, 17, 18})
        EXPECT_FALSE(storeSheet.has(id)) << id;
}

TEST(ZControlPresetButtonTest, EveryPressSendsThePresetID)
{
    // Declared before the button so that it outlives it and can still be asked for the recorded
    // writes.
    RecordingProxies proxies;
    auto button = makeButton();
    button->ZaddDSPParameter(presetParameter(0, 21));
    button->presetButtonID = 3;
    ASSERT_TRUE(button->zremapAllDSPProxy());
    ASSERT_EQ(button->ZgetDSPProxies().size(), 1);
    auto* proxy = button->ZgetDSPProxies()[0];
    button->ZupdateNetworkDSPValue((int) button->presetButtonID);
    // The same value a second time. An unforced control could drop it as unchanged, but a recall
    // button must send its preset on every press, so two writes are expected, each with the force
    // flag.
    button->ZupdateNetworkDSPValue((int) button->presetButtonID);
    ASSERT_EQ(writesOf(proxy).size(), 2u);
    for (const auto& write : writesOf(proxy))
    {
        EXPECT_EQ(write.value, juce::var(3));
        EXPECT_TRUE(write.force);
    }
}
