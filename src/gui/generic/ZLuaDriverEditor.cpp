/*
 * Shows the definition held by a ZLuaDriverContainer as text fields, four counts and one row per
 * device parameter, and writes edits back into it. ZupdateUIWithContainer carries data from the
 * definition to the components without notifying listeners; the text, combo box and button
 * callbacks carry it the other way and mark the driver changed. Row i of the five row arrays
 * always belongs to parameter i, and the arrays grow and shrink together. The number of rows also
 * drives the layout, the document size and the notice painted for an empty list.
 */
#include "gui/lists/ZLuaDriverEditor.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/generic/ZGenericParameterIDDescription.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"

namespace
{
// Entry i of this table, of C_captionRows and of values[] in resized belong together. The order is
// not the one on screen: entry 4, the version, sits at 165, below entry 5, the device type, at
// 140.
constexpr int C_captionLabels[] = {910, 188, 405, 24, 911, 912, 401, 935, 936};
constexpr int C_captionRows[] = {40, 65, 90, 115, 165, 140, 190, 215, 240};
// In the order inputs, outputs, network inputs, network outputs, which the counts arrays in
// ZupdateUIWithContainer and comboBoxChanged share.
constexpr int C_countLabels[] = {122, 123, 900, 926};
constexpr int C_countRows[] = {290, 315, 340, 365};
constexpr int C_columnLabels[] = {114, 914, 915};
// Paired by index with C_typeCodes when zaddRow fills a type box, so a text and its code have to
// be added or moved together.
const char* const C_typeTexts[] = {"Binary (Hex - 'ff ff')", "Numeric", "Boolean (0/1)", "String"};

void zsetUpLabel(juce::Label& label, const juce::String& text, juce::Justification justification, float size)
{
    label.setText(text, juce::dontSendNotification);
    label.setJustificationType(justification);
    label.setFont(juce::Font(size));
    label.setColour(juce::Label::textColourId, ZGUIConstant::C_dialogScreenTextColour);
    label.setInterceptsMouseClicks(false, false);
}

// Selects the item without telling anyone; nothing is selected when the box has no such item.
void zselectQuietly(juce::ComboBox& box, int itemID)
{
    // Id 0 is JUCE's "nothing selected", which is why the ids in these boxes start at 1.
    box.setSelectedId(box.indexOfItemId(itemID) >= 0 ? itemID : 0, juce::dontSendNotification);
}

// Used for edits of the parameter list; the driver's other fields go through
// ZpropagateParentModifiedState or the driver's own setters.
void zmarkChanged(ZLuaDriverContainer& driver)
{
    driver.modified = true;
    driver.sendChangeMessage();
}

// Whether the typed text may be stored: a text the registry holds is replaced by a free one
// when the user takes the suggestion, and refused otherwise.
bool zresolveDuplicate(const ZUniqueName& registry, juce::String (*suggest)(const juce::String&),
                       const juce::String& question, juce::String& text)
{
    if (!registry.ZisNameUsed(text))
        return true;
    const juce::String suggestion = suggest(text);
    // The question waits for an answer while other events are handled, so the caller has to fetch
    // its driver again afterwards. The text is replaced only on Yes.
    if (!ZMessageBox::ZshowYesNoMessage(question + suggestion))
        return false;
    text = suggestion;
    return true;
}
} // namespace

