// A new project made of the maker's devices found on the network: one design device per selected
// physical device, mapped to it, with its name, option cards and Dante names as the device
// reported them.
#include "app/Console.h"

#include "app/dialogs/ZConsoleDesignTemplateSelectionDialog.h"
#include "app/panels/ZProjectEditorPanel.h"
#include "core/ZDSPDesignInfo.h"
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "model/project/ZProjectContainer.h"
#include "model/devices/ZBlockDeviceSteps.h"
#include "model/dante/ZDanteDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZMessageBox.h"
#include "objects/ZObjectFactory.h"
#include "proxy/dante/ZDantePhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <set>

namespace
{
constexpr int C_firstX = 100;
constexpr int C_stepX = 150;
constexpr int C_rowY = 50;
constexpr ZorvanObjectID C_replacedCardID = 600143;
constexpr ZorvanObjectID C_replacementCardID = 600119;
constexpr ZorvanObjectID C_danteDeviceID = 701002;
constexpr int C_danteWidth = 250;
constexpr int C_danteHeight = 120;

// What one run collects across its devices. The three flags are only ever set, never cleared, so a
// single device is enough to decide the outcome for the whole project.
struct ZNewProjectRun
{
    int nextX = C_firstX;
    bool excludedFromVarnello = false;
    bool excludedFromTolmar = false;
    bool analogLimit = false;
    juce::String errorText;
    int dspCount = 0;
    ZTolmarDSPDevice* lastDSP = nullptr;
    int danteInputs = 0;
    int danteOutputs = 0;
};

// Null when the device has no proxy or its proxy is of another kind, so callers have to handle a
// missing identity.
ZTolmarDeviceID* ztolmarIdentity(ZPhysicalDevice& physical)
{
    auto* proxy = dynamic_cast<ZTolmarDeviceProxy*>(physical.ZgetDeviceProxy());
    return proxy != nullptr ? proxy->ZgetTolmarDeviceID() : nullptr;
}

// Supplies the key for the definition lookup; empty when there is no proxy or no identity.
juce::String zmodelName(ZPhysicalDevice& physical)
{
    auto* proxy = physical.ZgetDeviceProxy();
    auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
    return identity != nullptr ? identity->deviceModelName : juce::String();
}

// Gives 0 when there is no proxy or no identity. The signed type matches the ID list that Console
// receives.
juce::int64 zphysicalID(ZPhysicalDevice& physical)
{
    auto* proxy = physical.ZgetDeviceProxy();
    auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
    return identity != nullptr ? (juce::int64) identity->deviceID : 0;
}

// One definition may set both flags, and so may two devices between them: one excluded from
// "(Varnello)" and another from "(Tolmar)" leave no project type that suits both, which makes the
// caller refuse the project.
void zsetExclusionFlags(const ZTolmarDeviceDefinition& definition, ZNewProjectRun& run)
{
    if (definition.excludeProjectTypes.contains("(Varnello)"))
        run.excludedFromVarnello = true;
    if (definition.excludeProjectTypes.contains("(Tolmar)"))
        run.excludedFromTolmar = true;
}

// A new device of the definition in the project, or none (logged).
std::unique_ptr<ZCardBlockDevice> zcreateDevice(const ZObjectDefinition& definition, ZProjectContainer& project)
{
    auto device = ZownedAs<ZCardBlockDevice>(std::unique_ptr<ZBaseObject>(
        ZBaseObject::ZcreateObject((ZorvanObjectID) definition.definitionID, &project, nullptr)));
    if (device == nullptr)
        ZLogger::Zlog(ZLOG_ERROR, "Console->znewProject: Invalid device created! Add aborted!");
    return device;
}

// The option cards the device reported, slot by slot.
void zapplyReportedCards(ZCardBlockDevice& device, const ZTolmarDeviceDefinition& definition,
                         const ZTolmarDeviceID* identity)
{
    // Both the definition found by model name and the one the new device carries must allow it.
    // The loop stops at the smaller of the slot count and ioCardMax.
    if (definition.ioCardConfigurable && ZTolmarDeviceDefinition::Zof(device.definition) != nullptr)
        for (int j = 0; j < ZCardConnectivityComponent::C_numSlots && j < definition.ioCardMax; ++j)
        {
            // Entry 0 of the reported list belongs to the Dante card, so slot j reads entry j + 1:
            // slot 0 takes entry 1, slot 3 takes entry 4.
            ZorvanObjectID cardID = identity != nullptr ? (ZorvanObjectID) identity->deviceCardDefinitionID[j + 1] : 0;
            // A slot without a reported card is passed over and later slots are still handled.
            if (cardID == Z_OBJECT_ID_NONE)
                continue;
            // A reported 600143 is entered in the design as 600119; other IDs pass unchanged.
            if (cardID == C_replacedCardID)
                cardID = C_replacementCardID;
            device.ZsetSlotCardFromModuleID(j, cardID);
        }
    if (definition.danteOptionAvailable)
    {
        const ZorvanObjectID danteID = identity != nullptr ? (ZorvanObjectID) identity->deviceCardDefinitionID[0] : 0;
        if (danteID != Z_OBJECT_ID_NONE)
            device.ZupdateDanteSlotFromCardID(danteID);
    }
}

// The first analog limit the device's cards exceed, into the run's error text.
void zcheckAnalogLimits(ZCardBlockDevice& device, ZPhysicalDevice& physical, ZNewProjectRun& run)
{
    // The limits come from the definition the created device carries, which may be absent; with no
    // card slots there is nothing to add up.
    const auto* own = ZTolmarDeviceDefinition::Zof(device.definition);
    if (own == nullptr || own->ioCardMax == 0)
        return;
    juce::int64 inputs = 0, outputs = 0;
    for (int slot = 0; slot < own->ioCardMax; ++slot)
    {
        // ioCardMax can be larger than the slot array, so the index is tested before slotCards is
        // read; rounds beyond the array add nothing.
        if (slot < ZCardConnectivityComponent::C_numSlots)
            if (const auto* card = device.slotCards[(size_t) slot].get())
            {
                inputs += card->inputCounts[Z_CARD_AUDIO];
                outputs += card->outputCounts[Z_CARD_AUDIO];
            }
        // A limit of 0 means no limit. The sums run on from slot to slot: with a limit of 16 and
        // cards of 8 inputs, the second card reaches 16 and passes, and the third makes 24 and
        // fails. When inputs and outputs are both over, the inputs are reported.
        const bool inputsOver = own->maxAnalogIn != 0 && inputs > own->maxAnalogIn;
        const bool outputsOver = !inputsOver && own->maxAnalogOut != 0 && outputs > own->maxAnalogOut;
        if (inputsOver || outputsOver)
        {
            // Only recorded here; the run goes on and the caller refuses the project at the end. A
            // later device over its limit replaces the text, so the message names the last such
            // device.
            run.analogLimit = true;
            run.errorText = ZLiteral::ZgetLiteral(12) + physical.name + ZLiteral::ZgetLiteral(415) +
                            ZLiteral::ZgetLiteral(inputsOver ? 412 : 413) +
                            juce::String(inputsOver ? own->maxAnalogIn : own->maxAnalogOut) +
                            ZLiteral::ZgetLiteral(414);
            return;
        }
    }
}

// Places the device in the row and hands it to the project.
void zplaceAndAdd(std::unique_ptr<ZCardBlockDevice> device, ZProjectContainer& project, ZNewProjectRun& run)
{
    // A device without a position cannot be placed; it is freed when the function returns, since
    // the pointer is owned here.
    auto* sizable = dynamic_cast<ZSizableComponent*>(device.get());
    if (sizable == nullptr)
        return;
    sizable->x = run.nextX;
    sizable->y = C_rowY;
    // The row advances only after the project has accepted the device, so a refused one leaves no
    // gap: accepted devices stand at x 100, 250, 400 and so on.
    if (!project.ZaddChild(std::move(device)))
        return;
    run.nextX += C_stepX;
}

void zbuildDSPDevice(ZTolmarDSPPhysicalDevice& physical, const ZTolmarDeviceDefinition& definition,
                     ZProjectContainer& project, ZNewProjectRun& run)
{
    zsetExclusionFlags(definition, run);
    auto device = zcreateDevice(definition, project);
    if (device == nullptr)
        return;
    // The order matters: the default child and the reported cards are put in first and the points
    // are rebuilt afterwards, so that the rebuild finds the cards in place.
    device->ZcreateDefaultChild();
    const auto* identity = ztolmarIdentity(physical);
    zapplyReportedCards(*device, definition, identity);
    // Skipped for definitions without any analog limit. A device over its limit is still built,
    // because the decision falls only once all devices are done.
    if (definition.maxAnalogIn != 0 || definition.maxAnalogOut != 0)
        zcheckAnalogLimits(*device, physical, run);
    device->ZreConstructIOPointsFromDefinition();
    device->ZsetName(physical.name);
    device->ZmapPhysicalDevice(zphysicalID(physical));
    device->ZupdateDanteIONamesFromPhysicalDevice(run.danteInputs, run.danteOutputs);
    if (auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(device.get()))
    {
        ++run.dspCount;
        run.lastDSP = dsp;
        // Only the first schematic among the children gets the reported sampling rate, or 0 when
        // there is no identity.
        for (auto* child : dsp->ZgetChildList())
            if (auto* schematic = dynamic_cast<ZSchematicContainer*>(child))
            {
                schematic->samplingRate = identity != nullptr ? identity->deviceSamplingRate : 0;
                break;
            }
    }
    // Ownership leaves this function here, so everything that is set through the device has to
    // come before.
    zplaceAndAdd(std::move(device), project, run);
}

// Builds the device's points and first child, names and maps it, then places it in the project.
template <typename Device>
void zfinishDevice(std::unique_ptr<Device> device, ZPhysicalDevice& physical, ZProjectContainer& project,
                   ZNewProjectRun& run)
{
    // Shared by the general and the Dante devices. The type must convert to ZCardBlockDevice,
    // which zplaceAndAdd takes. Unlike in zbuildDSPDevice, the points are built before the default
    // child.
    device->ZreConstructIOPointsFromDefinition();
    device->ZsetName(physical.name);
    device->ZcreateDefaultChild();
    device->ZmapPhysicalDevice(zphysicalID(physical));
    device->ZupdateDanteIONamesFromPhysicalDevice(run.danteInputs, run.danteOutputs);
    zplaceAndAdd(std::move(device), project, run);
}

// The path for devices that get no option cards, limit check or sampling rate from their identity.
// Exclusions are recorded only if the definition is a Tolmar one, as other definitions are not
// asked for them.
void zbuildGeneralDevice(ZPhysicalDevice& physical, const ZObjectDefinition& definition, ZProjectContainer& project,
                         ZNewProjectRun& run)
{
    if (const auto* tolmar = dynamic_cast<const ZTolmarDeviceDefinition*>(&definition))
        zsetExclusionFlags(*tolmar, run);
    auto device = zcreateDevice(definition, project);
    if (device == nullptr)
        return;
    zfinishDevice(std::move(device), physical, project, run);
}
// A Dante design device with the channel counts and names the Dante device reported.
void zbuildDanteDevice(ZPhysicalDevice& physical, ZProjectContainer& project, ZNewProjectRun& run)
{
    // Uses one fixed definition for Dante devices, so no lookup by model name is needed.
    auto device = ZownedAs<ZDanteDevice>(
        std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(C_danteDeviceID, &project, nullptr)));
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "Console->znewProject: Invalid device created! Add aborted!");
        return;
    }
    // The size is set here because zplaceAndAdd only sets x and y.
    device->ZSizableComponent::width = C_danteWidth;
    device->ZSizableComponent::height = C_danteHeight;
    ZNetworkAudioFacet* dante = physical.ZgetNetworkAudio();
    // The channel counts go in before the names, which are written to the input and output points.
    // A device without a network audio facet gets 0 for all three counts.
    device->ZsetNumOfDanteInputOutput(dante != nullptr ? dante->ZgetDanteNumOfInterface() : 0,
                                      dante != nullptr ? dante->ZgetDanteNumOfInput() : 0,
                                      dante != nullptr ? dante->ZgetDanteNumOfOutput() : 0);
    // Receive names and transmit labels (else names) on the channel points, blank ones cleared.
    int inputs = 0, outputs = 0;
    ZBlockDeviceSteps::ZrefreshDanteNames(&physical, device->inputPoints, device->outputPoints, inputs, outputs,
                                          ZBlockDeviceSteps::TransmitText::labelElseName, "Console->znewProject: ");
    zfinishDevice(std::move(device), physical, project, run);
}

