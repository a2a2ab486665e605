#pragma once
// A third-party control list: named entries, each bound to one DSP parameter of a device
// of the project, under which third-party control systems reach those parameters.
#include "objects/ZNamedContainer.h"
#include "model/project/ZProjectThirdPartyControlComponent.h"

class ZProjectThirdPartyControlContainer : public ZNamedContainer
{
public:
    ZProjectThirdPartyControlContainer();
    ~ZProjectThirdPartyControlContainer() override;

    // Whether an entry for the parameter may be added; otherwise message becomes the reason
    // (literal 270 for module type 1, 271 when an entry has the parameter already).
    bool ZaddControlParameterOkay(ZDSPZorvanParameterID* id, juce::String& message);
    // Renames the entry bound to the parameter; the old name is given back to the name set.
    // False with message set to literal 273 (no entry), 274 (empty name) or 275 (name in use).
    bool ZrenameControlObjectName(ZDSPZorvanParameterID* id, juce::String& name, juce::String& message);
    // Inserts every entry into the sorted list: by name (exact) when byName, else by the
    // component ID of the parameter's device. The list is not emptied first.
    void Zfill3rdPartyControlList(juce::Array<ZProjectThirdPartyControlComponent*>& list, bool byName);

    // Only third-party control entries are taken (false and an ERROR line for anything else).
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // Recorded for undo by its rows where no buffer records for the list itself.
    bool ZsetProperty(ZorvanPropertyID id, juce::var& value) override;
    // The third-party control list editor (220014) on this list; panel type editor. False
    // when the editor cannot be created (no editor class registered).
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;

    static const juce::String C_allowedXMLNode[1];
    static const juce::String C_elementTag; // THIRD_PARTY_CONTROL

    static constexpr ZorvanObjectID C_editorObjectID = 220014;
    static constexpr int C_notSupportedMessage = 270;
    static constexpr int C_alreadyExistsMessage = 271;
    static constexpr int C_notFoundMessage = 273;
    static constexpr int C_emptyNameMessage = 274;
    static constexpr int C_nameUsedMessage = 275;

private:
    ZProjectThirdPartyControlComponent* zfindEntry(ZDSPZorvanParameterID* id);

    JUCE_DECLARE_NON_COPYABLE(ZProjectThirdPartyControlContainer)
};
