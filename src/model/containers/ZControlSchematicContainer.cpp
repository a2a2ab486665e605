#include "model/containers/ZControlSchematicContainer.h"

#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "texts/ZLiteral.h"

const juce::String ZControlSchematicContainer::C_allowedXMLNode[1] = {"COMPONENT"};
const juce::String ZControlSchematicContainer::C_elementTag = "CTL_SCHEMATIC";

ZControlSchematicContainer::ZControlSchematicContainer()
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
    selectionTree = 3;
    acceptedChildKinds = Z_OBJECT_KIND_COMPONENT | Z_OBJECT_KIND_LINK;
}

ZControlSchematicContainer::~ZControlSchematicContainer() = default;

bool ZControlSchematicContainer::ZloadXML(juce::XmlElement* element)
{
    loading = true;
    ++resizeHold;
    const bool attributesRead = ZloadXMLAttribute(element);
    const bool childrenRead = attributesRead && ZloadContainerXML(element);
    loading = false;
    --resizeHold;
    if (!children.isEmpty())
        ZresizeDocumentContainerBasedOnChild();
    return attributesRead && childrenRead;
}

bool ZControlSchematicContainer::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    ZDocumentContainer::ZloadXMLAttribute(element);
    maxIOBuffer = ZXMLAttributes::ZreadInteger<int>(*element, "MAX_IO_BUF");
    installedDrivers.clear();
    for (const auto& token :
         juce::StringArray::fromTokens(element->getStringAttribute("INSTALLED_DRIVERS"), " \n\r\t", ""))
        if (token.isNotEmpty())
            installedDrivers.add(ZXMLAttributes::ZdecimalAs<int>(token));
    return true;
}

bool ZControlSchematicContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                            bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZDocumentContainer::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZControlSchematicContainer::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZDocumentContainer::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    if (!ZXMLAttributes::Zwrite(stream, "MAX_IO_BUF", maxIOBuffer))
        return false;
    if (!installedDrivers.isEmpty())
    {
        juce::StringArray ids;
        for (int id : installedDrivers)
            ids.add(juce::String(id));
        if (!ZXMLAttributes::Zwrite(stream, "INSTALLED_DRIVERS", ids.joinIntoString(" ")))
            return false;
    }
    return true;
}

bool ZControlSchematicContainer::ZallowComponentPaste(unsigned int pasteMask)
{
    return (pasteMask & 256u) != 0;
}

unsigned short ZControlSchematicContainer::ZgetAssociatedDeviceProjectID()
{
    return 0xFFFE;
}

bool ZControlSchematicContainer::zpreCompileSchematic(juce::Array<ZBaseObject*>& modules, juce::uint16& levels,
                                                      juce::uint16& audioBuffers, juce::uint16& logicBuffers,
                                                      juce::uint16& maxIOBufferOut, ZorvanResultStatus& status,
                                                      juce::String& message)
{
    juce::ignoreUnused(message);
    levels = 0;
    audioBuffers = 0;
    logicBuffers = 0;
    maxIOBufferOut = 0;
    for (auto* child : children)
        if (child != nullptr)
            modules.add(child);
    status = ZORVAN_RESULT_SUCCESS;
    return true;
}

bool ZControlSchematicContainer::ZgenerateNetlistParam(juce::uint32& parameterCount, juce::uint32& meterCount,
                                                       ZDSPZorvanNetlist* netlist, ZorvanResultStatus& status,
                                                       juce::String& message)
{
    juce::ignoreUnused(parameterCount, meterCount);
    // The blocks carry no parameters of their own yet; only the target must exist.
    if (netlist != nullptr)
        return true;
    ZLogger::Zlog(ZLOG_ERROR, "ZControlSchematicContainer::ZgenerateNetlistParam: Unknown compile error!");
    message << ZLiteral::ZgetLiteral(71) << "SCH0006\n";
    status = ZORVAN_RESULT_FAILED;
    return false;
}

void ZControlSchematicContainer::ZdetermineGenericProtocol(juce::Array<ZorvanObjectID>& ids)
{
    for (auto id : genericProtocolIDs)
        ids.addIfNotAlreadyThere(id);
}

void ZControlSchematicContainer::ZgetListOfLocallyInstalledLuaDriverID(juce::Array<juce::uint32>& ids)
{
    for (int id : installedDrivers)
        ids.addIfNotAlreadyThere((juce::uint32) id);
}
