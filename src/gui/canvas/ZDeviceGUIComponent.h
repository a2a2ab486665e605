#pragma once
// The block of one designed device on the project canvas: the device's picture, its pins, the
// information lines of its mapping, and the editing items of its popup.
#include "gui/foundation/ZGUICardConnectivityComponent.h"

#include <functional>
#include <vector>

class ZBaseDevice;
class ZPhysicalDevice;
class ZProjectContainer;

// What a mapping menu shows of one physical device: copied under the registry's lock, so the
// menu is built after the lock is let go.
struct ZCandidateRecord
{
    juce::int64 id = 0;
    bool registered = false; // still in the registry when read
    juce::String name;       // the proxy's identity name, empty without a proxy
    juce::String modelDescription;
    juce::String mac; // formatted, empty without a proxy
    bool online = false;
    bool cardsFit = true; // as judged under the lock, when a judge was given
};

class ZDeviceGUIComponent : public ZGUICardConnectivityComponent
{
public:
    static constexpr int C_deleteItem = 40;
    static constexpr int C_copyItem = 41;
    static constexpr int C_moveToTopItem = 42;
    static constexpr int C_moveToBackItem = 43;
    // The mapping menus: the placeholder when no device is available, and candidate n.
    static constexpr int C_noDeviceItem = 1000;
    static constexpr int C_firstCandidateItem = 1000001;

    explicit ZDeviceGUIComponent(ZComponent* model);
    ~ZDeviceGUIComponent() override;

    void ZobjectInitialize() override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    // The MAC information line: the mapped physical device's MAC, or "Not Mapped".
    juce::String ZgetMacLineText() const;
    // The project holding the device (walking up its containers), or none.
    ZProjectContainer* ZgetProject() const;

    // The records of the IDs, in order, all read under one hold of the registry's lock; the model
    // description only when asked for. cardsFit, when given, judges each registered device under
    // that lock too.
    static std::vector<ZCandidateRecord> ZreadCandidateRecords(const juce::Array<juce::int64>& ids,
                                                               bool withDescription = false,
                                                               const std::function<bool(ZPhysicalDevice&)>& cardsFit = {});
    // One device's record; the caller holds the registry's lock (null: not registered).
    static ZCandidateRecord ZmakeCandidateRecord(juce::int64 id, ZPhysicalDevice* device, bool withDescription);
    // name + " <" + MAC + ">", with " (" + model description + ")" after the name when asked.
    static juce::String ZcandidateText(const ZCandidateRecord& record, bool withDescription);

    juce::Array<ZBaseDevice*> projectDeviceList;
    juce::Array<juce::int64> candidateDeviceIDs;
    juce::Array<juce::uint8> candidateFlags;
    juce::Array<juce::int64> sameModelDeviceIDs;
    int bottomReserve = 0;
    bool mappableHighlight = true;

protected:
    ZBaseDevice* zdevice() const;
    // The extra height at the foot for the information lines.
    void zupdateExtraHeight();
    // Mapped: a mapped ID and a mapped physical device.
    bool zisMapped() const;

    // Refills candidateDeviceIDs with the registered physical devices of the device's models (its
    // definition's series models, else its physical model name; and the model name its definition
    // is named by) and clears candidateFlags; true when any was found.
    bool zfindCandidatesOfModels();
    // The mapping items of candidateDeviceIDs, read from the registry first: item
    // C_firstCandidateItem + n for each candidate n still registered, ticked when it is the mapped
    // device, with " [OFF]" after an offline one's text. No candidates: the disabled
    // "No Device Available." item instead.
    void zaddCandidateItems(juce::PopupMenu& menu, bool withDescription);
    // Unmaps the device when candidate n is its mapped device, else maps it to candidate n, and
    // repaints; an n outside candidateDeviceIDs logs "<blockName>->ZperformPopupAction Unable to
    // map device : " and changes nothing.
    void zmapOrUnmapCandidate(int n, const char* blockName);
    // Asks for a file of the pattern (to save to or to open) from the last-used folder and
    // remembers the chosen file's folder; false when cancelled or when the block went meanwhile.
    bool zchooseFile(bool forSaving, int titleMessageID, const juce::String& pattern, juce::File& file);
    // Saves the device to a chosen file of the pattern through the writer, then tells the outcome
    // ("Successfully saved device design to file" or the retry warning). Nothing is written when
    // the model went while the chooser was open.
    void zexportToChosenFile(const juce::String& pattern,
                             const std::function<bool(ZBaseDevice& device, const juce::File& file)>& write);
};

// The block of a third-party device: the device block as it is.
class Z3rdPartyDeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    explicit Z3rdPartyDeviceGUIComponent(ZComponent* model) : ZDeviceGUIComponent(model) {}
};
