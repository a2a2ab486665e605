#pragma once
// The form of one Lua device driver: identity texts, I/O and Dante counts and the table of
// device parameters. Every accepted change goes straight into the driver document, after
// which the form reloads itself from it. Its bodies, which edit the generic protocol's parameter
// descriptions, are in gui/generic/ZLuaDriverEditor.cpp.
#include "gui/editors/ZBaseEditor.h"

#include <array>

class ZLuaDriverContainer;

class ZLuaDriverEditor : public ZBaseEditor, public juce::ComboBox::Listener, public juce::TextEditor::Listener
{
public:
    explicit ZLuaDriverEditor(ZBaseContainer* container);
    ~ZLuaDriverEditor() override;

    void ZsetGUIContainerMode(ZorvanGUIOperatingMode mode) override;
    void paint(juce::Graphics& g) override;
    void buttonClicked(juce::Button* button) override;
    void resized() override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void textEditorTextChanged(juce::TextEditor&) override {}
    void textEditorReturnKeyPressed(juce::TextEditor& box) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& box) override;
    void textEditorFocusLost(juce::TextEditor& box) override;

    // Reloads every field and the parameter table from the document.
    void ZupdateUIWithContainer();

    // The visible area of the hosting panel; the document size follows by the rule below.
    void ZsetViewSize(int width, int height);
    // The document size of a form with this view and number of parameter rows: at least
    // 600 x 800, and tall enough for every row (rows start at 460, 25 apart).
    static juce::Point<int> ZdocumentSize(int viewWidth, int viewHeight, int rowCount);

    juce::Point<int> ZgetDocumentSize() const { return documentSize; }
    bool ZisEditable() const { return editable; }

    // Data type codes of a parameter and their texts.
    static constexpr int C_typeCodes[] = {1, 10, 11, 12};
    static constexpr int C_stringTypeCode = 12;
    static constexpr int C_countItems = 32;
    static constexpr int C_firstRowY = 460;
    static constexpr int C_rowPitch = 25;
    static constexpr int C_minimumWidth = 600;
    static constexpr int C_minimumHeight = 800;

    enum TextBox
    {
        nameBox,
        descriptionBox,
        manufacturerBox,
        versionBox,
        deviceTypeBox,
        authorBox,
        textBoxCount
    };
    enum CountBox
    {
        inputCount,
        outputCount,
        danteInputCount,
        danteOutputCount,
        countBoxCount
    };

    // The form's components, read by tests through what is on screen.
    juce::TextEditor& ZgetTextBox(TextBox which) { return textBoxes[(size_t) which]; }
    juce::ComboBox& ZgetCountBox(CountBox which) { return countBoxes[(size_t) which]; }
    juce::TextButton& ZgetAddButton() { return addButton; }
    int ZgetRowCount() const { return rowCount; }
    juce::TextEditor* ZgetRowNameBox(int row) { return rowNameBoxes[row]; }
    juce::TextEditor* ZgetRowDefaultBox(int row) { return rowDefaultBoxes[row]; }
    juce::ComboBox* ZgetRowTypeBox(int row) { return rowTypeBoxes[row]; }
    juce::TextButton* ZgetRowDeleteButton(int row) { return rowDeleteButtons[row]; }
    juce::Label* ZgetRowNumberLabel(int row) { return rowNumberLabels[row]; }

private:
    // The document when it is a Lua driver, else none.
    ZLuaDriverContainer* zdriver() const;
    int zmargin() const;
    void zacceptTextEditorChange(juce::TextEditor& box);
    void zupdateEditableState();
    void zapplyDocumentSize();
    void zaddRow(int row);

    bool editable = true;
    juce::Point<int> documentSize{C_minimumWidth, C_minimumHeight};
    juce::Point<int> viewSize{C_minimumWidth, C_minimumHeight};
    juce::Label title;
    std::array<juce::Label, 9> captions;
    std::array<juce::Label, 3> columnHeaders;
    std::array<juce::Label, countBoxCount> countCaptions;
    juce::Label driverIDLabel;
    std::array<juce::TextEditor, textBoxCount> textBoxes;
    juce::Label createDateLabel, modifiedDateLabel;
    std::array<juce::ComboBox, countBoxCount> countBoxes;
    juce::Label sectionCaption;
    juce::TextButton addButton;
    int rowCount = 0;
    juce::OwnedArray<juce::Label> rowNumberLabels;
    juce::OwnedArray<juce::TextEditor> rowNameBoxes;
    juce::OwnedArray<juce::TextEditor> rowDefaultBoxes;
    juce::OwnedArray<juce::ComboBox> rowTypeBoxes;
    juce::OwnedArray<juce::TextButton> rowDeleteButtons;
    bool accepting = false;

    JUCE_DECLARE_NON_COPYABLE(ZLuaDriverEditor)
};
