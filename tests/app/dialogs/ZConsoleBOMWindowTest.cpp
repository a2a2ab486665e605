// The bill-of-material window: the table's blanks for repeated items and cables, rows that keep
// their texts after the project is gone, and the export reached by the mouse, read back by openpyxl.
#include "ZDialogTestSupport.h"

#include "../../common/ZLogCapture.h"
#include "../../common/ZTestSupport.h"
#include "app/dialogs/ZConsoleBOMWindow.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZObjectFactory.h"
#include "model/system/ZSystemComponent.h"
#include "model/system/ZSystemIO.h"

using namespace zdialogs;

namespace
{
ZSystemComponent* addBlock(ZProjectContainer& project, ZorvanObjectID id, const juce::String& name)
{
    std::unique_ptr<ZSystemComponent> block(
        dynamic_cast<ZSystemComponent*>(ZBaseObject::ZcreateObject(id, &project, nullptr)));
    if (block == nullptr)
        return nullptr;
    block->ZsetName(name);
    block->ZreConstructIOPointsFromDefinition();
    auto* added = block.get();
    if (!project.ZaddChild(std::move(block)))
        return nullptr;
    return added;
}

void wire(ZSystemComponent& from, int output, ZSystemComponent& to, int input, const juce::String& id)
{
    auto* link = dynamic_cast<ZSystemLink*>(
        from.ZgetOutputPoint(output)->ZcreateNewOutputLink(from.componentID, output, to.componentID, input));
    ASSERT_NE(link, nullptr);
    link->cableID = id;
}

std::unique_ptr<ZProjectContainer> emptyProject()
{
    return std::unique_ptr<ZProjectContainer>(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
}

// A CD player into an amplifier by two cables, the amplifier into two speakers.
std::unique_ptr<ZProjectContainer> smallSystem(ZSystemComponent*& amp)
{
    auto project = emptyProject();
    project->name = "Hall & <Foyer>";
    auto* cd = addBlock(*project, 70003, "CD");
    amp = addBlock(*project, 70002, "Amp");
    auto* left = addBlock(*project, 70001, "Left");
    auto* right = addBlock(*project, 70001, "Right");
    wire(*cd, 0, *amp, 0, "C1");
    wire(*cd, 1, *amp, 1, "C2");
    wire(*amp, 0, *left, 0, "C3");
    wire(*amp, 1, *right, 0, "C4");
    amp->overrideManufacturer = "Acme";
    amp->overrideModel = "A-2";
    return project;
}

// openpyxl's cells of every sheet as "sheet!A1=value" lines.
juce::StringArray readCells(const juce::File& book)
{
    juce::ChildProcess process;
    const juce::String script = "import openpyxl,sys\n"
                                "b=openpyxl.load_workbook(sys.argv[1])\n"
                                "for i,s in enumerate(b.worksheets):\n"
                                " for r in s.iter_rows():\n"
                                "  for c in r:\n"
                                "   if c.value is not None: print('%d!%s=%s'%(i,c.coordinate,c.value))\n";
    if (!process.start(juce::StringArray{"/usr/bin/python3", "-c", script, book.getFullPathName()}))
        return {};
    juce::StringArray lines;
    lines.addLines(process.readAllProcessOutput());
    lines.removeEmptyStrings();
    return lines;
}

class BOMWindow : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries()); }
    void TearDown() override { ZConsoleBOMWindow::ZclearDialog(); }
    ZConsoleBOMScreen& screen() { return *ZConsoleBOMWindow::C_BOMScreen; }
};
} // namespace

