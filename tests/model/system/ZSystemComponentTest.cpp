// System device blocks with their points and cables: the project-file elements, reading back
// (also the refused forms), the property sheets, DXF drawing and the bill-of-materials rows.
#include "../ZLibrariesTestSupport.h"
#include "../ZProjectTestSupport.h"

#include "core/ZInputText.h"
#include "objects/ZDxfDocWriter.h"
#include "model/system/ZSystemIO.h"
#include "model/system/ZSystemComponent.h"
#include "model/dante/ZSystemDanteConnectionDetail.h"

namespace
{
using zproj::LogCapture;

constexpr ZorvanObjectID amplifierID = 70002; // two audio inputs and two audio outputs
constexpr ZorvanObjectID cdPlayerID = 70003;  // two audio outputs

// Adds a block and builds its points from its definition, so that callers can index the points at
// once. A null from addChild is handed on to the caller.
ZSystemComponent* addBlock(ZProjectContainer& project, ZorvanObjectID id, const juce::String& name)
{
    auto* block = zproj::addChild<ZSystemComponent>(project, id, name);
    if (block != nullptr)
        block->ZreConstructIOPointsFromDefinition();
    return block;
}

// Joins two blocks by component id and point index. The result is null if the output does not
// exist or if the new link is not a system cable.
ZSystemLink* wire(ZSystemComponent& from, int output, ZSystemComponent& to, int input)
{
    ZIO* point = from.ZgetOutputPoint(output);
    return point == nullptr ? nullptr
                            : dynamic_cast<ZSystemLink*>(
                                  point->ZcreateNewOutputLink(from.componentID, output, to.componentID, input));
}

// The fragment is wrapped in a root element, so callers take the first child of the result to
// reach their own element.
std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    return ZInputText::ZparseXMLText("<R>" + text + "</R>");
}

// A block read from the element of another, as the project reader does it.
std::unique_ptr<ZBaseObject> readBlock(ZProjectContainer& project, const juce::XmlElement& element)
{
    const int id = element.getIntAttribute("DEF_ID");
    // DEF_ID decides which object is made. If loading then fails, the half-read object is
    // destroyed and null is returned, so the refusal tests need only look for null.
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, &project, nullptr));
    if (object == nullptr || !object->ZloadXML(const_cast<juce::XmlElement*>(&element)))
        return nullptr;
    return object;
}

// Deriving from LogCapture lets the tests call contains() and text() directly on the captured log.
// Each test gets its own instance, and with it a new project.
struct ZSystemComponentTest : LogCapture, ::testing::Test
{
    static void SetUpTestSuite() { ASSERT_TRUE(ztest::ZloadDefinitionLibrariesOnce()); }

    std::unique_ptr<ZProjectContainer> project = zproj::newProject();
};

TEST_F(ZSystemComponentTest, BlockWritesItsPointsWithTheCablesThatLeaveThem)
{
    auto* cd = addBlock(*project, cdPlayerID, "CD 1");
    auto* amp = addBlock(*project, amplifierID, "Amp 1");
    ASSERT_TRUE(cd != nullptr && amp != nullptr);
    EXPECT_EQ(cd->pasteMask, 0x001u);
    ASSERT_EQ(cd->outputPoints.size(), 2);
    // The cable leaves output 1, not 0, so that the index attributes show up: in the expected text
    // the second output has NU="1", while the first has no NU.
    auto* cable = wire(*cd, 1, *amp, 0);
    ASSERT_NE(cable, nullptr);
    EXPECT_EQ(cable->objectID, 290004);
    // The id and type hold characters that XML reserves, so the expected text below must show them
    // as entities.
    cable->cableID = "C<12>";
    cable->cableType = "CAT5 & \"shielded\"";
    cable->cableLength = "12 m";
    cable->overrideModel = juce::String();
    cd->overrideManufacturer = "Acme";
    cd->overrideModel = "CD-1";

    const juce::String text = zproj::write(*cd);
    EXPECT_TRUE(text.startsWith("\n<COMPONENT DEF_ID=\"70003\" COMP_ID=\"")) << text;
    EXPECT_TRUE(text.contains(" O_MODEL=\"CD-1\" O_MANUFACTURER=\"Acme\"")) << text;
    EXPECT_TRUE(text.contains(" NAME=\"CD 1\"")) << text;
    // Matching one long string also fixes the order: points follow their index, and the cable sits
    // inside the output it leaves, between that point's opening and closing tags.
    EXPECT_TRUE(text.contains("\n<SA_OUT DEF_ID=\"280004\" BLBL=\"Out 1\" PT=\"4\" IO=\"1\"></SA_OUT>"
                              "\n<SA_OUT DEF_ID=\"280004\" BLBL=\"Out 2\" PT=\"4\" IO=\"1\" NU=\"1\">"
                              "\n<SA_LNK DEF_ID=\"290004\" SRCID=\"" +
                              juce::String(cd->componentID) + "\" DSTID=\"" + juce::String(amp->componentID) +
                              "\" SRCIDX=\"1\""))
        << text;
    EXPECT_TRUE(text.contains(" CABLE=\"C&lt;12&gt;\" CABLE_TYPE=\"CAT5 &amp; &quot;shielded&quot;\" "
                              "CABLE_LENGTH=\"12 m\">\n</SA_LNK></SA_OUT>\n</COMPONENT>"))
        << text;
    // The description was not set on this cable, and an empty text must leave no attribute behind.
    EXPECT_FALSE(text.contains("CABLE_DESC")) << text;

    const juce::String ampText = zproj::write(*amp);
    // Index 1 gives NU="1" for an input too, but IO is missing: the direction is written for
    // outputs, not for inputs.
    EXPECT_TRUE(ampText.contains("\n<SA_IN DEF_ID=\"280004\" BLBL=\"In 2\" PT=\"4\" NU=\"1\"></SA_IN>")) << ampText;
}

