/*
 * Three tab screens edit the settings held by the ZSystemSetting singleton, and the dialog around
 * them saves those settings when Done is pressed. Opening the dialog or picking a tab goes through
 * zactivate to that screen's ZactivateScreen, which copies the stored values into the controls;
 * the listener methods carry a person's choices back. Fixed tables translate combo box items into
 * stored numbers and label ids. A font or size is only previewed until Apply, and the log level
 * goes to the logger instead of the settings. The screens and scroll windows are shared static
 * pointers that the dialog's constructor must fill before a tab can be added.
 */
#include "app/dialogs/ZConsolePreferenceDialog.h"

#include "app/dialogs/ZScrolledScreen.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZTextFit.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

// The dialog's constructor fills the screen and scroll pointers below; until then they are null,
// which is why zactivate and resized test them before use.
std::unique_ptr<ZConsolePreferenceDialog> ZConsolePreferenceDialog::C_Singleton;
ZConsolePreferenceGeneralScreen* ZConsolePreferenceDialog::C_generalScreen = nullptr;
ZConsolePreferenceEditingScreen* ZConsolePreferenceDialog::C_editingScreen = nullptr;
ZConsolePreferenceDebugScreen* ZConsolePreferenceDialog::C_debugScreen = nullptr;
ZScrollWindow* ZConsolePreferenceDialog::C_generalScroll = nullptr;
ZScrollWindow* ZConsolePreferenceDialog::C_editingScroll = nullptr;
ZScrollWindow* ZConsolePreferenceDialog::C_debugScroll = nullptr;

// Each value table is paired by index with the name table below it, and the combo item id is the
// index plus 1, because JUCE keeps id 0 for "nothing selected". Item 2 here stores 6 and shows
// label 267. The values must stay in rising order, as ZactivateScreen takes the first step that is
// not below the stored value.
const int ZConsolePreferenceGeneralScreen::C_offlineToranceTime[3] = {3, 6, 12};
const int ZConsolePreferenceGeneralScreen::C_offlineToranceName[3] = {266, 267, 268};
const int ZConsolePreferenceGeneralScreen::C_3rdPartySyncTime[7] = {0, 5, 10, 30, 60, 120, 300};
const int ZConsolePreferenceGeneralScreen::C_3rdPartySyncName[7] = {269, 508, 507, 479, 270, 271, 272};
// These values are not in rising order, so the stored count is matched by equality: 10 is item 2
// and 0 is item 3.
const int ZConsolePreferenceEditingScreen::C_simpleEditGUINum[3] = {5, 10, 0};
const int ZConsolePreferenceEditingScreen::C_simpleEditGUIName[3] = {387, 388, 386};
// Size codes in the order of the list, which runs from the largest sample height to the smallest:
// codes 0, 4, 5, 1, 2, 3 give 19.5, 18, 16.5, 15, 13.5 and 12. Item number and code therefore
// differ, and ZsizeItemID and zchosenSizeCode convert between them.
const int ZConsolePreferenceEditingScreen::C_fontSizeNum[6] = {0, 4, 5, 1, 2, 3};
const int ZConsolePreferenceEditingScreen::C_fontSizeName[6] = {865, 425, 416, 866, 417, 418};
const int ZConsolePreferenceDebugScreen::C_debugLevelNum[5] = {0, 1, 2, 3, 4};
const int ZConsolePreferenceDebugScreen::C_debugLevelName[5] = {389, 390, 391, 392, 393};

namespace
{
ZSystemSetting& settings()
{
    return ZSystemSetting::C_Singleton;
}

// Stores a value and raises the modified flag only when it differs.
void zstoreIfChanged(int32_t& setting, int value)
{
    if (setting == value)
        return;
    setting = value;
    settings().modified = true;
}

// There is no comparison as in zstoreIfChanged, because a click has already flipped the toggle.
// Clicking twice brings the old value back but leaves the modified flag raised.
void zstoreToggle(bool& setting, const juce::Button& toggle)
{
    setting = toggle.getToggleState();
    settings().modified = true;
}

void zsetupText(juce::Label& label, juce::Colour colour = ZGUIConstant::C_dialogScreenTextColour)
{
    label.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    label.setColour(juce::Label::textColourId, colour);
}

// The stored language, kept inside the per-language tables.
int zlanguage()
{
    // Limits only the index that is returned, not the setting: a stored -1 reads the tables at 0,
    // and a value past the end reads the last entry.
    return juce::jlimit(0, ZSystemSetting::C_languageCount - 1, (int) settings().language);
}
} // namespace

