#pragma once
// The network-view tile of one physical device: picture, name, addresses, model, manufacturer,
// version and an ON/OFF badge, the status indicators its device's two status words switch on,
// the Identify button and a pop-up menu. Requests go to the network view through its listeners.
#include "gui/foundation/ZCachedText.h"
#include "gui/foundation/ZGUIDragableComponent.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZPhysicalDeviceStatusListener.h"

class ZNVDeviceGUIComponentListener
{
public:
    virtual ~ZNVDeviceGUIComponentListener() = default;
    virtual void ZnvComponentDeleteRequestHandler(ZBaseObject* tile) = 0;
    virtual void ZnvComponentOpenControlRequestHandler(ZBaseObject* device, int x, int y) = 0;
    virtual void ZnvComponentLocateDeviceRequestHandler(ZBaseObject* device) = 0;
    virtual void ZnvComponentSimpleDeviceOpenControlRequestHandler(ZBaseObject* device, int x, int y) = 0;
};

class ZNVDeviceGUIComponent : public ZGUINamedComponent,
                              public ZPhysicalDeviceStatusListener,
                              public juce::Button::Listener
{
public:
    explicit ZNVDeviceGUIComponent(ZComponent* model);
    ~ZNVDeviceGUIComponent() override;

    void ZobjectInitialize() override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

    void ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online) override;
    void ZdeviceReadyStatusChangedHandler(ZComponent* device, ZorvanDeviceReadyStatus status) override;
    void ZdeviceStatusFlagChangedHandler(ZComponent* device) override;
    void ZdeviceLocalStatusFlagChangedHandler(ZComponent* device) override;
    void ZdeviceNetworkTestResultChangedHandler(ZComponent* device) override;
    void buttonClicked(juce::Button* button) override;
    virtual void zupdateDeviceStatusFlag(juce::uint32 word);
    virtual void zupdateDeviceLocalStatusFlag(juce::uint32 word);

    void ZsetDeviceFlashingState(ZBaseObject* chosenDevice);
    void ZaddNVListener(ZNVDeviceGUIComponentListener* listener) { nvListeners.addIfNotAlreadyThere(listener); }
    void ZremoveNVListener(ZNVDeviceGUIComponentListener* listener) { nvListeners.removeAllInstancesOf(listener); }

    ZPhysicalDevice* ZgetPhysicalDevice() const;
    // The device's status words (0 without a proxy or an identity record).
    juce::uint32 ZreadDeviceStatusWord() const;
    juce::uint32 ZreadLocalStatusWord() const;
    // The texts the tile shows in its detail rows.
    juce::String ZgetIPText() const;

    static constexpr juce::uint32 C_notApplied = 0xFFFFFFFFu;

    juce::Colour tileColour;
    juce::Array<ZNVDeviceGUIComponentListener*> nvListeners; // not owned
    juce::uint32 statusFlag = C_notApplied;
    juce::uint32 localStatusFlag = C_notApplied;
    // Status indicators, created on first need, kept (removed from the tile) while their
    // condition is off. The clock and firmware icons are the family tiles' to show.
    std::unique_ptr<juce::ImageComponent> busyImage, muteImage, clockOKImage, clockErrorImage, firmwareWarningImage,
        firmwareUpgradeFailedImage, firmwareErrorImage, ampWarningImage, ampErrorImage, heatInfoImage,
        heatWarningImage, heatErrorImage;
    std::unique_ptr<juce::Label> readyStatusLabel, samplingRateLabel, loadingLabel, flashingLabel,
        firmwareRecoveryLabel;
    // Shown once two devices were seen answering with this device's MAC (both addresses), or
    // while the device's identity changed and waits for the person.
    std::unique_ptr<juce::Label> addressConflictLabel;
    std::unique_ptr<juce::ProgressBar> progressBar;
    // The fraction the progress bar shows, copied from the device's identity while it is shown.
    double progressFraction = 0.0;
    juce::TextButton identifyButton;
    juce::Image deviceImage;
    int deviceImageWidth = 0;
    int deviceImageHeight = 0;

protected:
    // Whether the device can flash its front panel on request, as the physical device answers.
    virtual bool zsupportsIdentify() const;
    // Starts or stops the front-panel flashing on a proxy worker (command 2).
    virtual void zsendFlashCommand(bool start);

    // Show: created by make when missing, made visible and added to the tile. Hide: removed from
    // the tile's children when it is one (kept).
    void zshowChild(juce::Component* child);
    void zhideChild(juce::Component* child);
    // Shows, updates or hides the address conflict or identity line as the device's proxy reports it.
    void zshowAddressConflict();
    template <typename T, typename Make>
    T& zshowIndicator(std::unique_ptr<T>& indicator, Make&& make)
    {
        if (indicator == nullptr)
            indicator = make();
        zshowChild(indicator.get());
        return *indicator;
    }
    // A new image indicator showing a shared icon with its tooltip.
    static std::unique_ptr<juce::ImageComponent> zmakeImageIndicator(const juce::Image& image,
                                                                     const juce::String& tooltip);
    // A new full-tile overlay label that lets clicks through to the tile.
    static std::unique_ptr<juce::Label> zmakeOverlayLabel(const juce::String& text);

private:
    // Copies the identity's progress fraction and text to the bar while it is shown.
    struct ProgressFollower : juce::Timer
    {
        explicit ProgressFollower(ZNVDeviceGUIComponent& t) : tile(t) {}
        void timerCallback() override { tile.zfollowProgress(); }
        ZNVDeviceGUIComponent& tile;
    };
    void zfollowProgress();
    ProgressFollower progressFollower{*this};

    // The detail rows and the badge text, laid out and rasterised only when they change.
    ZCachedText captionTexts[5];
    ZCachedText valueTexts[5];
    ZCachedText badgeText;

    JUCE_DECLARE_NON_COPYABLE(ZNVDeviceGUIComponent)
};
