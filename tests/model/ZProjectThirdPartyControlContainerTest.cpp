// The third-party control list: adding and renaming rules, sorted lists, the
// THIRD_PARTY_CONTROL element and its round trip.
#include "ZProjectListsTestSupport.h"
#include "core/ZUniqueName.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"

using zlists::create;
using zlists::LogCapture;
using zlists::parse;
using zlists::write;

namespace
{
void setParameter(ZDSPZorvanParameterID& id, juce::uint16 device, juce::uint16 module, juce::uint8 type,
                  juce::uint8 parameter)
{
    id.ZsetModuleDefinitionName(juce::String("EQ"));
    id.ZsetDeviceProjectPermID(device);
    id.ZsetModulePermID(module);
    id.ZsetDSPModType(type);
    id.ZsetDSPParamID(parameter);
}

std::unique_ptr<ZProjectThirdPartyControlContainer> newList()
{
    return create<ZProjectThirdPartyControlContainer>(130016);
}

ZProjectThirdPartyControlComponent* addControl(ZProjectThirdPartyControlContainer& list, const juce::String& name,
                                               juce::uint16 device, juce::uint8 parameter, int precision = 0)
{
    auto entry = create<ZProjectThirdPartyControlComponent>(78105, &list);
    entry->name = name;
    entry->precision = precision;
    setParameter(entry->parameterID, device, 7, 2, parameter);
    auto* raw = entry.release();
    EXPECT_TRUE(list.ZaddChild(std::unique_ptr<ZBaseObject>(raw)));
    return raw;
}

const char* const C_goldenList =
    "\n<THIRD_PARTY_CONTROL DEF_ID=\"130016\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\""
    " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" CONTAINER_WIDTH=\"3000\" CONTAINER_HEIGHT=\"2000\""
    " NAME=\"Name\">"
    "\n<THIRD_PARTY_CONTROL_OBJECT DEF_ID=\"78105\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" WIDTH=\"10\" HEIGHT=\"10\""
    " COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" NAME=\"Gain &quot;L&quot;\""
    " PRECISION=\"2\" DSP_TYPE=\"0\" MN=\"EQ\" MID=\"7\" DEVICE_PERM_ID=\"3\" MT=\"2\" C=\"0\" A=\"0\" P=\"4\">"
    "\n</THIRD_PARTY_CONTROL_OBJECT>"
    "\n<THIRD_PARTY_CONTROL_OBJECT DEF_ID=\"78105\" COMP_ID=\"2\" DISPLAY_ORDER=\"1\" WIDTH=\"10\" HEIGHT=\"10\""
    " COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" NAME=\"Mute\""
    " PRECISION=\"0\" DSP_TYPE=\"0\" MN=\"EQ\" MID=\"7\" DEVICE_PERM_ID=\"3\" MT=\"2\" C=\"0\" A=\"0\" P=\"5\">"
    "\n</THIRD_PARTY_CONTROL_OBJECT>"
    "\n</THIRD_PARTY_CONTROL>";

const char* const C_usedMessage = "Control object name has already been used. Please select a different name.";
} // namespace

