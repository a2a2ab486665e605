#pragma once
// Edits the project data (company, address, author, description, notes) and one document's
// data (name, number, date) that drawings print in their title blocks. Nothing is written
// before "Ok" (result 1); "Cancel" and closing the window end with 0.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTextEditor.h"

#include <array>
#include <memory>

class ZProjectContainer;
class ZDocumentContainer;

class ZConsoleDocumentDataScreen : public juce::Component
{
public:
    static constexpr int C_projectRows = 5;
    static constexpr int C_documentRows = 3;

    ZConsoleDocumentDataScreen();
    ~ZConsoleDocumentDataScreen() override;

    // Shows the groups of what is given and fills their editors from the model.
    void ZsetupScreen(ZProjectContainer* project, ZDocumentContainer* document);
    // Stores each edited field and marks what changed modified.
    void ZacceptScreen();

    void paint(juce::Graphics& g) override;
    void resized() override;

    std::array<juce::Label, C_projectRows + C_documentRows> labels;
    std::array<ZTextEditor, C_projectRows + C_documentRows> editors;

private:
    // The model field of row r, or null when its owner is not given.
    juce::String* zfield(int row) const;

    ZProjectContainer* project = nullptr;   // not owned
    ZDocumentContainer* document = nullptr; // not owned
    int projectTop = 10;
    int documentTop = 295;

    JUCE_DECLARE_NON_COPYABLE(ZConsoleDocumentDataScreen)
};

class ZConsoleDocumentDataDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    ZConsoleDocumentDataDialog();
    ~ZConsoleDocumentDataDialog() override;
    static ZConsoleDocumentDataDialog* ZgetInstance();

    void ZsetupDialog(ZProjectContainer* project, ZDocumentContainer* document);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton okButton, cancelButton;

    static std::unique_ptr<ZConsoleDocumentDataDialog> C_Singleton;
    static ZConsoleDocumentDataScreen* C_documentScreen;
    static ZScrollWindow* C_documentScroll;

private:
    ZProjectContainer* project = nullptr;   // not owned
    ZDocumentContainer* document = nullptr; // not owned

    JUCE_DECLARE_NON_COPYABLE(ZConsoleDocumentDataDialog)
};
