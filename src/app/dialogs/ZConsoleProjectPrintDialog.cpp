/*
 * Lets the user tick drawings of a project and writes the ticked ones to disk. The dialog wraps a
 * scrolled screen: ZsetupDialog hands a project to the screen, which makes one check box per
 * drawing, and the export button runs zexport, which asks for a folder or a file, writes and ends
 * in zreport. The lists drawings, checkBoxes and captions are matched by index, so they are filled
 * and cleared together. The project and its drawings are borrowed pointers, which is why the Ok
 * button makes the screen forget them. ZgetInstance has to run before ZsetupDialog, because the
 * dialog's constructor builds the screen.
 */
#include "app/dialogs/ZConsoleProjectPrintDialog.h"

#include "app/dialogs/ZDialogTables.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "export/ZDrawingExport.h"
#include "export/ZDxfDrawingFile.h"
#include "gui/ZLookAndFeel.h"
#include "gui/editors/ZDocumentEditor.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsoleProjectPrintDialog> ZConsoleProjectPrintDialog::C_Singleton;
// Both raw pointers are filled by the dialog's constructor and given up in its destructor; the
// other methods test them for null before use.
ZConsoleProjectPrintScreen* ZConsoleProjectPrintDialog::C_PrintScreen = nullptr;
ZScrollWindow* ZConsoleProjectPrintDialog::C_PrintScroll = nullptr;

namespace
{
constexpr const char* c_logPrefix = "ZConsoleProjectPrintScreen: ";
// Shown when some drawings could not be written (followed by their file names).
constexpr const char* c_notWrittenText = "The following drawings could not be saved:\n\n";

juce::String label(int id)
{
    return ZLabelText::ZgetLabelText(id);
}

void zsetupLabel(juce::Label& l, const juce::String& text, juce::Colour colour)
{
    l.setText(text, juce::dontSendNotification);
    l.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    l.setColour(juce::Label::textColourId, colour);
}

// The success text, or the list of files not written.
void zreport(const juce::String& success, const juce::StringArray& notWritten)
{
    // One failed file is enough to replace the success text by the warning, even when the other
    // files were written.
    if (notWritten.isEmpty())
    {
        ZMessageBox::ZshowInfoMessage(success);
        return;
    }
    juce::String list;
    for (const auto& name : notWritten)
        list << "\"" << name << "\"\n";
    ZLogger::Zlog(ZLOG_ERROR, juce::String(c_logPrefix) + "not saved: " + notWritten.joinIntoString(", "));
    ZMessageBox::ZshowWarningMessage(c_notWrittenText + list);
}

// Renders before touching the target, so a drawing without a size fails here and no file is
// started for it.
bool zwriteJPEG(ZBaseContainer& drawing, const juce::File& target)
{
    const juce::Image image = ZConsoleProjectPrintScreen::ZrenderDrawing(drawing);
    if (!image.isValid())
        return false;
    const auto result = ZSafeFile::Zwrite(target, [&image](juce::OutputStream& stream)
                                          { return juce::JPEGImageFormat().writeImageToStream(image, stream); });
    return result.ok();
}

// Has the same signature as zwriteJPEG so that zexportSeparate can pass either one as the writer;
// the single drawing is wrapped in a list because Zsave takes several.
bool zwriteDXF(ZBaseContainer& drawing, const juce::File& target)
{
    return ZDxfDrawingFile::Zsave({&drawing}, target);
}
} // namespace

// ---- screen ----

