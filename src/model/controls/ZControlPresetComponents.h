#pragma once
// The preset recall button, which shows the name of one project preset and sends its ID, and
// the preset store button, a plain control with a widget of its own.
#include "model/controls/ZControlBaseComponent.h"
#include "model/project/ZProjectPresetContainer.h"
#include "objects/ZFieldLevel.h"

class ZControlPresetButtonComponent : public ZFieldLevel<ZControlPresetButtonComponent, ZControlBaseComponent>,
                                      public ZProjectPresetContainerListener
{
public:
    ZControlPresetButtonComponent();
    ~ZControlPresetButtonComponent() override;

    // PRESET_NAME when not empty, then PRESET_ID always.
    static const ZFieldList<ZControlPresetButtonComponent> C_fields;

    // Defaults, the base's set-up, then a forced, offline 80 by 40 button registered once with
    // the preset list of the enclosing project (none outside a project).
    void ZobjectInitialize() override;
    // The base's entries without the range rows (max, min, step).
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // Takes the name of its preset from the list (empty for any other source) and broadcasts a change.
    void ZpresetModified(ZBaseObject* source) override;
    // Forgets a preset list destroyed before the button.
    void ZcomponentDestroyedHandler(ZBaseObject* destroyed) override;
    // Web panel: its object-list entry around the control base's keys, and its page fragment.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& first, int& second) override;

    // The caption as the panel editor sets it; no change message, no modified mark.
    void ZsetPresetName(const juce::String& name) { presetButtonName = name; }
    // The preset list the button listens to, or none.
    ZProjectPresetContainer* ZgetRegisteredPresetList() const { return registeredList; }

    juce::String presetButtonName;                              // PRESET_NAME
    juce::uint16 presetButtonID = ZProjectPreset::C_noPresetID; // PRESET_ID

private:
    void zregisterWithPresetList();
    void zleavePresetList();

    ZProjectPresetContainer* registeredList = nullptr; // not owned
    ZBaseObject* registeredObject = nullptr;           // the same list, as its destruction reports it

    JUCE_DECLARE_NON_COPYABLE(ZControlPresetButtonComponent)
};

// The preset store button: the control base's state, file element and property sheet.
class ZControlPresetUpdateComponent : public ZControlBaseComponent
{
public:
    ZControlPresetUpdateComponent();
    ~ZControlPresetUpdateComponent() override;

    // No web form: writes no entry and no fragment, so the page's script stays whole.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& controlHash, int& pageNumber,
                           int& entryCounter) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlPresetUpdateComponent)
};

// Registers the classes above with the object factory.
bool ZregisterPresetControlObjects();
