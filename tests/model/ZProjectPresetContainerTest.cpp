// The project preset list: adding rules, the preset table, the option list, listeners,
// the PROJECT_PRESET_LIST element and its round trip.
#include "ZProjectListsTestSupport.h"
#include "model/project/ZProjectPresetContainer.h"

using zlists::create;
using zlists::LogCapture;
using zlists::parse;
using zlists::write;

namespace
{
// Goes through the object factory, so the class registered for 78100 is what gets tested. The
// result is null if that class is of another type, hence the null check in the first test.
std::unique_ptr<ZProjectPresetContainer> newList()
{
    return create<ZProjectPresetContainer>(78100);
}

// Notes each call twice: the calling list in its own `calls`, and its tag in an `order` array held
// by reference. Listeners given the same array therefore show their relative call order.
struct RecordingListener : ZProjectPresetContainerListener
{
    void ZpresetModified(ZBaseObject* list) override
    {
        calls.add(list);
        order.add(tag);
        // Unregisters while the list is still notifying, so the list's walk over its listeners has
        // to cope with one vanishing mid-call.
        if (removeSelf != nullptr)
            removeSelf->ZremovePresetListener(this);
    }
    juce::Array<ZBaseObject*> calls;
    juce::Array<int>& order;
    int tag;
    ZProjectPresetContainer* removeSelf = nullptr;
    RecordingListener(juce::Array<int>& o, int t) : order(o), tag(t) {}
};

// Attribute order, the newline before each tag and the escaping of & and quotes are all part of
// the expected bytes. COMP_ID counts from 1 and DISPLAY_ORDER from 0, while ID is the preset's own
// number, here 0 and 3.
const char* const C_goldenList =
    "\n<PROJECT_PRESET_LIST DEF_ID=\"78100\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\""
    " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" CONTAINER_WIDTH=\"0\" CONTAINER_HEIGHT=\"0\""
    " NAME=\"Name\" LAST_ONLINE=\"3\" LAST_OFFLINE=\"1000\">"
    "\n<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" ID=\"0\""
    " NAME=\"Morning &amp; &quot;Eve&quot;\" NOMUTE=\"FALSE\">\n</PROJECT_PRESET>"
    "\n<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"2\" DISPLAY_ORDER=\"1\" ID=\"3\" NAME=\"Night\""
    " NOMUTE=\"TRUE\">\n</PROJECT_PRESET>"
    "\n</PROJECT_PRESET_LIST>";
} // namespace

TEST(ZProjectPresetContainer, NewListHasOnlyTheLastPowerOffOption)
{
    auto list = newList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->children.size(), 0);
    EXPECT_EQ(list->lastOnlinePreset, 1000);
    EXPECT_EQ(list->lastOfflinePreset, 1000);
    EXPECT_EQ(list->optionNames, juce::StringArray("Last Power Off Value"));
    // An option ID is the preset ID plus one, so the fixed power-off entry, preset 200, appears as
    // 201.
    EXPECT_EQ(list->optionIDs, juce::Array<int>(201));
    EXPECT_EQ(list->ZBaseContainer::width, 0);
    EXPECT_EQ(list->ZBaseContainer::height, 0);
}

TEST(ZProjectPresetContainer, WritesTheGoldenElementAndReadsItBackByteForByte)
{
    auto list = newList();
    ASSERT_TRUE(list->ZaddProjectPresetData(0, "Morning & \"Eve\"", false));
    ASSERT_TRUE(list->ZaddProjectPresetData(3, "Night", true));
    // Only the online value is changed, so the golden text holds 3 beside the untouched 1000 and a
    // mix-up of the two attributes would show.
    list->lastOnlinePreset = 3;
    const juce::String saved = write(*list);
    // Checked against the fixed text before reloading: a round trip alone would still pass if
    // writer and reader shared the same mistake.
    EXPECT_EQ(saved, C_goldenList);

    auto xml = parse(saved);
    auto loaded = newList();
    ASSERT_TRUE(loaded->ZloadXML(xml.get()));
    EXPECT_EQ(write(*loaded), saved);
    EXPECT_EQ(loaded->lastOnlinePreset, 3);
    EXPECT_EQ(loaded->ZgetPresetTableName(0), "Morning & \"Eve\"");
    EXPECT_EQ(loaded->ZgetPresetTableName(3), "Night");
    EXPECT_FALSE(loaded->ZgetProjectPreset(0)->noMute);
    EXPECT_EQ(loaded->optionNames, juce::StringArray("Last Power Off Value", "Morning & \"Eve\"", "Night"));
    // Loading rebuilds the options too: the fixed 201 comes first, then 0 + 1 = 1 and 3 + 1 = 4.
    EXPECT_EQ(loaded->optionIDs, juce::Array<int>(201, 1, 4));
}

