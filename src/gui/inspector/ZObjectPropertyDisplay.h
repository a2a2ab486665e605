#pragma once
// The object property inspector: one input box and one caption per property ID, created once (a
// text box's editor when a sheet first shows it), filled from whatever the active editor has
// selected (or the editor's own container when nothing is), and writing every accepted edit back
// to all selected objects as one undo step.
#include <array>

#include "gui/foundation/ZGUIComponent.h"
#include "gui/foundation/ZTextFit.h"
#include "gui/inspector/ZPropertyTable.h"
#include "gui/inspector/ZPropertyInputBox.h"
#include "objects/ZPropertyDataList.h"

class ZUndoableContainer;
class ZSelectableDisplay;

class ZObjectPropertyDisplay : public juce::Component,
                               public ZPropertyInputBoxListener,
                               public ZComponentDestroyedListener
{
public:
    ZObjectPropertyDisplay();
    ~ZObjectPropertyDisplay() override;

    void paint(juce::Graphics& g) override;

    // Applies an edit made in a box to every target as one undo group, then reloads.
    void ZpropertyDataChangedHandler(int propertyID, juce::var& value) override;
    // A target's model is going away: the targets it backs leave the inspector, which reloads.
    void ZcomponentDestroyedHandler(ZBaseObject* component) override;

    // The editor's refresh: takes the targets (the first non-empty of components, links and
    // points, else the editor), the undo container and the two flags, loads every target's
    // properties, shows them and lays them out.
    void ZloadSelection(const juce::Array<ZGUIComponent*>& components, const juce::Array<ZGUIComponent*>& links,
                        const juce::Array<ZGUIComponent*>& points, ZBaseObject* editorObject, ZUndoableContainer* undo,
                        bool editing, bool dragAndDrop);
    // The refresh from an editor or display: its selected blocks, else wires, else pins, else
    // the display itself; its container as undo container when that records undo.
    void ZrefreshFromDisplay(ZSelectableDisplay& display, bool editing);
    // Forgets every target (before the objects go away); nothing is shown afterwards.
    void ZclearSelection();

    // Puts one property's collected value into its box.
    void zupdatePropertyData(ZorvanPropertyID property, ZPropertyData& slot);
    // Lays out the shown captions and boxes and sizes the inspector.
    void zrepositionAttributes();

    ZPropertyInputBox* ZgetBox(int property) const
    {
        return property >= 0 && property < Z_PROPERTY_COUNT ? boxByProperty[(size_t) property] : nullptr;
    }
    juce::Label& ZgetCaptionLabel(int property) { return captionLabels[(size_t) property]; }
    bool ZisPropertyShown(int property) const { return propertyShown[(size_t) property]; }
    int ZgetRowHeight(int property) const { return rowHeight[(size_t) property]; }
    int ZgetGroupHeight(int group) const { return groupHeight[(size_t) group]; }
    int ZgetBoxIndex(int property) const { return boxIndex[(size_t) property]; }

    int visibleHeight = 0;
    int availableWidth = 0;
    ZPropertyDataList propertyList;
    juce::Array<ZGUIComponent*> selectedComponents; // not owned
    juce::Array<ZGUIComponent*> selectedLinks;      // not owned
    juce::Array<ZGUIComponent*> selectedPoints;     // not owned
    ZBaseObject* editor = nullptr;                  // not owned; set when nothing is selected
    ZUndoableContainer* undoContainer = nullptr;    // not owned
    bool editingState = false;
    bool dragAndDropFlag = false;

    static constexpr int C_groupCount = ZPropertyTable::C_groupCount;
    static constexpr int C_boxCount = 216;

    // The fixed option lists of the choice boxes whose options the inspector fixes itself
    // (ZPropertyOptionLists.cpp): texts and IDs, index-aligned. Filled once by the GUI layer's
    // start-up; the four texts named by labels are read again in the language of each new
    // inspector, as its captions are.
    static juce::StringArray C_fontSizeString, C_meterNumLEDString, C_controlPageButtonTypeString,
        C_controlDialTypeString, C_controlMeterTypeString, C_controlButtonTypeString, C_controlLineTypeString,
        C_controlLineThicknessString, C_device64IOString, C_device128IOString, C_deviceEthernetIOString,
        C_3rdPartyTransportString, C_firNumOfTapString, C_wallControlTypeString, C_controlAccessTimeoutString,
        C_vessaSliderTimeoutString, C_numOfDecimalString, C_masterEnableString, C_miniButtonActionString,
        C_controlPanelLEDColourString;
    static juce::Array<int> C_fontSizeID, C_meterNumLEDID, C_controlPageButtonTypeID, C_controlDialTypeID,
        C_controlMeterTypeID, C_controlButtonTypeID, C_controlLineTypeID, C_controlLineThicknessID, C_device64IOID,
        C_device128IOID, C_deviceEthernetIOID, C_3rdPartyTransportID, C_firNumOfTapID, C_wallControlTypeID,
        C_controlAccessTimeoutID, C_vessaSliderTimeoutID, C_numOfDecimalID, C_masterEnableID, C_miniButtonActionID,
        C_controlPanelLEDColourID;
    static void ZfillOptionLists();
    static void ZrefreshOptionLabels();
    // The fixed list of a property; false (and nulls) for a property without one.
    static bool ZgetOptionList(int property, const juce::StringArray*& names, const juce::Array<int>*& ids);

private:
    // The targets of a load or an edit, in precedence order, living ones only.
    juce::Array<ZBaseObject*> zcollectTargets();
    // Loads the targets, marks what is present, fills the boxes, lays out and repaints.
    void zreload(bool loadTargets);
    void zshowPresent();
    // Where the box of a property goes among the children: before the first box of a later property.
    int zchildIndexAfter(int property);
    // The group and property captions in the current language, and a hidden caption label a property.
    void zmakeCaptions();
    void zwatchModels();
    void zunwatchModels();

    std::array<juce::Array<ZPropertyInputBox*>, C_groupCount> groupBoxes;
    std::array<juce::Array<int>, C_groupCount> groupProperties;
    std::array<bool, C_groupCount> groupShown{};
    std::array<ZTextFit::ZFittedLabel, Z_PROPERTY_COUNT> captionLabels;
    std::array<bool, Z_PROPERTY_COUNT> propertyShown{};
    std::array<int, Z_PROPERTY_COUNT> boxIndex{};
    std::array<int, Z_PROPERTY_COUNT> rowTop{};
    std::array<int, Z_PROPERTY_COUNT> rowHeight{};
    std::array<int, C_groupCount> groupHeight{};
    std::array<ZPropertyInputBox*, Z_PROPERTY_COUNT> boxByProperty{};

    std::array<ZStringInputTextBox, 42> stringBoxes;
    std::array<ZMultilineInputTextBox, 5> multilineBoxes;
    ZMultilineInputTextBox largeTextBox;
    std::array<ZInt32InputTextBox, 16> int32Boxes;
    ZInt64InputTextBox int64Box;
    std::array<ZColorComboBox, 11> colourBoxes;
    std::array<ZNumberComboBox, 52> numberBoxes;
    std::array<ZStringComboBox, 32> stringComboBoxes;
    std::array<ZBooleanComboBox, 2> booleanComboBoxes;
    std::array<ZBooleanCheckBox, 15> checkBoxes;
    ZDateSelectorBox dateBox;
    ZTimeSelectorBox timeBox;
    std::array<ZFileSelectionBox, 7> fileBoxes;
    std::array<ZBaseActionButton, 4> actionButtons;
    ZBaseActionList actionList;
    std::array<ZBasePercentageBar, 25> percentageBars;

    // Liveness of the targets that are framework components, and the models being watched.
    juce::Array<juce::Component::SafePointer<juce::Component>> targetGuards;
    juce::Array<ZGUIComponent*> guardedTargets;
    juce::Array<ZComponent*> watchedModels;

    JUCE_DECLARE_NON_COPYABLE(ZObjectPropertyDisplay)
};
