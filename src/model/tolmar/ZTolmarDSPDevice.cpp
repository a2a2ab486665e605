// The Tolmar DSP device as an object: lifecycle, project-file element, master options,
// drawing, associated control devices, card hooks and what it forwards to its schematic.
#include "model/devices/ZDSPSchematicChildren.h"
#include "model/tolmar/ZTolmarDSPDevice.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZIO.h"
#include "objects/ZUndoableContainer.h"
#include "model/ZModelQuestions.h"
#include "objects/ZPropertyDataList.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/devices/ZBlockDeviceSteps.h"
#include "model/project/ZProjectContainer.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/schematic/ZSchematicContainer.h"

namespace
{
// Option flags, each written as TRUE only when set.
const ZField<ZTolmarDSPDevice> c_optionFields[] = {
    Zfield<&ZTolmarDSPDevice::webOption>("WEB_OPTION", ZWhen::Set),
    Zfield<&ZTolmarDSPDevice::scheduleOption>("SCHEDULE_OPTION", ZWhen::Set),
    Zfield<&ZTolmarDSPDevice::controllerOption>("CONTROLLER_OPTION", ZWhen::Set),
};
const char* const c_ztouchTag = "ZTOUCH_ID";
const char* const c_controlDeviceTag = "TOLMAR_CONTROL_DEVICE";
const char* const c_canControllerTag = "CAN_CONTROLLER";

// Label boxes of the DXF drawing.
constexpr int c_labelBoxWidth = 90;
constexpr int c_labelBoxHeight = 15;
} // namespace

// The row order is part of the contract: web is row 0, scheduler row 1, controller row 2, and
// zkeepOptionRows picks its row by that position. A new flag goes at the end of c_optionFields, or
// the positions in zkeepOptionRows have to change with it.
const ZFieldList<ZTolmarDSPDevice> ZTolmarDSPDevice::C_fields("ZTolmarDSPDevice", c_optionFields);

const juce::String ZTolmarDSPDevice::C_elementTag = "TOLMAR_DSP_DEVICE";

ZTolmarDSPDevice::ZTolmarDSPDevice(ZPhysicalDevice* physicalDevice) : ZDSPSchematicForwards(physicalDevice)
{
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
    allowedXMLNode = C_allowedXMLNode;
    // Must equal the length of C_allowedXMLNode, which the header declares with one entry.
    allowedXMLNodeCount = 1;
}

ZBaseContainer* ZTolmarDSPDevice::ZgetCANController()
{
    return canController.get();
}

// Defined here and not in the header because deleting the two unique_ptr members needs the
// complete types of ZTolmarControlDevice and ZCANControllerContainer, which the header only
// forward-declares.
ZTolmarDSPDevice::~ZTolmarDSPDevice()
{
    builtInControlDevice.reset();
    canController.reset();
    thirdPartyNameChecker.Zclear();
    associatedControlDeviceIDs.clear();
    associatedControlDevices.clear();
    zreleaseCompiledImages();
}

// ---------------------------------------------------------------------------------------
// Lifecycle

void ZTolmarDSPDevice::ZobjectInitialize()
{
    webOption = false;
    scheduleOption = false;
    controllerOption = false;
    // Stays true until ZloadXMLAttribute reads the device from a file. ZaddedToProject uses it to
    // give options only to devices that were not loaded, so a loaded one keeps the options its
    // file holds.
    newDevice = true;
    associatedControlDeviceIDs.clear();
    associatedControlDevices.clear();
    builtInControlDevice.reset();
    canController.reset();
    mapOnLoad = true;
    ZTolmarDevice::ZobjectInitialize();
    // The object set-up gives every sized item 10 by 10: a new processor is 250 by 120.
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
    allowedInputTags = ZIO::C_DeviceAllowedInputIO;
    allowedOutputTags = ZIO::C_DeviceAllowedOutputIO;
    allowedInOutTags = ZIO::C_DeviceAllowedInputOutputIO;
    allowedTagCount = 11;
    if (const auto* device = zgetDefinition(); device != nullptr && device->can)
        zcreateCANController();
}

