/*
 * Draws a device block on the canvas and gives derived blocks the tools for mapping it to a
 * physical device. For a mapping menu, zfindCandidatesOfModels collects device IDs,
 * zaddCandidateItems turns them into menu items, and zmapOrUnmapCandidate acts on the chosen
 * position. The three share candidateDeviceIDs, so that list must stay unchanged between building
 * the menu and handling the choice. Registry devices are read into records under the registry's
 * lock, and painting shows the mapping state in up to two text lines at the bottom.
 */
#include "gui/canvas/ZDeviceGUIComponent.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "gui/ZLookAndFeel.h"
#include "gui/canvas/ZEditingPopupItems.h"
#include "gui/foundation/ZGUIConstant.h"
#include "core/ZSystemSetting.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLiteral.h"
#include "model/devices/ZBaseDevice.h"
#include "model/project/ZProjectContainer.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"
#include "BinaryData.h"
#include "texts/ZLabelText.h"

ZDeviceGUIComponent::ZDeviceGUIComponent(ZComponent* model) : ZGUICardConnectivityComponent(model)
{
    baseMinimumWidth = 100;
    baseMinimumHeight = 70;
}

ZDeviceGUIComponent::~ZDeviceGUIComponent() = default;

// Null when there is no model or it is not a device, so callers test the result.
ZBaseDevice* ZDeviceGUIComponent::zdevice() const
{
    return dynamic_cast<ZBaseDevice*>(dataModel);
}

// A block with both mapping lines needs 10 pixels more, the distance by which paint() moves the
// second line up. With a bottomReserve of 20, for example, extraHeight becomes 30. Change the two
// together.
void ZDeviceGUIComponent::zupdateExtraHeight()
{
    if (auto* device = zdevice())
        extraHeight =
            bottomReserve + (device->ZisSupportConfigMapping() && device->ZisSupportControlMapping() ? 10 : 0);
}

void ZDeviceGUIComponent::ZobjectInitialize()
{
    // Set before the base class initialises, so that any sizing done there already sees the right
    // height.
    zupdateExtraHeight();
    ZGUICardConnectivityComponent::ZobjectInitialize();
    labelColour = juce::Colours::black;
    if (auto* device = zdevice(); device != nullptr && showImage)
    {
        // Embedded resources are looked up by identifier, where dots and dashes become
        // underscores: "amp-4.png" is searched as "amp_4_png". An unknown name returns null and
        // leaves the image and its size as they were.
        const juce::String resource = device->ZgetDeviceImageName().replaceCharacters(".-", "__");
        int size = 0;
        if (const char* data = BinaryData::getNamedResource(resource.toRawUTF8(), size))
        {
            image = juce::ImageCache::getFromMemory(data, size);
            imageWidth = image.getWidth();
            imageHeight = image.getHeight();
        }
    }
    // Assigned after the base initialisation, so these values replace whatever it set.
    borderColour = juce::Colour(0xFF000000);
    baseColour = ZGUIConstant::C_deviceDefaultBaseColour;
    mappableHighlight = true;
}

void ZDeviceGUIComponent::ZobtainDataFromModel()
{
    zupdateExtraHeight();
    ZGUICardConnectivityComponent::ZobtainDataFromModel();
}

bool ZDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    // In control mode or on a block that is not editable the menu gets no items, yet the result is
    // still true.
    if (menu == nullptr || operatingMode == Z_GUI_CONTROL_MODE || !editable)
        return true;
    ZEditingPopupItems::ZaddItems(*menu, true, true);
    return true;
}

void ZDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    // The shared editing items get the first look at the ID; what they do not handle goes on to
    // the base class.
    if (!ZEditingPopupItems::ZperformItem(*this, itemID))
        ZGUICardConnectivityComponent::ZperformPopupAction(itemID);
}

bool ZDeviceGUIComponent::zisMapped() const
{
    const ZBaseDevice* device = zdevice();
    // Both parts are needed: the ID alone does not prove that a device object is attached.
    return device != nullptr && device->mappedPhysicalDeviceID != 0 && device->mappedPhysicalDevice != nullptr;
}

// Fills as much as is available: an unregistered device yields only its ID, and one without a
// proxy only its ID and online state, with name and MAC left empty. For a device from the
// registry, call this with the registry's lock held.
ZCandidateRecord ZDeviceGUIComponent::ZmakeCandidateRecord(juce::int64 id, ZPhysicalDevice* device,
                                                           bool withDescription)
{
    ZCandidateRecord record;
    record.id = id;
    if (device == nullptr)
        return record;
    record.registered = true;
    auto* proxy = device->ZgetDeviceProxy();
    if (proxy == nullptr)
    {
        record.online = device->ZisDeviceOnline();
        return record;
    }
    if (auto* identity = proxy->ZgetDeviceIdentity())
        record.name = identity->deviceName;
    if (withDescription)
        record.modelDescription = proxy->ZgetDeviceModelDescription();
    record.mac = ZUtility::ZconvertMacAddressToString(proxy->ZgetDeviceMacAddress());
    record.online = proxy->ZisProxyOnline();
    return record;
}

