#include "app/dialogs/ZConsole3rdPartyControlManager.h"

#include "app/dialogs/ZDialogTables.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "export/ZMSExcelDocWriter.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/modules/ZDSP3rdPartyConfigData.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsole3rdPartyControlManagerDialog> ZConsole3rdPartyControlManagerDialog::C_Singleton;
ZConsole3rdPartyControlManagerScreen* ZConsole3rdPartyControlManagerDialog::C_3rdPartyScreen = nullptr;
ZScrollWindow* ZConsole3rdPartyControlManagerDialog::C_3rdPartyScroll = nullptr;
const juce::String ZConsole3rdPartyControlManagerScreen::C_excelTemplateName = "ThirdParty_Excel_xlsx";
const juce::String ZConsole3rdPartyControlManagerScreen::C_excelTempDirectoryName = "ThirdParty_Excel_temp";

namespace
{
constexpr int c_nameColumn = 7;
constexpr int c_deleteColumn = 8;

juce::String ztext(const juce::String* value)
{
    return value != nullptr ? *value : juce::String();
}

juce::String zyesNo(bool yes)
{
    return ZLabelText::ZgetLabelText(yes ? 81 : 82);
}
} // namespace

bool ZThirdPartyNames::ZcheckName(const juce::String& name, bool emptyRefused)
{
    if (emptyRefused && name.isEmpty())
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(90));
        return false;
    }
    juce::String offending;
    if (!ZUtility::Zvalidate3rdPartyControlName(name, offending))
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(154) + offending);
        return false;
    }
    if (name.length() > C_maxNameLength)
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(280));
        return false;
    }
    return true;
}

ZConsole3rdPartyControlManagerScreen::ZConsole3rdPartyControlManagerScreen()
    : exportButton(ZLabelText::ZgetLabelText(565))
{
    listBox.setModel(this);
    listBox.setOutlineThickness(1);
    listBox.setColour(juce::ListBox::outlineColourId, juce::Colours::grey);
    ZDialogTables::ZaddColumns(listBox.getHeader(),
                               {{1, 546, 180, 40, false},  {2, 506, 40, 20, false},  {3, 547, 180, 40, false},
                                {4, 548, 60, 40, false},   {5, 549, 60, 40, false},  {6, 550, 60, 40, false},
                                {7, 493, 210, 40, false},  {8, 89, 40, 40, false},   {9, 494, 60, 40, false},
                                {10, 159, 100, 40, true},  {11, 474, 60, 40, true},  {12, 475, 60, 40, true},
                                {13, 495, 60, 40, true},   {14, 496, 60, 40, true},  {15, 497, 60, 40, true},
                                {16, 498, 60, 40, true}});
    // The Delete column keeps its width.
    listBox.getHeader().setColumnWidth(c_deleteColumn, 40);
    exportButton.addListener(this);
    exportButton.setEnabled(false);
    addAndMakeVisible(listBox);
    addAndMakeVisible(exportButton);
    setSize(920, 530);
}

ZConsole3rdPartyControlManagerScreen::~ZConsole3rdPartyControlManagerScreen()
{
    exportButton.removeListener(this);
    listBox.setModel(nullptr);
}

void ZConsole3rdPartyControlManagerScreen::ZfillEntries(ZProjectContainer* project)
{
    projectContainer = project;
    entries.clear();
    if (project != nullptr)
        for (auto* child : project->ZgetChildList())
            if (auto* device = dynamic_cast<ZBaseDevice*>(child); device != nullptr && device->ZisDSPDevice())
                if (auto* dsp = dynamic_cast<ZDSPBaseDevice*>(child))
                    dsp->ZfillDevice3rdPartyControlConfigList(entries);
    exportButton.setEnabled(!entries.isEmpty());
    listBox.updateContent();
    repaint();
}

void ZConsole3rdPartyControlManagerScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour(juce::Colours::darkgrey);
    g.setFont(juce::Font(14.0f));
    g.drawFittedText(ZgetNotice(), 10, 10, getWidth() - 230, 80, juce::Justification::topLeft, 3);
}

juce::String ZConsole3rdPartyControlManagerScreen::ZgetNotice() const
{
    return ZLiteral::ZgetLiteral(entries.isEmpty() ? 184 : 183);
}