// ---- shared screen parts ----

juce::Label& ZPreferenceScreenBase::zaddCaption(const juce::String& text, bool rightAligned)
{
    // The array owns the label, and the position in the array is the row number that resized uses.
    // Captions must therefore be added in the same order as the controls they stand beside.
    auto* label = captions.add(new ZTextFit::ZFittedLabel({}, text));
    zsetupText(*label);
    label->setJustificationType(rightAligned ? juce::Justification::centredRight : juce::Justification::centredLeft);
    addAndMakeVisible(label);
    return *label;
}

int ZPreferenceScreenBase::zcaptionWidth() const
{
    // The label's border is counted with the text, since a label draws its text inside that
    // border.
    float widest = 0.0f;
    for (auto* caption : captions)
        widest = juce::jmax(widest, caption->getFont().getStringWidthFloat(caption->getText()) +
                                        (float) caption->getBorderSize().getLeftAndRight());
    // On a screen 556 wide the upper limit is 266: the controls then start at 336 and end at 486,
    // which leaves them 150. A widest caption of 180.3 gives 181 + 2 = 183. The inner jmax keeps
    // the upper limit from falling below 120 on a narrow screen; a width of 400 would otherwise
    // give 110.
    return juce::jlimit(120, juce::jmax(120, getWidth() - 290), (int) std::ceil(widest) + 2);
}