void ZTolmarDSPDevice::zcreateCANController()
{
    canController.reset(dynamic_cast<ZCANControllerContainer*>(
        ZBaseObject::ZcreateObject(ZCANControllerContainer::C_objectID, this, nullptr)));
    // After this fallback canController is never null, which ZloadXML relies on when it uses the
    // pointer straight after this call. The IDs and the parent are set below for both ways of
    // getting the object.
    if (canController == nullptr)
        canController = std::make_unique<ZCANControllerContainer>();
    canController->objectID = ZCANControllerContainer::C_objectID;
    canController->guiObjectID = Z_OBJECT_ID_NONE;
    canController->ZupdateParentContainer(this);
}

void ZTolmarDSPDevice::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZFieldLevel::ZobjectClone(target, asNewObject);
    auto* copy = dynamic_cast<ZTolmarDSPDevice*>(target);
    if (copy == nullptr)
        return;
    // Whatever nested devices the target already has are dropped first, so a source without a
    // built-in control device yields a copy without one.
    copy->builtInControlDevice.reset();
    copy->canController.reset();
    if (builtInControlDevice != nullptr)
    {
        std::unique_ptr<ZTolmarControlDevice> control(dynamic_cast<ZTolmarControlDevice*>(
            ZBaseObject::ZcreateObject(builtInControlDevice->objectID, copy, nullptr)));
        if (control != nullptr)
        {
            builtInControlDevice->ZobjectClone(control.get(), true);
            // Has to follow the clone: the control device must name the copy's componentID, not
            // the source's. The 0 means no processor, as in ZunMapPhysicalDevice, so the copy's
            // pages start unmapped.
            control->ZupdateTolmarControlObjectTargetDeviceID(copy->componentID, 0);
            copy->builtInControlDevice = std::move(control);
        }
    }
    // Needs the built-in control device settled above, because its presence decides whether 0xFFFF
    // is in the copy's ID list. The object lists are rebuilt from the IDs afterwards, for every
    // Tolmar DSP device of the project.
    copy->zaddDefaultControlDeviceToAssociateList();
    copy->zregenerateProjectAssociations();
    if (const auto* device = zgetDefinition(); device != nullptr && device->can)
    {
        // The source's definition decides whether the copy gets a CAN controller. If the source
        // offers CAN but holds no controller, the copy still receives a fresh one.
        copy->zcreateCANController();
        if (canController != nullptr)
            canController->ZobjectClone(copy->canController.get(), asNewObject);
    }
}

void ZTolmarDSPDevice::ZcontainerClone(ZBaseContainer* target)
{
    // Fills the nested devices that ZobjectClone created on the target, so ZobjectClone has to run
    // first. A nested device missing on either side is passed over without an error.
    ZTolmarDevice::ZcontainerClone(target);
    auto* copy = dynamic_cast<ZTolmarDSPDevice*>(target);
    if (copy != nullptr && builtInControlDevice != nullptr && copy->builtInControlDevice != nullptr)
        builtInControlDevice->ZcontainerClone(copy->builtInControlDevice.get());
    // The CAN panels go with the copy.
    if (copy != nullptr && canController != nullptr && copy->canController != nullptr)
        canController->ZcontainerClone(copy->canController.get());
}

// ---------------------------------------------------------------------------------------
// Project file

bool ZTolmarDSPDevice::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // The raw pointer is taken before ownership moves on. The check on the left of && runs first,
    // so a refused child is still held by owned and is deleted when this returns false.
    auto* child = owned.get();
    return ZDSPSchematicChildren::ZisSchematicChild(child, "ZTolmarDSPDevice::ZaddChild") &&
           ZTolmarDevice::ZaddChild(std::move(owned));
}