ZLuaDriverEditor::ZLuaDriverEditor(ZBaseContainer* container) : ZBaseEditor(container)
{
    const float large = ZLookAndFeel::C_fontSizeLarge;
    addAndMakeVisible(title);
    zsetUpLabel(title, ZLabelText::ZgetLabelText(909), juce::Justification::centred, ZLookAndFeel::C_fontSizeTitle);
    for (size_t i = 0; i < captions.size(); ++i)
    {
        addAndMakeVisible(captions[i]);
        zsetUpLabel(captions[i], ZLabelText::ZgetLabelText(C_captionLabels[i]), juce::Justification::centredRight,
                    large);
    }
    for (size_t i = 0; i < columnHeaders.size(); ++i)
    {
        addAndMakeVisible(columnHeaders[i]);
        zsetUpLabel(columnHeaders[i], ZLabelText::ZgetLabelText(C_columnLabels[i]), juce::Justification::centredLeft,
                    large);
    }
    for (size_t i = 0; i < countCaptions.size(); ++i)
    {
        addAndMakeVisible(countCaptions[i]);
        zsetUpLabel(countCaptions[i], ZLabelText::ZgetLabelText(C_countLabels[i]), juce::Justification::centredRight,
                    large);
    }
    for (auto* label : {&driverIDLabel, &createDateLabel, &modifiedDateLabel})
    {
        addAndMakeVisible(*label);
        zsetUpLabel(*label, {}, juce::Justification::centredLeft, large);
    }
    addAndMakeVisible(sectionCaption);
    zsetUpLabel(sectionCaption, ZLabelText::ZgetLabelText(913), juce::Justification::centred,
                ZLookAndFeel::C_fontSizeTitle);

    addButton.setButtonText(ZLabelText::ZgetLabelText(916));
    addButton.addListener(this);
    addAndMakeVisible(addButton);

    for (auto& box : countBoxes)
    {
        // The id is the count plus one: count 0 has id 1, count 7 has id 8. A stored count of
        // C_countItems or more has no item and is shown as no selection.
        for (int k = 0; k < C_countItems; ++k)
            box.addItem(juce::String(k), k + 1);
        box.setSelectedId(1, juce::dontSendNotification);
        box.addListener(this);
        addAndMakeVisible(box);
    }
    for (auto& box : textBoxes)
    {
        box.setFont(juce::Font(large));
        box.addListener(this);
        addAndMakeVisible(box);
    }
    zupdateEditableState();
    plainBackground = true;
    plainColour = ZGUIConstant::C_editorColour;
    tileBackground = false;
    accepting = false;
    // Comes after the fixed components are set up, because it fills them and makes the parameter
    // rows, and lays everything out when the number of rows changed.
    ZupdateUIWithContainer();
}

ZLuaDriverEditor::~ZLuaDriverEditor()
{
    // Rows first, then the fixed components (members in declaration order).
    rowDeleteButtons.clear();
    rowTypeBoxes.clear();
    rowDefaultBoxes.clear();
    rowNameBoxes.clear();
    rowNumberLabels.clear();
}

// Null when there is no container or it is of another type. The callers check for that and look
// the driver up again rather than keeping it between events.
ZLuaDriverContainer* ZLuaDriverEditor::zdriver() const
{
    return dynamic_cast<ZLuaDriverContainer*>(modelContainer);
}

juce::Point<int> ZLuaDriverEditor::ZdocumentSize(int viewWidth, int viewHeight, int rowCount)
{
    // The first row's top plus one pitch for each row, a negative count being taken as none. The
    // document then takes the largest of this, the view's height and the minimum height, so it
    // never gets smaller than the view.
    const int rowsBottom = C_rowPitch * juce::jmax(0, rowCount) + C_firstRowY;
    return {juce::jmax(viewWidth, (int) C_minimumWidth), juce::jmax(viewHeight, (int) C_minimumHeight, rowsBottom)};
}

void ZLuaDriverEditor::ZsetViewSize(int width, int height)
{
    // Kept so that a later change in the number of rows can work out the document size again
    // without a new call from the view.
    viewSize = {width, height};
    zapplyDocumentSize();
}

void ZLuaDriverEditor::zapplyDocumentSize()
{
    documentSize = ZdocumentSize(viewSize.x, viewSize.y, rowCount);
    // The size is handed to the container, not set on this component; title and sectionCaption
    // take their width from documentSize at the next layout.
    if (auto* driver = zdriver())
        driver->ZsetContainerSize(documentSize.x, documentSize.y);
}

int ZLuaDriverEditor::zmargin() const
{
    const int w = getWidth();
    // Centres the form once the editor is wider than the minimum: 100 pixels more give a margin of
    // 50. Otherwise the margin is a fixed 10.
    return w > C_minimumWidth ? (w - C_minimumWidth) / 2 : 10;
}