// Returns one record per ID in the same order, unregistered ones included, so that a record's
// index is also its index in ids. zaddCandidateItems relies on this. Without a registry the result
// is empty.
std::vector<ZCandidateRecord> ZDeviceGUIComponent::ZreadCandidateRecords(const juce::Array<juce::int64>& ids,
                                                                          bool withDescription,
                                                                          const std::function<bool(ZPhysicalDevice&)>& cardsFit)
{
    std::vector<ZCandidateRecord> records;
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    if (registry == nullptr)
        return records;
    records.reserve((size_t) ids.size());
    // Covers the lookup and every use of the pointer it returns. The cardsFit callback runs inside
    // it as well, so it should be short and must not keep the device reference.
    const juce::ScopedLock scoped(registry->ZgetDeviceLock());
    for (const auto id : ids)
    {
        auto* device = registry->ZgetDevice((juce::uint64) id);
        records.push_back(ZmakeCandidateRecord(id, device, withDescription));
        if (device != nullptr && cardsFit)
            records.back().cardsFit = cardsFit(*device);
    }
    return records;
}

ZProjectContainer* ZDeviceGUIComponent::ZgetProject() const
{
    // Climbs from container to container until one is a project. The device itself is not tested,
    // and a block outside any project gives null.
    for (auto* c = dynamic_cast<ZComponent*>(zdevice()); c != nullptr;)
    {
        auto* container = c->ZgetContainerComponent();
        if (auto* project = dynamic_cast<ZProjectContainer*>(container))
            return project;
        c = container;
    }
    return nullptr;
}

bool ZDeviceGUIComponent::zfindCandidatesOfModels()
{
    // Old results go first, so that a failed search leaves no candidates from an earlier menu.
    candidateDeviceIDs.clear();
    candidateFlags.clear();
    auto* device = zdevice();
    if (device == nullptr)
        return false;
    juce::StringArray models = device->ZgetSeriesModelNames();
    if (models.isEmpty())
        models.add(device->ZgetDevicePhysicalModelName());
    // Devices report the model their definition is named by: that name finds them too.
    if (device->ZgetDeviceModel().isNotEmpty())
        models.addIfNotAlreadyThere(device->ZgetDeviceModel());
    // Every model name is looked up, even after a hit, with the same ID list passed each time; one
    // success is enough for true.
    bool found = false;
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
        for (const auto& model : models)
            if (registry->ZgetDeviceListForModel(model, candidateDeviceIDs))
                found = true;
    return found;
}

// Name "Hall", description "Amp" and MAC "00:11" give "Hall (Amp) <00:11>", or "Hall <00:11>"
// without the description.
juce::String ZDeviceGUIComponent::ZcandidateText(const ZCandidateRecord& record, bool withDescription)
{
    return record.name + (withDescription ? " (" + record.modelDescription + ")" : juce::String()) + " <" +
           record.mac + ">";
}

void ZDeviceGUIComponent::zaddCandidateItems(juce::PopupMenu& menu, bool withDescription)
{
    if (candidateDeviceIDs.isEmpty())
    {
        // A disabled item, so the menu explains itself but nothing can be chosen.
        menu.addItem(C_noDeviceItem, ZLabelText::ZgetLabelText(255), false);
        return;
    }
    const juce::int64 mappedID = zdevice() != nullptr ? zdevice()->mappedPhysicalDeviceID : 0;
    // Read under the registry's lock; the menu is built from the copies.
    const auto records = ZreadCandidateRecords(candidateDeviceIDs, withDescription);
    for (size_t n = 0; n < records.size(); ++n)
    {
        const auto& record = records[n];
        // Skipped devices leave a gap in the numbering instead of shifting it. If the second of
        // three has gone, the items are C_firstCandidateItem + 0 and + 2, and each offset still
        // points to its own entry in candidateDeviceIDs.
        if (!record.registered)
            continue;
        juce::String text = ZcandidateText(record, withDescription);
        if (!record.online)
            text << ZLabelText::ZgetLabelText(ZLABEL_OFF_SUFFIX);
        menu.addItem(C_firstCandidateItem + (int) n, text, true, record.id == mappedID);
    }
}

// Here n is the position in candidateDeviceIDs, that is the item ID less C_firstCandidateItem.
// Choosing the device that is already mapped, the ticked one, removes the mapping; any other
// choice maps the block to that device.
void ZDeviceGUIComponent::zmapOrUnmapCandidate(int n, const char* blockName)
{
    auto* device = zdevice();
    if (device == nullptr)
        return;
    if (n < 0 || n >= candidateDeviceIDs.size())
    {
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(blockName) + "->ZperformPopupAction Unable to map device : ");
        return;
    }
    if (candidateDeviceIDs[n] == device->mappedPhysicalDeviceID)
        device->ZunMapPhysicalDevice();
    else
        device->ZmapPhysicalDevice(candidateDeviceIDs[n]);
    repaint();
}