void ZPreferenceScreenBase::zsetupBox(juce::ComboBox& box)
{
    box.setColour(juce::ComboBox::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
    // One listener serves all boxes of a screen, so comboBoxChanged tells them apart by their
    // address.
    box.addListener(this);
    addAndMakeVisible(box);
}

void ZPreferenceScreenBase::zsetupToggle(juce::ToggleButton& toggle)
{
    toggle.addListener(this);
    addAndMakeVisible(toggle);
}

// Draws only the frame and its caption. The callers fill the background first, because a fill
// afterwards would cover the frames.
void ZPreferenceScreenBase::zpaintGroup(juce::Graphics& g, int top, int height, const juce::String& caption) const
{
    g.setColour(ZGUIConstant::C_dialogScreenGroupBoxColour);
    g.drawRoundedRectangle(50.0f, (float) top, (float) getWidth() - 100.0f, (float) height, 5.0f, 1.0f);
    g.setColour(ZGUIConstant::C_dialogScreenGroupTextColour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    g.drawText(caption, 55, top + 2, 400, 15, juce::Justification::centredLeft);
}

// ---- General ----

ZConsolePreferenceGeneralScreen::ZConsolePreferenceGeneralScreen()
{
    // The ten captions match the controls array in resized row by row: six here, the literal one
    // as row 6, then three more. Inserting a caption means inserting its control at the same place
    // there.
    for (int id : {380, 209, 381, 382, 850, 514})
        zaddCaption(ZLabelText::ZgetLabelText(id), false);
    zaddCaption("Advance Management", false);
    for (int id : {746, 265, 534})
        zaddCaption(ZLabelText::ZgetLabelText(id), false);

    // Region 0 is not offered. Items without a name are skipped, but the id stays index + 1, so
    // gaps in the list do not shift the stored numbers.
    for (int i = 1; i < ZSystemSetting::C_regionCount; ++i)
        if (ZSystemSetting::C_regionName[i].isNotEmpty())
            regionBox.addItem(ZLabelText::ZgetRegionName(i), i + 1);
    // Language index 4 is left out in the same way; index 5 keeps id 6 and is still stored as 5.
    for (int i = 0; i < ZSystemSetting::C_languageCount; ++i)
        if (i != 4 && ZSystemSetting::C_languageName[i].isNotEmpty())
            languageBox.addItem(ZLabelText::ZgetLanguageName(i), i + 1);
    for (int i = 0; i < 3; ++i)
        offlineBox.addItem(ZLabelText::ZgetLabelText(C_offlineToranceName[i]), i + 1);
    for (int i = 0; i < 7; ++i)
        pollingBox.addItem(ZLabelText::ZgetLabelText(C_3rdPartySyncName[i]), i + 1);
    for (auto* box : {&regionBox, &languageBox, &offlineBox, &pollingBox})
        zsetupBox(*box);
    for (auto* text : {&versionText, &dataFolderText})
    {
        zsetupText(*text);
        addAndMakeVisible(text);
    }
    danteNote.setText(ZLiteral::ZgetLiteral(409), juce::dontSendNotification);
    restartNote.setText(ZLiteral::ZgetLiteral(25), juce::dontSendNotification);
    for (auto* note : {&danteNote, &restartNote})
    {
        zsetupText(*note, juce::Colours::red);
        // Both notes are added hidden. The restart note is then shown for good, while the other
        // one follows the skipDante setting.
        addChildComponent(note);
    }
    restartNote.setVisible(true);
    for (auto* toggle : {&skipDanteToggle, &displayStartupToggle, &advanceToggle, &newVersionToggle})
        zsetupToggle(*toggle);
    // The size comes last because setSize runs resized, which reads all ten captions. The height
    // is 275 + 130 = 405.
    setSize(500, networkTop + 130);
}

ZConsolePreferenceGeneralScreen::~ZConsolePreferenceGeneralScreen() = default;

void ZConsolePreferenceGeneralScreen::ZactivateScreen()
{
    // Nothing is notified while loading; otherwise the toggles' handler would raise the modified
    // flag although nobody changed anything.
    const ZSystemSetting& s = settings();
    regionBox.setSelectedId(s.region + 1, juce::dontSendNotification);
    languageBox.setSelectedId(s.language + 1, juce::dontSendNotification);
    versionText.setText(s.softwareVersion, juce::dontSendNotification);
    dataFolderText.setText(s.dataFolder, juce::dontSendNotification);
    skipDanteToggle.setToggleState(s.skipDante, juce::dontSendNotification);
    displayStartupToggle.setToggleState(s.displayStartup, juce::dontSendNotification);
    advanceToggle.setToggleState(s.advanceManagement, juce::dontSendNotification);
    newVersionToggle.setToggleState(s.displayNewVersionMessage, juce::dontSendNotification);
    danteNote.setVisible(s.skipDante);

    // A value beyond the last step leaves the box as it was.
    const int offline = s.offlineTolerance;
    // Picks the first step that is not below the stored value: 4 fails against 3 and passes
    // against 6, so item 2 is shown. The setting itself keeps 4 until another item is chosen.
    for (int i = 0; i < 3; ++i)
        if (offline < C_offlineToranceTime[i] + 1)
        {
            offlineBox.setSelectedId(i + 1, juce::dontSendNotification);
            break;
        }
    // The same search over seven steps: a stored 45 passes first at 60, which is item 5.
    const int polling = s.dsp3rdPartyPeriodicRead;
    for (int i = 0; i < 7; ++i)
        if (polling < C_3rdPartySyncTime[i] + 1)
        {
            pollingBox.setSelectedId(i + 1, juce::dontSendNotification);
            break;
        }
    setBounds(0, 0, getWidth(), networkTop + 130);
}

void ZConsolePreferenceGeneralScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    zpaintGroup(g, generalTop, 255, ZLabelText::ZgetLabelText(214));
    zpaintGroup(g, networkTop, 80, ZLabelText::ZgetLabelText(215));
}

void ZConsolePreferenceGeneralScreen::resized()
{
    juce::Component* controls[] = {&regionBox,      &languageBox,      &versionText,
                                   &dataFolderText, &skipDanteToggle,  &displayStartupToggle,
                                   &advanceToggle,  &newVersionToggle, &offlineBox,
                                   &pollingBox};
    // Rows 0 to 7 lie in the upper group and rows 8 and 9 in the lower one. Row 7 is at 10 + 20 +
    // 175 = 205, row 9 at 275 + 20 + 25 = 320.
    const int c = zcaptionWidth(), x = 70 + c;
    for (int row = 0; row < 10; ++row)
    {
        const int y = row < 8 ? generalTop + 20 + 25 * row : networkTop + 20 + 25 * (row - 8);
        captions[row]->setBounds(70, y, c, 20);
        // A toggle is only 30 wide, which leaves room for the note placed 40 to the right of
        // skipDanteToggle. That note ends at the same right edge as the wide controls, the
        // screen's width less 70.
        const bool toggle = dynamic_cast<juce::ToggleButton*>(controls[row]) != nullptr;
        controls[row]->setBounds(x, y, toggle ? 30 : getWidth() - 70 - x, 20);
        if (controls[row] == &skipDanteToggle)
            danteNote.setBounds(x + 40, y, getWidth() - 110 - x, 20);
    }
    restartNote.setBounds(70, generalTop + 220, getWidth() - 140, 20);
}

void ZConsolePreferenceGeneralScreen::comboBoxChanged(juce::ComboBox* box)
{
    const int item = box->getSelectedId();
    // With nothing selected the id is 0, and going on would store -1 as region or language.
    if (item <= 0)
        return;
    // Region and language are stored as id - 1, so item 3 stores 2. The other two boxes go through
    // their tables, and the upper bound on the item keeps the index inside them.
    if (box == &regionBox)
        zstoreIfChanged(settings().region, item - 1);
    else if (box == &languageBox)
        zstoreIfChanged(settings().language, item - 1);
    else if (box == &offlineBox && item <= 3)
        zstoreIfChanged(settings().offlineTolerance, C_offlineToranceTime[item - 1]);
    else if (box == &pollingBox && item <= 7)
        zstoreIfChanged(settings().dsp3rdPartyPeriodicRead, C_3rdPartySyncTime[item - 1]);
}

void ZConsolePreferenceGeneralScreen::buttonClicked(juce::Button* button)
{
    ZSystemSetting& s = settings();
    if (button == &skipDanteToggle)
    {
        zstoreToggle(s.skipDante, *button);
        // Read after the store, so the note follows the new value at once.
        danteNote.setVisible(s.skipDante);
    }
    else if (button == &displayStartupToggle)
        zstoreToggle(s.displayStartup, *button);
    else if (button == &advanceToggle)
        zstoreToggle(s.advanceManagement, *button);
    else if (button == &newVersionToggle)
        zstoreToggle(s.displayNewVersionMessage, *button);
}

// ---- Look & Feel ----

ZConsolePreferenceEditingScreen::ZConsolePreferenceEditingScreen()
{
    for (int id : {383, 414, 415})
        zaddCaption(ZLabelText::ZgetLabelText(id), true);
    for (int i = 0; i < 3; ++i)
        simplifyBox.addItem(ZLabelText::ZgetLabelText(C_simpleEditGUIName[i]), i + 1);
    // Without a settings look and feel the list falls back to the default fonts, and the Apply and
    // Restore buttons then change no setting.
    auto* lookAndFeel = ZLookAndFeel::ZgetSettingsLookAndFeel();
    const juce::StringArray& fonts =
        lookAndFeel != nullptr ? lookAndFeel->installedTypefaceNames : ZSystemSetting::C_defaultFontArray;
    // The font is read back by its text and not by its id, so the order of this list has no effect
    // on what is stored.
    fontBox.addItemList(fonts, 1);
    fontBox.setEditableText(false);
    for (int i = 0; i < 6; ++i)
        fontSizeBox.addItem(ZLabelText::ZgetLabelText(C_fontSizeName[i]), i + 1);
    for (auto* box : {&simplifyBox, &fontBox, &fontSizeBox})
        zsetupBox(*box);
    restoreDefaultButton.setButtonText(ZLabelText::ZgetLabelText(420));
    applyFontButton.setButtonText(ZLabelText::ZgetLabelText(419));
    // Apply stays disabled until comboBoxChanged finds a font or size that differs from the stored
    // pair.
    applyFontButton.setEnabled(false);
    for (auto* button : {&restoreDefaultButton, &applyFontButton})
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }
    sampleText.setText(ZLiteral::ZgetLiteral(127), juce::dontSendNotification);
    sampleText.setColour(juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible(sampleText);
    setSize(500, editingTop + 270);
}

ZConsolePreferenceEditingScreen::~ZConsolePreferenceEditingScreen() = default;

float ZConsolePreferenceEditingScreen::ZsampleHeight(int sizeCode)
{
    // Indexed by size code and not by list position: code 4 gives 18. A code outside the table,
    // such as 9, gives 13.5, the same height as code 2.
    static const float heights[6] = {19.5f, 15.0f, 13.5f, 12.0f, 18.0f, 16.5f};
    return sizeCode >= 0 && sizeCode < 6 ? heights[sizeCode] : 13.5f;
}

int ZConsolePreferenceEditingScreen::ZsizeItemID(int sizeCode)
{
    // The reverse lookup of C_fontSizeNum: code 1 stands at index 3 and so gives item 4.
    for (int i = 0; i < 6; ++i)
        if (C_fontSizeNum[i] == sizeCode)
            return i + 1;
    return 0;
}

int ZConsolePreferenceEditingScreen::zchosenSizeCode() const
{
    const int item = fontSizeBox.getSelectedId();
    // Falling back to the stored code means that an empty size box does not count as a change. The
    // stored code may itself lie outside 0 to 5, so callers that use it as an index check it
    // first.
    return item >= 1 && item <= 6 ? C_fontSizeNum[item - 1] : settings().fontSizes[zlanguage()];
}

void ZConsolePreferenceEditingScreen::zshowSample(const juce::String& fontName, float height)
{
    sampleText.setFont(juce::Font(fontName, height, juce::Font::plain));
}

void ZConsolePreferenceEditingScreen::ZactivateScreen()
{
    const ZSystemSetting& s = settings();
    // A stored count that is not in the table leaves the box as it was; the size box below behaves
    // the same way for an unknown code.
    for (int i = 0; i < 3; ++i)
        if (s.editingSimplifyCount == C_simpleEditGUINum[i])
            simplifyBox.setSelectedId(i + 1, juce::dontSendNotification);
    const int language = zlanguage();
    // Set by text, so the stored font's name is shown even when it is not among the listed fonts.
    fontBox.setText(s.selectedFonts[language], juce::dontSendNotification);
    const int code = s.fontSizes[language];
    if (const int item = ZsizeItemID(code); item > 0)
        fontSizeBox.setSelectedId(item, juce::dontSendNotification);
    zshowSample(s.selectedFonts[language], ZsampleHeight(code));
    setBounds(0, 0, getWidth(), editingTop + 270);
}

void ZConsolePreferenceEditingScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    zpaintGroup(g, editingTop, 55, ZLabelText::ZgetLabelText(378));
    zpaintGroup(g, fontTop, 165, ZLabelText::ZgetLabelText(413));
    g.setColour(juce::Colours::black);
    const int x = 70 + zcaptionWidth();
    // The frame around the sample. In resized the label is set 5 in from the left and made 10
    // narrower, so the text keeps clear of both sides.
    g.drawRoundedRectangle((float) x, (float) fontTop + 70.0f, (float) (getWidth() - 150 - x), 80.0f, 5.0f, 1.0f);
}