TEST_F(BOMWindow, RepeatedItemsAndCablesAreBlankAndRowsOutliveTheProject)
{
    ZSystemComponent* amp = nullptr;
    auto project = smallSystem(amp);
    ASSERT_NE(amp, nullptr);

    ZConsoleBOMWindow::ZsetupDialog(project.get());
    ZConsoleBOMWindow::ZsetupDialog(project.get()); // a second set-up keeps only its own rows
    ASSERT_EQ(screen().getNumRows(), 5);
    EXPECT_TRUE(screen().exportButton.isEnabled());

    // Columns 1 to 11 of each row.
    const juce::StringArray expected[] = {
        {"1", "CD", "", "", "", "None", "", "", "", "", ""},
        {"2", "Amp", "Acme", "A-2", "", "Input 1(Audio)", "1", "", "C1", "", ""},
        {"", "", "", "", "", "Input 2(Audio)", "2", "", "C2", "", ""},
        {"3", "Left", "", "", "", "Input 1(Audio)", "3", "", "C3", "", ""},
        {"4", "Right", "", "", "", "Input 1(Audio)", "4", "", "C4", "", ""}};
    auto cells = [&](int row)
    {
        juce::StringArray texts;
        for (int column = 1; column <= 11; ++column)
            texts.add(screen().ZgetCellText(row, column));
        return texts;
    };
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(cells(row), expected[row]) << "row " << row;

    // The rows hold their own texts: the project may change and close.
    amp->overrideManufacturer = "Changed";
    project.reset();
    EXPECT_EQ(cells(1), expected[1]);

    // A project without devices: an empty table and no export.
    auto empty = emptyProject();
    ZConsoleBOMWindow::ZsetupDialog(empty.get());
    EXPECT_EQ(screen().getNumRows(), 0);
    EXPECT_FALSE(screen().exportButton.isEnabled());
}

TEST_F(BOMWindow, ExportByMouseWritesBothSheetsAndOkClosesWithOne)
{
    ztest::LogCapture log; // the workbook is staged in a data folder of its own
    ztest::TempFolder folder;
    const juce::File book = folder.dir.getChildFile("bom.xlsx");
    ZSystemComponent* amp = nullptr;
    auto project = smallSystem(amp);
    ZConsoleBOMWindow::ZsetupDialog(project.get());
    auto* dialog = ZConsoleBOMWindow::ZgetInstance();
    ResultRecorder results;
    ASSERT_NE(show(*dialog, 9, false), nullptr);

    // Striped rows: row 1 is 0xFFEEEEEE, row 0 is left as the list paints it.
    ztest::ZpumpFor(50);
    const juce::Image table = ztest::ZTestWindow::Zsnapshot(screen().listBox);
    const int rowHeight = screen().listBox.getRowHeight();
    const int header = screen().listBox.getHeaderHeight();
    // Column 5 (device options) is blank in row 1: its centre shows the stripe.
    auto& columns = screen().listBox.getHeader();
    const int x = columns.getColumnPosition(columns.getIndexOfColumnId(5, true)).getCentreX();
    ztest::ZexpectPixel(table, {x, header + rowHeight + rowHeight / 2}, juce::Colour(0xFFEEEEEEu), 2, "odd row");
    EXPECT_NE(table.getPixelAt(x, header + rowHeight / 2), juce::Colour(0xFFEEEEEEu));

    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileSave, book).Zexpect(ZPromptKind::info, 0, "Successfully saved BOM");
        ztest::ZUser user;
        user.ZclickCentre(screen().exportButton);
        ztest::ZpumpFor(50);
        ASSERT_FALSE(prompter.seen.empty());
        EXPECT_TRUE(prompter.seen.back().text.endsWith(book.getFullPathName()));
    }
    const juce::StringArray cells = readCells(book);
    for (const char* cell : {"0!B9=Amp", "0!C9=Acme", "0!G9=Cable 1", "0!F10=Input 2(Audio)", "0!G10=Cable 2",
                             "1!A8=1", "1!C8=C1", "1!A11=4", "1!C11=C4"})
        EXPECT_TRUE(cells.contains(cell)) << cell << " in\n" << cells.joinIntoString("\n");
    EXPECT_FALSE(cells.contains("0!A10=2")); // the item's second row leaves its number blank

    // A cancelled choice shows nothing.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileSave, juce::File());
        ztest::ZUser user;
        user.ZclickCentre(screen().exportButton);
        ztest::ZpumpFor(50);
    }

    ztest::ZUser user;
    user.ZclickCentre(dialog->okButton);
    EXPECT_TRUE(closed(*dialog));
    ASSERT_FALSE(results.results.empty());
    EXPECT_EQ(results.results.back(), std::make_pair(9, 1));
}