bool ZTolmarDSPDevice::ZloadXML(juce::XmlElement* element)
{
    if (element == nullptr || !ZTolmarDevice::ZloadXML(element))
        return false;
    zrestore3rdPartyControlConfigs();

    for (auto* child : element->getChildIterator())
    {
        if (!child->getTagName().equalsIgnoreCase(c_controlDeviceTag))
            continue;
        // At most one built-in control device is kept: the loop ends after the first matching
        // element, and a device that already holds one keeps it.
        if (builtInControlDevice != nullptr)
            break;
        const auto id = (ZorvanObjectID) ZXMLAttributes::ZreadInteger<int>(*child, "DEF_ID", (int) Z_OBJECT_ID_NONE);
        // The element's DEF_ID picks the class: only a Tolmar control device may sit here.
        auto control =
            ZownedAs<ZTolmarControlDevice>(std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(id, this, nullptr)));
        if (control == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDSPDevice::ZloadXML: Not a control device: " + juce::String(id));
            return false;
        }
        // The control device is loaded while still a local and becomes a member only after
        // success. A failed load therefore deletes it and leaves builtInControlDevice empty.
        if (!control->ZloadXML(child))
            return false;
        control->ZupdateTolmarControlObjectTargetDeviceID(componentID, 0);
        builtInControlDevice = std::move(control);
        break;
    }
    // The ID list read from the attributes never gets the built-in entry from ZupdateXMLAttribute,
    // which leaves it out, so it is put back here once it is known whether the file held a
    // built-in control device.
    zaddDefaultControlDeviceToAssociateList();

    // The controller made by ZobjectInitialize is discarded, and a new one is made only when the
    // definition offers CAN and the file has the element. After loading, canController can thus be
    // null even on a device with CAN, which is why its other users test it.
    canController.reset();
    if (const auto* device = zgetDefinition(); device != nullptr && device->can)
        for (auto* child : element->getChildIterator())
        {
            if (!child->getTagName().equalsIgnoreCase(c_canControllerTag))
                continue;
            zcreateCANController();
            if (!canController->ZloadXML(child))
                return false;
        }
    return true;
}

bool ZTolmarDSPDevice::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    associatedControlDeviceIDs.clear();
    // The IDs are separated by white space, and repeated separators give empty tokens that are
    // skipped: "5  9" gives 5 and 9. The list is cleared first, so the IDs of the file replace the
    // earlier ones.
    for (const auto& token : juce::StringArray::fromTokens(element->getStringAttribute(c_ztouchTag), " \n\r\t", ""))
        if (token.isNotEmpty())
            associatedControlDeviceIDs.add((juce::uint16) ZXMLAttributes::ZdecimalAs<int>(token));
    newDevice = false;
    return true;
}

bool ZTolmarDSPDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // The block (attributes, schematic, points, master card), then the nested devices.
    if (!ZwriteText(stream, "\n<" + C_elementTag) ||
        !ZTolmarDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    // The nested devices must be written before the closing tag below. ZloadXML finds them by tag
    // name, so their order among the children does not matter for reading. The first failed write
    // ends the method with false and leaves the text written so far in the stream.
    if (builtInControlDevice != nullptr &&
        !builtInControlDevice->ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    if (const auto* device = zgetDefinition();
        device != nullptr && device->can && canController != nullptr &&
        !canController->ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    return ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZTolmarDSPDevice::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZFieldLevel::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    // The built-in entry is left out because it follows from the nested element itself: a list of
    // 0xFFFF, 5, 9 is written as "5 9". With nothing left to write the attribute is omitted, and
    // that counts as success.
    juce::StringArray ids;
    for (auto id : associatedControlDeviceIDs)
        if (id != C_builtInControlID)
            ids.add(juce::String((unsigned int) id));
    return ids.isEmpty() || ZXMLAttributes::Zwrite(stream, c_ztouchTag, ids.joinIntoString(" "));
}

// ---------------------------------------------------------------------------------------
// Properties and drawing

bool ZTolmarDSPDevice::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    if (!ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop))
        return false;
    const auto* device = zgetDefinition();
    if (device == nullptr)
        return true;
    const bool flag = (editing && dragAndDrop) ? nonEditable : true;
    // ZupdatePropertyAttributes compares the edited value with this same enable text, so both
    // methods must keep using the same label numbers.
    auto text = [](bool on) { return juce::var(ZLabelText::ZgetLabelText(on ? C_enableLabel : C_disableLabel)); };
    if (device->scheduler)
        list.ZaddPropertyData(C_schedulerProperty, flag, text(scheduleOption));
    if (device->controller)
        list.ZaddPropertyData(C_controllerProperty, flag, text(controllerOption));
    return true;
}