// Accepts a number of bytes, then refuses every write.
class LimitedStream : public juce::OutputStream
{
public:
    explicit LimitedStream(size_t limitBytes) : limit(limitBytes) {}
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return (juce::int64) size; }
    // A write that does not fit is refused whole and the count stays as it was, so a later,
    // shorter write may still succeed. With a limit of 10 and 8 bytes taken, 5 more are refused
    // but 2 more still fit. A save must therefore pass on the failure of each write and not just
    // the last one.
    bool write(const void*, size_t n) override
    {
        if (size + n > limit)
            return false;
        size += n;
        return true;
    }

private:
    size_t limit, size = 0;
};

TEST_F(ZSystemComponentTest, AFailedWriteAnywhereInABlockFailsItsSave)
{
    auto* cd = addBlock(*project, cdPlayerID, "CD 1");
    auto* amp = addBlock(*project, amplifierID, "Amp 1");
    auto* cable = wire(*cd, 0, *amp, 0);
    ASSERT_NE(cable, nullptr);
    cable->cableID = "C1";
    // The length in UTF-8 bytes, not in characters, because the stream counts bytes.
    const size_t length = (size_t) zproj::write(*cd).getNumBytesAsUTF8();
    // Each limit is at least one byte short, so each save has to fail. The step of 7 moves the
    // break through the different elements of the block.
    for (size_t limit = 0; limit < length; limit += 7)
    {
        LimitedStream stream(limit);
        EXPECT_FALSE(cd->ZupdateXML(&stream, true, false, false)) << limit;
    }
    // Exactly the full length must pass, since the stream refuses only beyond its limit. This
    // shows that the failures above came from the missing bytes.
    LimitedStream enough(length);
    EXPECT_TRUE(cd->ZupdateXML(&enough, true, false, false));

    // A stream that takes nothing checks that the drawing of a cable and of a point reports a
    // failed write as well.
    LimitedStream none(0);
    unsigned int handle = 1;
    EXPECT_FALSE(cable->ZprintDXF(&none, nullptr, nullptr, handle));
    juce::Point<int> at(0, 0), size(10, 10);
    EXPECT_FALSE(cd->ZgetOutputPoint(0)->ZprintDXF(&none, &at, &size, handle));
}

TEST_F(ZSystemComponentTest, ProjectWithBlocksAndCablesSavesOpensAndSavesTheSameBytes)
{
    auto* cd = addBlock(*project, cdPlayerID, "CD 1");
    auto* amp = addBlock(*project, amplifierID, "Amp 1");
    auto* speaker = addBlock(*project, 70001, "Spk");
    ASSERT_TRUE(cd != nullptr && amp != nullptr && speaker != nullptr);
    // The blocks form a chain, CD to amplifier to speaker, so the amplifier has both an incoming
    // and an outgoing cable when the project is read back.
    auto* first = wire(*cd, 0, *amp, 0);
    auto* second = wire(*amp, 1, *speaker, 0);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    first->cableDescription = "rack's \"A\" side";
    first->cableColour = "red";
    second->cableType = "Speaker 2x2.5";
    // Values other than the defaults put the cable's geometry into the comparison as well as its
    // texts.
    second->startX = 40;
    second->linkType = 2;
    second->bendCount = 2;
    second->bendX[0] = 50;
    amp->ZgetInputPoint(1)->label = "Spare <in>";

    project->ZsetName("Site"); // an opened project takes its file's name
    ztest::TempFolder folder;
    // Both files bear the same name in different folders. As the opened project is named after its
    // file, another file name would change the saved bytes.
    const juce::File a = folder.file("Site.pjxml"), b = folder.file("Copy/Site.pjxml");
    b.getParentDirectory().createDirectory();
    ASSERT_TRUE(project->ZsaveProjectXML(a));
    zproj::Boxes boxes;
    auto opened = ZProjectFile::ZopenProjectFile(a);
    ASSERT_NE(opened, nullptr) << boxes.texts.joinIntoString("|");
    ASSERT_TRUE(opened->ZsaveProjectXML(b));
    // Equal bytes would not reveal a text that both saves leave out, so some texts are also read
    // from the opened objects below.
    EXPECT_EQ(zproj::readFile(a), zproj::readFile(b));

    // The cables are connected again: each input knows its cable and its texts came back.
    ZSystemComponent* openedAmp = nullptr;
    // The opened project has its own objects, and the earlier pointers still belong to the first
    // project, so the block is looked up by name.
    for (auto* child : opened->ZgetChildList())
        if (auto* block = dynamic_cast<ZSystemComponent*>(child); block != nullptr && block->name == "Amp 1")
            openedAmp = block;
    ASSERT_NE(openedAmp, nullptr);
    // The file holds a cable under the output it leaves. That the input knows it too must come
    // from connecting the points again after reading.
    auto* incoming = dynamic_cast<ZSystemLink*>(openedAmp->ZgetInputPoint(0)->inputLink);
    ASSERT_NE(incoming, nullptr);
    EXPECT_EQ(incoming->cableDescription, "rack's \"A\" side");
    EXPECT_EQ(incoming->cableColour, "red");
    EXPECT_EQ(openedAmp->ZgetInputPoint(1)->label, "Spare <in>");
}