void ZConsolePreferenceEditingScreen::resized()
{
    const int c = zcaptionWidth(), x = 70 + c;
    captions[0]->setBounds(70, editingTop + 20, c, 20);
    simplifyBox.setBounds(x, editingTop + 20, getWidth() - 70 - x, 20);
    captions[1]->setBounds(70, fontTop + 20, c, 20);
    // The boxes end 150 from the right edge and the buttons start at 140, which leaves a gap of
    // 10; the buttons end at the same margin as the simplify box.
    fontBox.setBounds(x, fontTop + 20, getWidth() - 150 - x, 20);
    restoreDefaultButton.setBounds(getWidth() - 140, fontTop + 20, 70, 20);
    captions[2]->setBounds(70, fontTop + 45, c, 20);
    fontSizeBox.setBounds(x, fontTop + 45, getWidth() - 150 - x, 20);
    applyFontButton.setBounds(getWidth() - 140, fontTop + 70, 70, 20);
    sampleText.setBounds(x + 5, fontTop + 70, getWidth() - 160 - x, 80);
}

void ZConsolePreferenceEditingScreen::comboBoxChanged(juce::ComboBox* box)
{
    ZSystemSetting& s = settings();
    if (box == &simplifyBox)
    {
        const int item = box->getSelectedId();
        // This choice is stored at once, unlike the font and size below, which only change the
        // sample and the state of Apply.
        if (item >= 1 && item <= 3)
            zstoreIfChanged(s.editingSimplifyCount, C_simpleEditGUINum[item - 1]);
        return;
    }
    if (box != &fontBox && box != &fontSizeBox)
        return;
    const int language = zlanguage();
    const juce::String name = fontBox.getText();
    const int code = zchosenSizeCode();
    // Picking the stored font and size again disables Apply, since both are compared with the
    // settings and not with the previous choice.
    applyFontButton.setEnabled(name != s.selectedFonts[language] || code != s.fontSizes[language]);
    zshowSample(name, ZsampleHeight(code));
}

