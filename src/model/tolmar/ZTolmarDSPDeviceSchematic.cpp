// The Tolmar DSP device and its schematic: the default design, the hardware limits it
// copies into it, schematic export and import, and what it forwards to its schematics.
#include "model/tolmar/ZTolmarDSPDevice.h"

#include "model/devices/ZDSPSchematicChildren.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZXMLUtility.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/ZModelQuestions.h"
#include "texts/ZLiteral.h"
#include "model/project/ZProjectContainer.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarZWPIODevice.h"
#include "model/modules/ZCompilableComponent.h"
#include "model/schematic/ZSchematicContainer.h"

#include <array>

namespace
{
constexpr int c_triggerCardModuleID = 65520;
constexpr int c_triggerCardPoints = 8;
// Property of the schematic's sampling rate (rate + 1).
constexpr auto c_samplingRateProperty = (ZorvanPropertyID) 43;

const ZIOBoardDefinition* zfindBoardDefinition(const juce::String& name)
{
    return name.isEmpty() ? nullptr
                          : dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(name));
}

int zclampToBoard(juce::int64 count, const ZIOBoardDefinition& board)
{
    return (int) juce::jlimit<juce::int64>(board.minNumOfPoints, juce::jmax(board.minNumOfPoints, board.numOfPoints),
                                           count);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Default design and hardware limits

std::unique_ptr<ZSchematicContainer> ZTolmarDSPDevice::zcreateSchematic()
{
    return std::unique_ptr<ZSchematicContainer>(
        dynamic_cast<ZSchematicContainer*>(ZBaseObject::ZcreateObject(schematicObjectID, this, nullptr)));
}

ZSchematicContainer* ZTolmarDSPDevice::zaddDefaultSchematic(const char* errorText)
{
    const auto* device = zgetDefinition();
    auto schematic = zcreateSchematic();
    if (schematic == nullptr || device == nullptr || device->childName.isEmpty() ||
        !schematic->ZloadContainerXMLFromResource(device->childName.toRawUTF8()))
    {
        ZLogger::Zlog(ZLOG_ERROR, errorText);
        return nullptr;
    }
    auto* added = schematic.get();
    if (!ZaddChild(std::move(schematic)))
        return nullptr;
    zupdateSchematicPhysicalIO();
    return added;
}

void ZTolmarDSPDevice::zclampBuiltInDante(ZSchematicContainer& schematic)
{
    const auto* device = zgetDefinition();
    if (device == nullptr || device->danteOptionAvailable)
        return;
    if (const auto* board = zfindBoardDefinition(
            device->ZgetDefaultDanteCard(ZCardBasedDeviceDefinition::ZclampRate(schematic.samplingRate))))
    {
        danteNumPoints = (juce::uint32) zclampToBoard(danteNumPoints, *board);
        if (!device->fixedArchitecture)
            schematic.ZreplaceNetworkCardModuleToSchematic(board->cardModuleID, C_danteSlot, (int) danteNumPoints);
    }
}

bool ZTolmarDSPDevice::ZcreateDefaultChild()
{
    auto* added = zaddDefaultSchematic("ZTolmarDSPDevice::ZcreateDefaultChild: Cannot create child schematic");
    if (added == nullptr)
        return false;
    zputNetworkCardModules(*added, added->samplingRate, true, false);
    return true;
}

ZTolmarZWPIODevice::~ZTolmarZWPIODevice() = default;

bool ZTolmarZWPIODevice::ZcreateDefaultChild()
{
    auto* added = zaddDefaultSchematic("ZTolmarZWPIODevice::ZcreateDefaultChild: Error creating child schematic");
    if (added == nullptr)
        return false;
    zclampBuiltInDante(*added);
    return true;
}

ZDSPCompilableComponent* ZTolmarZWPIODevice::ZprepareCPUControlPage()
{
    if (!ZcreateDefaultChild())
        return nullptr;
    ZreConstructIOPointsFromDefinition();
    ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    ZgetSystemModules(hardware, system, cpu);
    return cpu;
}

void ZTolmarZWPIODevice::ZgetSystemModules(ZDSPCompilableComponent*& hardware, ZDSPCompilableComponent*& system,
                                           ZDSPCompilableComponent*& cpu) const
{
    auto* schematic = children.isEmpty() ? nullptr : dynamic_cast<ZSchematicContainer*>(children.getFirst());
    hardware = schematic != nullptr ? schematic->hwModule.get() : nullptr;
    system = schematic != nullptr ? schematic->sysModule.get() : nullptr;
    cpu = schematic != nullptr ? schematic->cpuModule.get() : nullptr;
}

void ZTolmarDSPDevice::zputNetworkCardModules(ZSchematicContainer& schematic, int rate, bool clampNetwork,
                                              bool danteFromOptionCard)
{
    const auto* device = zgetDefinition();
    if (device == nullptr)
        return;
    if (!device->fixedArchitecture)
    {
        if (danteFromOptionCard)
        {
            if (device->danteOptionAvailable && danteOptionCard != nullptr)
                schematic.ZreplaceNetworkCardModuleToSchematic((int) danteOptionCard->ZgetCardModuleID(), C_danteSlot,
                                                               (int) danteNumPoints);
            else if (const auto* board = zfindBoardDefinition(
                         device->ZgetDefaultDanteCard(ZCardBasedDeviceDefinition::ZclampRate(rate))))
                schematic.ZreplaceNetworkCardModuleToSchematic(board->cardModuleID, C_danteSlot, board->numOfPoints);
        }
        else if (!device->danteOptionAvailable)
        {
            if (const auto* board =
                    zfindBoardDefinition(device->ZgetDefaultDanteCard(ZCardBasedDeviceDefinition::ZclampRate(rate))))
            {
                danteNumPoints = (juce::uint32) zclampToBoard(danteNumPoints, *board);
                schematic.ZreplaceNetworkCardModuleToSchematic(board->cardModuleID, C_danteSlot, (int) danteNumPoints);
            }
        }
        if (device->networkGPIOAvailable)
        {
            if (const auto* board = zfindBoardDefinition(device->networkLogicCardName))
            {
                const int count =
                    clampNetwork ? zclampToBoard(networkLogicNumPoints, *board) : (int) networkLogicNumPoints;
                schematic.ZreplaceNetworkCardModuleToSchematic(board->cardModuleID, C_networkLogicSlot, count);
            }
            if (const auto* board = zfindBoardDefinition(device->networkVoltageCardName))
            {
                const int count =
                    clampNetwork ? zclampToBoard(networkControlNumPoints, *board) : (int) networkControlNumPoints;
                schematic.ZreplaceNetworkCardModuleToSchematic(board->cardModuleID, C_networkControlSlot, count);
            }
        }
    }
    if (!device->fixedModules && device->presetTrigger)
        schematic.ZreplaceCardModuleToSchematic(c_triggerCardModuleID, C_triggerSlot, c_triggerCardPoints);
}

void ZTolmarDSPDevice::zupdateSchematicPhysicalIO()
{
    const auto* device = zgetDefinition();
    if (device == nullptr)
        return;
    for (auto* child : children)
        if (auto* schematic = dynamic_cast<ZSchematicContainer*>(child))
        {
            schematic->hwPanelName = device->hwPanelName;
            ZDSPSchematicChildren::ZapplyDefinitionLimits(*schematic, *device);
        }
}

// ---------------------------------------------------------------------------------------
// Schematic files

bool ZTolmarDSPDevice::ZexportSchematic(const juce::File& file)
{
    auto* source = zgetFirstSchematic();
    if (source == nullptr)
        return false;
    auto copy = zcreateSchematic();
    if (copy == nullptr)
        return false;
    source->ZcontainerClone(copy.get());
    const auto* device = zgetDefinition();
    if (device == nullptr || !device->hasHardcodedCards)
        copy->ZclearAllCardModuleFromSchematic();
    // Written beside the target and moved over it in one step.
    return ZSafeFile::ZwriteLogged(file, "ZTolmarDSPDevice::ZexportSchematic: ", false,
                                   [&](juce::OutputStream& stream)
                                   {
                                       const bool written =
                                           ZXMLUtility::ZwriteXMLHeader(&stream, ZORVAN_XML_SCHEMATIC) &&
                                           copy->ZupdateXML(&stream, true, false, false) &&
                                           (builtInControlDevice == nullptr ||
                                            builtInControlDevice->ZupdateXML(&stream, true, false, false)) &&
                                           ZXMLUtility::ZwriteXMLFooter(&stream);
                                       if (!written)
                                           ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDSPDevice::ZexportSchematic: Error "
                                                                     "writing schematic XML");
                                       return written;
                                   });
}