bool ZTolmarDSPDevice::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    if (ZFieldLevel::ZupdatePropertyAttributes(id, value))
        return true;
    if (id != C_schedulerProperty && id != C_controllerProperty)
        return false;
    const bool scheduler = id == C_schedulerProperty;
    // The value arrives as label text. Only an exact match with the enable text means on; any
    // other text, an empty one included, means off.
    const bool on = value.toString() == ZLabelText::ZgetLabelText(C_enableLabel);
    bool& option = scheduler ? scheduleOption : controllerOption;
    // Leaving here when nothing changes comes before the questions and before other devices are
    // touched, so setting the same value again has no side effects.
    if (on == option)
        return false;
    auto* project = zgetProject();
    if (on && project != nullptr)
    {
        const auto kind = scheduler ? ZORVAN_PROJECT_OPTION_SCHEDULER : ZORVAN_PROJECT_OPTION_CONTROLLER;
        // Checked before the question below, because a site manager rules the scheduler out
        // whatever the user would answer. Nothing has been changed at this point, so returning
        // false leaves the project as it was.
        if (scheduler && project->ZcheckSiteManagerDeviceExists())
        {
            ZModelQuestions::Zwarn(ZLiteral::ZgetLiteral(286));
            return false;
        }
        // This device's option is known to be off here, so a holder found in the project is
        // another device, and the user is asked whether to take the option over. Answering no
        // changes nothing.
        if (project->ZcheckProjectOptionComponentExists(kind) &&
            !ZModelQuestions::ZaskYesNo(ZLiteral::ZgetLiteral(scheduler ? 282 : 283)))
            return false;
    }
    // The other devices are switched off before this one is switched on, so two devices never hold
    // the option at once through this edit. ZswitchOption returns at once for a device whose
    // option is already off, so only a real holder is recorded and marked modified.
    if (project != nullptr)
        for (auto* child : project->children)
            if (auto* other = dynamic_cast<ZTolmarDSPDevice*>(child); other != nullptr && other != this)
                other->ZswitchOption(scheduler, false);
    // This device's row of before is recorded by the edit (ZdescribeEdit).
    option = on;
    ZpropagateParentModifiedState(true);
    return true;
}

ZBaseObject::ZEditRecord ZTolmarDSPDevice::ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const
{
    // The base classes answer first, and their record is passed on unchanged. The option rows are
    // added only when the base has nothing to record and the property is one of the two options.
    const auto below = ZDSPSchematicForwards::ZdescribeEdit(id, rows);
    if (below != ZEditRecord::None || (id != C_schedulerProperty && id != C_controllerProperty))
        return below;
    zkeepOptionRows(id == C_schedulerProperty, rows);
    return ZEditRecord::Rows;
}

void ZTolmarDSPDevice::zkeepOptionRows(bool scheduler, std::vector<ZKeptField>& rows) const
{
    // Takes one row by position in C_fields: row 1 for the scheduler, row 2 for the controller.
    ZkeepRowValues(*this, rows, C_fields.Zrows(scheduler ? 1 : 2, 1));
    // The block grows to show the option's button after the edit: its geometry of before is kept
    // whether it changed by then or not.
    const size_t geometry = rows.size();
    ZkeepRowValues(static_cast<const ZSizableComponent&>(*this), rows, ZSizableComponent::C_fields.Zrows(0, 4));
    // Starts at the row count taken before the geometry was appended. The caller's earlier rows
    // and the option's row keep their own test, and only the four geometry rows are forced to
    // count as changed.
    for (size_t i = geometry; i < rows.size(); ++i)
        rows[i].holds = [](const ZBaseObject&) { return false; };
}

