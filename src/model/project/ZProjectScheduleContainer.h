#pragma once
// The project scheduler: the schedule entries of the project, its SCHEDULER element and
// the scheduler configuration file compiled for the devices.
#include "objects/ZNamedContainer.h"
#include "model/project/ZProjectScheduleComponent.h"

class ZProjectScheduleContainer : public ZNamedContainer
{
public:
    ZProjectScheduleContainer();
    ~ZProjectScheduleContainer() override;

    // Inserts every entry, in child order, into the sorted list: by name (exact) when byName,
    // else by date and time; an entry equal to one met during the search goes after it.
    // The list is not emptied first.
    void ZfillScheduleList(juce::Array<ZProjectScheduleComponent*>& list, bool byName);

    // Only schedule entries are taken (false and an ERROR line for anything else).
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // Recorded for undo by its rows where no buffer records for the list itself.
    bool ZsetProperty(ZorvanPropertyID id, juce::var& value) override;
    // The scheduler list editor (220015) on this container; panel type schedule. False when
    // the editor cannot be created (no editor class registered).
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;

    // Writes the scheduler configuration file: the XML declaration, ZORVAN and SCHEDULE_LIST
    // around one row per entry. The text goes to "temp_" + the file's name beside it first
    // and then replaces the file; false (and an ERROR line) when anything fails, the file
    // then being left as it was.
    bool ZcompileScheduler(const juce::File& target);
    // The file's text into a stream; false at the first failed write.
    bool ZwriteScheduleConfig(juce::OutputStream* stream);

    static const juce::String C_allowedXMLNode[1];
    static const juce::String C_elementTag; // SCHEDULER

    static constexpr ZorvanSelectionPanelTreeItems C_selectionTree = 5;
    static constexpr ZorvanObjectID C_editorObjectID = 220015;

private:
    JUCE_DECLARE_NON_COPYABLE(ZProjectScheduleContainer)
};