void ZConsole3rdPartyControlManagerScreen::resized()
{
    exportButton.setBounds(getWidth() - 110, 50, 100, 30);
    listBox.setBounds(10, 90, getWidth() - 20, getHeight() - 100);
}

void ZConsole3rdPartyControlManagerScreen::paintRowBackground(juce::Graphics& g, int row, int width, int height,
                                                              bool selected)
{
    ZDialogTables::ZpaintRowBackground(g, row, width, height, selected);
}

juce::String ZConsole3rdPartyControlManagerScreen::ZgetCellText(int row, int column) const
{
    const ZDSP3rdPartyConfigData* e = entries[row];
    if (e == nullptr)
        return {};
    const ZDSP3rdPartyConfigData* previous = row > 0 ? entries[row - 1] : nullptr;
    const bool sameDevice = previous != nullptr && previous->deviceName == e->deviceName;
    const bool sameModule = sameDevice && ztext(previous->moduleName) == ztext(e->moduleName);
    const juce::String na = ZLabelText::ZgetLabelText(551);
    switch (column)
    {
        case 1: return sameDevice ? juce::String() : e->deviceName;
        case 2: return juce::String(e->index);
        case 3: return sameModule ? juce::String() : ztext(e->moduleName);
        case 4: return e->channel > 254 ? na : juce::String(e->channel + 1);
        case 5: return e->aux < 0 ? na : juce::String(e->aux + 1);
        case 6: return ztext(e->parameterName);
        case 9: return ZMSExcel3rdPartyDocWriter::ZgetDataTypeLabel(e->thirdPartyType);
        case 10: return ZLabelText::ZgetLabelText(e->readOnly ? 504 : 503);
        case 11: return e->maxText;
        case 12: return e->minText;
        case 13: return juce::String(e->maxRaw);
        case 14: return juce::String(e->minRaw);
        case 15: return zyesNo(e->toggle);
        case 16: return zyesNo(e->increment);
        default: return {};
    }
}

void ZConsole3rdPartyControlManagerScreen::paintCell(juce::Graphics& g, int row, int column, int width, int height,
                                                     bool)
{
    ZDialogTables::ZpaintCellLines(g, width, height);
    if (!juce::isPositiveAndBelow(row, entries.size()))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZConsole3rdPartyControlManagerScreen::paintCell: Invalid row number");
        return;
    }
    if (column < 1 || column > 16)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZConsole3rdPartyControlManagerScreen::paintCell: Invalid Column ID");
        return;
    }
    if (column != c_nameColumn && column != c_deleteColumn)
        ZDialogTables::ZpaintCellText(g, ZgetCellText(row, column), width, height, column == 2);
}

juce::Component* ZConsole3rdPartyControlManagerScreen::refreshComponentForCell(int row, int column, bool,
                                                                               juce::Component* existing)
{
    // The table hands the old cell over and owns the cell returned.
    std::unique_ptr<juce::Component> old(existing);
    if (column != c_nameColumn && column != c_deleteColumn)
        return nullptr;
    if (!juce::isPositiveAndBelow(row, entries.size()))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZConsole3rdPartyControlManagerScreen::refreshComponentForCell: Invalid row number");
        return nullptr;
    }
    if (column == c_nameColumn)
    {
        auto box = ZownedAs<ZTextEditorTableComponent>(old);
        if (box == nullptr)
            box = std::make_unique<ZTextEditorTableComponent>(row, column, this);
        box->row = row;
        box->ZsetValue(entries[row]->name);
        return box.release();
    }
    auto button = ZownedAs<ZButtonTableComponent>(old);
    if (button == nullptr)
    {
        button = std::make_unique<ZButtonTableComponent>(row, column, this, ZLabelText::ZgetLabelText(89),
                                                         Z_TABLE_ACTION_DELETE);
        button->button.setColour(juce::TextButton::textColourOffId, juce::Colours::pink);
    }
    button->row = row;
    return button.release();
}