void ZLuaDriverEditor::ZsetGUIContainerMode(ZorvanGUIOperatingMode mode)
{
    // The base class switches first; after that any mode other than Z_GUI_EDIT_MODE locks the
    // fields and buttons.
    ZBaseEditor::ZsetGUIContainerMode(mode);
    editable = mode == Z_GUI_EDIT_MODE;
    zupdateEditableState();
}

void ZLuaDriverEditor::zupdateEditableState()
{
    const juce::Colour background = editable ? juce::Colours::white : ZGUIConstant::C_fieldDisabledColour;
    auto applyToText = [&](juce::TextEditor& box)
    {
        box.setEnabled(editable);
        box.setColour(juce::TextEditor::backgroundColourId, background);
    };
    for (auto& box : textBoxes)
        applyToText(box);
    // One index serves both arrays, since a row's name box and default box are made and removed
    // together.
    for (int i = 0; i < rowNameBoxes.size(); ++i)
    {
        applyToText(*rowNameBoxes[i]);
        applyToText(*rowDefaultBoxes[i]);
    }
    for (auto& box : countBoxes)
        box.setEnabled(editable);
    addButton.setEnabled(editable);
    for (auto* box : rowTypeBoxes)
        box->setEnabled(editable);
    for (auto* button : rowDeleteButtons)
        button->setEnabled(editable);
}

void ZLuaDriverEditor::paint(juce::Graphics& g)
{
    tileBackground = false;
    ZBaseEditor::paint(g);
    const int m = zmargin();
    const int w = getWidth();
    g.setColour(ZGUIConstant::C_dialogScreenGroupBoxColour);
    // The frame runs from 40 to 270 and holds the caption rows, the last of which ends at 260; the
    // next one runs from 285 to 395 around count rows ending at 385. Changing C_captionRows or
    // C_countRows means changing these figures too.
    g.drawRoundedRectangle(juce::Rectangle<int>(m, 40, w - 2 * m, 230).toFloat(), 5.0f, 2.0f);
    g.drawRoundedRectangle(juce::Rectangle<int>(m, 285, w - 2 * m, 110).toFloat(), 5.0f, 2.0f);
    g.setColour(juce::Colours::darkgrey);
    g.drawLine((float) m, 430.0f, (float) (w - m), 430.0f, 2.0f);
    // The notice takes the place of the first row. It depends on rowCount, so a change of the list
    // needs a repaint, which buttonClicked asks for.
    if (rowCount == 0)
    {
        g.setColour(juce::Colours::red);
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        g.drawText(ZLabelText::ZgetLabelText(924), m, C_firstRowY, w - 2 * m, 20, juce::Justification::centred, true);
    }
}

void ZLuaDriverEditor::resized()
{
    const int w = getWidth();
    const int m = zmargin();
    // Values start at m + 205, so this width ends them 5 pixels inside the right edge of the
    // frame.
    const int valueWidth = w - 2 * m - 210;
    // Must follow the order of C_captionLabels and C_captionRows, as the loop below pairs them by
    // index.
    juce::Component* values[] = {&driverIDLabel, &textBoxes[nameBox], &textBoxes[descriptionBox],
                                 &textBoxes[manufacturerBox], &textBoxes[versionBox], &textBoxes[deviceTypeBox],
                                 &textBoxes[authorBox], &createDateLabel, &modifiedDateLabel};
    for (size_t i = 0; i < captions.size(); ++i)
    {
        captions[i].setBounds(m, C_captionRows[i], 200, 20);
        values[i]->setBounds(m + 205, C_captionRows[i], valueWidth, 20);
    }
    for (size_t i = 0; i < countBoxes.size(); ++i)
    {
        countCaptions[i].setBounds(m, C_countRows[i], 200, 20);
        countBoxes[i].setBounds(m + 205, C_countRows[i], valueWidth, 20);
    }
    title.setBounds(10, 10, documentSize.x - 20, 20);
    sectionCaption.setBounds(10, 410, documentSize.x - 20, 20);
    // The step of 160 matches the row columns: header 2 lands at m + 50 + 320 = m + 370, the left
    // edge of the type boxes.
    for (size_t i = 0; i < columnHeaders.size(); ++i)
        columnHeaders[i].setBounds(m + 50 + 160 * (int) i, 435, 150, 20);
    addButton.setBounds(w - m - 90, 435, 70, 20);
    // The length of rowNumberLabels stands for the other four row arrays, so this may run only
    // while they are equally long.
    for (int i = 0; i < rowNumberLabels.size(); ++i)
    {
        const int y = C_firstRowY + C_rowPitch * i;
        rowNumberLabels[i]->setBounds(m + 10, y, 30, 20);
        rowNameBoxes[i]->setBounds(m + 50, y, 150, 20);
        rowDefaultBoxes[i]->setBounds(m + 210, y, 150, 20);
        rowTypeBoxes[i]->setBounds(m + 370, y, 150, 20);
        rowDeleteButtons[i]->setBounds(m + 530, y, 50, 20);
    }
}