// Returns true only if a file was chosen and this block still exists. After false the caller must
// not touch any member.
bool ZDeviceGUIComponent::zchooseFile(bool forSaving, int titleMessageID, const juce::String& pattern, juce::File& file)
{
    // The block may be deleted while the file dialog is open; the SafePointer then becomes null,
    // and it lives on the stack, so testing it stays valid.
    SafePointer<ZDeviceGUIComponent> self(this);
    const juce::String title = ZLiteral::ZgetLiteral(titleMessageID);
    const juce::File folder = ZSystemSetting::C_Singleton.lastUsedFolder;
    const bool chosen = forSaving ? ZMessageBox::ZchooseFileToSave(title, folder, pattern, file)
                                  : ZMessageBox::ZchooseFileToOpen(title, folder, pattern, file);
    if (!chosen || self == nullptr)
        return false;
    // Remembered only after a real choice, so cancelling keeps the previous folder. Opening and
    // saving share it.
    ZSystemSetting::C_Singleton.lastUsedFolder = file.getParentDirectory();
    return true;
}

void ZDeviceGUIComponent::zexportToChosenFile(const juce::String& pattern,
                                              const std::function<bool(ZBaseDevice& device, const juce::File& file)>& write)
{
    juce::File file;
    if (!zchooseFile(true, 135, pattern, file))
        return;
    // Fetched after the dialog has closed, because the model may have changed while it was open.
    auto* device = zdevice();
    if (device == nullptr)
        return;
    // The callback does the writing and its result picks the message, so it must return false on
    // failure.
    if (write(*device, file))
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(137));
    else
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(136));
}

juce::String ZDeviceGUIComponent::ZgetMacLineText() const
{
    ZBaseDevice* device = zdevice();
    const bool mapped = device != nullptr && mappableHighlight && device->mappedPhysicalDeviceID != 0 &&
                        device->mappedPhysicalDevice != nullptr;
    if (!mapped)
        return ZLabelText::ZgetLabelText(ZLABEL_MAC_PREFIX) + ZLabelText::ZgetLabelText(ZLABEL_NOT_MAPPED);
    // A mapped device without a proxy shows an empty address after the prefix.
    auto* proxy = device->mappedPhysicalDevice->ZgetDeviceProxy();
    // A mapped device that does not answer is marked as the mapping menus mark it.
    return ZLabelText::ZgetLabelText(ZLABEL_MAC_PREFIX) +
           (proxy != nullptr ? ZUtility::ZconvertMacAddressToString(proxy->ZgetDeviceMacAddress()) : juce::String()) +
           (device->ZisOnline() ? juce::String() : juce::String(" [OFF]"));
}

void ZDeviceGUIComponent::paint(juce::Graphics& g)
{
    // While the block is being moved or resized the device counts as absent, so only the base
    // drawing is done and the text lines are left out.
    ZBaseDevice* device = moveResize ? nullptr : zdevice();
    bool configMapping = false, controlMapping = false, controlIP = false, mapped = false;
    if (device != nullptr)
    {
        configMapping = device->ZisSupportConfigMapping();
        controlMapping = device->ZisSupportControlMapping();
        controlIP = device->controlIPText.isNotEmpty();
        mapped = mappableHighlight && device->mappedPhysicalDeviceID != 0 && device->mappedPhysicalDevice != nullptr;
    }
    // The base class paints with baseColour, so an unmapped but mappable block swaps in a
    // highlight for that one call. Restoring it at once keeps the tint from remaining after the
    // block is mapped. The alpha 0x99 is 153 of 255, or 60 percent.
    const juce::Colour saved = baseColour;
    if (mappableHighlight && configMapping && !mapped)
        baseColour = ZGUIConstant::C_deviceMappableBaseColour.withAlpha((juce::uint8) 0x99);
    ZGUICardConnectivityComponent::paint(g);
    baseColour = saved;
    if (device == nullptr)
        return;
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeSmall));
    // In a block 100 pixels high the MAC line starts at 85 and the control IP line at 75. If only
    // control mapping is supported, the control IP line takes the bottom place at 85.
    int top = getHeight() - 15;
    if (configMapping)
    {
        // Grey while the mapped device answers; brown when unmapped or lost.
        g.setColour(mapped && device->ZisOnline() ? juce::Colour(0xFF808080) : juce::Colour(0xFFA52A2A));
        g.drawText(ZgetMacLineText(), 0, top, getWidth(), 15, juce::Justification::centred, true);
        top = getHeight() - 25;
    }
    if (controlMapping)
    {
        // Brown marks a control IP that has not been set yet; unlike the MAC line, this says
        // nothing about whether the device answers.
        g.setColour(controlIP ? juce::Colour(0xFF808080) : juce::Colour(0xFFA52A2A));
        g.drawText(ZLabelText::ZgetLabelText(ZLABEL_CONTROL_IP_PREFIX) +
                       (controlIP ? device->controlIPText : ZLabelText::ZgetLabelText(ZLABEL_NOT_DEFINED)),
                   0, top, getWidth(), 15, juce::Justification::centred, true);
    }
}