void ZTolmarDSPDevice::ZaddedToProject(ZProjectContainer& project)
{
    if (!newDevice)
        return;
    // The local variable hides the member of the same name even within its own initialiser, so
    // this-> is needed to reach the member.
    const auto* definition = dynamic_cast<const ZTolmarDeviceDefinition*>(this->definition);
    const bool scheduler = definition != nullptr && definition->scheduler;
    const bool controller = definition != nullptr && definition->controller;
    // With two new devices that both offer a scheduler, the first one added takes the option, and
    // the second finds it held and stays off. The controller follows the same rule, but a site
    // manager does not stand in its way.
    scheduleOption = scheduler && !project.ZcheckProjectOptionComponentExists(ZORVAN_PROJECT_OPTION_SCHEDULER) &&
                     !project.ZcheckSiteManagerDeviceExists();
    ZpropagateParentModifiedState(true);
    controllerOption = controller && !project.ZcheckProjectOptionComponentExists(ZORVAN_PROJECT_OPTION_CONTROLLER);
    ZpropagateParentModifiedState(true);
}

void ZTolmarDSPDevice::ZprojectChildRemoving(ZBaseObject* child)
{
    if (dynamic_cast<ZTolmarControlDevice*>(child) != nullptr)
        ZremoveAssoicatedControlDevice(child);
}

void ZTolmarDSPDevice::ZjudgeProjectOptionLoad(const juce::String& schedulerDigest, const juce::String& controlDigest,
                                               bool backupOk, bool& loadNeeded, bool& backupUpload)
{
    bool schedulerOn = false, controllerOn = false;
    juce::String reportedSchedulerDigest, reportedControllerDigest;
    // The processor's record is read only when no load is needed yet and the device is mapped; if
    // it cannot be read, loadNeeded stays as it came in.
    if (!loadNeeded && mappedPhysicalDeviceID != 0 &&
        ZgetProcessorOptionRecord(schedulerOn, reportedSchedulerDigest, controllerOn, reportedControllerDigest))
    {
        // A digest counts only when the option is on at both ends. Both on with digests A and B
        // asks for a load; both off ignores the digests; on here and off in the processor asks for
        // a load by the flag alone.
        if (scheduleOption != schedulerOn || (schedulerOn && scheduleOption && schedulerDigest != reportedSchedulerDigest))
            loadNeeded = true;
        else if (controllerOption != controllerOn ||
                 (controllerOn && controllerOption && controlDigest != reportedControllerDigest))
            loadNeeded = true;
    }
    // Does not depend on the load decision above. Both results are only ever raised to true here,
    // never cleared, so the verdicts of an earlier caller survive.
    if (backupOk && scheduleOption)
        backupUpload = true;
}

void ZTolmarDSPDevice::ZswitchOption(bool scheduler, bool on)
{
    ZASSERT_MODEL_THREAD();
    bool& option = scheduler ? scheduleOption : controllerOption;
    if (option == on)
        return;
    // The change is recorded only when this device is itself the undo subject and a group is open;
    // otherwise the option is switched without an undo entry.
    auto* undo = ZgetUndoSubject() == this ? ZgetHoldingUndoBuffer() : nullptr;
    const bool recorded = undo != nullptr && undo->ZisInUndoGroup();
    ZUndoableContainer::ZPendingRows pending;
    if (recorded)
    {
        // The rows must be captured before the option changes, since they hold the values that
        // undo brings back. ZkeepChangedRows then runs after the change, when old and new can be
        // compared.
        std::vector<ZKeptField> kept;
        zkeepOptionRows(scheduler, kept);
        pending = undo->ZrecordRows(*this, std::move(kept));
    }
    option = on;
    if (recorded)
        undo->ZkeepChangedRows(*this, pending);
    ZpropagateParentModifiedState(true);
}

