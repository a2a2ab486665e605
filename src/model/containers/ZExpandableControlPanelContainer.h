#pragma once
// The control page of a DSP module: a template drawn for one channel, one output and one band,
// loaded from a built-in resource (or the Audio Weaver store), then fitted to the module it
// shows. Controls and labels marked per input, output, band or card are repeated, numbered or
// named after the module's channels, bound to their channel, aux or band, and the page is sized
// around the result.
#include "model/containers/ZControlPanelContainer.h"

class ZCompilableComponent;
class ZControlBaseComponent;
class ZExpandableComponent;

class ZExpandableControlPanelContainer : public ZControlPanelContainer
{
public:
    ZExpandableControlPanelContainer();
    ~ZExpandableControlPanelContainer() override;

    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    // The template of that name: a built-in resource, else the file of that name in the data
    // folder's Audio Weaver store. False (logged) when missing, unreadable or without its panel.
    bool ZloadContainerXMLFromResource(const char* resourceName) override;

    // Repeats the page's elements for the module's channels and bands (labels are the channel
    // names of the module's points, entries may be null); nothing happens when the counts and
    // names are those of the last expansion.
    void ZexpandMultiChannelControlElements(int inputs, int outputs, int bands, int channelOffset,
                                            const juce::Array<juce::String*>& inputLabels,
                                            const juce::Array<juce::String*>& outputLabels, int physicalInputs,
                                            int physicalOutputs, const juce::Array<ZCompilableComponent*>& modules);

    // The resource name of a module's page: "Zorvan_" + the module definition's name + "_xml".
    static juce::String ZmodulePageResourceName(const juce::String& moduleDefinitionName)
    {
        return "Zorvan_" + moduleDefinitionName + "_xml";
    }

    // The DSP modules whose controls the page holds, marked modified when the page's content is.
    void ZmarkModulesModified();

    int lastInputCount = -1;
    int lastOutputCount = -1;
    int lastBandCount = -1;
    juce::StringArray lastInputLabels;
    juce::StringArray lastOutputLabels;
    juce::Array<ZCompilableComponent*> moduleList; // not owned
    ZCompilableComponent* boundModule = nullptr;   // not owned: the module the page was opened for

    static const juce::String C_elementTag; // EXPANABLE_PANEL
    static constexpr ZorvanObjectID C_objectID = 130021;

private:
    struct Grid;
    struct ExpansionUndo;
    void zexpandElement(ZExpandableComponent& source, const Grid& grid);
    void zfindControlModule(ZControlBaseComponent& control, Grid& grid);
    void zapplyDynamicRange(ZExpandableComponent& source, ZControlBaseComponent* control, const Grid& grid);
    // copy: the element when it is a new copy (the page takes it), else null.
    void zplaceElement(ZExpandableComponent& element, const Grid& grid, int o, int k,
                       std::unique_ptr<ZBaseObject> copy);
    void zretarget(ZControlBaseComponent& control, const Grid& grid, int o, int k);
    void zsizeToChildren();

    JUCE_DECLARE_NON_COPYABLE(ZExpandableControlPanelContainer)
};
