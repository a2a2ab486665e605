/*
 * Holds a project's devices as children and, beside them, a preset list, a schedule and a control
 * schematic that it creates and owns. Loading reads the header fields and children first, then
 * these three parts, and only then tells the devices that the project is complete. Saving
 * validates the devices and the schematic, may ask the user, lets the devices prepare, and writes
 * everything as one PROJECT element through ZSafeFile. Requests about a device's modules or
 * third-party settings look up the DSP device by component ID and pass the question on.
 */
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectFile.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZOutputBuffer.h"
#include "core/ZOwned.h"
#include "core/ZXMLUtility.h"
#include "model/ZModelQuestions.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZPropertyDataList.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "core/ZSafeFile.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/devices/ZBaseDevice.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <memory>

namespace
{
// The project's header fields in their written order; texts are written when not empty.
using P = ZProjectContainer;

// The power-on preset of a controller project, chosen by its name among the presets.
bool presetOffered(const P& p)
{
    return p.presetList != nullptr && p.projectType == 1;
}

bool presetChoices(const P& p, juce::StringArray& names, juce::Array<int>& ids)
{
    names = p.presetList->optionNames;
    ids = p.presetList->optionIDs;
    return true;
}

bool presetsHeld(const P& p, const juce::var&, juce::String&)
{
    return p.presetList != nullptr;
}

juce::var presetName(const P& p)
{
    return juce::var(p.presetList != nullptr ? p.presetList->ZgetPresetName(p.powerOnPreset) : juce::String());
}

// The preset of that name; the last power-off label or an unknown name chooses none.
void presetOfName(P& p, const juce::var& value)
{
    const juce::String text = value.toString();
    juce::uint16 chosen = ZProjectPreset::C_noPresetID;
    // The label is compared first, so a preset that carries the same text as the label cannot be
    // chosen by name. When two presets share a name, the first in list order is taken.
    if (text != ZLabelText::ZgetLabelText(ZProjectPresetContainer::C_lastPowerOffLabel))
        for (auto* child : p.presetList->children)
            if (auto* preset = dynamic_cast<ZProjectPreset*>(child))
                if (preset->name == text)
                {
                    chosen = preset->presetID;
                    break;
                }
    p.powerOnPreset = chosen;
}

// The power-on preset is left out of the written fields while it equals C_noPresetID, which is
// also the value that stands for no choice.
const ZField<P> c_fields[] = {
    Zfield<&P::companyName>("COMPANY_NAME", ZWhen::Set),
    Zfield<&P::projectType>("PROJECT_TYPE"),
    Zfield<&P::projectID>("PROJECT_ID", ZWhen::Set),
    Zfield<&P::companyAddress>("COMPANY_ADDRESS", ZWhen::Set),
    Zfield<&P::author>("AUTHOR", ZWhen::Set),
    Zfield<&P::description>("DESC", ZWhen::Set),
    Zfield<&P::note>("NOTE", ZWhen::Set),
    Zfield<&P::projectKey>("KEY", ZWhen::Set),
    Zfield<&P::powerOnPreset, ZLowBitsCodec<juce::uint16>>("POWERON_PRESET", ZWhen::NotFallback,
                                                           ZProjectPreset::C_noPresetID)
        .Zsheet(P::C_powerOnPresetProperty, ZSheet::Arranging)
        .ZrefusingUnchanged()
        .ZonlyWhen(presetOffered)
        .Zchoices(presetChoices)
        .Zchecked(presetsHeld)
        .ZshownAs(presetName, presetOfName),
};

// The first direct child element with this tag, compared without regard to case.
juce::XmlElement* zfindChild(juce::XmlElement* element, const juce::String& tag)
{
    // Looks at direct children only and returns null when none matches. The element itself is not
    // tested, so callers must pass a valid one, as ZloadXML does after its own null check.
    for (auto* child : element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase(tag))
            return child;
    return nullptr;
}
} // namespace

const ZFieldList<ZProjectContainer> ZProjectContainer::C_fields("ZProjectContainer", c_fields, ZCopy::No);