bool ZTolmarDSPDevice::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                          unsigned int& handle, unsigned int colour)
{
    if (!ZTolmarDevice::ZprintDXFAttribute(stream, origin, size, handle, colour))
        return false;
    const auto* device = zgetDefinition();
    if (device == nullptr || origin == nullptr)
        return true;
    // Distance of the first label box from the block's lower edge. The box is 15 high and the next
    // offset is 46, so two boxes stand 2 apart. If only the scheduler is shown, it takes the first
    // place at 29.
    int offset = 29;
    auto labelBox = [&](const juce::String& text)
    {
        const int blockWidth = ZSizableComponent::width, blockHeight = ZSizableComponent::height;
        // Centres the box across the block: at width 250 it starts (250 - 90) / 2 = 80 from the
        // left edge. The block's y is subtracted because y grows upwards in the drawing: origin
        // 1000, y 200 and height 120 give 680 + 29 = 709, and 726 for a second box.
        const juce::Point<int> at(x + origin->x + (blockWidth - c_labelBoxWidth) / 2,
                                  origin->y - (y + blockHeight) + offset);
        ZDxfDocWriter::ZwriteFillRectangle(stream, handle, at, c_labelBoxWidth, c_labelBoxHeight, 2, 0x808080);
        ZDxfDocWriter::ZwriteString(stream, handle, text, at, c_labelBoxWidth, c_labelBoxHeight, 5.0f, 5, 0x0A0A0A);
        offset = 46;
    };
    if (device->controller && controllerOption)
        labelBox("Project Controller");
    if (device->scheduler && scheduleOption)
        labelBox("Project Scheduler");
    return true;
}

// ---------------------------------------------------------------------------------------
// Requests of the schematic, labels and sampling rate

bool ZTolmarDSPDevice::ZpropagateChildModifiedState(bool state)
{
    ZTolmarDevice::ZpropagateChildModifiedState(state);
    // The built-in control device is a member and not one of the children, so the state has to be
    // handed to it here. Setting the mark always goes through, while clearing it depends on
    // ZModifiedMark.
    if (builtInControlDevice != nullptr && (state || !ZModifiedMark::ZnoneHeld()))
        builtInControlDevice->ZpropagateChildModifiedState(state);
    return true;
}

bool ZTolmarDSPDevice::ZtriggerConnectivityComponentPostLabelChangeProcessing(bool, ZComponent*, ZComponent* point,
                                                                              juce::String& label)
{
    auto* schematic = zgetFirstSchematic();
    auto* io = dynamic_cast<ZIO*>(point);
    if (schematic == nullptr || io == nullptr)
        return true;
    // The schematic knows the point by its type, its behaviour and its rank among the device's
    // points, so the new label is passed on with these three. Only the first schematic is told.
    const int rank = ZDSPSchematicChildren::ZgetPointRank(inputPoints, outputPoints, *io);
    schematic->ZsetPhysicalIOCardModulePointLabel((ZorvanIOType) io->ioType, (ZorvanIOBehavior) io->ioBehavior, rank,
                                                  label);
    return true;
}

ZorvanDSPSamplingRate ZTolmarDSPDevice::ZgetComponentSamplingRate()
{
    return ZgetSchematicSamplingRate();
}

ZorvanDSPSamplingRate ZTolmarDSPDevice::ZgetSchematicSamplingRate()
{
    for (auto* child : children)
        if (auto* schematic = dynamic_cast<ZSchematicContainer*>(child))
            return (ZorvanDSPSamplingRate) schematic->samplingRate;
    return (ZorvanDSPSamplingRate) 0;
}

ZSchematicContainer* ZTolmarDSPDevice::zgetFirstSchematic() const
{
    return ZDSPSchematicChildren::ZfindSchematic(children);
}

ZProjectContainer* ZTolmarDSPDevice::zgetProject() const
{
    return dynamic_cast<ZProjectContainer*>(const_cast<ZTolmarDSPDevice*>(this)->ZgetContainerProject());
}

void ZTolmarDSPDevice::zretargetProjectPages(juce::int64 physicalID)
{
    if (auto* project = zgetProject())
        ZControlPanelContainer::ZupdateTolmarTargetPhysicalDeviceIDBelow(*project, this, componentID, physicalID);
}