bool ZTolmarDSPDevice::ZimportSchematic(const juce::File& file, juce::String& errorText)
{
    const auto* device = zgetDefinition();
    const int rate = (int) ZgetSchematicSamplingRate();
    auto schematic = ZDSPSchematicChildren::ZreadSchematicFile(device != nullptr ? zcreateSchematic() : nullptr, file,
                                                               device != nullptr ? device->dspDeviceType : 0,
                                                               errorText);
    if (schematic == nullptr)
        return false;

    // The design replaces the schematics only; other children (web pages) stay.
    for (int i = children.size(); --i >= 0;)
        if (dynamic_cast<ZSchematicContainer*>(children[i]) != nullptr)
            ZdeleteChild(children[i]);
    auto* added = schematic.get();
    if (!ZaddChild(std::move(schematic)))
        return false;
    zupdateSchematicPhysicalIO();
    if (auto* project = zgetProject())
        project->ZregenerateMissingPresetEntry();

    if (!device->hasHardcodedCards)
    {
        for (int slot = 0; slot < C_numSlots; ++slot)
            if (slotCards[(size_t) slot] != nullptr)
                if (const auto* board = zfindBoardDefinition(slotCardNames[(size_t) slot]))
                    added->ZreplaceCardModuleToSchematic(board->cardModuleID, slot + 1, board->numOfPoints);
        zputNetworkCardModules(*added, rate, false, true);
    }

    if (added->samplingRate != rate)
    {
        // The property path also recomputes the schematic's resources.
        juce::var value(rate + 1);
        added->ZsetPropertyWhileLoading(c_samplingRateProperty, value);
        ZremoveReplaceInvalidIOCardConfig((ZorvanDSPSamplingRate) rate);
        juce::String text;
        if (!added->ZreValidateDSPModule(device->processorName, text))
            ZModelQuestions::Zwarn(text);
    }

    builtInControlDevice.reset();
    std::unique_ptr<ZTolmarControlDevice> control(dynamic_cast<ZTolmarControlDevice*>(
        ZBaseObject::ZcreateObject(ZTolmarControlDevice::C_builtInObjectID, this, nullptr)));
    if (control != nullptr && control->ZloadTolmarControlDeviceXML(file))
    {
        control->ZupdateTolmarControlObjectTargetDeviceID(componentID, 0);
        builtInControlDevice = std::move(control);
    }
    zaddDefaultControlDeviceToAssociateList();
    zregenerateProjectAssociations();
    return true;
}