void ZConsolePreferenceEditingScreen::buttonClicked(juce::Button* button)
{
    ZSystemSetting& s = settings();
    const int language = zlanguage();
    auto* lookAndFeel = ZLookAndFeel::ZgetSettingsLookAndFeel();
    if (button == &applyFontButton)
    {
        const juce::String name = fontBox.getText();
        // Font and size are tested separately, so changing one leaves the other untouched. Each is
        // stored together with its change to the look and feel, so the two stay in step.
        if (lookAndFeel != nullptr && name.isNotEmpty() && name != s.selectedFonts[language])
        {
            s.selectedFonts[language] = name;
            lookAndFeel->ZsetDefaultFontTypeFaceName(name);
            s.modified = true;
        }
        const int code = zchosenSizeCode();
        // The range test is needed because zchosenSizeCode can return a stored code that is not in
        // the tables.
        if (lookAndFeel != nullptr && code != s.fontSizes[language] && code >= 0 && code < 6)
        {
            s.fontSizes[language] = code;
            lookAndFeel->fontSizeIndex = code;
            ZLookAndFeel::ZapplyFontSizeIndex(code);
            s.modified = true;
        }
        // Reloads the boxes and the sample from the settings, so they show what was really stored.
        ZactivateScreen();
    }
    else if (button == &restoreDefaultButton)
    {
        if (lookAndFeel == nullptr)
            return;
        // The look and feel makes the choice itself; its typeface name and size index are copied
        // into the settings afterwards, and only when it reports true.
        if (lookAndFeel->ZpickPerferredFonts())
        {
            s.selectedFonts[language] = lookAndFeel->typefaceName;
            s.fontSizes[language] = lookAndFeel->fontSizeIndex;
            s.modified = true;
        }
        ZactivateScreen();
    }
}