TEST_F(ZSystemComponentTest, ReaderTakesPointElementsByTheTagTablesAndRenumbersDante)
{
    // Nine elements, of which six become points. DD_IN, the lower-case sa_out and the SA_OUT with
    // an unknown DEF_ID are left out without making the block fail.
    const auto element = parse("<COMPONENT DEF_ID=\"70000\" NAME=\"G\" CH_OFFSET_DONE=\"TRUE\">"
                               "<NC_IN DEF_ID=\"280007\" PT=\"7\"/>"
                               "<NA_IN DEF_ID=\"280002\" PT=\"2\" DANTE_IDX=\"5\"/>"
                               "<NC_INOUT DEF_ID=\"280007\" PT=\"7\" IO=\"2\"/>"
                               "<NA_IN DEF_ID=\"280002\" PT=\"2\" DANTE_IDX=\"9\"/>"
                               "<SUSB_IN DEF_ID=\"280020\" PT=\"20\"/>"
                               "<SUSB_OUT DEF_ID=\"280020\" PT=\"20\" IO=\"1\"/>"
                               "<DD_IN DEF_ID=\"280013\" PT=\"13\"/>"
                               "<sa_out DEF_ID=\"280004\" PT=\"4\" IO=\"1\"/>"
                               "<SA_OUT DEF_ID=\"9999999\"/>"
                               "</COMPONENT>");
    ASSERT_NE(element, nullptr);
    auto block = readBlock(*project, *element->getFirstChildElement());
    ASSERT_NE(block, nullptr) << text();
    auto* system = dynamic_cast<ZSystemComponent*>(block.get());
    ASSERT_NE(system, nullptr);
    // The five are NC_IN, both NA_IN, NC_INOUT and SUSB_IN: a point of both directions is kept in
    // the input list, with direction 2.
    ASSERT_EQ(system->inputPoints.size(), 5);
    ASSERT_EQ(system->outputPoints.size(), 1);
    EXPECT_EQ(system->inputPoints[2]->ioBehavior, 2);
    EXPECT_EQ(system->outputPoints[0]->objectID, 280020);
    auto* secondDante = dynamic_cast<ZSystemNetworkAudioIO*>(system->inputPoints[3]);
    ASSERT_NE(secondDante, nullptr);
    // The stored numbers 5 and 9 are not kept. The Dante inputs are counted from 0 in reading
    // order, apart from the points of other kinds between them, so input 3 gets Dante index 1.
    EXPECT_EQ(secondDante->danteIndex, 1);
    EXPECT_EQ(dynamic_cast<ZSystemNetworkAudioIO*>(system->inputPoints[1])->danteIndex, 0);
}

TEST_F(ZSystemComponentTest, OldCableElementsAreReadAndWrittenInTheCurrentForm)
{
    // The LNK element names no DEF_ID; under an audio output it becomes cable 290004 and is
    // written as SA_LNK.
    const auto element = parse("<COMPONENT DEF_ID=\"70000\" CH_OFFSET_DONE=\"TRUE\"><SA_OUT DEF_ID=\"280004\" "
                               "PT=\"4\" IO=\"1\"><LNK SRCIDX=\"0\" DSTID=\"7\" CABLE_TYPE=\"Mic\"/></SA_OUT>"
                               "</COMPONENT>");
    ASSERT_NE(element, nullptr);
    auto block = readBlock(*project, *element->getFirstChildElement());
    ASSERT_NE(block, nullptr) << text();
    const juce::String saved = zproj::write(*block);
    // SRCIDX="0" is not written again, while DSTID="7" is kept although the test adds no block
    // with that id.
    EXPECT_TRUE(saved.contains("<SA_OUT DEF_ID=\"280004\" PT=\"4\" IO=\"1\">\n<SA_LNK DEF_ID=\"290004\" "
                               "DSTID=\"7\" CABLE_TYPE=\"Mic\">\n</SA_LNK></SA_OUT>"))
        << saved;
}