ZConsoleProjectPrintScreen::ZConsoleProjectPrintScreen()
{
    const auto text = ZGUIConstant::C_dialogScreenTextColour;
    zsetupLabel(formatLabel, label(617), text);
    zsetupLabel(saveModeLabel, label(587), text);
    zsetupLabel(informationLabel, label(620), juce::Colours::grey);
    zsetupLabel(selectionLabel, label(592), juce::Colours::grey);
    formatBox.addItem(label(590), 1);
    formatBox.addItem(label(593), 2);
    saveModeBox.addItem(label(588), 1);
    saveModeBox.addItem(label(589), 2);
    // The listeners are attached before the first selections are made below, otherwise the queued
    // notifications would find nobody to call.
    for (auto* box : {&formatBox, &saveModeBox})
    {
        box->setColour(juce::ComboBox::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
        box->addListener(this);
    }
    exportButton.setButtonText(label(618));
    exportButton.addListener(this);
    // Stays off until ZsetupScreen has made check boxes to tick.
    exportButton.setEnabled(false);
    for (juce::Component* c :
         {(juce::Component*) &formatLabel, (juce::Component*) &saveModeLabel, (juce::Component*) &informationLabel,
          (juce::Component*) &selectionLabel, (juce::Component*) &formatBox, (juce::Component*) &saveModeBox,
          (juce::Component*) &exportButton})
        addAndMakeVisible(c);
    // Both handlers run once after construction: the save mode row hidden, the button for JPEG.
    formatBox.setSelectedId(1, juce::sendNotificationAsync);
    // Save mode 1 is the single DXF and 2 is one DXF per drawing; zexport and comboBoxChanged
    // compare against these item IDs, so they must stay in step with the items added above.
    saveModeBox.setSelectedId(2, juce::sendNotificationAsync);
    setSize(500, 400);
}

ZConsoleProjectPrintScreen::~ZConsoleProjectPrintScreen()
{
    ZdeActivateScreen();
    formatBox.removeListener(this);
    saveModeBox.removeListener(this);
    exportButton.removeListener(this);
}

void ZConsoleProjectPrintScreen::ZdeActivateScreen()
{
    // Only the list is emptied: the drawings belong to others. The check boxes are owned here, so
    // they leave the component first and are then deleted by clear().
    drawings.clearQuick();
    for (auto* box : checkBoxes)
        removeChildComponent(box);
    checkBoxes.clear();
    captions.clearQuick();
    project = nullptr;
}

void ZConsoleProjectPrintScreen::ZsetupScreen(ZProjectContainer* newProject)
{
    // Dropping the old list first lets the method be called again for another project without
    // mixing two sets of boxes.
    ZdeActivateScreen();
    project = newProject;
    drawings = ZDrawingExport::ZcollectDrawings(newProject);
    formatTop = 10;
    drawingTop = 150;
    for (auto* drawing : drawings)
    {
        const juce::String caption = ZDrawingExport::ZcaptionOf(*drawing, newProject);
        auto* box = checkBoxes.add(new juce::ToggleButton(caption));
        // Ticked without a notification and before the listener is added, so buttonClicked does
        // not run once per drawing; the export button is updated a single time after the loop.
        box->setToggleState(true, juce::dontSendNotification);
        box->addListener(this);
        addAndMakeVisible(box);
        captions.add(caption);
    }
    exportButton.setEnabled(ZcheckExportEnable());
    // Called directly because setSize below calls it only when the size changes, and the position
    // of the last check box is needed to work out the height.
    resized();
    const int last = checkBoxes.isEmpty() ? drawingTop : checkBoxes.getLast()->getY();
    // With three drawings the last box sits at 150 + 45 + 80 = 275 and the screen becomes 325
    // high; without drawings it is 150 + 50 = 200.
    setSize(getWidth(), last + 50);
    repaint();
}

// One ticked box is enough; without check boxes the answer is false, so a project without drawings
// cannot be exported.
bool ZConsoleProjectPrintScreen::ZcheckExportEnable() const
{
    for (auto* box : checkBoxes)
        if (box->getToggleState())
            return true;
    return false;
}

// Uses a temporary editor that is never put on the screen and is destroyed on return. A width or
// height of zero or less gives an invalid image, which zwriteJPEG turns into a failed file.
juce::Image ZConsoleProjectPrintScreen::ZrenderDrawing(ZBaseContainer& drawing)
{
    const int width = drawing.width, height = drawing.height;
    if (width <= 0 || height <= 0)
        return {};
    ZDocumentEditor editor(&drawing);
    editor.titleBlock = true;
    editor.setBounds(0, 0, width, height);
    // Has to come before the snapshot, which paints what the editor holds at that moment.
    editor.ZinstantiateContainerGUIComponent();
    return editor.createComponentSnapshot({0, 0, width, height}, false, 1.0f);
}

void ZConsoleProjectPrintScreen::comboBoxChanged(juce::ComboBox* box)
{
    // Both boxes are read on each call, whichever one changed, so the order in which the two
    // notifications arrive does not matter.
    const bool dxf = formatBox.getSelectedId() == 2;
    const int mode = saveModeBox.getSelectedId();
    if (box == &formatBox)
    {
        saveModeLabel.setVisible(dxf);
        saveModeBox.setVisible(dxf);
        // The save mode keeps its selection while hidden: going from DXF with mode 1 to JPEG shows
        // text 620, and going back shows 619 again.
        informationLabel.setText(label(dxf && mode == 1 ? 619 : 620), juce::dontSendNotification);
        exportButton.setEnabled(ZcheckExportEnable());
        const juce::String caption = label(dxf ? 591 : 618);
        if (exportButton.getButtonText() != caption)
            exportButton.setButtonText(caption);
    }
    else if (box == &saveModeBox)
        informationLabel.setText(label(mode == 1 ? 619 : 620), juce::dontSendNotification);
}

void ZConsoleProjectPrintScreen::buttonClicked(juce::Button* button)
{
    // Apart from the export button, only the drawing check boxes register this listener, so the
    // other branch means that a tick changed.
    if (button == &exportButton)
        zexport();
    else
        exportButton.setEnabled(ZcheckExportEnable());
}

void ZConsoleProjectPrintScreen::zexport()
{
    const bool dxf = formatBox.getSelectedId() == 2;
    // The DXF test is needed as well, because the hidden save mode box may still hold 1 while JPEG
    // is selected.
    const bool singleFile = dxf && saveModeBox.getSelectedId() == 1;
    ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    juce::File directory;
    // Separate files need a folder before anything else; the single DXF asks for its own path in
    // zexportSingleDXF. Cancelling, or an empty path, ends the export with the remembered folder
    // unchanged.
    if (!singleFile)
    {
        if (!ZMessageBox::ZchooseFolder(ZLiteral::ZgetLiteral(195), settings.lastUsedFolder, directory) ||
            directory.getFullPathName().isEmpty())
            return;
        settings.lastUsedFolder = directory;
    }
    // The two lists grow together, so fileNames[i] is the name for selected[i]; ZwriteEach
    // receives them as a pair.
    juce::Array<ZBaseContainer*> selected;
    juce::StringArray fileNames;
    for (int i = 0; i < checkBoxes.size() && i < drawings.size(); ++i)
        if (checkBoxes[i]->getToggleState())
        {
            selected.add(drawings[i]);
            fileNames.add(ZDrawingExport::ZfileNameOf(captions[i], dxf));
        }
    if (selected.isEmpty())
        return;
    if (singleFile)
        zexportSingleDXF(selected);
    else
        zexportSeparate(dxf, directory, selected, fileNames);
}

void ZConsoleProjectPrintScreen::zexportSingleDXF(const juce::Array<ZBaseContainer*>& selected)
{
    ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    juce::File target;
    juce::File chosen;
    if (!ZMessageBox::ZchooseFileToSave(ZLiteral::ZgetLiteral(197), settings.lastUsedFolder, "*.dxf", chosen))
        return;
    // Remembered before the extension step, so the folder is kept even if that step ends the
    // export.
    settings.lastUsedFolder = chosen.getParentDirectory();
    if (!ZDialogTables::ZtargetWithExtension(chosen, ".dxf", target))
        return;
    juce::StringArray notWritten;
    if (!ZDxfDrawingFile::Zsave(selected, target))
        notWritten.add(target.getFileName());
    // The success text is built in either case; zreport ignores it when the list holds the failed
    // file.
    zreport(ZLiteral::ZgetLiteral(198) + target.getFullPathName(), notWritten);
}

void ZConsoleProjectPrintScreen::zexportSeparate(bool dxf, const juce::File& directory,
                                                 const juce::Array<ZBaseContainer*>& selected,
                                                 const juce::StringArray& fileNames)
{
    // One question covers all the files already present, and answering No writes none of the
    // drawings, not even those with new names.
    const juce::String existing = ZDrawingExport::ZexistingFilesList(fileNames, directory);
    if (existing.isNotEmpty() &&
        !ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(208) + existing + ZLiteral::ZgetLiteral(199)))
        return;
    const auto notWritten = ZDrawingExport::ZwriteEach(selected, fileNames, directory, dxf ? zwriteDXF : zwriteJPEG);
    zreport(ZLiteral::ZgetLiteral(dxf ? 200 : 194) + directory.getFullPathName(), notWritten);
}

void ZConsoleProjectPrintScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour(ZGUIConstant::C_dialogScreenGroupBoxColour);
    const float width = (float) getWidth() - 100.0f;
    g.drawRoundedRectangle(50.0f, (float) formatTop, width, 130.0f, 5.0f, 1.0f);
    // The frame grows by 40 per check box, the spacing used in resized(), plus 40 for the heading
    // and the hint: three drawings give 160, ending at 310 inside a screen 325 high.
    g.drawRoundedRectangle(50.0f, (float) drawingTop, width, 40.0f * (float) checkBoxes.size() + 40.0f, 5.0f, 1.0f);
    g.setColour(ZGUIConstant::C_dialogScreenGroupTextColour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    g.drawText("Format Setting", 55, formatTop + 2, 400, 15, juce::Justification::centredLeft);
    g.drawText("Drawing Selection", 55, drawingTop + 2, 400, 15, juce::Justification::centredLeft);
}

void ZConsoleProjectPrintScreen::resized()
{
    // 195 is the left edge of the boxes and 70 the space kept on the right, so they end 20 pixels
    // inside the frame drawn by paint().
    const int boxWidth = getWidth() - 265;
    formatLabel.setBounds(75, formatTop + 20, 120, 20);
    formatBox.setBounds(195, formatTop + 20, boxWidth, 20);
    saveModeLabel.setBounds(75, formatTop + 45, 120, 20);
    saveModeBox.setBounds(195, formatTop + 45, boxWidth, 20);
    informationLabel.setBounds(195, formatTop + 70, boxWidth, 20);
    exportButton.setBounds((getWidth() - 200) / 2, formatTop + 95, 200, 30);
    selectionLabel.setBounds(75, drawingTop + 20, 450, 20);
    for (int i = 0; i < checkBoxes.size(); ++i)
        checkBoxes[i]->setBounds(75, drawingTop + 45 + 40 * i, 450, 30);
}

