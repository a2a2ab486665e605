#include "model/controllogic/ZControlSchematicContainer.h"

#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "texts/ZLiteral.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSPGenericParameterID.h"
#include "ids/ZDSPTolmarNetlist.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"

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

bool ZControlSchematicContainer::ZaddChild(ZBaseObject* child)
{
    if (auto* block = dynamic_cast<ZCTLCompilableComponent*>(child))
        block->dspType = 1;
    if (!ZDocumentContainer::ZaddChild(child))
        return false;
    ZresizeDocumentContainerBasedOnChild();
    return true;
}

namespace
{
// Resets a point and its links for a new compile; false at a link that is missing or not compilable.
bool zresetPoint(ZCompilableIO& point)
{
    auto valid = [](ZComponent* link) { return ZCompilableLink::ZasCompilable(link) != nullptr; };
    bool ok = true;
    if (point.ZisInput() && point.inputLink != nullptr && !valid(point.inputLink))
        ok = false;
    for (auto* list : {&point.outputLinks, &point.inOutSourceLinks})
        for (auto* link : *list)
            if (!valid(link))
                ok = false;
    if (!ok)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableIO::ZcompileInitialization: Error initialize link object");
        return false;
    }
    point.ZresetCompileState();
    return true;
}

bool zresetPoints(const juce::OwnedArray<ZIO>& points, int count, const char* sizeMessage)
{
    if (points.size() != count)
    {
        ZLogger::Zlog(ZLOG_ERROR, sizeMessage);
        if (points.isEmpty())
            return false;
    }
    for (auto* point : points)
        if (auto* compilable = ZCompilableIO::ZasCompilable(point))
            if (!zresetPoint(*compilable))
                return false;
    return true;
}

// The block's compile state reset; false when it has no definition (it takes no part).
bool zinitialiseForCompile(ZCTLCompilableComponent& block)
{
    block.ZrefreshModuleDefinition();
    if (block.moduleDefinition == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCTLCompilableComponent::ZcompileInitialization: Connot obtain module definition!");
        return false;
    }
    block.level = -1;
    block.highestInputHop = 0;
    block.levelKnown = false;
    block.compiled = false;
    block.readyForAssignment = false;
    block.buffersReleased = false;
    block.inputsToRelease = true;
    if (block.numInputPoints == 0)
        block.levelKnown = true;
    else if (!zresetPoints(block.inputPoints, block.numInputPoints,
                           "ZCTLCompilableComponent::ZcompileInitialization: Input point array size invalid"))
        return true;
    if (block.numOutputPoints > 0)
        zresetPoints(block.outputPoints, block.numOutputPoints,
                     "ZCTLCompilableComponent::ZcompileInitialization: Output point array size invalid");
    return true;
}

bool zhasConnectedInput(const ZCTLCompilableComponent& block)
{
    for (auto* io : block.inputPoints)
        if (auto* point = ZCompilableIO::ZasCompilable(io); point != nullptr && point->connected)
            return true;
    return false;
}
} // namespace

bool ZControlSchematicContainer::zpreCompileSchematic(juce::Array<ZCTLCompilableComponent*>& sequence,
                                                      juce::uint16& blockCount, juce::uint16& largestID,
                                                      ZorvanResultStatus& status, juce::String& message)
{
    // 1. Initialise; blocks without a definition take no part.
    std::vector<ZCTLCompilableComponent*> blocks;
    blocks.reserve((size_t) children.size());
    for (int i = 0; i < children.size(); ++i)
        if (auto* block = dynamic_cast<ZCTLCompilableComponent*>(children[i]))
            if (zinitialiseForCompile(*block))
                blocks.push_back(block);
    const int count = (int) blocks.size();
    blockCount = (juce::uint16) count;

    // 2. Levels from the roots; 3. output blocks last.
    for (auto* block : blocks)
        if (block->ZisSource() || block->numInputPoints == 0 || !zhasConnectedInput(*block))
            block->ZcompileObject();
    for (auto* block : blocks)
        if (block->ZisOutput() && !block->ZisFeedback())
            block->level = count;

    // 4. Sequence and buffers, level by level, each level in container order (bucketed once).
    largestID = 0;
    juce::uint16 unusedAudio = 0;
    int sequenced = 0;
    const int before = sequence.size();
    if (count > 0)
    {
        std::vector<std::vector<ZCTLCompilableComponent*>> levels((size_t) count + 1);
        for (auto* block : blocks)
            if (block->level >= 1 && block->level <= count)
                levels[(size_t) block->level].push_back(block);
        for (int level = 1; level <= count && sequenced < count; ++level)
            for (auto* block : levels[(size_t) level])
            {
                block->readyForAssignment = true;
                sequence.add(block);
                ++sequenced;
                block->ZassignIOBuffer(level, unusedAudio, largestID);
            }
    }

    // 5. Every block must be in the sequence once.
    if (sequenced != count || sequence.size() - before != sequenced)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlSchematicContainer::zpreCompileSchematic: Invalid Sequence!");
        message << ZLiteral::ZgetLiteral(71) << "CTL0002\n";
        status = ZORVAN_RESULT_FAILED;
        return false;
    }
    return true;
}

namespace
{
constexpr int C_policyModule = 1;
constexpr int C_policyChannel = 2;
constexpr int C_policyAux = 3;
constexpr int C_policyAuxChannel0 = 4;
constexpr int C_policyChannelAux = 5;

bool zisMeterType(int modType)
{
    return modType == 1 || modType == 5 || modType == 9;
}
} // namespace

