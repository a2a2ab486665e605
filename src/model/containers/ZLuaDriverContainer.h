#pragma once
// The editable form of one Lua device driver: its definition and its panel pages, saved and
// read as a driver file (LIBRARY holding DRIVER_DEF and LUA_INTERFACE_DEF).
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "objects/ZNamedContainer.h"

class ZLuaDriverContainer : public ZNamedContainer
{
public:
    ZLuaDriverContainer();
    ~ZLuaDriverContainer() override;

    // Reads a driver file into the document (pages are added, none removed). False, with an
    // ERROR line, for a missing file, a file that does not parse or a LIBRARY that does not
    // load; false without a line for another root element or no LIBRARY.
    bool ZloadDriverXML(const juce::String& path);
    // Writes the driver file at the absolute path through a temporary file beside it. SIGN,
    // M_DATE and the Lua targets of the page controls are written into the file and kept in
    // the document only once the file is in place; then the modified state is cleared.
    bool ZsaveDriverXML(const juce::String& path);
    // The whole file's text (header, LIBRARY, footer); false at the first failed write.
    bool ZwriteDriverFile(juce::OutputStream* stream);

    // Reads the LIBRARY element: the first DEFINITION that loads, then the first
    // LUA_INTERFACE_DEF that loads. Clears the modified state on success.
    bool ZloadXML(juce::XmlElement* element) override;
    // DRIVER_DEF with the definition, then LUA_INTERFACE_DEF with the pages.
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    // Each stores an unequal text and marks the document modified.
    void ZsetDriverDescription(const juce::String& text);
    void ZsetDriverVersion(const juce::String& text);
    void ZsetDriverCat2(const juce::String& text);
    void ZsetDriverAuthor(const juce::String& text);

    // Clones the pages into the target, and the definition when the target is a driver document.
    void ZcontainerClone(ZBaseContainer* target) override;
    // Driver form editor, script editor, then one panel editor per page (those registered).
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;
    // Adds a Lua page named "Page 1".
    bool ZcreateDefaultChild() override;
    // Only Lua driver pages are kept.
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;

    // Lower-case hexadecimal MD5 of DESC, MANUFACTURER, AUTHOR and C_DATE joined.
    static juce::String ZcomputeSignature(const ZLuaDeviceDriverDefinition& definition);

    ZLuaDeviceDriverDefinition driverDefinition;
    juce::String availableUINames;

    static const juce::String C_allowedXMLNode[1];
    static constexpr ZorvanObjectID C_objectID = 130026;
    static constexpr ZorvanObjectID C_driverEditorObjectID = 220021;
    static constexpr ZorvanObjectID C_scriptEditorObjectID = 220020;
    static constexpr ZorvanObjectID C_panelEditorObjectID = 220008;
    static constexpr int C_propertyAvailableUINames = 203;

protected:
    bool zacceptsLoadedChild(ZBaseObject& child) override;

private:
    void zsetDefinitionText(juce::String& field, const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE(ZLuaDriverContainer)
};