// ---- dialog ----

ZConsoleProjectPrintDialog::ZConsoleProjectPrintDialog()
{
    // Must precede setSize, which calls resized() and so lays out the scroll window and the
    // screen.
    ZbuildScrolledScreen(C_PrintScreen, C_PrintScroll);
    addAndMakeVisible(C_PrintScroll);
    okButton.setButtonText(label(79));
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(700, 580);
}

ZConsoleProjectPrintDialog::~ZConsoleProjectPrintDialog()
{
    // Comes first so that the dialog is no longer on show when its screen and scroll window are
    // deleted.
    ZModalDialog::ZabandonDialog(this);
    okButton.removeListener(this);
    ZdeleteScrolledScreen(C_PrintScreen, C_PrintScroll);
}

ZConsoleProjectPrintDialog* ZConsoleProjectPrintDialog::ZgetInstance()
{
    // C_Singleton stays null until the constructor has returned, so nothing called from the
    // constructor may use ZgetInstance: it would build a second dialog.
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsoleProjectPrintDialog>();
    return C_Singleton.get();
}

void ZConsoleProjectPrintDialog::ZsetupDialog(ZProjectContainer* project)
{
    // Without an instance there is no screen and the call does nothing.
    if (C_PrintScreen != nullptr)
        C_PrintScreen->ZsetupScreen(project);
}

void ZConsoleProjectPrintDialog::buttonClicked(juce::Button* button)
{
    if (button != &okButton)
        return;
    // The instance lives on after closing, so the borrowed project pointers are dropped here
    // rather than kept until the next set-up.
    if (C_PrintScreen != nullptr)
        C_PrintScreen->ZdeActivateScreen();
    ZcloseDialog(*this, 1);
}

void ZConsoleProjectPrintDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsoleProjectPrintDialog::resized()
{
    if (C_PrintScroll != nullptr)
        C_PrintScroll->setBounds(0, 0, getWidth() - 4, getHeight() - 54);
    // Only the width follows the dialog, 676 for a dialog 700 wide and never below 480; the height
    // is the one ZsetupScreen worked out from the number of drawings.
    if (C_PrintScreen != nullptr)
        C_PrintScreen->setSize(juce::jmax(480, getWidth() - 24), C_PrintScreen->getHeight());
    okButton.setBounds((getWidth() - 70) / 2, getHeight() - 39, 70, 30);
}