// ---------------------------------------------------------------------------------------
// Forwarding to the schematics

bool ZTolmarDSPDevice::ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message)
{
    return ZDSPSchematicChildren::ZvalidateForSave(children, this, status, message);
}

// ---------------------------------------------------------------------------------------
// Editors

bool ZTolmarDSPDevice::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                           juce::Array<ZBaseObject*>& editors)
{
    return zcreateSchematicEditor(parent, panelType, editors, "ZTolmarDSPDevice");
}

ZBaseObject* ZTolmarDSPDevice::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    return zcreateSchematicEditorForChild(parent, child, "ZTolmarDSPDevice");
}

// The limits of a Tolmar-form definition (also the Varnello processors') into a schematic.
void ZDSPSchematicChildren::ZapplyDefinitionLimits(ZSchematicContainer& schematic, const ZTolmarDeviceDefinition& device)
{
    schematic.ZsetSystemModuleChannelCounts(device.maxHWChannel, device.maxHWMicPreChannel,
                                            device.maxHWLogicOutChannel, device.maxSysChannel, device.maxCPUChannel);
    schematic.ZsetDSPTypeAndCoreCount(device.dspDeviceType, device.ZgetNumOfDSPCore());
    const auto* processor = device.processorDefinition;
    std::array<juce::uint32, ZSchematicContainer::C_numMemories> memory{};
    juce::Array<ZorvanDSPSamplingRate> rates;
    if (processor != nullptr)
    {
        for (size_t i = 0; i < memory.size(); ++i)
            memory[i] = (juce::uint32) juce::jmax(0, device.ZgetDeviceMemory()[i]);
        for (int rate : device.ZgetSamplingRates())
            rates.add((ZorvanDSPSamplingRate) rate);
    }
    schematic.ZsetDeviceResource(processor != nullptr ? (juce::uint32) juce::jmax(0, processor->maxMIPS) : 0, memory,
                                 processor != nullptr ? processor->maxAudioIO : 0u,
                                 processor != nullptr ? processor->maxNetworkIO : 0u, rates);
}
