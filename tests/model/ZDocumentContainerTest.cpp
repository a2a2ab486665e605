/*
 * Checks how a project's document fields travel: set through property ids, written as escaped XML
 * attributes, read back from text, listed as properties and printed to DXF. The attribute test
 * writes with one project and reads with a second, fresh one, so a value still held in memory
 * cannot pass for one that was loaded. The title block test prints the control schematic first and
 * then the project itself, passing the same handle variable to both calls.
 */
#include "ZProjectTestSupport.h"

#include "objects/ZPropertyDataList.h"

using namespace zproj;

TEST(ZDocumentContainer, DocumentAttributesAndProperties)
{
    auto project = newProject();
    juce::MemoryOutputStream empty;
    ASSERT_TRUE(project->controlSchematic->ZupdateXMLAttribute(&empty, false, false));
    EXPECT_FALSE(empty.toString().contains("DOC_"));

    juce::var title("Plan & <Main>"), number("7"), other("x");
    EXPECT_TRUE(project->ZsetProperty((ZorvanPropertyID) 156, title));
    EXPECT_TRUE(project->ZsetProperty((ZorvanPropertyID) 157, number));
    // Id 150 is refused with false, while 156 and 157 fill the title and the number.
    EXPECT_FALSE(project->ZsetProperty((ZorvanPropertyID) 150, other));
    EXPECT_TRUE(project->modified);
    juce::MemoryOutputStream out;
    ASSERT_TRUE(project->ZupdateXMLAttribute(&out, false, false));
    // The expected text is one unbroken run, so anything written between the number and the
    // project type, such as an empty date, would break the match.
    EXPECT_TRUE(out.toString().contains(" DOC_TITLE=\"Plan &amp; &lt;Main&gt;\" DOC_NUMBER=\"7\" PROJECT_TYPE=\"0\""));

    auto xml = ZInputText::ZparseXMLText(
        "<PROJECT DEF_ID=\"130001\" DOC_TITLE=\"Plan &amp; &lt;Main&gt;\" DOC_DATE=\"2026\"/>");
    auto reread = newProject();
    ASSERT_TRUE(reread->ZloadXMLAttribute(xml.get()));
    EXPECT_EQ(reread->documentTitle, "Plan & <Main>");
    EXPECT_EQ(reread->documentNumber, "");
    EXPECT_EQ(reread->documentDate, "2026");

    ZPropertyDataList list;
    project->ZloadPropertyAttributes(list, false, false);
    for (int hidden : {0, 1, 3, 4, 5, 6, 7, 8, 9, 22})
        EXPECT_FALSE(list.propertyData[hidden].present) << hidden;
    EXPECT_EQ(list.propertyData[156].value.toString(), "Plan & <Main>");
    EXPECT_TRUE(list.propertyData[156].readOnly);
}

TEST(ZDocumentContainer, TitleBlockShowsTheProjectsTexts)
{
    auto project = newProject();
    project->ZsetName("Hall");
    project->author = "Ann";
    project->documentTitle = "Wiring";
    project->ZsetContainerSize(1000, 800);

    juce::MemoryOutputStream out;
    juce::Point<int> origin(50, 50), extent(1000, 800);
    unsigned int handle = 100;
    ASSERT_TRUE(project->controlSchematic->ZprintDXF(&out, &origin, &extent, handle));
    EXPECT_EQ(origin.y, 50 + project->controlSchematic->ZBaseContainer::height); // the origin moves down the page

    juce::MemoryOutputStream projectOut;
    // The first print moved its origin down the page, so the project's print gets a new one at the
    // same start.
    juce::Point<int> projectOrigin(50, 50);
    ASSERT_TRUE(project->ZprintDXF(&projectOut, &projectOrigin, &extent, handle));
    const juce::String text = projectOut.toString();
    // Captions and values are written encoded; an empty company name shows the project's name.
    EXPECT_TRUE(text.contains(ZDxfDocWriter::ZencodeMText("Hall")));
    EXPECT_TRUE(text.contains(ZDxfDocWriter::ZencodeMText("Ann")));
    EXPECT_TRUE(text.contains(ZDxfDocWriter::ZencodeMText("Wiring")));
    EXPECT_TRUE(text.contains(ZDxfDocWriter::ZencodeMText("Author :")));
}