// The constructor passes on this array together with a count written separately as 16, so adding
// or removing a tag means changing the size here and the count there.
const juce::String ZProjectContainer::C_allowedXMLNode[16] = {
    "COMPONENT",
    "VARNELLO_DEVICE",
    "VARPANEL_MINI_DEVICE",
    "VARPANEL_TOUCH_DEVICE",
    "VARPANEL_PC_DEVICE",
    "VARNELLO_SITE_MASTER_DEVICE",
    "DANTE_DEVICE",
    "GENERIC_DEVICE",
    "VARCONSOLE_DEVICE",
    "TOLMAR_DSP_DEVICE",
    "TOLMAR_CONTROL_DEVICE",
    "ZWALL_DEVICE",
    "TOLMAR_ZWP_IO_DEVICE",
    "ZWP_VESSA_DEVICE",
    "RARUZOVIRU_DSP_DEVICE",
    "THIRD_PARTY_DEVICE",
};
const juce::String ZProjectContainer::C_elementTag = "PROJECT";

ZProjectContainer::ZProjectContainer()
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 16;
    selectionTree = 1;
    growsOnPaste = true;
    printedAsOwnPage = true;
    // Devices and system components; a project never holds another container kind.
    acceptedChildKinds = Z_OBJECT_KIND_DEVICE | Z_OBJECT_KIND_COMPONENT;

    presetList = std::make_unique<ZProjectPresetContainer>();
    presetList->objectID = C_presetListObjectID;
    presetList->container = this;
    presetList->ZobjectInitialize();
    presetList->guiObjectID = Z_OBJECT_ID_NONE;

    std::unique_ptr<ZBaseObject> created(ZObjectFactory::ZcreateObject(C_schedulerObjectID, this, nullptr));
    // The factory may return null or an object of another type. In that case a plain schedule
    // container is built by hand, so the scheduler is set either way. An object of another type
    // stays owned by the local pointer and is deleted with it.
    if (dynamic_cast<ZProjectScheduleContainer*>(created.get()) != nullptr)
        scheduler = ZownedAs<ZProjectScheduleContainer>(created);
    else
    {
        scheduler = std::make_unique<ZProjectScheduleContainer>();
        scheduler->objectID = C_schedulerObjectID;
        scheduler->container = this;
        scheduler->ZobjectInitialize();
    }

    controlSchematic = std::make_unique<ZControlSchematicContainer>();
    controlSchematic->objectID = C_controlSchematicObjectID;
    controlSchematic->container = this;
    controlSchematic->ZobjectInitialize();
    controlSchematic->guiObjectID = Z_OBJECT_ID_NONE;
    controlSchematic->selectionTree = 3;

    presetList->ZaddPresetListener(this);
}

ZProjectContainer::~ZProjectContainer()
{
    // Leaving the listener list comes first, so that taking the presets down cannot call back into
    // ZpresetModified.
    presetList->ZremovePresetListener(this);
    presetList.reset();
    scheduler.reset();
    controlSchematic.reset();
    thirdPartyConfigListeners.clear();
    // The devices go while the project, their container, still exists.
    ZclearUndoBuffer();
    // Deleting the children here rather than in a base destructor matters: once this destructor
    // has ended, a cast from the container to ZProjectContainer fails and its overrides are no
    // longer reached.
    zdeleteChildren();
}

void ZProjectContainer::ZreGenerateProjectID()
{
    // The ID is the current time in milliseconds as text, so two calls within the same millisecond
    // give the same ID.
    projectID = juce::String(juce::Time::currentTimeMillis());
}

void ZProjectContainer::ZsetProjectKey(const juce::String& hash)
{
    projectKey = hash;
    // The key is one of the saved header fields, so setting it marks the project as modified.
    ZpropagateParentModifiedState(true);
}

juce::String ZProjectContainer::ZgenerateProjectKey(const juce::String& password)
{
    // The text is the decimal form of juce's 64-bit string hash and can begin with a minus sign.
    // The same password gives the same text, so keys can be compared as strings.
    return juce::String(password.hashCode64());
}