// One refused point or cable makes the whole block fail to load, which is what the flag in each
// case records.
TEST_F(ZSystemComponentTest, PointAndCableChildrenOfNoSystemKindAreRefused)
{
    struct Case
    {
        const char* name;
        const char* block;
        bool loads;
    };
    // The treatment of unknown ids differs by level: an unknown cable id refuses the block,
    // whereas the tag-table test shows an unknown point id being skipped. A cable under an input
    // does no harm, even with id 90002, which is refused under an output.
    const Case cases[] = {
        {"plain point", "<SA_IN DEF_ID=\"80002\"/>", false},
        {"local point", "<SA_IN DEF_ID=\"280000\"/>", false},
        {"point of another kind", "<SA_IN DEF_ID=\"280002\"/>", false},
        {"plain cable", "<SA_OUT DEF_ID=\"280004\" PT=\"4\" IO=\"1\"><SA_LNK DEF_ID=\"90002\"/></SA_OUT>", false},
        {"local cable", "<SA_OUT DEF_ID=\"280004\" PT=\"4\" IO=\"1\"><SA_LNK DEF_ID=\"290000\"/></SA_OUT>", false},
        {"drawing item as cable", "<SA_OUT DEF_ID=\"280004\" PT=\"4\" IO=\"1\"><SA_LNK DEF_ID=\"70010\"/></SA_OUT>",
         false},
        {"unknown cable", "<SA_OUT DEF_ID=\"280004\" PT=\"4\" IO=\"1\"><SA_LNK DEF_ID=\"123\"/></SA_OUT>", false},
        {"cable of another system kind",
         "<SA_OUT DEF_ID=\"280004\" PT=\"4\" IO=\"1\"><sa_lnk DEF_ID=\"290002\"/></SA_OUT>", true},
        {"cable without DEF_ID", "<SA_OUT DEF_ID=\"280004\" PT=\"4\" IO=\"1\"><SA_LNK/></SA_OUT>", true},
        {"cable under an input", "<SA_IN DEF_ID=\"280004\" PT=\"4\"><SA_LNK DEF_ID=\"90002\"/></SA_IN>", true},
    };
    for (const auto& c : cases)
    {
        const auto element =
            parse(juce::String("<COMPONENT DEF_ID=\"70000\" CH_OFFSET_DONE=\"TRUE\">") + c.block + "</COMPONENT>");
        ASSERT_NE(element, nullptr) << c.name;
        auto block = readBlock(*project, *element->getFirstChildElement());
        EXPECT_EQ(block != nullptr, c.loads) << c.name;
    }
    // The network audio cable read under an audio output stays a network audio cable.
    const auto element = parse("<COMPONENT DEF_ID=\"70000\" CH_OFFSET_DONE=\"TRUE\"><SA_OUT DEF_ID=\"280004\" "
                               "PT=\"4\" IO=\"1\"><SA_LNK DEF_ID=\"290002\" CABLE=\"x\"/></SA_OUT></COMPONENT>");
    auto block = readBlock(*project, *element->getFirstChildElement());
    ASSERT_NE(block, nullptr);
    auto* point = dynamic_cast<ZSystemComponent*>(block.get())->ZgetOutputPoint(0);
    // The DEF_ID settles the kind of the cable here, not the SA_LNK tag that it was read from.
    ASSERT_EQ(point->outputLinks.size(), 1);
    EXPECT_EQ(point->outputLinks[0]->objectID, 290002);
    EXPECT_EQ(dynamic_cast<ZSystemLink*>(point->outputLinks[0])->cableID, "x");
    // Written under the audio point's cable element, which is what that point reads back.
    EXPECT_TRUE(zproj::write(*block).contains("\n<SA_LNK DEF_ID=\"290002\" CABLE=\"x\">\n</SA_LNK></SA_OUT>"));
}

TEST_F(ZSystemComponentTest, PointsWriteTheElementOfTheirKindAndDirection)
{
    auto* block = addBlock(*project, 70000, "G");
    ASSERT_NE(block, nullptr);
    // The points in this test are created directly and held by the test, so their direction, label
    // and index can be set freely before writing.
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(280009, block, nullptr));
    auto* ethernet = dynamic_cast<ZSystemIO*>(object.get());
    ASSERT_NE(ethernet, nullptr);
    ethernet->ioBehavior = 2;
    ethernet->baseLabel = "Control";
    ethernet->pointIndex = 72;
    // The tag joins the kind (SE) with the direction (INOUT), and NU repeats the point index of
    // 72.
    EXPECT_EQ(zproj::write(*ethernet),
              "\n<SE_INOUT DEF_ID=\"280009\" BLBL=\"Control\" PT=\"9\" IO=\"2\" NU=\"72\"></SE_INOUT>");
    // A direction outside 0 to 2 must still give a valid element, and it falls to INOUT.
    ethernet->ioBehavior = 7;
    EXPECT_TRUE(zproj::write(*ethernet).startsWith("\n<SE_INOUT "));

    std::unique_ptr<ZBaseObject> audioObject(ZBaseObject::ZcreateObject(280004, block, nullptr));
    auto* audio = dynamic_cast<ZSystemIO*>(audioObject.get());
    audio->baseLabel = "Analog 2";
    audio->pointIndex = 1;
    EXPECT_EQ(zproj::write(*audio), "\n<SA_IN DEF_ID=\"280004\" BLBL=\"Analog 2\" PT=\"4\" NU=\"1\"></SA_IN>");
    std::unique_ptr<ZBaseObject> danteObject(ZBaseObject::ZcreateObject(280002, block, nullptr));
    // With no base label and index 0, both BLBL and NU are left out. The closing tag of a Dante
    // point stands on its own line, unlike that of the audio point above.
    EXPECT_EQ(zproj::write(*danteObject), "\n<NA_IN DEF_ID=\"280002\" PT=\"2\">\n</NA_IN>");

    // The connection-detail kinds are non-editable and refuse to be copied.
    std::unique_ptr<ZBaseObject> detail(ZBaseObject::ZcreateObject(280013, block, nullptr));
    auto* detailPoint = dynamic_cast<ZSystemDanteConnectionDetailIO*>(detail.get());
    ASSERT_NE(detailPoint, nullptr);
    EXPECT_TRUE(detailPoint->nonEditable);
    EXPECT_EQ(detailPoint->pendingLinkExtent, -1);
    // The target of the copy is made before the label is set, so a label found on it could only
    // have come from the clone call.
    std::unique_ptr<ZBaseObject> detailCopy(ZBaseObject::ZcreateObject(280013, block, nullptr));
    detailPoint->label = "x";
    detailPoint->ZobjectClone(detailCopy.get(), false);
    // The refusal must leave the target as it was, besides writing the log line.
    EXPECT_TRUE(dynamic_cast<ZSystemIO*>(detailCopy.get())->label.isEmpty());
    EXPECT_TRUE(contains("ZSystemDanteConnectionDetailIO::ZobjectClone: Does NOT support object clone for "
                         "Dante Connection Detail IO!"));
    std::unique_ptr<ZBaseObject> detailLink(ZBaseObject::ZcreateObject(290013, detailPoint, nullptr));
    EXPECT_TRUE(zproj::write(*detailLink).startsWith("\n<DD_LNK DEF_ID=\"290013\" NON_EDITABLE=\"TRUE\">"));
}