// Offers the design templates of the processor's model, when there are any.
void zofferDesignTemplates(ZTolmarDSPDevice& dsp, ZModalDialogResultListener& listener, int dialogID)
{
    // A model without design descriptions ends here, and no dialog appears.
    if (!ZDSPDesignInfo::ZhasDesignDescription(dsp.ZgetDevicePhysicalModelName()))
        return;
    auto* dialog = ZConsoleDesignTemplateSelectionDialog::ZgetInstance();
    // The shared dialog instance is loaded for this processor before it is displayed; the dialog
    // ID goes along with the display call, and the result goes to the listener registered here.
    dialog->ZloadDialogData(&dsp);
    ZModalDialog::ZaddDialogResultListener(&listener);
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(854), true, false, dialogID);
}
} // namespace

// Builds the project in a local pointer and hands it to the console only after the checks at the
// end. Any return before that frees the container with the devices it took and leaves the console
// without a project, as it was. An open project is never replaced: the call warns and stops.
void Console::ZcreateNewProjectHandler(juce::Array<juce::int64>& deviceIDs)
{
    if (projectContainer != nullptr)
    {
        zshowWarning(ZLiteral::ZgetLiteral(111));
        return;
    }
    std::unique_ptr<ZProjectContainer> created(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (created == nullptr)
        return;
    created->ZreGenerateProjectID();
    ZNewProjectRun run;
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    std::set<juce::int64> seen; // a device selected twice gives one design device
    for (const juce::int64 id : deviceIDs)
    {
        // The insert reports whether the ID is new, so a repeated one is skipped before any
        // lookup.
        if (!seen.insert(id).second)
            continue;
        // An ID the registry does not resolve is skipped without a message, and the rest of the
        // selection is still built.
        ZPhysicalDevice* physical = registry->ZgetDevice((juce::uint64) id);
        if (physical == nullptr)
            continue;
        // The kinds are tried in a fixed order: DSP, Varnello, Dante. A device whose definition is
        // not found falls through to the next test instead of stopping, and only one that matches
        // none of them reaches the log line.
        if (auto* dsp = dynamic_cast<ZTolmarDSPPhysicalDevice*>(physical))
            if (const auto* definition = dynamic_cast<const ZTolmarDeviceDefinition*>(
                    ZDefinitionLibraryManager::ZgetDefinition(zmodelName(*dsp))))
            {
                zbuildDSPDevice(*dsp, *definition, *created, run);
                continue;
            }
        if (dynamic_cast<ZVarnelloPhysicalDevice*>(physical) != nullptr)
            if (const auto* definition = ZDefinitionLibraryManager::ZgetDefinition(zmodelName(*physical)))
            {
                zbuildGeneralDevice(*physical, *definition, *created, run);
                continue;
            }
        // Needs no definition from the library, so the type test alone decides.
        if (dynamic_cast<ZDantePhysicalDevice*>(physical) != nullptr)
        {
            zbuildDanteDevice(*physical, *created, run);
            continue;
        }
        ZLogger::Zlog(ZLOG_ERROR, "Console->znewProject: Unknown physical device type. Device NOT created!");
    }
    // The devices together rule out both project types, so no type is left to give the project.
    // This is tested before the analog limit, so only this warning appears when both apply.
    if (run.excludedFromVarnello && run.excludedFromTolmar)
    {
        zshowWarning(ZLiteral::ZgetLiteral(359));
        return;
    }
    if (run.analogLimit)
    {
        zshowWarning(run.errorText);
        return;
    }
    projectContainer = std::move(created);
    // Type 0 is chosen only when "(Tolmar)" alone is excluded. With no exclusion, or with
    // "(Varnello)" alone excluded, the type is 1; the case with both has already returned.
    projectContainer->projectType = run.excludedFromTolmar && !run.excludedFromVarnello ? 0 : 1;
    zshowNewProject();
    // Templates are offered for one processor only, so a project with two or more, or with none,
    // gets no dialog. This follows zshowNewProject, so the project is already shown when the
    // dialog opens.
    if (run.dspCount == 1 && run.lastDSP != nullptr)
        zofferDesignTemplates(*run.lastDSP, *this, designTemplateDialogID);
    zstep("project created from devices");
}