bool ZProjectContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // The pointer is taken before ownership moves away. If the add fails the child may already be
    // gone, so its kind is asked beforehand and the pointer is used again only after success.
    auto* child = owned.get();
    // A site manager's add and the processors' schedulers it switches off are one undo step.
    const bool siteManager = zisSiteManager(child);
    if (siteManager)
        ZbeginUndoGroup();
    const bool added = ZDocumentContainer::ZaddChild(std::move(owned));
    // The loop does not leave out the child just added, so a new site manager can receive this
    // call too.
    if (added && siteManager)
        for (auto* other : children)
            if (auto* device = dynamic_cast<ZBaseDevice*>(other))
                device->ZsiteManagerAdded();
    // Closed before the failure return, so that a refused add does not leave the undo group open.
    if (siteManager)
        ZendUndoGroup();
    if (!added)
        return false;

    // Runs after the undo group has ended, and only for a child that was really added.
    if (auto* device = dynamic_cast<ZBaseDevice*>(child))
        device->ZaddedToProject(*this);
    return true;
}

std::unique_ptr<ZBaseObject> ZProjectContainer::ZremoveChild(ZBaseObject* child)
{
    auto* removed = dynamic_cast<ZBaseDevice*>(child);
    // The other devices hear of the removal while the child is still in the project, so they can
    // still look it up. The loop does not skip the child itself.
    if (removed != nullptr && removed->ZconcernsOtherDevices())
        for (auto* other : children)
            if (auto* device = dynamic_cast<ZBaseDevice*>(other))
                device->ZprojectChildRemoving(child);
    return ZDocumentContainer::ZremoveChild(child);
}

// Sets or clears the modified mark through the children, then the presets, the schedule and the
// schematic. Setting visits them all; clearing breaks off early, as the remaining parts have
// nothing to clear once no mark is held. Only setting sends a change message, and the result is
// true in both cases.
bool ZProjectContainer::ZpropagateChildModifiedState(bool state)
{
    modified = state;
    if (state)
        sendChangeMessage();
    // Clearing stops once no component anywhere holds a mark.
    const auto more = [state] { return state || !ZModifiedMark::ZnoneHeld(); };
    for (auto* child : children)
    {
        if (!more())
            break;
        if (auto* component = dynamic_cast<ZComponent*>(child))
            component->ZpropagateChildModifiedState(state);
    }
    if (more())
        presetList->ZpropagateChildModifiedState(state);
    if (more())
        scheduler->ZpropagateChildModifiedState(state);
    if (more())
        controlSchematic->ZpropagateChildModifiedState(state);
    return true;
}

bool ZProjectContainer::ZallowComponentPaste(unsigned int pasteMask)
{
    // Only the lowest bit decides: a mask of 5 (binary 101) is accepted, a mask of 6 (binary 110)
    // is refused.
    return (pasteMask & 1u) != 0;
}

// ---------------------------------------------------------------------------------------
// PROJECT element

bool ZProjectContainer::ZloadXML(juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    // The flag and the resize hold cover the reading of attributes and children. The result is
    // kept in a variable so that both are released before a failure is returned; an early return
    // in between would leave the project stuck in its loading state.
    loading = true;
    ++resizeHold;
    ZloadXMLAttribute(element);
    const bool childrenRead = ZloadContainerXML(element);
    loading = false;
    --resizeHold;
    // With the hold released, the size is fitted once to all the children instead of after each
    // one.
    if (!children.isEmpty())
        ZresizeDocumentContainerBasedOnChild();
    if (!childrenRead)
        return false;

    if (auto* list = zfindChild(element, ZProjectPresetContainer::C_elementTag))
    {
        if (!presetList->ZloadXML(list))
            return false;
    }
    else
    {
        // Without a list element, preset elements lying directly under the project are read
        // instead, each into a new preset that is added to the list.
        for (auto* child : element->getChildIterator())
        {
            if (!child->getTagName().equalsIgnoreCase(ZProjectPreset::C_elementTag))
                continue;
            auto preset = std::make_unique<ZProjectPreset>();
            preset->objectID = C_presetObjectID;
            preset->container = presetList.get();
            preset->ZobjectInitialize();
            preset->guiObjectID = Z_OBJECT_ID_NONE;
            // The preset is loaded before it is handed over, so one that fails to load never
            // enters the list and is deleted with its pointer.
            if (!preset->ZloadXML(child) || !presetList->ZaddChild(std::move(preset)))
                return false;
        }
    }

    for (auto* child : element->getChildIterator())
    {
        if (!child->getTagName().equalsIgnoreCase(ZProjectScheduleContainer::C_elementTag))
            continue;
        // The schedule is emptied for each matching element, so the last one wins if there are
        // several. With no such element the schedule keeps what it had.
        scheduler->ZclearContainer();
        if (!scheduler->ZloadXML(child))
            return false;
    }
    for (auto* child : element->getChildIterator())
    {
        if (!child->getTagName().equalsIgnoreCase(ZControlSchematicContainer::C_elementTag))
            continue;
        // Emptied first for the same reason as the schedule, so that loaded content replaces the
        // old content and does not join it.
        controlSchematic->ZclearContainer();
        if (!controlSchematic->ZloadXML(child))
            return false;
    }

    // Devices are told only once presets, schedule and schematic are all read. The marks are
    // cleared after that, so changes the devices make in response do not leave a freshly loaded
    // project marked as modified.
    for (auto* child : children)
        if (auto* device = dynamic_cast<ZBaseDevice*>(child))
            device->ZprojectLoaded();
    ZpropagateChildModifiedState(false);
    return true;
}