TEST(ZProjectThirdPartyControlContainer, CreatedByBothIDsWithANameSet)
{
    for (ZorvanObjectID id : {78104, 130016})
    {
        auto list = create<ZProjectThirdPartyControlContainer>(id);
        ASSERT_NE(list, nullptr) << id;
        EXPECT_NE(list->uniqueNames, nullptr);
        EXPECT_EQ(list->selectionTree, 0);
    }
    for (ZorvanObjectID id : {78105, 114000})
    {
        auto entry = create<ZProjectThirdPartyControlComponent>(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_EQ(entry->precision, 0);
        EXPECT_EQ(entry->guiObjectID, Z_OBJECT_ID_NONE);
    }
}

TEST(ZProjectThirdPartyControlContainer, AddingAParameterIsCheckedFirst)
{
    auto list = newList();
    ZDSPZorvanParameterID meter;
    setParameter(meter, 3, 9, 1, 0);
    juce::String message = "unchanged";
    EXPECT_FALSE(list->ZaddControlParameterOkay(&meter, message));
    EXPECT_EQ(message, "Control parameter not supported by 3rd party control protocol.");

    ZDSPZorvanParameterID gain;
    setParameter(gain, 3, 7, 2, 4);
    message = "unchanged";
    EXPECT_TRUE(list->ZaddControlParameterOkay(&gain, message));
    EXPECT_EQ(message, "unchanged");

    addControl(*list, "Gain", 3, 4);
    EXPECT_FALSE(list->ZaddControlParameterOkay(&gain, message));
    EXPECT_EQ(message, "Control parameter already exists.");
}

TEST(ZProjectThirdPartyControlContainer, RenameRules)
{
    auto list = newList();
    auto* gain = addControl(*list, "Gain", 1, 1);
    auto* mute = addControl(*list, "Mute", 1, 2);
    ZDSPZorvanParameterID missing;
    setParameter(missing, 1, 7, 2, 99);

    struct Case
    {
        ZDSPZorvanParameterID* id;
        const char* name;
        bool result;
        const char* message;
        const char* gainName;
    };
    const Case cases[] = {
        {&gain->parameterID, "Gain", true, "", "Gain"},
        {&gain->parameterID, "Mute", false, C_usedMessage, "Gain"},
        {&gain->parameterID, "MUTE", false, C_usedMessage, "Gain"},
        {&gain->parameterID, "", false, "Control object name cannot be empty. Please retry.", "Gain"},
        {&missing, "Other", false, "Cannot rename control object. Object NOT found.", "Gain"},
        {nullptr, "Other", false, "Cannot rename control object. Object NOT found.", "Gain"},
        {&gain->parameterID, "Level", true, "", "Level"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        juce::String name = c.name;
        juce::String message;
        EXPECT_EQ(list->ZrenameControlObjectName(c.id, name, message), c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(gain->name, c.gainName);
        EXPECT_EQ(mute->name, "Mute");
    }
}

TEST(ZProjectThirdPartyControlContainer, RenameReleasesTheOldName)
{
    auto list = newList();
    auto* gain = addControl(*list, "Gain", 1, 1);
    auto* mute = addControl(*list, "Mute", 1, 2);
    list->modified = false;
    juce::String name = "Level";
    juce::String message;
    ASSERT_TRUE(list->ZrenameControlObjectName(&gain->parameterID, name, message));
    EXPECT_TRUE(list->modified);
    EXPECT_FALSE(list->uniqueNames->ZisNameUsed("Gain"));
    EXPECT_TRUE(list->uniqueNames->ZisNameUsed("Level"));
    EXPECT_EQ(list->uniqueNames->ZgetNumNames(), 2);

    name = "Gain";
    EXPECT_TRUE(list->ZrenameControlObjectName(&mute->parameterID, name, message));
    EXPECT_EQ(mute->name, "Gain");
    auto* added = addControl(*list, "Mute", 1, 3);
    EXPECT_EQ(added->name, "Mute");
}

TEST(ZProjectThirdPartyControlContainer, SortedListsByNameAndByDevice)
{
    auto list = newList();
    list->uniqueNames.reset(); // without a name set, names may repeat
    auto* b = addControl(*list, "b", 5, 1);
    auto* a1 = addControl(*list, "a", 2, 2);
    auto* a2 = addControl(*list, "a", 9, 3);

    juce::Array<ZProjectThirdPartyControlComponent*> byName;
    list->Zfill3rdPartyControlList(byName, true);
    ASSERT_EQ(byName.size(), 3);
    EXPECT_EQ(byName[0]->name, "a");
    EXPECT_EQ(byName[1]->name, "a");
    EXPECT_EQ(byName[2], b);

    juce::Array<ZProjectThirdPartyControlComponent*> byDevice;
    list->Zfill3rdPartyControlList(byDevice, false);
    EXPECT_EQ(byDevice, juce::Array<ZProjectThirdPartyControlComponent*>(a1, b, a2));
}

// Entries already in order take a shortcut; every order, with repeated names and devices, must come
// out as one sorted insert after another puts it.
TEST(ZProjectThirdPartyControlContainer, SortedListsKeepTheOrderOfSortedInserts)
{
    struct Plain
    {
        bool byName;
        int compareElements(ZProjectThirdPartyControlComponent* a, ZProjectThirdPartyControlComponent* b) const
        {
            if (byName)
                return a->name.compare(b->name);
            const auto da = a->parameterID.ZgetDeviceProjectPermID(), db = b->parameterID.ZgetDeviceProjectPermID();
            return da < db ? -1 : (da > db ? 1 : 0);
        }
    };
    juce::Random random(11);
    for (int round = 0; round < 40; ++round)
    {
        auto list = newList();
        list->uniqueNames.reset();
        const int count = 1 + random.nextInt(30), spread = 1 + random.nextInt(round < 20 ? 4 : 60);
        // Half the rounds in ascending order, the rest shuffled.
        for (int i = 0; i < count; ++i)
        {
            const int key = round % 2 == 0 ? i * spread / count : random.nextInt(spread);
            addControl(*list, "n" + juce::String(key).paddedLeft('0', 3), (juce::uint16) (1 + key), 1);
        }
        for (bool byName : {true, false})
        {
            juce::Array<ZProjectThirdPartyControlComponent*> filled, expected;
            list->Zfill3rdPartyControlList(filled, byName);
            Plain plain{byName};
            for (auto* child : list->children)
                expected.addSorted(plain, dynamic_cast<ZProjectThirdPartyControlComponent*>(child));
            EXPECT_EQ(filled, expected) << "round " << round << (byName ? " by name" : " by device");
        }
    }
}

TEST(ZProjectThirdPartyControlContainer, RoundTripAndMissingPrecision)
{
    auto list = newList();
    addControl(*list, "Gain \"L\"", 3, 4, 2);
    addControl(*list, "Mute", 3, 5);
    const juce::String saved = write(*list);
    EXPECT_EQ(saved, C_goldenList);

    auto loaded = newList();
    ASSERT_TRUE(loaded->ZloadXML(parse(saved).get()));
    EXPECT_EQ(write(*loaded), saved);
    auto* first = dynamic_cast<ZProjectThirdPartyControlComponent*>(loaded->children[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->precision, 2);
    EXPECT_EQ(first->parameterID.ZgetDeviceProjectPermID(), 3);
    EXPECT_EQ(first->parameterID.ZgetDSPParamID(), 4);

    auto old = parse("<THIRD_PARTY_CONTROL DEF_ID=\"78104\">"
                     "<THIRD_PARTY_CONTROL_OBJECT DEF_ID=\"114000\" NAME=\"Old\"/>"
                     "<OTHER DEF_ID=\"78105\" NAME=\"Skipped\"/>"
                     "</THIRD_PARTY_CONTROL>");
    auto fromOld = newList();
    ASSERT_TRUE(fromOld->ZloadXML(old.get()));
    ASSERT_EQ(fromOld->children.size(), 1);
    auto* entry = dynamic_cast<ZProjectThirdPartyControlComponent*>(fromOld->children[0]);
    EXPECT_EQ(entry->precision, 0);
    EXPECT_TRUE(write(*entry).contains(" NAME=\"Old\" PRECISION=\"0\""));
}

TEST(ZProjectThirdPartyControlContainer, CloneCopiesNameParameterAndPrecision)
{
    auto list = newList();
    addControl(*list, "Gain", 3, 4, 3);
    auto target = newList();
    list->ZcontainerClone(target.get());
    ASSERT_EQ(target->children.size(), 1);
    auto* copy = dynamic_cast<ZProjectThirdPartyControlComponent*>(target->children[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Gain");
    EXPECT_EQ(copy->precision, 3);
    auto* source = dynamic_cast<ZProjectThirdPartyControlComponent*>(list->children[0]);
    EXPECT_TRUE(copy->parameterID.ZisTheSame(&source->parameterID));

    LogCapture log;
    copy->ZobjectClone(list.get(), false);
    EXPECT_EQ(log.count("ZProjectThirdPartyControlComponent::ZobjectClone: Invalid object type!"), 1);
}

TEST(ZProjectThirdPartyControlContainer, FailedWritesAreReported)
{
    auto list = newList();
    addControl(*list, "Gain", 3, 4, 3);
    const size_t full = (size_t) write(*list).getNumBytesAsUTF8();
    for (size_t capacity : {(size_t) 0, (size_t) 100, full / 2, full - 25, full - 1})
    {
        zlists::FailingStream stream(capacity);
        EXPECT_FALSE(list->ZupdateXML(&stream, true, false, false)) << capacity;
    }
}

TEST(ZProjectThirdPartyControlContainer, ForeignObjectsAreRefused)
{
    auto list = newList();
    auto xml = parse("<THIRD_PARTY_CONTROL DEF_ID=\"130016\">"
                     "<THIRD_PARTY_CONTROL_OBJECT DEF_ID=\"78101\" NAME=\"A preset\"/>"
                     "</THIRD_PARTY_CONTROL>");
    LogCapture log;
    EXPECT_FALSE(list->ZloadXML(xml.get()));
    EXPECT_EQ(list->children.size(), 0);
    EXPECT_EQ(log.count("ZProjectThirdPartyControlContainer::ZaddChild: Not a control object. Object ID:78101"), 1);
}