// Appends the components of one row; the argument only gives the number shown, so it has to equal
// the current number of rows. Texts and selection come from ZupdateUIWithContainer and the bounds
// from resized.
void ZLuaDriverEditor::zaddRow(int row)
{
    auto* number = rowNumberLabels.add(std::make_unique<juce::Label>());
    number->setJustificationType(juce::Justification::centredRight);
    number->setText(juce::String(row + 1), juce::dontSendNotification);
    addAndMakeVisible(number);
    for (auto* list : {&rowNameBoxes, &rowDefaultBoxes})
    {
        auto* box = list->add(std::make_unique<juce::TextEditor>());
        box->addListener(this);
        addAndMakeVisible(box);
    }
    auto* type = rowTypeBoxes.add(std::make_unique<juce::ComboBox>());
    // Codes are shifted by one like the counts, which lets a code of 0 be selected;
    // comboBoxChanged takes the one off again.
    for (size_t i = 0; i < std::size(C_typeCodes); ++i)
        type->addItem(C_typeTexts[i], C_typeCodes[i] + 1);
    type->addListener(this);
    addAndMakeVisible(type);
    auto* remove = rowDeleteButtons.add(std::make_unique<juce::TextButton>(ZLabelText::ZgetLabelText(89)));
    remove->setColour(juce::TextButton::buttonColourId, juce::Colours::pink);
    remove->addListener(this);
    addAndMakeVisible(remove);
}

void ZLuaDriverEditor::ZupdateUIWithContainer()
{
    auto* driver = zdriver();
    if (driver == nullptr)
        return;
    const auto& d = driver->driverDefinition;
    driverIDLabel.setText(juce::String(d.definitionID), juce::dontSendNotification);
    // In the order of the textBoxes indexes. zacceptTextEditorChange writes the same fields back
    // by box, so a new box needs an entry in both places.
    const juce::String* texts[] = {&d.name, &d.description, &d.manufacturer, &d.luaDriverVersion, &d.category2,
                                   &d.author};
    for (size_t i = 0; i < textBoxes.size(); ++i)
        textBoxes[i].setText(*texts[i], false);
    createDateLabel.setText(d.creationDate, juce::dontSendNotification);
    modifiedDateLabel.setText(d.modificationDate, juce::dontSendNotification);

    // Remembered to tell at the end whether rows came or went; refilled rows alone need no new
    // layout.
    const int oldRowCount = rowCount;
    rowCount = (int) d.deviceParameters.size();
    const juce::uint16 counts[] = {d.numIn, d.numOut, d.numNetIn, d.numNetOut};
    for (size_t i = 0; i < countBoxes.size(); ++i)
        zselectQuietly(countBoxes[i], counts[i] + 1);

    for (int i = 0; i < rowCount; ++i)
    {
        // A row for every position, so that row i always shows parameter i.
        if (i >= rowNumberLabels.size())
            zaddRow(i);
        const auto* parameter = d.deviceParameters[(size_t) i].get();
        if (parameter == nullptr)
            continue;
        rowNumberLabels[i]->setText(juce::String(i + 1), juce::dontSendNotification);
        rowNameBoxes[i]->setText(parameter->NAME, false);
        rowDefaultBoxes[i]->setText(parameter->DEFAULT, false);
        zselectQuietly(*rowTypeBoxes[i], parameter->PARAM_ID_D_TYPE + 1);
    }
    // removeRange stops at the end of the array, so passing the full size as the number is enough:
    // with 5 rows and rowCount 2, rows 2 to 4 go. Rows are dropped from the end whichever
    // parameter was deleted, because the remaining ones were refilled above.
    for (auto* list : {&rowNameBoxes, &rowDefaultBoxes})
        list->removeRange(rowCount, list->size());
    rowNumberLabels.removeRange(rowCount, rowNumberLabels.size());
    rowTypeBoxes.removeRange(rowCount, rowTypeBoxes.size());
    rowDeleteButtons.removeRange(rowCount, rowDeleteButtons.size());
    if (rowCount != oldRowCount)
        resized();
}

