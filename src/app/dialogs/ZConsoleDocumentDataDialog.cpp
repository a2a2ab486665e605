#include "app/dialogs/ZConsoleDocumentDataDialog.h"

#include "app/dialogs/ZDialogDrawing.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/project/ZProjectContainer.h"
#include "texts/ZLabelText.h"

std::unique_ptr<ZConsoleDocumentDataDialog> ZConsoleDocumentDataDialog::C_Singleton;
ZConsoleDocumentDataScreen* ZConsoleDocumentDataDialog::C_documentScreen = nullptr;
ZScrollWindow* ZConsoleDocumentDataDialog::C_documentScroll = nullptr;

namespace
{
struct Row
{
    int label;
    int offset; // below the group's top
    int height;
    bool multiLine;
};
// Project rows, then document rows.
constexpr Row c_rows[] = {{403, 20, 20, false},  {404, 45, 70, true},  {401, 120, 20, false}, {405, 145, 20, false},
                          {406, 170, 100, true}, {407, 20, 20, false}, {408, 45, 20, false},  {409, 70, 20, false}};
constexpr int c_projectGroupLabel = 410;
constexpr int c_documentGroupLabel = 394;
} // namespace

ZConsoleDocumentDataScreen::ZConsoleDocumentDataScreen()
{
    for (size_t r = 0; r < labels.size(); ++r)
    {
        ZstyleDialogLabel(labels[r], ZLabelText::ZgetLabelText(c_rows[r].label),
                          ZGUIConstant::C_dialogScreenTextColour);
        ZstyleDialogEditor(editors[r]);
        editors[r].setMultiLine(c_rows[r].multiLine);
        editors[r].setReturnKeyStartsNewLine(c_rows[r].multiLine);
        addChildComponent(labels[r]);
        addChildComponent(editors[r]);
    }
    setSize(480, 0);
}

ZConsoleDocumentDataScreen::~ZConsoleDocumentDataScreen()
{
    project = nullptr;
    document = nullptr;
}

juce::String* ZConsoleDocumentDataScreen::zfield(int row) const
{
    if (row < C_projectRows)
    {
        if (project == nullptr)
            return nullptr;
        juce::String* fields[] = {&project->companyName, &project->companyAddress, &project->author,
                                  &project->description, &project->note};
        return fields[row];
    }
    if (document == nullptr)
        return nullptr;
    juce::String* fields[] = {&document->documentTitle, &document->documentNumber, &document->documentDate};
    return fields[row - C_projectRows];
}

void ZConsoleDocumentDataScreen::ZsetupScreen(ZProjectContainer* p, ZDocumentContainer* d)
{
    project = p;
    document = d;
    for (int r = 0; r < (int) labels.size(); ++r)
    {
        auto* field = zfield(r);
        labels[(size_t) r].setVisible(field != nullptr);
        editors[(size_t) r].setVisible(field != nullptr);
        if (field != nullptr)
            editors[(size_t) r].setText(*field, false);
    }
    int height = 0;
    if (project != nullptr && document != nullptr)
    {
        projectTop = 10;
        documentTop = 295;
        height = 410;
    }
    else if (project != nullptr)
    {
        projectTop = 10;
        height = 285;
    }
    else if (document != nullptr)
    {
        documentTop = 10;
        height = 125;
    }
    setSize(getWidth(), height);
    resized();
    repaint();
}

void ZConsoleDocumentDataScreen::ZacceptScreen()
{
    bool projectChanged = false, documentChanged = false;
    for (int r = 0; r < (int) labels.size(); ++r)
        if (auto* field = zfield(r); field != nullptr && *field != editors[(size_t) r].getText())
        {
            *field = editors[(size_t) r].getText();
            (r < C_projectRows ? projectChanged : documentChanged) = true;
        }
    if (project != nullptr && projectChanged)
        project->ZpropagateParentModifiedState(true);
    if (document != nullptr && (documentChanged || projectChanged))
        document->ZpropagateParentModifiedState(true);
}

void ZConsoleDocumentDataScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    if (project != nullptr)
        ZdrawDialogGroupBox(g, {50, projectTop, getWidth() - 100, 275}, ZLabelText::ZgetLabelText(c_projectGroupLabel));
    if (document != nullptr)
        ZdrawDialogGroupBox(g, {50, documentTop, getWidth() - 100, 105},
                            ZLabelText::ZgetLabelText(c_documentGroupLabel));
}

void ZConsoleDocumentDataScreen::resized()
{
    for (int r = 0; r < (int) labels.size(); ++r)
    {
        const int y = (r < C_projectRows ? projectTop : documentTop) + c_rows[r].offset;
        labels[(size_t) r].setBounds(70, y, 120, 20);
        editors[(size_t) r].setBounds(195, y, getWidth() - 265, c_rows[r].height);
    }
}

ZConsoleDocumentDataDialog::ZConsoleDocumentDataDialog()
    : okButton(ZLabelText::ZgetLabelText(ZLABEL_OK)), cancelButton(ZLabelText::ZgetLabelText(ZLABEL_CANCEL))
{
    ZbuildScrolledScreen(C_documentScreen, C_documentScroll);
    addAndMakeVisible(C_documentScroll);
    for (auto* b : {&okButton, &cancelButton})
    {
        b->addListener(this);
        addAndMakeVisible(b);
    }
    setSize(630, 490);
}

ZConsoleDocumentDataDialog::~ZConsoleDocumentDataDialog()
{
    ZModalDialog::ZabandonDialog(this);
    ZdeleteScrolledScreen(C_documentScreen, C_documentScroll);
}

ZConsoleDocumentDataDialog* ZConsoleDocumentDataDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsoleDocumentDataDialog>();
    return C_Singleton.get();
}

void ZConsoleDocumentDataDialog::ZsetupDialog(ZProjectContainer* p, ZDocumentContainer* d)
{
    project = p;
    document = d;
    if (C_documentScreen != nullptr)
        C_documentScreen->ZsetupScreen(p, d);
}

void ZConsoleDocumentDataDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsoleDocumentDataDialog::resized()
{
    ZlayOutDialogScreen(*this, C_documentScroll, C_documentScreen, 480, 504);
    const int centre = (getWidth() - 4) / 2;
    okButton.setBounds(centre - 110, getHeight() - 39, 70, 30);
    cancelButton.setBounds(centre + 40, getHeight() - 39, 70, 30);
}

void ZConsoleDocumentDataDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        if (C_documentScreen != nullptr)
            C_documentScreen->ZacceptScreen();
        ZcloseDialog(*this, 1);
    }
    else if (button == &cancelButton)
        ZcloseDialog(*this, 0);
}