bool ZTolmarDSPDevice::ZunMapPhysicalDevice()
{
    // The retargeting below runs whether or not this succeeds; the result is only kept for the
    // caller. The built-in control device needs its own call because zretargetProjectPages covers
    // only pages outside this device.
    const bool unmapped = ZBlockDeviceSteps::ZunMapPhysicalDevice(*this, *this);
    if (builtInControlDevice != nullptr)
        builtInControlDevice->ZupdateTolmarControlObjectTargetDeviceID(componentID, 0);
    zretargetProjectPages(0);
    return unmapped;
}

juce::String ZTolmarDSPDevice::znotMappedText() const
{
    return ZLiteral::ZgetLiteral(12) + name + ZLiteral::ZgetLiteral(15) + "\n";
}

// ---------------------------------------------------------------------------------------
// Cards

bool ZTolmarDSPDevice::zconstructCardPoints(ZDeviceIOCard* card, juce::uint32 requested, int slotNumber,
                                            ZorvanIOCardAvailableType cardType, ZorvanIOType ioType,
                                            ZorvanIOBehavior direction, juce::OwnedArray<ZIO>& oldPoints,
                                            juce::OwnedArray<ZIO>& newPoints, int& cursor, int& newCount)
{
    ZTolmarDevice::zconstructCardPoints(card, requested, slotNumber, cardType, ioType, direction, oldPoints, newPoints,
                                        cursor, newCount);
    // Inside ZrebuildPoints the update is only noted, so a rebuild of three cards updates the
    // schematics once, not three times. A call from elsewhere updates them at once.
    if (cardRebuildDepth > 0)
        physicalIOPending = true;
    else
        zupdateSchematicPhysicalIO();
    return true;
}

bool ZTolmarDSPDevice::ZrebuildPoints(ZCardRecord* record)
{
    // The limits come from the definition alone, so applying them once after the last card
    // leaves the schematics as applying them after each card did.
    ++cardRebuildDepth;
    const bool rebuilt = ZTolmarDevice::ZrebuildPoints(record);
    // The depth counter makes only the outermost rebuild apply the limits. If no card was built
    // the flag is still false, and the schematics are left alone.
    if (--cardRebuildDepth == 0 && physicalIOPending)
    {
        physicalIOPending = false;
        zupdateSchematicPhysicalIO();
    }
    return rebuilt;
}

void ZTolmarDSPDevice::zchangeSchematicCards(const std::function<void(ZSchematicContainer&)>& change)
{
    auto* schematic = zgetFirstSchematic();
    if (schematic == nullptr)
        return;
    // Without a buffer holding an open change the cards are changed directly and nothing is
    // recorded here.
    auto* undo = ZgetHoldingUndoBuffer();
    if (undo == nullptr)
    {
        change(*schematic);
        return;
    }
    // The two IDs are the path from the device down to its schematic. The lambda refers to locals
    // of this method, so the change has to be carried out before the call returns.
    undo->ZrecordNested(*schematic, {componentID, schematic->componentID}, [&] { change(*schematic); });
}

void ZTolmarDSPDevice::zpostCardSlotChangedAction(unsigned int slotNumber, ZorvanObjectID cardModuleID, int numPoints)
{
    // The count is clamped before the cast because a negative one would wrap: -1 would become
    // 4294967295 points. The network cards are clamped the same way.
    zchangeSchematicCards(
        [&](ZSchematicContainer& schematic)
        { schematic.ZreplaceCardModuleToSchematic(cardModuleID, slotNumber, (juce::uint32) juce::jmax(0, numPoints)); });
}

void ZTolmarDSPDevice::zpostDanteCardSlotChangedAction(ZorvanObjectID cardModuleID, int numPoints)
{
    zpostNetworkCard(cardModuleID, C_danteSlot, numPoints);
}

