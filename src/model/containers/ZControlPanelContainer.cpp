#include "model/containers/ZControlPanelContainer.h"

#include "core/ZFieldTable.h"

const juce::String ZControlPanelContainer::C_allowedXMLNode[1] = {"COMPONENT"};
const juce::String ZTolmarControlPanelContainer::C_elementTag = "TOLMAR_PANEL";

namespace
{
const juce::String c_sizeNames[3] = {"800 x 600", "1000 x 750", "1200 x 900"};
const int c_sizeWidths[3] = {800, 1000, 1200};
const int c_sizeHeights[3] = {600, 750, 900};

const ZField<ZControlPanelContainer> c_fields[] = {
    Zfield<&ZControlPanelContainer::password>("PASSWORD", ZWhen::Set),
};
} // namespace

const ZFieldList<ZControlPanelContainer> ZControlPanelContainer::C_fields("ZControlPanelContainer", c_fields,
                                                                          ZCopy::No);

ZControlPanelContainer::ZControlPanelContainer()
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
    acceptedChildKinds = Z_OBJECT_KIND_COMPONENT | Z_OBJECT_KIND_LINK;
    ZBaseContainer::width = 800;
    ZBaseContainer::height = 600;
    sizeOptionCount = 3;
    sizeOptionNames = c_sizeNames;
    sizeOptionWidths = c_sizeWidths;
    sizeOptionHeights = c_sizeHeights;
    customSizeAllowed = true;
}

ZControlPanelContainer::~ZControlPanelContainer() = default;

bool ZControlPanelContainer::ZloadXML(juce::XmlElement* element)
{
    if (!ZloadXMLAttribute(element))
        return false;
    loading = true;
    const bool read = ZloadContainerXML(element);
    loading = false;
    return read;
}

void ZControlPanelContainer::ZupdateTolmarControlObjectTargetDeviceID(juce::uint16 componentID, juce::int64 physicalID)
{
    targetComponentID = componentID;
    targetPhysicalID = physicalID;
}

bool ZControlPanelContainer::zupdateElementXML(const juce::String& tag, juce::OutputStream* stream, bool withChildren,
                                               bool panelTarget, bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + tag) && ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
           ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + tag + ">");
}

ZTolmarControlPanelContainer::ZTolmarControlPanelContainer() = default;

ZTolmarControlPanelContainer::~ZTolmarControlPanelContainer() = default;

bool ZTolmarControlPanelContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                              bool deviceTarget)
{
    return zupdateElementXML(C_elementTag, stream, withChildren, panelTarget, deviceTarget);
}