// ---- Debug Info ----

ZConsolePreferenceDebugScreen::ZConsolePreferenceDebugScreen()
{
    for (int id : {384, 385, 664, 712})
        zaddCaption(ZLabelText::ZgetLabelText(id), true);
    for (int i = 0; i < 5; ++i)
        logLevelBox.addItem(ZLabelText::ZgetLabelText(C_debugLevelName[i]), i + 1);
    zsetupBox(logLevelBox);
    zsetupText(logFileText);
    logFileText.setJustificationType(juce::Justification::centredLeft);
    addAndMakeVisible(logFileText);
    warningText.setText(ZLabelText::ZgetLabelText(713), juce::dontSendNotification);
    zsetupText(warningText, juce::Colours::red);
    addAndMakeVisible(warningText);
    for (auto* toggle : {&logToFileToggle, &dspDebugToggle})
        zsetupToggle(*toggle);
    releaseNote.setText(ZSystemSetting::C_swReleaseNote, juce::dontSendNotification);
    zsetupText(releaseNote, juce::Colours::grey);
    releaseNote.setJustificationType(juce::Justification::topLeft);
    releaseNote.setColour(juce::Label::backgroundColourId, juce::Colours::lightgrey);
    // With false the viewport does not take ownership, as the label is a member of this screen.
    releaseNoteScroll.setViewedComponent(&releaseNote, false);
    releaseNoteScroll.setScrollBarsShown(true, false);
    addAndMakeVisible(releaseNoteScroll);
    setSize(500, debugTop + 485);
}