TEST(ZProjectPresetContainer, RefusedAddsChangeNothing)
{
    struct Case
    {
        int id;
        const char* name;
        const char* log;
    };
    // Each case breaks one rule against a list that already holds preset 1, "First". The last two
    // show that a taken ID with a new name, or a free ID with a taken name, is enough for refusal.
    const Case cases[] = {
        {201, "Other", "ZProjectPresetContainer::ZaddProjectPresetData: Invalid preset ID:201"},
        {200, "Other", "ZProjectPresetContainer::ZaddProjectPresetData: Invalid preset ID:200"},
        {7, "", "ZProjectPresetContainer::ZaddProjectPresetData: Preset name cannot be empty string."},
        {1, "Other", "ZProjectPresetContainer::ZaddProjectPresetData: Duplicate ID or name"},
        {9, "First", "ZProjectPresetContainer::ZaddProjectPresetData: Duplicate ID or name"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        auto list = newList();
        ASSERT_TRUE(list->ZaddProjectPresetData(1, "First", true));
        juce::Array<int> order;
        RecordingListener listener(order, 1);
        // Registered after the valid add, so `order` stays empty unless the refused add notifies.
        list->ZaddPresetListener(&listener);
        LogCapture log;
        EXPECT_FALSE(list->ZaddProjectPresetData((juce::uint16) c.id, c.name, true));
        EXPECT_EQ(log.count(c.log), 1);
        EXPECT_EQ(list->children.size(), 1);
        EXPECT_EQ(list->optionIDs, juce::Array<int>(201, 2));
        EXPECT_TRUE(order.isEmpty());
    }
}

TEST(ZProjectPresetContainer, ListenersHearOfNewPresetsLastRegisteredFirst)
{
    auto list = newList();
    juce::Array<int> order;
    // All three share `order`, and their tags tell them apart.
    RecordingListener first(order, 1), second(order, 2), third(order, 3);
    list->ZaddPresetListener(&first);
    list->ZaddPresetListener(&second);
    list->ZaddPresetListener(&second); // once only
    list->ZaddPresetListener(&third);
    // The last registered is called first, so this removal happens while `second` and `first` are
    // still waiting for their calls.
    third.removeSelf = list.get(); // leaves during its own call
    ASSERT_TRUE(list->ZaddProjectPresetData(4, "Four", true));
    // A single 2 shows that the repeated registration was ignored.
    EXPECT_EQ(order, juce::Array<int>(3, 2, 1));
    EXPECT_EQ(first.calls, juce::Array<ZBaseObject*>(static_cast<ZBaseObject*>(list.get())));
    EXPECT_EQ(list->presetListeners.size(), 2);
}

TEST(ZProjectPresetContainer, PresetNamesOfSpecialAndUnknownIDs)
{
    auto list = newList();
    ASSERT_TRUE(list->ZaddProjectPresetData(2, "Two", true));
    LogCapture log;
    // Both 1000 and 200 resolve to the power-off text although the list holds no such preset.
    EXPECT_EQ(list->ZgetPresetName(1000), "Last Power Off Value");
    EXPECT_EQ(list->ZgetPresetName(200), "Last Power Off Value");
    EXPECT_EQ(list->ZgetPresetName(2), "Two");
    EXPECT_EQ(list->ZgetPresetName(5), "Invalid Preset");
    // Counting the bare prefix as well shows that the lookups of 1000, 200 and 2 logged nothing.
    EXPECT_EQ(log.count("ZProjectPresetContainer::ZgetPresetName: Cannot locate preset:"), 1);
    EXPECT_EQ(log.count("ZProjectPresetContainer::ZgetPresetName: Cannot locate preset:5"), 1);
}

TEST(ZProjectPresetContainer, RemovingAPresetFreesItsIDAndName)
{
    auto list = newList();
    ASSERT_TRUE(list->ZaddProjectPresetData(2, "Two", true));
    ASSERT_TRUE(list->ZaddProjectPresetData(5, "Five", true));
    list->ZremoveChild(list->ZgetProjectPreset(2));
    EXPECT_EQ(list->children.size(), 1);
    EXPECT_EQ(list->ZgetPresetTableName(2), "");
    EXPECT_EQ(list->ZgetPresetTableName(5), "Five");
    // The remaining preset moves up from display order 1 to 0.
    EXPECT_EQ(list->ZgetProjectPreset(5)->displayOrder, 0);
    // Direct removal leaves the option list until it is rebuilt.
    EXPECT_EQ(list->optionIDs, juce::Array<int>(201, 3, 6));
    list->zregeneratePresetOptionNameIDList();
    EXPECT_EQ(list->optionIDs, juce::Array<int>(201, 6));
    // The two adds reuse the freed ID and the freed name separately, so a leftover of either would
    // make one of them fail.
    EXPECT_TRUE(list->ZaddProjectPresetData(2, "Five again", true));
    EXPECT_TRUE(list->ZaddProjectPresetData(3, "Two", true));
}

TEST(ZProjectPresetContainer, PresetsOfOldFilesAboveTheUserRangeLoadAndCanBeRemoved)
{
    // A preset without attributes of its own reads as the last power-off entry (ID 200).
    const juce::String text = "<PROJECT_PRESET_LIST DEF_ID=\"78100\">"
                              "<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"1\" NOMUTE=\"true\"/>"
                              "<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"2\" ID=\"4\" NAME=\"Four\" NOMUTE=\"true\"/>"
                              "</PROJECT_PRESET_LIST>";
    auto xml = parse(text);
    auto list = newList();
    LogCapture log;
    // ID 200 is refused by ZaddProjectPresetData, but a load logs it and keeps the preset, so the
    // file still opens.
    ASSERT_TRUE(list->ZloadXML(xml.get()));
    EXPECT_EQ(log.count("ZProjectPresetContainer::ZaddChild: Invalid preset ID or name"), 1);
    // Missing attributes read as 200, not as the 1000 a new list starts with.
    EXPECT_EQ(list->lastOnlinePreset, 200);
    EXPECT_EQ(list->lastOfflinePreset, 200);
    auto* powerOff = list->ZgetProjectPreset(200);
    ASSERT_NE(powerOff, nullptr);
    EXPECT_EQ(powerOff->name, "");
    EXPECT_FALSE(powerOff->noMute);
    EXPECT_FALSE(list->ZgetProjectPreset(4)->noMute); // only "TRUE" sets the flag
    // 201 appears twice: once as the fixed entry and once for the loaded preset, 200 + 1. Preset 4
    // gives 5.
    EXPECT_EQ(list->optionIDs, juce::Array<int>(201, 201, 5));

    juce::MemoryOutputStream out;
    ASSERT_TRUE(powerOff->ZupdateXML(&out, true, false, false));
    // For ID 200 the ID, NAME and NOMUTE attributes are left out, which is the form that reads
    // back as ID 200.
    EXPECT_EQ(out.toString(),
              "\n<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\">\n</PROJECT_PRESET>");

    list->ZremoveChild(powerOff);
    EXPECT_EQ(list->children.size(), 1);
    EXPECT_EQ(list->ZgetProjectPreset(200), nullptr);
}

TEST(ZProjectPresetContainer, TableFollowsTheRemainingPresetOfADuplicatedID)
{
    const juce::String text = "<PROJECT_PRESET_LIST DEF_ID=\"78100\">"
                              "<PROJECT_PRESET DEF_ID=\"78101\" ID=\"7\" NAME=\"A\"/>"
                              "<PROJECT_PRESET DEF_ID=\"78101\" ID=\"7\" NAME=\"B\"/>"
                              "</PROJECT_PRESET_LIST>";
    auto xml = parse(text);
    auto list = newList();
    ASSERT_TRUE(list->ZloadXML(xml.get()));
    // Both presets load, and the later one takes the table entry for ID 7.
    EXPECT_EQ(list->ZgetPresetTableName(7), "B");
    // Removed by position, since a lookup by ID could not say which of the two is meant. The entry
    // must then fall back to "A" instead of being blanked.
    list->ZremoveChild(list->children[1]);
    EXPECT_EQ(list->ZgetPresetTableName(7), "A");
}

TEST(ZProjectPresetContainer, PasteMaskAndClone)
{
    auto list = newList();
    // The argument is tested as bits: 4 and 7 contain bit 4 and are accepted, while 3 (binary 011)
    // lacks it.
    EXPECT_TRUE(list->ZallowComponentPaste(4));
    EXPECT_TRUE(list->ZallowComponentPaste(7));
    EXPECT_FALSE(list->ZallowComponentPaste(3));

    // `noMute` is false here because a new preset starts with true, so the copy shows that the
    // flag was really carried over.
    ASSERT_TRUE(list->ZaddProjectPresetData(9, "Nine", false));
    auto copy = create<ZProjectPreset>(78101);
    list->ZgetProjectPreset(9)->ZobjectClone(copy.get(), false);
    EXPECT_EQ(copy->presetID, 9);
    EXPECT_EQ(copy->name, "Nine");
    EXPECT_FALSE(copy->noMute);

    LogCapture log;
    list->ZgetProjectPreset(9)->ZobjectClone(list.get(), false);
    EXPECT_EQ(log.count("ZProjectPreset::ZobjectClone: Invalid object type!"), 1);
}

TEST(ZProjectPresetContainer, NewPresetIsInitialisedAsNoPreset)
{
    auto preset = create<ZProjectPreset>(78101);
    ASSERT_NE(preset, nullptr);
    // 1000 is also what a new list holds in lastOnlinePreset and lastOfflinePreset.
    EXPECT_EQ(preset->presetID, 1000);
    EXPECT_EQ(preset->name, "");
    EXPECT_TRUE(preset->noMute);
    EXPECT_EQ(preset->guiObjectID, Z_OBJECT_ID_NONE);
}

TEST(ZProjectPresetContainer, FailedWritesAreReported)
{
    auto list = newList();
    ASSERT_TRUE(list->ZaddProjectPresetData(1, "One", true));
    const int full = write(*list).getNumBytesAsUTF8();
    // The limits fall at different depths: 0 stops the first write, 40 and 200 end inside the
    // list's opening tag, full - 30 inside the preset's closing tag and full - 1 at the list's own
    // closing tag. A failure at each depth must reach the return value.
    for (int capacity : {0, 40, 200, full - 30, full - 1})
    {
        zlists::FailingStream stream((size_t) capacity);
        EXPECT_FALSE(list->ZupdateXML(&stream, true, false, false)) << capacity;
    }
    // The stream refuses a write only when it would exceed the capacity, so exactly `full` bytes
    // must succeed. This shows that the failures above came from the limit.
    zlists::FailingStream stream((size_t) full);
    EXPECT_TRUE(list->ZupdateXML(&stream, true, false, false));
}

TEST(ZProjectPresetContainer, ForeignObjectsAreRefused)
{
    auto list = newList();
    auto entry = create<ZBaseObject>(78103);
    LogCapture log;
    // Ownership moves into the call, so the test keeps no pointer to the refused object and checks
    // the child count and the log instead.
    EXPECT_FALSE(list->ZaddChild(std::move(entry)));
    EXPECT_EQ(list->children.size(), 0);
    EXPECT_EQ(log.count("ZProjectPresetContainer::ZaddChild: Not a project preset. Object ID:78103"), 1);
}
