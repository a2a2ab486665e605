#pragma once
// The third-party control list editor: a table of the list's entries (name, device, module,
// channel, band, parameter, ranges, Delete), two sort buttons, and a drop target for control
// elements dragged out of a control panel, each adding an entry for its first parameter.
#include "gui/editors/ZBaseEditor.h"
#include "gui/foundation/ZTableCells.h"
#include "gui/lists/ZEditorListResizedListener.h"
#include "gui/lists/ZListTableBox.h"

class ZProjectThirdPartyControlContainer;
class ZProjectThirdPartyControlComponent;
class ZProjectContainer;
class ZDSPParameterID;

class ZSM3rdPartyControlTable : public ZBaseTableScreen, public juce::Button::Listener, public ZContainerListener
{
public:
    ZSM3rdPartyControlTable();
    ~ZSM3rdPartyControlTable() override;

    static constexpr int C_width = 950;
    static constexpr int C_rowHeight = 22;
    static constexpr int C_labelHeight = 80;
    static constexpr int C_listChrome = 30; // header 28 and a 1-pixel outline
    // The table's height for n rows.
    static int ZheightFor(int rows) { return C_rowHeight * rows + C_labelHeight + C_listChrome; }

    // Shows the list of the project (both not owned); the project is watched for devices and
    // modules that come and go, the list for entries.
    void Zattach(ZProjectThirdPartyControlContainer* list, ZProjectContainer* project);
    // Rebuilds the rows from the list, lays the table out and tells the resize listeners.
    void ZupdateScreen();

    void ZaddListResizedListener(ZEditorListResizedListener* listener);
    void ZremoveListResizedListener(ZEditorListResizedListener* listener);

    void paint(juce::Graphics& g) override;
    void resized() override {}

    bool ZupdateStringValue(int row, int column, juce::String& text) override;
    bool ZperformAction(int row, int column, ZorvanTableAction action) override;

    int getNumRows() override { return rows.size(); }
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;
    void buttonClicked(juce::Button* button) override;

    // ZContainerListener: entries, devices or modules changed elsewhere.
    void ZchildAddedHandler(ZBaseObject* child) override;
    void ZchildRemovedHandler(ZBaseObject* child) override;
    void ZcontainerUndoOperationEnd() override;

    // The text a painted cell shows (columns 1 and 3 to 9), empty for the others.
    juce::String ZgetCellText(int row, int column);
    // The name a dropped parameter's entry starts with: module, parameter and channel + 1 joined
    // by "_", with what a name may not hold made "_" and cut to the longest allowed name.
    juce::String ZmakeEntryName(ZDSPParameterID& parameter);

    static constexpr int C_maxNameLength = 32;

    ZProjectThirdPartyControlContainer* listContainer = nullptr; // not owned
    ZProjectContainer* projectContainer = nullptr;               // not owned
    juce::Array<ZProjectThirdPartyControlComponent*> rows;       // not owned, display order
    juce::Label informationLabel;
    ZListTableBox listBox;
    juce::TextButton sortByDeviceButton;
    juce::TextButton sortByNameButton;
    bool sortByName = true;
    juce::Array<ZEditorListResizedListener*> resizedListeners; // not owned

private:
    // The row's entry when the row is shown and the entry is still in the list.
    ZProjectThirdPartyControlComponent* zentryAt(int row) const;
    void zcolourSortButtons();
    void zwatch(bool on);

    JUCE_DECLARE_NON_COPYABLE(ZSM3rdPartyControlTable)
};

class ZSM3rdPartyControlEditor : public ZBaseEditor, public ZEditorListResizedListener
{
public:
    explicit ZSM3rdPartyControlEditor(ZBaseContainer* container);
    ~ZSM3rdPartyControlEditor() override;

    bool ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> component) override;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    void ZlistResized(int width, int height) override;
    void itemDragExit(const SourceDetails&) override {}

    // The list this editor shows, when its container is one inside a project.
    ZProjectThirdPartyControlContainer* ZgetList() const;

    static constexpr int C_minimumHeight = 400;

    int minimumHeight = C_minimumHeight;
    ZSM3rdPartyControlTable table;

private:
    // Adds an entry for one dragged GUI component when it is a control element bound first to a
    // maker DSP parameter; a refusal or an unsupported element goes into the warning.
    void zdropOne(ZBaseObject* dragged, ZProjectThirdPartyControlContainer& list, juce::String& warning);

    JUCE_DECLARE_NON_COPYABLE(ZSM3rdPartyControlEditor)
};