void ZLuaDriverEditor::textEditorReturnKeyPressed(juce::TextEditor& box)
{
    zacceptTextEditorChange(box);
}

void ZLuaDriverEditor::textEditorFocusLost(juce::TextEditor& box)
{
    // Also comes after a Return that already stored the text; the second pass finds the parameter,
    // name and description fields unchanged and leaves them alone.
    zacceptTextEditorChange(box);
}

void ZLuaDriverEditor::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    // Refills the whole editor from the definition, so typing not yet accepted is dropped.
    if (zdriver() != nullptr)
        ZupdateUIWithContainer();
}

void ZLuaDriverEditor::zacceptTextEditorChange(juce::TextEditor& box)
{
    if (accepting || zdriver() == nullptr)
        return;
    // A question about a duplicate can take the focus from the box, and the focus loss would start
    // a second acceptance of the same text. The flag turns that one away and is reset on each way
    // out.
    const juce::ScopedValueSetter<bool> guard(accepting, true);
    auto* driver = zdriver();
    auto& d = driver->driverDefinition;
    juce::String text = box.getText();

    if (&box == &textBoxes[nameBox])
    {
        // The stored name is ruled out before the registry is asked, so that the driver's own name
        // does not count as a duplicate. After a possible question the driver is fetched again and
        // the text compared once more, because the suggestion may have replaced it.
        if (text != d.name &&
            zresolveDuplicate(ZLuaDeviceDriverDefinition::C_nameChecker, &ZDefinitionLibraryManager::ZgenerateLuaDriverName,
                              "Detected duplicated Lua Device name.\n\nDo you want to use the following suggested "
                              "name instead.\n\n    - ",
                              text) &&
            (driver = zdriver()) != nullptr && text != driver->driverDefinition.name)
        {
            // Written through the newly fetched driver and not through d, which was bound before
            // the question.
            driver->driverDefinition.name = text;
            driver->ZpropagateParentModifiedState(true);
        }
    }
    else if (&box == &textBoxes[descriptionBox])
    {
        if (text != d.description &&
            zresolveDuplicate(ZLuaDeviceDriverDefinition::C_descriptionChecker,
                              &ZDefinitionLibraryManager::ZgenerateLuaDriverDescription,
                              "Detected duplicated Lua Device description.\n\nDo you want to use the following "
                              "suggested description instead.\n\n    - ",
                              text) &&
            (driver = zdriver()) != nullptr)
            driver->ZsetDriverDescription(text);
    }
    else if (&box == &textBoxes[manufacturerBox])
    {
        // One box feeds two fields. Each is compared by itself, so category1 is brought into line
        // with the text even when the manufacturer already equals it.
        for (auto* field : {&d.manufacturer, &d.category1})
            if (*field != text)
            {
                *field = text;
                driver->ZpropagateParentModifiedState(true);
            }
    }
    else if (&box == &textBoxes[versionBox])
        driver->ZsetDriverVersion(text);
    else if (&box == &textBoxes[deviceTypeBox])
        driver->ZsetDriverCat2(text);
    else if (&box == &textBoxes[authorBox])
        driver->ZsetDriverAuthor(text);
    else
    {
        // Not one of the fixed boxes, so the row is found by looking for the box among the names
        // and defaults. A row whose parameter is absent or null stores nothing.
        for (int i = 0; i < rowNameBoxes.size(); ++i)
        {
            const bool isName = rowNameBoxes[i] == &box;
            if (!isName && rowDefaultBoxes[i] != &box)
                continue;
            if (i >= (int) d.deviceParameters.size() || d.deviceParameters[(size_t) i] == nullptr)
                continue;
            auto& parameter = *d.deviceParameters[(size_t) i];
            juce::String& field = isName ? parameter.NAME : parameter.DEFAULT;
            if (field != text)
            {
                field = text;
                zmarkChanged(*driver);
            }
            break;
        }
    }
    // Runs for refused texts too: when the user declines a suggested name, the box goes back to
    // the stored one.
    ZupdateUIWithContainer();
}