bool ZConsole3rdPartyControlManagerScreen::ZupdateStringValue(int row, int, juce::String& text)
{
    auto* entry = entries[row];
    if (entry == nullptr || projectContainer == nullptr)
        return false;
    if (text.isNotEmpty() && text == entry->name)
        return true;
    if (!ZThirdPartyNames::ZcheckName(text, true))
        return false;
    if (!projectContainer->ZpropagateParentCheck3rdPartyControlConfigNameRequest(entry->deviceID, text))
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(155));
        return false;
    }
    if (!projectContainer->ZpropagateParentSet3rdPartyControlConfigRequest((int) entry->ZgetKey(), entry->deviceID,
                                                                           entry->moduleID, text))
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(152));
        return false;
    }
    return true;
}

bool ZConsole3rdPartyControlManagerScreen::ZperformAction(int row, int, ZorvanTableAction action)
{
    auto* entry = entries[row];
    if (entry == nullptr || projectContainer == nullptr)
        return false;
    if (action != Z_TABLE_ACTION_DELETE)
        return true;
    // Taken before the question: the entries may go while the box waits.
    const int key = (int) entry->ZgetKey();
    const unsigned short deviceID = entry->deviceID, moduleID = entry->moduleID;
    const juce::String question =
        ZLiteral::ZgetLiteral(185) + "\"" + entry->name + "\"." + "\n\n" + ZLiteral::ZgetLiteral(36);
    if (!ZMessageBox::ZshowYesNoMessage(question) || projectContainer == nullptr)
        return false;
    if (!projectContainer->ZpropagateParentRemove3rdPartyControlConfigRequest(key, deviceID, moduleID))
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(153));
        return false;
    }
    // The cell that asked is replaced by the refill: refill once its call has returned.
    juce::Component::SafePointer<ZConsole3rdPartyControlManagerScreen> self(this);
    ZThreadRules::ZpostToMessageThread(
        [self]
        {
            if (self != nullptr)
                self->ZfillEntries(self->projectContainer);
        });
    return true;
}

bool ZConsole3rdPartyControlManagerScreen::ZexportTo(const juce::File& target)
{
    if (projectContainer == nullptr ||
        !ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument(C_excelTemplateName, C_excelTempDirectoryName,
                                                                 projectContainer->name, projectContainer->companyName,
                                                                 projectContainer->author))
        return false;
    ZMSExcel3rdPartyDocWriter::Zadd3rdPartyEntries(entries);
    return ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(target);
}

void ZConsole3rdPartyControlManagerScreen::buttonClicked(juce::Button* button)
{
    if (button != &exportButton || projectContainer == nullptr)
        return;
    ZDialogTables::ZexportWorkbook(ZLiteral::ZgetLiteral(189), 190, 191,
                                   [this](const juce::File& target) { return ZexportTo(target); });
}

ZConsole3rdPartyControlManagerDialog::ZConsole3rdPartyControlManagerDialog() : okButton(ZLabelText::ZgetLabelText(79))
{
    ZbuildScrolledScreen(C_3rdPartyScreen, C_3rdPartyScroll);
    addAndMakeVisible(C_3rdPartyScroll);
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(940, 580);
}

ZConsole3rdPartyControlManagerDialog::~ZConsole3rdPartyControlManagerDialog()
{
    okButton.removeListener(this);
    ZdeleteScrolledScreen(C_3rdPartyScreen, C_3rdPartyScroll);
}

ZConsole3rdPartyControlManagerDialog* ZConsole3rdPartyControlManagerDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsole3rdPartyControlManagerDialog>();
    return C_Singleton.get();
}

void ZConsole3rdPartyControlManagerDialog::ZsetupDialog(ZProjectContainer* project)
{
    ZgetInstance();
    C_3rdPartyScreen->ZfillEntries(project);
}

void ZConsole3rdPartyControlManagerDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsole3rdPartyControlManagerDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (C_3rdPartyScroll != nullptr && C_3rdPartyScreen != nullptr)
    {
        C_3rdPartyScroll->setSize(w - 4, h - 54);
        C_3rdPartyScreen->setSize(w < 944 ? 920 : w - 24, C_3rdPartyScreen->getHeight());
    }
    okButton.setBounds((w - 74) / 2, h - 39, 70, 30);
}

void ZConsole3rdPartyControlManagerDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(*this, 1);
}