bool ZProjectContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // The chain writes in this order and stops at the first failure. The opening tag is left
    // without its closing bracket here, because the attributes still have to follow it.
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
           ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget) &&
           presetList->ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           scheduler->ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           controlSchematic->ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZProjectContainer::ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                                  unsigned int& handle)
{
    if (!ZprintDXFAttribute(stream, origin, extent, handle, 0xFF000000u))
        return false;
    return ZprintContainerDXF(stream, origin, extent, handle);
}

// ---------------------------------------------------------------------------------------
// Presets

void ZProjectContainer::ZpresetModified(ZBaseObject* list)
{
    // Drops the power-on choice when its preset is no longer in the list, so the project does not
    // point to a preset that has been deleted. Calls from any list other than the project's own
    // are ignored.
    if (powerOnPreset != ZProjectPreset::C_noPresetID && list == presetList.get() &&
        presetList->ZgetProjectPreset(powerOnPreset) == nullptr)
        powerOnPreset = ZProjectPreset::C_noPresetID;
}

// Adds a list entry for each user preset ID that has none but that at least one DSP device has
// defined. Existing entries are left alone, so calling it again adds nothing further.
void ZProjectContainer::ZregenerateMissingPresetEntry()
{
    if (presetList == nullptr)
        return;
    for (int id = 0; id < ZProjectPreset::C_userPresetCount; ++id)
    {
        if (presetList->ZgetProjectPreset((juce::uint16) id) != nullptr)
            continue;
        bool defined = false;
        for (auto* child : children)
        {
            auto* device = dynamic_cast<ZBaseDevice*>(child);
            auto* dsp = dynamic_cast<ZDSPBaseDevice*>(child);
            if (device != nullptr && dsp != nullptr && device->ZisDSPDevice() &&
                dsp->ZhasPresetDefined((juce::uint16) id))
            {
                defined = true;
                break;
            }
        }
        // IDs count from 0 but the names count from 1, so ID 4 becomes "Preset 5".
        if (defined)
            presetList->ZaddProjectPresetData((juce::uint16) id, "Preset " + juce::String(id + 1), true);
    }
}

// ---------------------------------------------------------------------------------------
// Device rules and requests

bool ZProjectContainer::ZcheckProjectOptionComponentExists(ZorvanProjectOptionComponent kind)
{
    return ZgetProjectOptionComponentDevice(kind) != nullptr;
}

bool ZProjectContainer::ZcheckSiteManagerDeviceExists()
{
    for (auto* child : children)
        if (zisSiteManager(child))
            return true;
    return false;
}

bool ZProjectContainer::zisSiteManager(ZBaseObject* child)
{
    // A null child gives a null cast and so false, which lets ZaddChild ask before it knows
    // whether it was given anything.
    auto* device = dynamic_cast<ZBaseDevice*>(child);
    return device != nullptr && device->ZisSiteManager();
}

ZBaseDevice* ZProjectContainer::ZgetProjectOptionComponentDevice(ZorvanProjectOptionComponent kind)
{
    // The kind is reduced to a yes or no: controller, or anything else. The first device in child
    // order that holds the option is returned.
    for (auto* child : children)
        if (auto* device = dynamic_cast<ZBaseDevice*>(child))
            if (device->ZholdsProjectOption(kind == ZORVAN_PROJECT_OPTION_CONTROLLER))
                return device;
    return nullptr;
}