bool ZControlSchematicContainer::ZgenerateNetlistParam(juce::uint32& parameterCount, juce::uint32& meterCount,
                                                       ZDSPZorvanNetlist* netlist, ZorvanResultStatus& status,
                                                       juce::String& message)
{
    const char* const log = "ZControlSchematicContainer::ZgenerateNetlistParam: ";
    enum class Failure
    {
        none,
        parameters,
        meters,
        other
    };
    Failure failure = Failure::none;
    auto* tolmar = dynamic_cast<ZDSPTolmarNetlist*>(netlist);

    for (int i = 0; i < children.size() && failure == Failure::none; ++i)
    {
        auto* block = dynamic_cast<ZCTLCompilableComponent*>(children[i]);
        if (block == nullptr)
            continue;
        block->ZrefreshModuleDefinition();
        auto* definition = block->moduleDefinition;
        if (tolmar == nullptr || definition == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZCTLCompilableComponent::ZwriteNetlistParam: Cannot obtain Module Definition. "
                                      "Netlist build failed");
            failure = Failure::other;
            break;
        }
        const juce::String name = definition->name;
        const int channels = juce::jmax(block->numInputGroups, 1);
        const int auxes = juce::jmax(block->numOutputGroups, 1);
        for (int j = 0; j <= channels && failure == Failure::none; ++j)
            for (int a = 0; a < auxes && failure == Failure::none; ++a)
                for (auto id : definition->parameterIDList)
                {
                    auto* parameter = dynamic_cast<ZCTLParameterDefinition*>(definition->ZgetParameter(id));
                    if (parameter == nullptr)
                    {
                        ZLogger::Zlog(ZLOG_ERROR,
                                      "ZCTLCompilableComponent::ZwriteNetlistParam: Not able to locate parameter "
                                      "Definition for ID:" +
                                          juce::String((int) id));
                        continue;
                    }
                    const int policy = parameter->duplicatePolicy;
                    if (parameter->nonCurrentValue || policy <= 0 || policy > C_policyChannelAux)
                        continue;
                    const bool modulePass = j == channels;
                    bool write = false;
                    switch (policy)
                    {
                    case C_policyModule:
                        write = modulePass && a == 0;
                        break;
                    case C_policyChannel:
                        write = !modulePass && a == 0;
                        break;
                    case C_policyChannelAux:
                        write = !modulePass;
                        break;
                    case C_policyAux:
                    case C_policyAuxChannel0:
                    default:
                        write = modulePass;
                        break;
                    }
                    if (!write)
                        continue;
                    if (parameterCount++ > C_maxParameterCount)
                    {
                        failure = Failure::parameters;
                        break;
                    }
                    juce::uint8 channel = 255;
                    if (policy == C_policyChannel || policy == C_policyChannelAux)
                        channel = (juce::uint8) j;
                    else if (policy == C_policyAuxChannel0)
                        channel = 0;
                    juce::var value;
                    if (block->currentValues == nullptr ||
                        !block->currentValues->ZgetValue(parameter->modType, channel, (juce::uint8) a,
                                                         (juce::uint8) id, value))
                        value = parameter->defaultValue;
                    juce::String text = ZUtility::ZconvertVarDataValueToString(value, parameter->valueType);
                    if (text.isEmpty())
                        text = " ";
                    const juce::String target = ZDSPZorvanParameterID::ZgenerateProtocolTargetString(
                        ZCTLModuleComponent::C_controlLogicProcessType, name, block->componentID, parameter->modType,
                        channel, (juce::uint8) a, (juce::uint8) id);
                    if (!tolmar->ZwriteParameterTarget(target, text))
                    {
                        failure = Failure::other;
                        break;
                    }
                    if (zisMeterType(parameter->modType) && meterCount++ > C_maxMeterCount)
                    {
                        failure = Failure::meters;
                        break;
                    }
                }
    }

    switch (failure)
    {
    case Failure::none:
        return true;
    case Failure::parameters:
        ZLogger::Zlog(ZLOG_ERROR, juce::String(log) + "Parameter count exceed system limit. Count is:" +
                                      juce::String(parameterCount));
        message << ZLiteral::ZgetLiteral(65) << juce::String(parameterCount) << "\n"
                << ZLiteral::ZgetLiteral(164) << juce::String(C_maxParameterCount) << "\n";
        break;
    case Failure::meters:
        ZLogger::Zlog(ZLOG_ERROR,
                      juce::String(log) + "Meter count exceed system limit. Count is:" + juce::String(meterCount));
        message << ZLiteral::ZgetLiteral(66) << juce::String(meterCount) << "\n"
                << ZLiteral::ZgetLiteral(164) << juce::String(C_maxMeterCount) << "\n";
        break;
    case Failure::other:
        ZLogger::Zlog(ZLOG_ERROR, juce::String(log) + "Unknown compile error!");
        message << ZLiteral::ZgetLiteral(71) << "SCH0006\n";
        break;
    }
    status = ZORVAN_RESULT_FAILED;
    return false;
}

void ZControlSchematicContainer::ZdetermineGenericProtocol(juce::Array<ZorvanObjectID>& ids)
{
    for (auto* child : children)
        if (auto* block = dynamic_cast<ZCTLIOModuleComponent*>(child))
            if (auto* generic = dynamic_cast<ZDSPGenericParameterID*>(block->binding.get()))
                ids.addIfNotAlreadyThere((ZorvanObjectID) generic->protocolID);
}

void ZControlSchematicContainer::ZrebuildGenericProtocolIDs()
{
    genericProtocolIDs.clear();
    ZdetermineGenericProtocol(genericProtocolIDs);
}

void ZControlSchematicContainer::ZgetListOfLocallyInstalledLuaDriverID(juce::Array<juce::uint32>& ids)
{
    for (int id : installedDrivers)
        ids.addIfNotAlreadyThere((juce::uint32) id);
}