TEST_F(ZSystemComponentTest, CablePropertiesCloneAndLabel)
{
    auto* cd = addBlock(*project, cdPlayerID, "CD 1");
    auto* amp = addBlock(*project, amplifierID, "Amp 1");
    auto* cable = wire(*cd, 0, *amp, 0);
    ASSERT_NE(cable, nullptr);

    ZPropertyDataList list;
    // With the first flag false, the cable's five properties are present but read-only.
    cable->ZloadPropertyAttributes(list, false, false);
    for (int id : {34, 38, 39, 40, 41})
    {
        EXPECT_TRUE(list.propertyData[id].present) << id;
        EXPECT_TRUE(list.propertyData[id].readOnly) << id;
    }
    const std::pair<int, juce::String*> fields[] = {{34, &cable->cableID},
                                                    {38, &cable->cableType},
                                                    {39, &cable->cableLength},
                                                    {40, &cable->cableDescription},
                                                    {41, &cable->cableColour}};
    for (const auto& field : fields)
    {
        // The leading blank shows that a value is stored exactly as given, without trimming.
        juce::var value(" v" + juce::String(field.first));
        cd->modified = false;
        EXPECT_TRUE(cable->ZsetProperty((ZorvanPropertyID) field.first, value));
        EXPECT_EQ(*field.second, " v" + juce::String(field.first));
    }
    // Both words stand for "no own colour" and clear the field, which makes the drawing fall back
    // to its default colour.
    for (const char* reset : {"TransparentBlack", "DEFAULT"})
    {
        juce::var value(reset);
        EXPECT_TRUE(cable->ZsetProperty((ZorvanPropertyID) 41, value));
        EXPECT_TRUE(cable->cableColour.isEmpty()) << reset;
    }
    // The comparison is case-sensitive: in lower case the same word is stored like any other
    // colour name.
    juce::var lower("transparentblack");
    cable->ZsetProperty((ZorvanPropertyID) 41, lower);
    EXPECT_EQ(cable->cableColour, "transparentblack");
    // A property that the cable does not handle must return false.
    juce::var other(1);
    EXPECT_FALSE(cable->ZsetProperty((ZorvanPropertyID) 43, other));

    struct Label
    {
        const char* type;
        const char* id;
        const char* label;
    };
    // The blank belongs between the two parts and appears only when both are set. If both are
    // empty the label is empty too, and the drawing then has no label entities.
    for (const auto& c : {Label{"CAT5", "C12", "CAT5 ID:C12"}, Label{"", "C12", "ID:C12"}, Label{"CAT5", "", "CAT5"},
                          Label{"", "", ""}})
    {
        cable->cableType = c.type;
        cable->cableID = c.id;
        EXPECT_EQ(cable->ZgetCableLabel(), c.label);
    }

    // A copy into a cable takes the texts; into another kind of link only the base fields.
    std::unique_ptr<ZBaseObject> copy(ZBaseObject::ZcreateObject(290008, cd->ZgetOutputPoint(0), nullptr));
    cable->ZobjectClone(copy.get(), false);
    // This is the value that the property loop stored; the label cases since then changed only the
    // type and the id.
    EXPECT_EQ(dynamic_cast<ZSystemLink*>(copy.get())->cableLength, " v39");
    std::unique_ptr<ZBaseObject> plain(ZBaseObject::ZcreateObject(90000, cd->ZgetOutputPoint(0), nullptr));
    cable->ZobjectClone(plain.get(), false);
    EXPECT_EQ(dynamic_cast<ZLink*>(plain.get())->sourceIndex, cable->sourceIndex);
    EXPECT_TRUE(contains("ZSystemLink::ZobjectClone: Invalid object type!"));
}