ZConsolePreferenceDebugScreen::~ZConsolePreferenceDebugScreen()
{
    // The label is declared after the viewport and is therefore destroyed first. Detaching it here
    // means the viewport no longer refers to it by then.
    releaseNoteScroll.setViewedComponent(nullptr, false);
}

void ZConsolePreferenceDebugScreen::zlayoutReleaseNote()
{
    // The note is 20 narrower than its viewport, which leaves room for the vertical scroll bar.
    // The jmax keeps the layout width positive while the screen is still very narrow.
    const int width = juce::jmax(1, getWidth() - 160);
    juce::TextLayout layout;
    juce::AttributedString text(releaseNote.getText());
    text.setFont(releaseNote.getFont());
    layout.createLayout(text, (float) width);
    // The wrapped text sets the height, with 50 to spare: a layout of 300.4 gives 301 + 50 = 351,
    // taller than the 250 of the viewport, so it scrolls.
    releaseNote.setBounds(0, 0, width, (int) std::ceil(layout.getHeight()) + 50);
}

void ZConsolePreferenceDebugScreen::ZactivateScreen()
{
    // The handler runs afterwards with the same level, as a person's choice would.
    const int level = ZLogger::C_CurrentLogLevel.load();
    // Level 2 selects item 3, and the handler then finds the logger already at 2 and stores
    // nothing. A level below 0 selects item 1, and a handler run from that sets the logger to 0. A
    // level above 4 leaves the box as it was.
    if (level <= 4)
        logLevelBox.setSelectedId(juce::jmax(0, level) + 1, juce::sendNotificationAsync);
    logFileText.setText(settings().dataFolder + "/" + "TolmarSystem.log", juce::dontSendNotification);
    logToFileToggle.setToggleState(settings().logToFile, juce::dontSendNotification);
    dspDebugToggle.setToggleState(settings().logDSPDebug, juce::dontSendNotification);
    zlayoutReleaseNote();
    setBounds(0, 0, getWidth(), debugTop + 485);
}

void ZConsolePreferenceDebugScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    zpaintGroup(g, debugTop, 155, ZLabelText::ZgetLabelText(379));
    zpaintGroup(g, releaseTop, 280, ZLabelText::ZgetLabelText(740));
}

void ZConsolePreferenceDebugScreen::resized()
{
    // The order must match the four captions added in the constructor.
    juce::Component* controls[] = {&logLevelBox, &logFileText, &logToFileToggle, &dspDebugToggle};
    const int c = zcaptionWidth(), x = 70 + c;
    for (int row = 0; row < 4; ++row)
    {
        const int y = debugTop + 20 + 25 * row;
        captions[row]->setBounds(70, y, c, 20);
        controls[row]->setBounds(x, y, getWidth() - 70 - x, 20);
    }
    warningText.setBounds(70, debugTop + 120, getWidth() - 140, 20);
    releaseNoteScroll.setBounds(70, releaseTop + 20, getWidth() - 140, 250);
    // Needed on each resize, because another width wraps the note differently and changes its
    // height.
    zlayoutReleaseNote();
}

void ZConsolePreferenceDebugScreen::comboBoxChanged(juce::ComboBox* box)
{
    const int item = box->getSelectedId();
    // The level is written to the logger's atomic value and does not raise the settings' modified
    // flag, so changing it alone does not make Done write the file.
    if (box == &logLevelBox && item >= 1 && item <= 5 && ZLogger::C_CurrentLogLevel.load() != C_debugLevelNum[item - 1])
        ZLogger::C_CurrentLogLevel.store(C_debugLevelNum[item - 1]);
}

void ZConsolePreferenceDebugScreen::buttonClicked(juce::Button* button)
{
    if (button == &logToFileToggle)
        zstoreToggle(settings().logToFile, *button);
    else if (button == &dspDebugToggle)
        zstoreToggle(settings().logDSPDebug, *button);
}

// ---- the dialog ----

