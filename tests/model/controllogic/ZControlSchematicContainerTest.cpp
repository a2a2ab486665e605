// The control schematic as a document: its attributes, its blocks and links in the file, the
// paste rule, the device type of added blocks and the generic protocols its I/O blocks use.
#include "ZCTLTestSupport.h"
#include "ids/generic/ZDSPGenericParameterID.h"

using namespace zctl;

namespace
{
// Gives null both for text that does not parse and for an element the schematic refuses, so a
// caller has to check the pointer before using it.
std::unique_ptr<ZControlSchematicContainer> loadSchematic(const juce::String& text)
{
    auto schematic = std::make_unique<ZControlSchematicContainer>();
    schematic->objectID = 130022;
    schematic->ZobjectInitialize();
    auto element = juce::parseXML(text);
    if (element == nullptr || !schematic->ZloadXML(element.get()))
        return nullptr;
    return schematic;
}

// The expectation inside does not end the helper: after a failed write the caller still gets
// whatever text was streamed.
juce::String attributesOf(ZControlSchematicContainer& schematic)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(schematic.ZupdateXMLAttribute(&stream, false, false));
    return stream.toString();
}
} // namespace

TEST(ControlSchematicContainer, MissingAttributesReadAsZeroAndNoDrivers)
{
    loadDefinitions();
    auto schematic = loadSchematic("<CTL_SCHEMATIC DEF_ID=\"130022\"></CTL_SCHEMATIC>");
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(schematic->maxIOBuffer, 0);
    EXPECT_TRUE(schematic->installedDrivers.isEmpty());
    const auto text = attributesOf(*schematic);
    EXPECT_TRUE(text.contains(" MAX_IO_BUF=\"0\""));
    EXPECT_FALSE(text.contains("INSTALLED_DRIVERS"));
}

TEST(ControlSchematicContainer, DriverListSplitsAtAnyBlankAndKeepsRepeats)
{
    loadDefinitions();
    // Two spaces stand between 7 and 9, and a tab, written as a character reference, between 9 and
    // 7. The doubled space must not add an empty entry that would read as 0, so exactly three
    // numbers are expected.
    auto schematic =
        loadSchematic("<CTL_SCHEMATIC DEF_ID=\"130022\" MAX_IO_BUF=\"12\" INSTALLED_DRIVERS=\"7  9&#9;7\"></CTL_SCHEMATIC>");
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(schematic->maxIOBuffer, 12);
    EXPECT_EQ(schematic->installedDrivers, juce::Array<int>({7, 9, 7}));
    juce::Array<juce::uint32> ids;
    // The ID list drops the repeat that installedDrivers keeps: 7, 9, 7 becomes 7, 9 in order of
    // first appearance.
    schematic->ZgetListOfLocallyInstalledLuaDriverID(ids);
    EXPECT_EQ(ids, juce::Array<juce::uint32>({7, 9}));
    EXPECT_TRUE(attributesOf(*schematic).contains(" INSTALLED_DRIVERS=\"7 9 7\""));
}

TEST(ControlSchematicContainer, PastesOnlyControlLogicAndAddedBlocksGetDeviceTypeOne)
{
    Schematic s;
    EXPECT_FALSE(s.schematic.ZallowComponentPaste(0x002));
    EXPECT_TRUE(s.schematic.ZallowComponentPaste(256));
    EXPECT_EQ(s.schematic.ZgetAssociatedDeviceProjectID(), 0xFFFE);
    auto block = makeBlock(AND);
    block->dspType = 5;
    // Ownership moves into the schematic, so only the raw pointer is left to look at the block
    // afterwards. dspType starts at 5 to show that adding the block overwrites it.
    auto* raw = block.release();
    ASSERT_TRUE(s.schematic.ZaddChild(std::unique_ptr<ZBaseObject>(raw)));
    EXPECT_EQ(raw->dspType, 1);
}

TEST(ControlSchematicContainer, BlocksAndLinksSaveAndLoadByteIdentical)
{
    Schematic s;
    auto& a = s.add(NOT, 1);
    auto& b = s.add(AND, 2);
    wire(a, 0, b, 1);
    ASSERT_TRUE(s.preCompile());
    const auto first = saved(s.schematic);
    auto again = loadSchematic(first);
    ASSERT_NE(again, nullptr);
    // This second text is the reference: what was saved from a loaded schematic must pass through
    // one more load and save without a changed byte.
    const auto second = saved(*again);
    auto third = loadSchematic(second);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(saved(*third), second);
    int blocks = 0;
    // Counting the blocks guards against a round trip that loses them and still matches itself.
    for (auto* child : again->children)
        blocks += dynamic_cast<ZCTLCompilableComponent*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(blocks, 2);
}

TEST(ControlSchematicContainer, GenericProtocolOfTwoBoundBlocksIsListedOnce)
{
    Schematic s;
    ZDSPGenericParameterID generic;
    generic.protocolID = 2000005;
    for (int i = 0; i < 2; ++i)
    {
        auto& io = s.add(800001);
        // One local object serves all three blocks and gets a new protocolID before the last. The
        // expected list still holds 2000005, so the test relies on a block keeping the values it
        // was given, not the pointer.
        ASSERT_TRUE(io.ZaddDSPParameter(&generic));
    }
    generic.protocolID = 2000009;
    ASSERT_TRUE(s.add(800006).ZaddDSPParameter(&generic));
    juce::Array<ZorvanObjectID> ids;
    s.schematic.ZdetermineGenericProtocol(ids);
    EXPECT_EQ(ids, juce::Array<ZorvanObjectID>({2000005, 2000009}));
    s.schematic.ZrebuildGenericProtocolIDs();
    EXPECT_EQ(s.schematic.genericProtocolIDs, ids);
}
