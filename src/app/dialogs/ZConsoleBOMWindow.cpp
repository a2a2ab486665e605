#include "app/dialogs/ZConsoleBOMWindow.h"

#include "app/dialogs/ZDialogTables.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "core/ZLogger.h"
#include "export/ZMSExcelDocWriter.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/project/ZProjectContainer.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsoleBOMWindow> ZConsoleBOMWindow::C_Singleton;
ZConsoleBOMScreen* ZConsoleBOMWindow::C_BOMScreen = nullptr;
ZScrollWindow* ZConsoleBOMWindow::C_BOMScroll = nullptr;
const juce::String ZConsoleBOMScreen::C_excelTemplateName = "BOM_Excel_xlsx";
const juce::String ZConsoleBOMScreen::C_excelTempDirectoryName = "BOM_Excel_temp";

namespace
{
juce::String ztext(const juce::String* value)
{
    return value != nullptr ? *value : juce::String();
}
} // namespace

ZConsoleBOMScreen::ZConsoleBOMScreen() : exportButton(ZLabelText::ZgetLabelText(565))
{
    listBox.setModel(this);
    listBox.setOutlineThickness(1);
    listBox.setColour(juce::ListBox::outlineColourId, juce::Colours::grey);
    ZDialogTables::ZaddColumns(listBox.getHeader(), {{1, 506, 40, 40, false},
                                                     {2, 131, 180, 40, false},
                                                     {3, 111, 120, 40, false},
                                                     {4, 152, 150, 40, false},
                                                     {5, 831, 150, 40, false},
                                                     {6, 555, 120, 40, false},
                                                     {7, 556, 50, 40, false},
                                                     {8, 557, 80, 40, false},
                                                     {9, 147, 80, 40, false},
                                                     {10, 558, 80, 40, false},
                                                     {11, 559, 100, 40, false}});
    exportButton.addListener(this);
    exportButton.setEnabled(false);
    addAndMakeVisible(listBox);
    addAndMakeVisible(exportButton);
    setSize(880, 530);
}

ZConsoleBOMScreen::~ZConsoleBOMScreen()
{
    exportButton.removeListener(this);
    listBox.setModel(nullptr);
}

void ZConsoleBOMScreen::resized()
{
    exportButton.setBounds(getWidth() - 110, 10, 100, 30);
    listBox.setBounds(10, 50, getWidth() - 20, getHeight() - 60);
}

int ZConsoleBOMScreen::getNumRows()
{
    return rows.ZgetList().size();
}

void ZConsoleBOMScreen::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    ZDialogTables::ZpaintRowBackground(g, row, width, height, selected);
}

juce::String ZConsoleBOMScreen::ZgetCellText(int row, int column) const
{
    const auto& list = rows.ZgetList();
    const ZBOMRow* r = list[row];
    if (r == nullptr)
        return {};
    const ZBOMRow* previous = row > 0 ? list[row - 1] : nullptr;
    const bool sameItem = previous != nullptr && previous->itemNumber == r->itemNumber;
    const bool cable = r->subItemNumber >= 1;
    switch (column)
    {
        case 1: return sameItem ? juce::String() : juce::String(r->itemNumber);
        case 2: return sameItem ? juce::String() : ztext(r->name);
        case 3: return sameItem ? juce::String() : ztext(r->manufacturer);
        case 4: return sameItem ? juce::String() : ztext(r->model);
        case 5: return sameItem ? juce::String() : r->deviceOptions;
        case 6: return r->connection;
        case 7:
            return cable && (previous == nullptr || previous->subItemNumber != r->subItemNumber)
                       ? juce::String(r->subItemNumber)
                       : juce::String();
        case 8: return cable ? ztext(r->wireType) : juce::String();
        case 9: return cable ? ztext(r->cableID) : juce::String();
        case 10: return cable ? ztext(r->cableLength) : juce::String();
        case 11: return cable ? ztext(r->description) : juce::String();
        default: return {};
    }
}

void ZConsoleBOMScreen::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool)
{
    ZDialogTables::ZpaintCellLines(g, width, height);
    if (!juce::isPositiveAndBelow(row, rows.ZgetList().size()))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZConsoleBOMScreen::paintCell: Invalid row number");
        return;
    }
    if (column < 1 || column > 11)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZConsoleBOMScreen::paintCell: Invalid Column ID");
        return;
    }
    ZDialogTables::ZpaintCellText(g, ZgetCellText(row, column), width, height, column == 1 || column == 7);
}

bool ZConsoleBOMScreen::ZexportTo(const juce::File& target)
{
    if (!ZMSExcelDocWriter::ZprepareTempDocument(C_excelTemplateName, C_excelTempDirectoryName))
        return false;
    if (!ZMSExcelBOMDocWriter::ZprepareBOMTempDocument(C_excelTemplateName, C_excelTempDirectoryName,
                                                       projectContainer->name, projectContainer->companyName,
                                                       projectContainer->author))
        return false;
    juce::Array<const ZBOMData*> entries;
    for (auto* row : rows.ZgetList())
        entries.add(row);
    ZMSExcelBOMDocWriter::ZaddBOMEntries(entries);
    return ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(target);
}

void ZConsoleBOMScreen::buttonClicked(juce::Button* button)
{
    if (button != &exportButton || projectContainer == nullptr)
        return;
    ZDialogTables::ZexportWorkbook(ZLiteral::ZgetLiteral(186), 187, 188,
                                   [this](const juce::File& target) { return ZexportTo(target); });
}

ZConsoleBOMWindow::ZConsoleBOMWindow() : okButton(ZLabelText::ZgetLabelText(79))
{
    ZbuildScrolledScreen(C_BOMScreen, C_BOMScroll);
    addAndMakeVisible(C_BOMScroll);
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(900, 580);
}

ZConsoleBOMWindow::~ZConsoleBOMWindow()
{
    okButton.removeListener(this);
    ZdeleteScrolledScreen(C_BOMScreen, C_BOMScroll);
}

ZConsoleBOMWindow* ZConsoleBOMWindow::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsoleBOMWindow>();
    return C_Singleton.get();
}

void ZConsoleBOMWindow::ZsetupDialog(ZProjectContainer* project)
{
    ZgetInstance();
    C_BOMScreen->projectContainer = project;
    C_BOMScreen->rows.Zfill(project);
    C_BOMScreen->exportButton.setEnabled(C_BOMScreen->rows.ZisExportEnabled());
    C_BOMScreen->listBox.updateContent();
    C_BOMScreen->listBox.repaint();
}

void ZConsoleBOMWindow::ZclearDialog()
{
    if (C_BOMScreen == nullptr)
        return;
    C_BOMScreen->projectContainer = nullptr;
    C_BOMScreen->rows.Zclear();
    C_BOMScreen->exportButton.setEnabled(false);
    C_BOMScreen->listBox.updateContent();
}

void ZConsoleBOMWindow::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsoleBOMWindow::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (C_BOMScroll != nullptr && C_BOMScreen != nullptr)
    {
        C_BOMScroll->setSize(w - 4, h - 54);
        C_BOMScreen->setSize(w < 904 ? 880 : w - 24, C_BOMScreen->getHeight());
    }
    okButton.setBounds((w - 74) / 2, h - 39, 70, 30);
}

void ZConsoleBOMWindow::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(*this, 1);
}