// Both the device's own answer and the cast must agree before the ID is compared. An unknown ID,
// or one that belongs to another sort of device, gives null, which the callers turn into an empty
// name, a count of 0 or false.
ZDSPBaseDevice* ZProjectContainer::zfindDSPDevice(unsigned short deviceID)
{
    for (auto* child : children)
    {
        auto* device = dynamic_cast<ZBaseDevice*>(child);
        if (device == nullptr || !device->ZisDSPDevice())
            continue;
        auto* dsp = dynamic_cast<ZDSPBaseDevice*>(child);
        if (dsp != nullptr && child->componentID == deviceID)
            return dsp;
    }
    return nullptr;
}

juce::String ZProjectContainer::ZgetProjectDeviceModuleName(juce::uint16 device, juce::uint16 module)
{
    auto* dsp = zfindDSPDevice(device);
    return dsp != nullptr ? dsp->ZgetDSPModuleName(module) : juce::String();
}

juce::String ZProjectContainer::ZgetProjectDeviceModuleParamName(juce::uint16 device, juce::uint16 module,
                                                                 juce::uint8 parameter)
{
    auto* dsp = zfindDSPDevice(device);
    return dsp != nullptr ? dsp->ZgetDSPModuleParamName(module, parameter) : juce::String();
}

void ZProjectContainer::ZgetProjectDeviceModuleParamRange(juce::uint16 device, juce::uint16 module,
                                                          juce::uint8 parameter, double& minimum, double& maximum,
                                                          int& step, int& decimals, juce::String& unit)
{
    auto* dsp = zfindDSPDevice(device);
    // Without a matching device, or with one that offers no ranges, the outputs are not touched,
    // so the caller has to give them usable values first.
    if (dsp != nullptr && dsp->ZoffersProjectParameterRanges())
        dsp->ZgetDSPModuleParameterRange(module, parameter, minimum, maximum, step, decimals, unit);
}

void ZProjectContainer::znotify3rdPartyConfigListeners()
{
    for (int i = thirdPartyConfigListeners.size(); --i >= 0;)
    {
        // A listener may remove itself or others while it is called, so the index is brought back
        // into range each time. With five listeners, if the call at index 4 removes three, the
        // next index 3 becomes 1, the last one left. If none are left it becomes -1 and the loop
        // ends.
        i = juce::jmin(i, thirdPartyConfigListeners.size() - 1);
        if (i < 0)
            break;
        if (auto* listener = thirdPartyConfigListeners.getUnchecked(i))
            listener->Z3rdPartyConfigModified();
    }
}

void ZProjectContainer::Zadd3rdPartyConfigListener(ZProject3rdPartyConfigListener* listener)
{
    // A listener added twice is kept once, so it gets one call for each change.
    if (listener != nullptr)
        thirdPartyConfigListeners.addIfNotAlreadyThere(listener);
}

bool ZProjectContainer::ZpropagateParentCheck3rdPartyControlConfigNameRequest(unsigned short deviceID,
                                                                              juce::String& name)
{
    auto* dsp = zfindDSPDevice(deviceID);
    return dsp != nullptr && dsp->Zcheck3rdPartyControlConfigName(name);
}

int ZProjectContainer::ZpropagateParentCheck3rdPartyControlConfigCountRequest(unsigned short deviceID)
{
    auto* dsp = zfindDSPDevice(deviceID);
    return dsp != nullptr ? dsp->Zget3rdPartyControlConfigCount() : 0;
}

bool ZProjectContainer::ZpropagateParentSet3rdPartyControlConfigRequest(int entry, unsigned short deviceID,
                                                                        unsigned short module, juce::String& name)
{
    auto* dsp = zfindDSPDevice(deviceID);
    // Listeners are told only after the device has accepted the change; an unknown device or a
    // refused entry returns false without a call.
    if (dsp == nullptr || !dsp->Zset3rdPartyControlConfig(entry, module, name))
        return false;
    znotify3rdPartyConfigListeners();
    return true;
}

bool ZProjectContainer::ZpropagateParentRemove3rdPartyControlConfigRequest(int entry, unsigned short deviceID,
                                                                           unsigned short module)
{
    auto* dsp = zfindDSPDevice(deviceID);
    if (dsp == nullptr || !dsp->Zremove3rdPartyControlConfig(entry, module))
        return false;
    znotify3rdPartyConfigListeners();
    return true;
}