void ZLuaDriverEditor::comboBoxChanged(juce::ComboBox* box)
{
    auto* driver = zdriver();
    if (driver == nullptr || box == nullptr)
        return;
    auto& d = driver->driverDefinition;
    // Selected ids are one above the value, so id 5 means a count of 4. Anything below 1 is an
    // empty selection and changes nothing.
    const int id = box->getSelectedId();
    if (id < 1)
        return;
    juce::uint16* counts[] = {&d.numIn, &d.numOut, &d.numNetIn, &d.numNetOut};
    for (size_t i = 0; i < countBoxes.size(); ++i)
    {
        if (box != &countBoxes[i])
            continue;
        // Choosing the count already stored leaves the driver unmarked.
        if (*counts[i] == id - 1)
            return;
        *counts[i] = (juce::uint16) (id - 1);
        // Follows from both network counts together: 0 in and 2 out give true, and only 0 and 0
        // give false.
        if (i == danteInputCount || i == danteOutputCount)
            d.dante = d.numNetIn != 0 || d.numNetOut != 0;
        driver->ZpropagateParentModifiedState(true);
        return;
    }
    for (int i = 0; i < rowTypeBoxes.size(); ++i)
    {
        if (rowTypeBoxes[i] != box)
            continue;
        if (i < (int) d.deviceParameters.size() && d.deviceParameters[(size_t) i] != nullptr &&
            d.deviceParameters[(size_t) i]->PARAM_ID_D_TYPE != id - 1)
        {
            // The type is stored as its code, the id less one, and only when it differs, so
            // picking the same type again does not mark the driver.
            d.deviceParameters[(size_t) i]->PARAM_ID_D_TYPE = id - 1;
            zmarkChanged(*driver);
        }
        return;
    }
}

void ZLuaDriverEditor::buttonClicked(juce::Button* button)
{
    auto* driver = zdriver();
    if (driver == nullptr || button == nullptr)
        return;
    auto& parameters = driver->driverDefinition.deviceParameters;
    if (button == &addButton)
    {
        auto parameter = std::make_unique<ZGenericParameterIDDescription>();
        // A parameter's ID is its position in the list: the fourth one gets 3. This has to be read
        // before push_back makes the list longer.
        parameter->ID = (int) parameters.size();
        parameter->PARAM_ID_D_TYPE = C_stringTypeCode;
        parameter->NAME = "New Parameter";
        parameter->DEFAULT = "Default";
        parameters.push_back(std::move(parameter));
    }
    else
    {
        // The row is the button's position in the array, which works because row i shows parameter
        // i. A button that is not among them gives -1 and is ignored.
        const int row = rowDeleteButtons.indexOf(dynamic_cast<juce::TextButton*>(button));
        if (row < 0)
            return;
        if (row < (int) parameters.size())
        {
            parameters.erase(parameters.begin() + row);
            // Closes the gap in the IDs: after deleting row 1 of 4, the former parameters 2 and 3
            // become 1 and 2.
            for (size_t i = (size_t) row; i < parameters.size(); ++i)
                if (parameters[i] != nullptr)
                    parameters[i]->ID = (int) i;
        }
    }
    zmarkChanged(*driver);
    // Before zapplyDocumentSize, which reads the rowCount that this call brings up to date.
    ZupdateUIWithContainer();
    zapplyDocumentSize();
    repaint();
}
