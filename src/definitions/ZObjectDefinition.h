#pragma once
// Definition records: the root record, the manufacturer level and the draggable level.
#include <juce_core/juce_core.h>

#include "definitions/ZDefinitionAttributes.h"

class ZCardBasedDeviceDefinition;

// The catalogue entry of one kind of object; its ID is the object ID of that kind.
class ZObjectDefinition
{
public:
    ZObjectDefinition() = default;
    virtual ~ZObjectDefinition() = default;

    // Reads the definition from its element; returns the ID, 0 when rejected.
    virtual int ZloadXML(const juce::XmlElement* element);
    // Appends the class's attributes to an element the caller has opened.
    virtual bool ZupdateXML(juce::OutputStream* stream);
    // Copies this definition's fields into an existing definition.
    virtual void ZcloneObject(ZObjectDefinition* target);
    // Defaults of a definition made for a user-written Lua driver.
    virtual void ZinitDefinitionForLuaDriver();
    // Runs before such a definition is saved.
    virtual void ZupdateDefinitionForLuaDriverSave();
    // Its Lua driver was removed: a device definition is marked removed with it.
    virtual void ZremoveWithLuaDriver() {}

    // ---- What the component library and the canvases ask of a device definition (none by default)
    // The definition of a device whose points come from its cards (a master card, slots and option
    // cards); none for others.
    virtual const ZCardBasedDeviceDefinition* ZgetCardDevice() const { return nullptr; }
    // The project type markers ("(Tolmar)", "(Varnello)") the device is kept out of; empty when none.
    virtual juce::String ZgetExcludedProjectTypes() const { return {}; }
    // The control driver kind and protocol ID the device names; false when it names none.
    virtual bool ZgetControlDriver(int& driverType, int& protocolID) const
    {
        juce::ignoreUnused(driverType, protocolID);
        return false;
    }
    // A schematic of the device keeps its modules fixed (none may be deleted).
    virtual bool ZhasFixedModules() const { return false; }

    juce::uint32 definitionID = 0;
    juce::String name;
    juce::String description;
    bool allowNoID = false;
    bool removed = false;
    bool hidden = false;
    juce::String category1;
    juce::String category2;

    static const juce::String C_categoryZorvan;
    static const juce::String C_categoryQuarmi;

protected:
    // The load of each class: calls its base's version first, stops on 0.
    virtual int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& attributes);

    JUCE_DECLARE_NON_COPYABLE(ZObjectDefinition)
};

// A definition with manufacturer, OEM and region texts.
class ZManufacturerDefinition : public ZObjectDefinition
{
public:
    bool ZupdateXML(juce::OutputStream* stream) override;
    void ZcloneObject(ZObjectDefinition* target) override;
    void ZinitDefinitionForLuaDriver() override;

    juce::String manufacturer;
    juce::String oem;
    juce::String region;

    static const juce::String C_manufacturerZorvan;
    static const juce::String C_manufacturerQuarmi;

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& attributes) override;
};

// A definition of objects that the user drags from the component library onto a canvas.
class ZDragableDefinition : public ZManufacturerDefinition
{
public:
    juce::String image;
    juce::String dragCursor;
    juce::String dragType;
    int displayOrder = 0;
    bool limitedObject = false;
    int totalLimit = 0;

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& attributes) override;
};