bool ZProjectContainer::ZpropagateParentCheckConfigIPUsedRequest(juce::String& ip, juce::String& name)
{
    // Only devices that support control mapping are asked, and the first one that reports the
    // address as used ends the search.
    for (auto* child : children)
        if (auto* device = dynamic_cast<ZBaseDevice*>(child))
            if (device->ZisSupportControlMapping() && device->ZcheckConfigIPUsed(ip, name))
                return true;
    return false;
}

// The maps are keyed by component ID. A DSP device enters all four, any other device only the
// first two. The parameter entry can be null, so readers must test it, as zbindControlLogicIO
// does. If two children shared an ID, the later one would replace the earlier.
void ZProjectContainer::zbuildDeviceMaps(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                         ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes)
{
    for (auto* child : children)
    {
        auto* device = dynamic_cast<ZBaseDevice*>(child);
        if (device == nullptr)
            continue;
        const juce::uint16 key = child->componentID;
        const juce::int64 target = device->ZgetTargetDeviceID();
        devices[key] = target;
        parameters[key] = device->ZgetGenericControlDeviceParameter();
        if (dynamic_cast<ZDSPBaseDevice*>(child) != nullptr && device->ZisDSPDevice())
        {
            dspDevices[key] = target;
            dspTypes[key] = (ZorvanDSPType) device->ZgetDSPDeviceType();
        }
    }
}

// ---------------------------------------------------------------------------------------
// Save

namespace
{
// Which step of the save met the failure, the file or folder it met, and the system's reason.
juce::String zdescribeSaveFailure(const ZSafeFile::ZResult& result, const juce::File& target)
{
    int step = ZLITERAL_SAVE_NOT_WRITTEN;
    juce::File where = target;
    switch (result.stage)
    {
    case ZSafeFile::Z_SAFE_CREATE_FAILED:
        // When creation fails it is the folder that matters, so the message names the parent
        // folder in place of the target file.
        step = ZLITERAL_SAVE_FOLDER_REFUSED;
        where = target.getParentDirectory();
        break;
    case ZSafeFile::Z_SAFE_BACKUP_FAILED: step = ZLITERAL_SAVE_BACKUP_NOT_KEPT; break;
    case ZSafeFile::Z_SAFE_REPLACE_FAILED: step = ZLITERAL_SAVE_NOT_REPLACED; break;
    default: break;
    }
    juce::String text = ZLiteral::ZgetLiteral(step) + where.getFullPathName();
    if (result.reason.isNotEmpty())
        text << "\n" << result.reason;
    return text;
}
} // namespace