ZConsolePreferenceDialog::ZConsolePreferenceDialog() : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    // The screens come before the tabs, since addTab is given the scroll pointers filled here.
    ZbuildScrolledScreen(C_generalScreen, C_generalScroll);
    ZbuildScrolledScreen(C_editingScreen, C_editingScroll);
    ZbuildScrolledScreen(C_debugScreen, C_debugScroll);
    doneButton.setButtonText(ZLabelText::ZgetLabelText(219));
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);
    const juce::Colour colour = ZGUIConstant::C_dialogScreenBackgroundColour;
    // With false the tabbed component does not own the scroll windows; the destructor disposes of
    // them together with the screens.
    addTab(ZLabelText::ZgetLabelText(214), colour, C_generalScroll, false);
    addTab(ZLabelText::ZgetLabelText(412), colour, C_editingScroll, false);
    addTab(ZLabelText::ZgetLabelText(379), colour, C_debugScroll, false);
    setTabBarDepth(25);
    setSize(580, 420);
}

ZConsolePreferenceDialog::~ZConsolePreferenceDialog()
{
    ZModalDialog::ZabandonDialog(this);
    // The tabs do not own their contents, so each screen is passed on together with its scroll
    // window while the tabbed component still exists.
    ZdeleteTabbedScreens(*this, std::tie(C_generalScreen, C_generalScroll), std::tie(C_editingScreen, C_editingScroll),
                         std::tie(C_debugScreen, C_debugScroll));
    doneButton.removeListener(this);
}

ZConsolePreferenceDialog* ZConsolePreferenceDialog::ZgetInstance()
{
    // The singleton keeps ownership, so callers must not delete the pointer they receive.
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsolePreferenceDialog>();
    return C_Singleton.get();
}

void ZConsolePreferenceDialog::zactivate(int index)
{
    // The index is recorded even when no screen matches it, such as the -1 JUCE reports when there
    // are no tabs.
    currentTabIndex = index;
    if (index == 0 && C_generalScreen != nullptr)
        C_generalScreen->ZactivateScreen();
    else if (index == 1 && C_editingScreen != nullptr)
        C_editingScreen->ZactivateScreen();
    else if (index == 2 && C_debugScreen != nullptr)
        C_debugScreen->ZactivateScreen();
}

void ZConsolePreferenceDialog::ZloadDialogData()
{
    zactivate(getCurrentTabIndex());
}

void ZConsolePreferenceDialog::currentTabChanged(int newIndex, const juce::String&)
{
    // Each change of tab reloads the screen from the settings, so a font picked but not applied
    // gives way to the stored one on return.
    zactivate(newIndex);
}

void ZConsolePreferenceDialog::buttonClicked(juce::Button* button)
{
    if (button != &doneButton)
        return;
    // An unchanged dialog closes without writing the file; the result is 0 either way.
    if (ZSystemSetting::C_Singleton.modified)
        ZSystemSetting::ZsaveSystemXML();
    ZcloseDialog(*this, 0);
}

void ZConsolePreferenceDialog::paint(juce::Graphics& g)
{
    // The base paints first so that the grey border lies on top of it.
    juce::TabbedComponent::paint(g);
    g.setColour(juce::Colours::grey);
    g.drawRect(getLocalBounds(), 1);
}

void ZConsolePreferenceDialog::resized()
{
    juce::TabbedComponent::resized();
    // The two cases meet without a jump: 454 - 24 = 430, and anything narrower keeps 430. The
    // initial width of 580 gives screens 556 wide.
    const int screenWidth = getWidth() < 454 ? 430 : getWidth() - 24;
    // Runs after the base's own layout, which would otherwise override these sizes. At 580 by 420
    // a scroll window is 576 by 341, which under the 25 of the tab bar ends at 366, just above the
    // button at 371.
    for (auto* scroll : {C_generalScroll, C_editingScroll, C_debugScroll})
        if (scroll != nullptr)
            scroll->setSize(getWidth() - 4, getHeight() - 79);
    for (juce::Component* screen :
         {(juce::Component*) C_generalScreen, (juce::Component*) C_editingScreen, (juce::Component*) C_debugScreen})
        if (screen != nullptr)
            screen->setSize(screenWidth, screen->getHeight());
    doneButton.setBounds((getWidth() - 70) / 2, getHeight() - 49, 70, 30);
}