// The DXF entities of a text: one line per group code or value.
juce::StringArray lines(const juce::MemoryOutputStream& out)
{
    // The output starts with a line break, so everything up to the first one is dropped.
    // "\n0\nLWPOLYLINE\n5\n7" then gives "0" at index 0, the entity name at 1 and the handle at 3.
    return juce::StringArray::fromLines(out.toString().fromFirstOccurrenceOf("\n", false, false));
}

TEST_F(ZSystemComponentTest, CableDrawsItsPathInItsColourAndItsLabelBesideTheStart)
{
    auto* cd = addBlock(*project, cdPlayerID, "CD 1");
    auto* amp = addBlock(*project, amplifierID, "Amp 1");
    auto* cable = wire(*cd, 0, *amp, 0);
    ASSERT_NE(cable, nullptr);
    // The origin is shared by the whole DXF writer, which is why the test puts it back at its end.
    // Horizontal positions are added to it and vertical ones subtracted, as y grows upwards in
    // DXF: the start (10, 20) lands at 100 + 10 = 110 and 500 - 20 = 480.
    ZDxfDocWriter::C_SingletonDXF.containerOrigin = {100, 500};
    cable->startX = 10;
    cable->startY = 20;
    cable->endX = 90;
    cable->endY = 20;
    // A first bend at 0 is not to the right of the start at 10, which puts the label on the left.
    cable->bendX[0] = 0;

    struct Case
    {
        const char* colour;
        int rgb;
    };
    // Colours are red * 65536 + green * 256 + blue, so 16711680 is pure red and 2105504 is (32,
    // 32, 160). No colour gives that dark blue, while an unknown name gives black.
    for (const auto& c : {Case{"", 2105504}, Case{"black", 0}, Case{"red", 16711680}, Case{"nosuch", 0}})
    {
        cable->cableColour = c.colour;
        juce::MemoryOutputStream out;
        unsigned int handle = 7;
        ASSERT_TRUE(cable->ZprintDXF(&out, nullptr, nullptr, handle));
        const auto groups = lines(out);
        EXPECT_EQ(groups[0], "0");
        EXPECT_EQ(groups[1], "LWPOLYLINE");
        EXPECT_EQ(groups[3], "7");
        // Group code 420 carries the true colour, with its value on the next line.
        const int colourAt = groups.indexOf("420");
        ASSERT_GE(colourAt, 0) << c.colour;
        EXPECT_EQ(groups[colourAt + 1], juce::String(c.rgb)) << c.colour;
        EXPECT_EQ(handle, 8u); // no label: the path alone
        EXPECT_TRUE(groups.contains("110") && groups.contains("480")) << out.toString();
    }

    // "CAT5 ID:C12" is 11 characters: a box 52 wide, left of the start (no bend to its right).
    cable->cableType = "CAT5";
    cable->cableID = "C12";
    juce::MemoryOutputStream out;
    unsigned int handle = 1;
    ASSERT_TRUE(cable->ZprintDXF(&out, nullptr, nullptr, handle));
    // Three handles are used, in drawing order: 1 for the path, 2 for the label's filled box and 3
    // for its text.
    EXPECT_EQ(handle, 4u);
    const juce::String text = out.toString();
    // The fill of the box, 16776960, is (255, 255, 0), yellow.
    EXPECT_TRUE(text.contains("\n0\nHATCH\n5\n2\n100\nAcDbEntity\n420\n16776960\n")) << text;
    // Box from x = 100 + 10 - 52 - 2 = 56 to 108, top y = 500 - 20 - 1 = 479, 6 high.
    EXPECT_TRUE(text.contains("\n11\n108\n21\n479\n")) << text;
    // The text starts 1 unit inside the box, at 56 + 1 = 57, and at half its height, 479 - 3 =
    // 476. Attachment 4 means middle left, so the y value is the centre of the line and not its
    // top.
    EXPECT_TRUE(text.contains(
        "\n0\nMTEXT\n5\n3\n100\nAcDbEntity\n420\n0\n100\nAcDbMText\n10\n57\n20\n476\n40\n5\n41\n52\n71\n4"))
        << text;

    // With the first bend to the right of the start the box starts 2 units right of it.
    cable->bendX[0] = 50;
    juce::MemoryOutputStream right;
    handle = 1;
    cable->ZprintDXF(&right, nullptr, nullptr, handle);
    // The box now starts at 110 + 2 = 112, so the text is at 113. Its height does not change.
    EXPECT_TRUE(right.toString().contains("\n10\n113\n20\n476\n")) << right.toString();
    cable->cableType = "ABCDE";
    cable->cableID = juce::String();
    // Five characters give 5 * 4.7 + 1 = 24.5, cut to 24. The same sum for the 11 characters above
    // is 52.7, hence the width of 52.
    EXPECT_EQ((int) (cable->ZgetCableLabel().length() * 4.7 + 1.0), 24);
    ZDxfDocWriter::C_SingletonDXF.containerOrigin = {};
}