// Returns false when the save is refused, when the user declines, or when the write fails. Only
// the last of these fills saveFailure, which is cleared at the start, so an empty text after a
// false result means that nothing was written.
bool ZProjectContainer::ZsaveProjectXML(const juce::File& target)
{
    saveFailure.clear();
    // Validation of every device; the outcome is the worst status reported.
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    bool allValid = true;
    bool error = false;
    for (auto* child : children)
    {
        auto* device = dynamic_cast<ZBaseDevice*>(child);
        if (device == nullptr || device->ZvalidateDeviceForSave(status, message))
            continue;
        allValid = false;
        // Later devices can overwrite the status, so a failure is remembered separately. The loop
        // goes on after it, giving every device the chance to validate.
        if (status == ZORVAN_RESULT_FAILED)
            error = true;
    }

    bool preCompiled = true;
    // Starts from the status the validation left, so a pre-compile that fails without setting its
    // own status is judged by that one.
    ZorvanResultStatus preCompileStatus = status;
    if (controlSchematic != nullptr)
    {
        juce::Array<ZCTLCompilableComponent*> sequence;
        juce::uint16 blockCount = 0, largestID = 0;
        preCompiled = zpreCompileControlSchematic(sequence, blockCount, largestID, preCompileStatus, message);
    }

    bool refuse = false;
    bool ask = false;
    if (!preCompiled)
    {
        // A failure in either check refuses the save; anything milder asks the user. For example,
        // a pre-compile that stops with a status other than failed still leads to a question,
        // unless a device has already reported a failure.
        refuse = error || preCompileStatus == ZORVAN_RESULT_FAILED;
        ask = !refuse;
    }
    else if (!allValid)
    {
        refuse = error;
        ask = !error;
    }
    if (refuse)
    {
        ZModelQuestions::Zwarn(ZLabelText::ZgetLabelText(341) + "\n" + message);
        return false;
    }
    // The question appears only when there is something to ask, and here the answer counts, unlike
    // in the refusal above.
    if (ask && !ZModelQuestions::Zwarn(ZLabelText::ZgetLabelText(85) + "\n" + message))
        return false;

    ZDeviceIDMap devices, dspDevices;
    ZDeviceGenericParameterMap parameters;
    ZDeviceDSPTypeMap dspTypes;
    zbuildDeviceMaps(devices, dspDevices, parameters, dspTypes);
    // Comes after the question, so declining leaves the devices as they were.
    for (auto* child : children)
        if (auto* device = dynamic_cast<ZBaseDevice*>(child))
            device->ZsaveDevicePreProcessing(devices, dspDevices, parameters, dspTypes);

    const ZSafeFile::ZResult written = ZSafeFile::Zwrite(
        target,
        [this](juce::OutputStream& file)
        {
            ZOutputBuffer stream(file);
            if (!ZXMLUtility::ZwriteXMLHeader(&stream, ZORVAN_XML_PROJECT))
            {
                ZLogger::Zlog(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: Error writing header");
                return false;
            }
            if (!ZupdateXML(&stream, true, false, false))
            {
                ZLogger::Zlog(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: Error writing project XML");
                return false;
            }
            if (!ZXMLUtility::ZwriteXMLFooter(&stream))
            {
                ZLogger::Zlog(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: Error writing footer");
                return false;
            }
            // Finishing the buffer is part of the write, so its result is returned and a failure
            // at this late point still counts as a failed save.
            return stream.Zfinish();
        },
        true);
    // Runs whether or not the write succeeded, so that each device's preparation is followed by
    // its counterpart before any return.
    for (auto* child : children)
        if (auto* device = dynamic_cast<ZBaseDevice*>(child))
            device->ZsaveDevicePostProcessing();
    if (!written.ok())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: " + written.error +
                                      (written.reason.isNotEmpty() ? ": " + written.reason : juce::String()));
        saveFailure = zdescribeSaveFailure(written, target);
        return false;
    }
    if (written.warning.isNotEmpty())
        ZLogger::Zlog(ZLOG_WARNING, "ZProjectContainer::ZsaveProjectXML: " + written.warning);
    // Marks are cleared only after a successful write; a failed save leaves the project modified.
    ZpropagateChildModifiedState(false);
    // Saved all the same (nothing is lost), but the person is told it will not open here.
    if (const juce::int64 size = target.getSize(); size > ZProjectFile::ZmaxFileBytes())
        ZModelQuestions::Zwarn(ZLiteral::ZgetLiteral(ZLITERAL_PROJECT_SAVED_TOO_LARGE) + "\n" +
                               ZProjectFile::ZdescribeSizeOverLimit(size));
    return true;
}

bool ZProjectContainer::ZcheckProjectBackupFileSizeLimit(juce::String& message)
{
    // A project that has never been saved has no file to measure and passes, with its own message.
    if (projectFilePath.isEmpty())
    {
        message = ZLiteral::ZgetLiteral(459);
        return true;
    }
    const juce::File file(projectFilePath);
    if (!file.existsAsFile())
    {
        message = ZLiteral::ZgetLiteral(460) + projectFilePath;
        return false;
    }
    // The file on disk is measured, so changes not yet saved do not count. A size exactly at the
    // limit still passes.
    const juce::int64 size = file.getSize();
    if (size > C_backupSizeLimit)
    {
        message = ZLiteral::ZgetLiteral(461) + juce::String(size) + ZLiteral::ZgetLiteral(462);
        return false;
    }
    message = ZLiteral::ZgetLiteral(463);
    return true;
}

ZBaseObject* ZProjectContainer::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    if (child == nullptr || !children.contains(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectContainer->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    // The child is only checked for membership; the editor is created for the project itself.
    return zcreateEditor(C_editorObjectID, parent, this);
}