void ZTolmarDSPDevice::zpostNetworkLogicCardSlotChangedAction(ZorvanObjectID cardModuleID, int numPoints)
{
    zpostNetworkCard(cardModuleID, C_networkLogicSlot, numPoints);
}

void ZTolmarDSPDevice::zpostNetworkControlCardSlotChangedAction(ZorvanObjectID cardModuleID, int numPoints)
{
    zpostNetworkCard(cardModuleID, C_networkControlSlot, numPoints);
}

void ZTolmarDSPDevice::zpostNetworkCard(ZorvanObjectID cardModuleID, juce::uint32 slot, int numPoints)
{
    const auto* device = zgetDefinition();
    if (device == nullptr || device->fixedArchitecture)
        return;
    zchangeSchematicCards(
        [&](ZSchematicContainer& schematic)
        {
            schematic.ZreplaceNetworkCardModuleToSchematic(cardModuleID, slot,
                                                           (juce::uint32) juce::jmax(0, numPoints));
        });
}

// ---------------------------------------------------------------------------------------
// Associated control devices

void ZTolmarDSPDevice::zaddDefaultControlDeviceToAssociateList()
{
    if (builtInControlDevice != nullptr)
    {
        // Inserted at the front and only when absent, so repeated calls are harmless: 5, 9 becomes
        // 0xFFFF, 5, 9 and stays so.
        if (!associatedControlDeviceIDs.contains(C_builtInControlID))
            associatedControlDeviceIDs.insert(0, C_builtInControlID);
    }
    else
        associatedControlDeviceIDs.removeFirstMatchingValue(C_builtInControlID);
}

void ZTolmarDSPDevice::ZreGenerateAssociatedControlDeviceObject()
{
    auto* parent = dynamic_cast<ZBaseContainer*>(container);
    if (parent == nullptr)
        return;
    // Each ID adds exactly one entry, so both lists keep the same order and length. An ID whose
    // object is not found, or is not a device, leaves a null entry, and users of the list must
    // test for it. Without a parent container the earlier list stays.
    associatedControlDevices.clear();
    for (auto id : associatedControlDeviceIDs)
        associatedControlDevices.add(id == C_builtInControlID
                                         ? builtInControlDevice.get()
                                         : dynamic_cast<ZBaseDevice*>(parent->ZgetChildComponent(id)));
}

void ZTolmarDSPDevice::zregenerateProjectAssociations()
{
    if (auto* project = zgetProject())
        for (auto* child : project->children)
            if (auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(child))
                dsp->ZreGenerateAssociatedControlDeviceObject();
}

void ZTolmarDSPDevice::ZaddAssociatedControlDevice(ZBaseObject* device)
{
    auto* control = dynamic_cast<ZTolmarControlDevice*>(device);
    // A match in either list is enough to refuse, which keeps duplicates out even when an ID is
    // present but its object has not been resolved yet. The two lists are then extended together.
    if (control == nullptr || associatedControlDevices.contains(control) ||
        associatedControlDeviceIDs.contains(control->componentID))
        return;
    associatedControlDevices.add(control);
    associatedControlDeviceIDs.add(control->componentID);
    sendChangeMessage();
    ZpropagateParentModifiedState(true);
}

void ZTolmarDSPDevice::ZremoveAssoicatedControlDevice(ZBaseObject* device)
{
    auto* control = dynamic_cast<ZTolmarControlDevice*>(device);
    // Removal needs the device in both lists. Otherwise it returns without a change message and
    // without marking the project modified.
    if (control == nullptr || !associatedControlDevices.contains(control) ||
        !associatedControlDeviceIDs.contains(control->componentID))
        return;
    associatedControlDevices.removeFirstMatchingValue(control);
    associatedControlDeviceIDs.removeFirstMatchingValue(control->componentID);
    sendChangeMessage();
    ZpropagateParentModifiedState(true);
}

void ZTolmarDSPDevice::zreleaseCompiledImages()
{
    compiledNetlist = nullptr;
    compiledPreset = nullptr;
    compiledSchematic = nullptr;
    compiled3rdPartyConfig = nullptr;
}