TEST_F(ZSystemComponentTest, PointsDrawTheirKindsSymbol)
{
    auto* block = addBlock(*project, 70000, "G");
    struct Case
    {
        ZorvanObjectID id;
        int direction;
        bool connected;
        const char* expected; // entity kinds after the label, with the first fill colour
    };
    // Connecting an audio point darkens its fill from 9408465 to 2105504. Kind 280005 has no
    // symbol when it works in both directions, and 280013 has none as a plain input, so only their
    // labels are drawn.
    const Case cases[] = {
        {280004, 0, false, "HATCH 9408465"},
        {280004, 0, true, "HATCH 2105504"},
        {280002, 1, false, "HATCH 7895160"},
        {280005, 2, false, ""},
        {280005, 1, true, "HATCH 2105504"},
        {280007, 0, true, "HATCH 2105376"},
        {280008, 0, false, "HATCH 9408465 HATCH"},
        {280009, 0, false, "IMAGE"},
        {280009, 0, true, "IMAGE"},
        {280013, 0, false, ""},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(c.id, block, nullptr));
        auto* point = dynamic_cast<ZSystemIO*>(object.get());
        ASSERT_NE(point, nullptr);
        point->ioBehavior = c.direction;
        point->connected = c.connected;
        point->baseLabel = "L";
        // The position is already in drawing coordinates here: no origin is added to it in the
        // expected values below.
        juce::Point<int> at(10, 100), size(80, 60);
        juce::MemoryOutputStream out;
        unsigned int handle = 1;
        ASSERT_TRUE(point->ZprintDXFAttribute(&out, &at, &size, handle, 0)) << c.id;
        const auto groups = lines(out);
        ASSERT_EQ(groups[1], "MTEXT");
        juce::StringArray seen;
        // The scan starts behind the label's MTEXT. A "0" may also be an ordinary value, so it
        // counts as the start of an entity only when an entity name follows.
        for (int i = 2; i + 1 < groups.size(); ++i)
            if (groups[i] == "0" && (groups[i + 1] == "HATCH" || groups[i + 1] == "IMAGE"))
            {
                seen.add(groups[i + 1]);
                // From the entity's "0" the lines run: name, 5, handle, 100, AcDbEntity, 420,
                // colour, which puts the fill at i + 7. The size is 1 only just after the first
                // symbol part was added, so the second HATCH of kind 280008 adds no colour.
                if (groups[i + 1] == "HATCH" && seen.size() == 1)
                    seen.add(groups[i + 7]);
            }
        EXPECT_EQ(seen.joinIntoString(" "), c.expected) << c.id << " " << c.direction;
        // An output's label ends 2 units left of the point: box from 10 - 80 - 2, right-aligned.
        if (c.direction == 1)
        {
            // The text is anchored at the right edge of its box, -72 + 80 = 8, and 4 units below
            // the point, at 100 - 4 = 96.
            EXPECT_TRUE(out.toString().contains("\n10\n8\n20\n96\n")) << out.toString();
        }
    }
}

TEST_F(ZSystemComponentTest, BlockDrawsBodyImageAndPointsBelowTheTitle)
{
    auto* block = addBlock(*project, amplifierID, "Amp");
    block->x = 20;
    block->y = 30;
    block->width = 100;
    EXPECT_EQ(block->ZgetImageName(), "Amplifier_Symbol_png");
    // The image list is shared by the writer, so it is emptied first to make entry 0 this block's
    // own image, and emptied again at the end to leave nothing for later tests.
    ZDxfDocWriter::C_SingletonDXF.imageList.clear();
    juce::Point<int> origin(0, 1000), size(0, 0);
    juce::MemoryOutputStream out;
    unsigned int handle = 1;
    ASSERT_TRUE(block->ZprintDXF(&out, &origin, &size, handle));
    ASSERT_GE(ZDxfDocWriter::C_SingletonDXF.imageList.size(), 1);
    // The body image has to be the first one registered; more entries may follow it.
    EXPECT_EQ(ZDxfDocWriter::C_SingletonDXF.imageList[0]->name, "Amplifier_Symbol_png");
    // The second input's symbol sits 37 + 10 below the block's top edge, 2 right of its left.
    EXPECT_TRUE(out.toString().contains("\n10\n22\n20\n923\n")) << out.toString();
    ZDxfDocWriter::C_SingletonDXF.imageList.clear();
}

TEST_F(ZSystemComponentTest, BlockPropertySheetAddsManufacturerAndModel)
{
    auto* block = addBlock(*project, amplifierID, "Amp");
    // A non-editable block still lets its manufacturer and model be changed while the sheet is
    // opened for editing.
    block->nonEditable = true;
    ZPropertyDataList list;
    block->ZloadPropertyAttributes(list, true, true);
    EXPECT_FALSE(list.propertyData[20].readOnly);
    EXPECT_FALSE(list.propertyData[42].readOnly);
    EXPECT_TRUE(list.propertyData[3].readOnly); // the geometry follows NON_EDITABLE
    juce::var maker("Maker");
    // The flag is cleared first, so that finding it set afterwards proves that the property change
    // marked the project for saving.
    project->modified = false;
    EXPECT_TRUE(block->ZsetProperty(Z_PROPERTY_MANUFACTURER, maker));
    EXPECT_EQ(block->overrideManufacturer, "Maker");
    EXPECT_TRUE(project->modified);
    ZPropertyDataList readOnly;
    // With the first flag false, the manufacturer is read-only as well.
    block->ZloadPropertyAttributes(readOnly, false, true);
    EXPECT_TRUE(readOnly.propertyData[20].readOnly);
}
} // namespace

// A design saved while the Logic Component had a fixed four logic inputs and four outputs (no
// channel counts, every point in group 0, no base labels) opens with its points as channels and
// its cable connected; saving and opening it again keeps them, byte for byte.
TEST_F(ZSystemComponentTest, AFixedFormLogicComponentOpensWithItsPointsAndCable)
{
    auto* logic = addBlock(*project, 70018, "Logic 1");
    auto* target = addBlock(*project, 70007, "Element 1");
    ASSERT_TRUE(logic != nullptr && target != nullptr);
    // addBlock has already built the points once, so the new counts take effect only through the
    // second build. It has to come before the cable, which needs output 2 to exist.
    logic->numInputGroups = 4;
    logic->numOutputGroups = 4;
    ASSERT_TRUE(logic->ZreConstructIOPointsFromDefinition());
    ASSERT_EQ(logic->outputPoints.size(), 4);
    ASSERT_NE(wire(*logic, 2, *target, 0), nullptr);
    project->ZsetName("Site");

    ztest::TempFolder folder;
    // Four folders and one file name, because an opened project is named after its file and the
    // saved bytes are compared at the end.
    const juce::File today = folder.file("Site.pjxml"), fixed = folder.file("Old/Site.pjxml"),
                     again = folder.file("Again/Site.pjxml"), third = folder.file("Third/Site.pjxml");
    for (const auto& f : {fixed, again, third})
        f.getParentDirectory().createDirectory();
    ASSERT_TRUE(project->ZsaveProjectXML(today));
    // The same design in the fixed form.
    auto xml = juce::parseXML(today);
    ASSERT_NE(xml, nullptr);
    juce::XmlElement* block = nullptr;
    // Searches the document level by level with a queue, so the test need not know how deep the
    // block's element lies.
    juce::Array<juce::XmlElement*> pending{xml.get()};
    while (!pending.isEmpty() && block == nullptr)
    {
        auto* e = pending.removeAndReturn(0);
        if (e->hasTagName("COMPONENT") && e->getStringAttribute("DEF_ID") == "70018")
            block = e;
        for (auto* child : e->getChildIterator())
            pending.add(child);
    }
    ASSERT_NE(block, nullptr);
    // Makes sure that the counts were really written; otherwise removing them below would prove
    // nothing.
    ASSERT_EQ(block->getStringAttribute("NUM_IN"), "4");
    block->removeAttribute("NUM_IN");
    block->removeAttribute("NUM_OUT");
    // Only the direct children, the point elements, lose these attributes. The cable element
    // nested in one of them stays as it was saved.
    for (auto* point : block->getChildIterator())
        for (const char* name : {"GT", "GI", "BLBL"})
            point->removeAttribute(name);
    ASSERT_TRUE(xml->writeTo(fixed));

    // Finds a block by name in the given project, or returns null. Each opening creates new
    // objects, so the lookup is repeated for each project.
    const auto logicOf = [](ZProjectContainer& p, const juce::String& name) -> ZSystemComponent*
    {
        for (auto* child : p.ZgetChildList())
            if (auto* b = dynamic_cast<ZSystemComponent*>(child); b != nullptr && b->name == name)
                return b;
        return nullptr;
    };
    zproj::Boxes boxes;
    auto opened = ZProjectFile::ZopenProjectFile(fixed);
    ASSERT_NE(opened, nullptr) << boxes.texts.joinIntoString("|");
    auto* openedLogic = logicOf(*opened, "Logic 1");
    auto* openedTarget = logicOf(*opened, "Element 1");
    ASSERT_TRUE(openedLogic != nullptr && openedTarget != nullptr);
    // The file no longer states any counts, yet four channels in each direction must come back.
    EXPECT_EQ(openedLogic->numInputGroups, 4);
    EXPECT_EQ(openedLogic->numOutputGroups, 4);
    ASSERT_EQ(openedLogic->inputPoints.size(), 4);
    ASSERT_EQ(openedLogic->outputPoints.size(), 4);
    for (auto* point : openedLogic->outputPoints)
        EXPECT_EQ(point->ioType, 5);
    auto* cable = openedTarget->ZgetInputPoint(0)->inputLink;
    ASSERT_NE(cable, nullptr) << "the cable is connected again";
    // The cable must hang on output 2 again, so the order of the points has to survive without
    // their group attributes.
    EXPECT_EQ(openedLogic->ZgetOutputPoint(2)->outputLinks.size(), 1);
    ASSERT_TRUE(opened->ZsaveProjectXML(again));
    auto reopened = ZProjectFile::ZopenProjectFile(again);
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(reopened->ZsaveProjectXML(third));
    // The two later saves are compared with each other and not with the fixed-form file, since the
    // first save already writes the counts and may differ from it.
    EXPECT_EQ(zproj::readFile(again), zproj::readFile(third));
    EXPECT_EQ(logicOf(*reopened, "Logic 1")->outputPoints.size(), 4);
}
