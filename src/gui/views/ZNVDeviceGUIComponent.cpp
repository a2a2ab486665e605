/*
 * Draws one physical device as a network-view tile and keeps its status indicators in step with
 * it. Two status words, the device's and the local one, are read through the device's proxy on a
 * model refresh or a change notice and compared with the copies last applied. A changed word
 * attaches or detaches child components and ends in resized(), which places them. Addresses,
 * model, version and online badge are no children: paint() reads them afresh. Menu choices and
 * button clicks go on to listeners, the proxy or the base class. Without a physical device as its
 * model the tile paints nothing.
 */
#include "gui/views/ZNVDeviceGUIComponent.h"

#include "core/ZImageDecoder.h"
#include "gui/foundation/ZFastPaint.h"
#include "gui/foundation/ZGUIConstant.h"

#include "BinaryData.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "model/devices/ZBaseDevice.h"
#include "texts/ZLabelText.h"
#include "texts/ZTooltips.h"

#include <cstring>
#include <mutex>

namespace
{
// This item is neither added to the menu nor handled here: a double click sends it, and
// ZperformPopupAction hands it to the base class.
constexpr int c_setupItem = 3;
constexpr int c_removeItem = 15;
constexpr int c_changedIdentityItem = 19;
constexpr int c_identifyTooltip = 221;
constexpr float c_fontSizeLarge = 15.0f;
// The two status words number their bits separately: 0x1 means busy in the device word and
// progress in the local word, so a mask must only be tested against its own word.
constexpr juce::uint32 c_flashingBit = 0x00000002u;
constexpr juce::uint32 c_progressBit = 0x00000001u;   // local word
constexpr juce::uint32 c_loadErrorBit = 0x00000040u;  // local word
constexpr juce::uint32 c_loadingBit = 0x00000020u;
constexpr juce::uint32 c_danteErrorBit = 0x00200000u;

// Tooltip and label rows of the status indicators.
constexpr int c_busyTooltip = 27, c_muteTooltip = 28, c_samplingRateTooltip = 185, c_upgradeFailedTooltip = 217,
              c_loadingTooltip = 219, c_loadErrorTooltip = 220, c_heatInfoTooltip = 231, c_heatWarningTooltip = 232,
              c_heatErrorTooltip = 233;
constexpr int c_loadingLabel = 932, c_loadErrorLabel = 933, c_samplingRateLabel = 806;

// The amplifier lines of the two amplifier icons, in the order their tooltips list them.
struct AmpLine
{
    juce::uint32 mask;
    const char* text;
};
// The five bits add up to 0x000BC000, the mask that shows the warning icon in
// zupdateDeviceStatusFlag. A new line needs its bit in that mask too, or it would show no icon
// when it is the only one set.
constexpr AmpLine c_ampWarningLines[] = {{0x00004000u, "Amp DC voltage fault\n"},
                                         {0x00008000u, "Amp over current fault\n"},
                                         {0x00010000u, "Amp over voltage fault\n"},
                                         {0x00020000u, "Amp under voltage fault\n"},
                                         {0x00080000u, "Amp over temp warning\n"}};
// These two bits add up to 0x00140000, the mask of the error icon.
constexpr AmpLine c_ampErrorLines[] = {{0x00040000u, "Amp over temp fault. Shutdown!\n"},
                                       {0x00100000u, "Amp fault shutdown\n"}};

// Joins the texts of the lines whose bit is set, in table order. The word 0x00028000 gives the
// over current line and then the under voltage line; a word with none of the bits gives an empty
// text. Taking the array by reference brings its length along as N.
template <size_t N>
juce::String zampTooltip(const AmpLine (&lines)[N], juce::uint32 word)
{
    juce::String text;
    for (const auto& line : lines)
        if ((word & line.mask) != 0)
            text << line.text;
    return text;
}

// A built-in picture, decoded once and kept by the framework's image cache under its name.
juce::Image zloadBuiltInImage(const juce::String& name)
{
    // A device without a picture name gets an invalid image, and paint() then starts the text rows
    // higher up.
    if (name.isEmpty())
        return {};
    const juce::int64 key =
        (juce::int64) juce::DefaultHashFunctions::generateHash(name, std::numeric_limits<int>::max());
    // A juce::Image is a counted handle, so tiles showing the same picture share its pixels and
    // only the first one decodes it.
    if (auto cached = juce::ImageCache::getFromHashCode(key); cached.isValid())
        return cached;
    int size = 0;
    const char* data = BinaryData::getNamedResource(name.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    auto image = ZImageDecoder::ZdecodeImage(data, (size_t) size);
    // A picture that fails to decode is not cached, so the next tile that wants it tries again.
    if (image.isValid())
        juce::ImageCache::addImageToCache(image, key);
    return image;
}
} // namespace

// Makes only what does not depend on the device's state; the status indicators are created when
// they are first needed. The tile registers itself with the device, and the destructor has to undo
// that.
ZNVDeviceGUIComponent::ZNVDeviceGUIComponent(ZComponent* model) : ZGUINamedComponent(model)
{
    namePosition = Z_NAME_TOP;
    tileColour = ZGUIConstant::C_networkViewDeviceColour;
    identifyButton.setButtonText(ZLabelText::ZgetLabelText(958));
    identifyButton.setTooltip(ZTooltips::ZgetTooltip(c_identifyTooltip));
    identifyButton.addListener(this);
    if (auto* device = ZgetPhysicalDevice())
    {
        device->ZaddStatusListener(this);
        deviceImage = zloadBuiltInImage(device->ZgetDeviceImageName());
        deviceImageWidth = deviceImage.getWidth();
        deviceImageHeight = deviceImage.getHeight();
    }
}

ZNVDeviceGUIComponent::~ZNVDeviceGUIComponent()
{
    // The timer stops first, so no tick can reach the tile while its parts are being taken down.
    progressFollower.stopTimer();
    // Pairs with the registration in the constructor; left out, the device would go on notifying a
    // deleted tile.
    if (auto* device = ZgetPhysicalDevice())
        device->ZremoveStatusListener(this);
    identifyButton.removeListener(this);
    deviceImage = {};
    // The bar refers to progressFraction, so it goes while that member still exists.
    progressBar.reset();
    readyStatusLabel.reset();
}

ZPhysicalDevice* ZNVDeviceGUIComponent::ZgetPhysicalDevice() const
{
    // The cast is made at each call and gives null for a missing model or one of another type, so
    // callers test the result.
    return dynamic_cast<ZPhysicalDevice*>(ZgetDataModel());
}

void ZNVDeviceGUIComponent::ZobjectInitialize()
{
    ZGUINamedComponent::ZobjectInitialize();
    positionFromModel = false;
    sizeFromModel = false;
    // Marks both words as not yet applied, so that the next refresh compares against this marker
    // and not against a word left from before. This follows the base call, so the values set here
    // are the ones that stay.
    statusFlag = C_notApplied;
    localStatusFlag = C_notApplied;
}

// The identity is only seen inside the function given to the proxy, and just the number is carried
// out, so no pointer to it is kept. A missing device, proxy or identity reads as 0, which clears
// the indicators driven by this word.
juce::uint32 ZNVDeviceGUIComponent::ZreadDeviceStatusWord() const
{
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    if (proxy == nullptr)
        return 0u;
    return proxy->ZreadDeviceIdentity([](const ZDeviceID* identity)
                                      { return identity != nullptr ? identity->deviceIDStatusFlag : 0u; });
}

// Takes the same route as the device word and likewise gives 0 when there is nothing to read.
juce::uint32 ZNVDeviceGUIComponent::ZreadLocalStatusWord() const
{
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    if (proxy == nullptr)
        return 0u;
    return proxy->ZreadDeviceIdentity([](const ZDeviceID* identity)
                                      { return identity != nullptr ? identity->deviceLocalStatusFlag : 0u; });
}

// The parent is tested because zhideChild detaches a child without deleting it. Attaching alone is
// not enough, since addChildComponent leaves the visible flag as it was and new JUCE components
// start out invisible.
void ZNVDeviceGUIComponent::zshowChild(juce::Component* child)
{
    if (child->getParentComponent() != this)
        addChildComponent(child);
    child->setVisible(true);
}

void ZNVDeviceGUIComponent::ZobtainDataFromModel()
{
    if (ZgetPhysicalDevice() != nullptr)
    {
        // Each word is applied only when it differs from the stored copy, so a refresh that finds
        // nothing new rebuilds no indicators.
        const auto word = ZreadDeviceStatusWord();
        if (word != statusFlag)
            zupdateDeviceStatusFlag(word);
        const auto local = ZreadLocalStatusWord();
        if (local != localStatusFlag)
            zupdateDeviceLocalStatusFlag(local);
        // Checked at each refresh and not only on a changed word, because the answer of
        // ZcanFlashFrontPanel() is not part of the word. The button gives way while the device is
        // already flashing.
        if (zsupportsIdentify() && (statusFlag & c_flashingBit) == 0)
            zshowChild(&identifyButton);
        else if (identifyButton.getParentComponent() == this)
            removeChildComponent(&identifyButton);
        // Neither status word carries the conflict, so it is looked up at each refresh.
        zshowAddressConflict();
    }
    ZGUINamedComponent::ZobtainDataFromModel();
}

// Needs a physical device as the model, since it uses the pointer untested; its caller has made
// that check.
void ZNVDeviceGUIComponent::zshowAddressConflict()
{
    auto* proxy = ZgetPhysicalDevice()->ZgetDeviceProxy();
    const juce::StringArray both = proxy != nullptr ? proxy->ZgetAddressConflict() : juce::StringArray();
    const bool identityChanged = proxy != nullptr && proxy->ZisIdentityChanged();
    // A conflict counts only when exactly two addresses are reported. With none, one or three the
    // label is hidden, unless the identity has changed.
    if (both.size() != 2 && !identityChanged)
    {
        zhideChild(addressConflictLabel.get());
        return;
    }
    if (addressConflictLabel == nullptr)
    {
        addressConflictLabel = std::make_unique<juce::Label>();
        // Clicks on the label fall through to the tile beneath it.
        addressConflictLabel->setInterceptsMouseClicks(false, false);
        addressConflictLabel->setFont(juce::Font(c_fontSizeLarge));
        addressConflictLabel->setJustificationType(juce::Justification::centred);
        addressConflictLabel->setColour(juce::Label::textColourId, juce::Colours::white);
        addressConflictLabel->setColour(juce::Label::backgroundColourId, juce::Colours::darkred);
    }
    // A changed identity goes first: nothing is sent to the device until the person accepts it.
    addressConflictLabel->setText(identityChanged
                                      ? ZLabelText::ZgetLabelText(ZLABEL_IDENTITY_CHANGED)
                                      : ZLabelText::ZgetLabelText(ZLABEL_MAC_CONFLICT) + " " + both[0] + ", " + both[1],
                                  juce::dontSendNotification);
    // The layout runs only when the label newly appears, because resized() skips it while it is
    // detached. A mere change of text keeps its bounds.
    if (!addressConflictLabel->isVisible() || addressConflictLabel->getParentComponent() != this)
    {
        zshowChild(addressConflictLabel.get());
        resized();
    }
}

// Only detaches the child: it stays owned by its member for reuse, and its visible flag stays set.
// A test for what is on screen must therefore look at the parent as well as at isVisible().
void ZNVDeviceGUIComponent::zhideChild(juce::Component* child)
{
    if (child != nullptr && child->getParentComponent() == this)
        removeChildComponent(child);
}

std::unique_ptr<juce::ImageComponent> ZNVDeviceGUIComponent::zmakeImageIndicator(const juce::Image& image,
                                                                                 const juce::String& tooltip)
{
    auto indicator = std::make_unique<juce::ImageComponent>();
    indicator->setImage(image, juce::RectanglePlacement::centred);
    indicator->setTooltip(tooltip);
    return indicator;
}

std::unique_ptr<juce::Label> ZNVDeviceGUIComponent::zmakeOverlayLabel(const juce::String& text)
{
    auto label = std::make_unique<juce::Label>();
    // The label covers the whole tile, so it lets clicks through; otherwise the tile could not be
    // clicked while it is up.
    label->setInterceptsMouseClicks(false, true);
    label->setFont(juce::Font(25.0f));
    label->setText(text, juce::dontSendNotification);
    label->setJustificationType(juce::Justification::centred);
    label->setColour(juce::Label::textColourId, juce::Colours::lime);
    // The cast selects the overload that takes alpha as a byte, where 0x80 of 255 is about half
    // transparent, so the tile shows through.
    label->setColour(juce::Label::backgroundColourId, juce::Colours::black.withAlpha((juce::uint8) 0x80));
    return label;
}

// Turns each bit into an indicator shown or hidden. For the word 0x00404002 the heat info icon
// appears, the amplifier warning icon appears with the DC voltage line as its tooltip, the
// flashing overlay comes up and the identify button goes.
void ZNVDeviceGUIComponent::zupdateDeviceStatusFlag(juce::uint32 word)
{
    if (word == statusFlag)
        return;
    statusFlag = word;
    const auto bit = [word](juce::uint32 mask) { return (word & mask) != 0; };
    // The last parameter tells whether the tooltip is set again on an indicator that already
    // exists. The amplifier icons need this: their text depends on which bits are set, and it can
    // change while the icon stays up.
    const auto image = [this](std::unique_ptr<juce::ImageComponent>& indicator, bool on, const juce::Image& picture,
                              const juce::String& tooltip, bool tooltipEveryPass)
    {
        if (!on)
        {
            zhideChild(indicator.get());
            return;
        }
        zshowIndicator(indicator, [&] { return zmakeImageIndicator(picture, tooltip); });
        if (tooltipEveryPass)
            indicator->setTooltip(tooltip);
    };
    const auto overlay = [this](std::unique_ptr<juce::Label>& label, bool on, const char* text)
    {
        if (on)
            zshowIndicator(label, [text] { return zmakeOverlayLabel(text); });
        else
            zhideChild(label.get());
    };

    image(busyImage, bit(0x1u), ZGUIConstant::C_deviceBusyImageData, ZTooltips::ZgetTooltip(c_busyTooltip), false);
    image(muteImage, bit(0x4u), ZGUIConstant::C_deviceMuteImageData, ZTooltips::ZgetTooltip(c_muteTooltip), false);
    overlay(flashingLabel, bit(c_flashingBit), "Flashing");
    if (zsupportsIdentify() && !bit(c_flashingBit))
        zshowChild(&identifyButton);
    else
        zhideChild(&identifyButton);
    overlay(firmwareRecoveryLabel, bit(0x800u), "FW Recovery");
    if (bit(0x1000u))
        zshowIndicator(samplingRateLabel,
                       []
                       {
                           auto label = std::make_unique<juce::Label>();
                           label->setText(ZLabelText::ZgetLabelText(c_samplingRateLabel), juce::dontSendNotification);
                           label->setTooltip(ZTooltips::ZgetTooltip(c_samplingRateTooltip));
                           label->setColour(juce::Label::backgroundColourId, juce::Colours::red);
                           label->setColour(juce::Label::textColourId, juce::Colours::white);
                           return label;
                       });
    else
        zhideChild(samplingRateLabel.get());
    image(firmwareUpgradeFailedImage, bit(0x2000u), ZGUIConstant::C_warningIconImageData,
          ZTooltips::ZgetTooltip(c_upgradeFailedTooltip), false);
    image(ampWarningImage, bit(0x000BC000u), ZGUIConstant::C_warningIconImageData,
          zampTooltip(c_ampWarningLines, word), true);
    image(heatInfoImage, bit(0x00400000u), ZGUIConstant::C_heatInfoIconImageData,
          ZTooltips::ZgetTooltip(c_heatInfoTooltip), true);
    image(heatWarningImage, bit(0x00800000u), ZGUIConstant::C_heatWarningIconImageData,
          ZTooltips::ZgetTooltip(c_heatWarningTooltip), true);
    image(heatErrorImage, bit(0x8u), ZGUIConstant::C_heatErrorIconImageData,
          ZTooltips::ZgetTooltip(c_heatErrorTooltip), true);
    image(ampErrorImage, bit(0x00140000u), ZGUIConstant::C_errorIconImageData, zampTooltip(c_ampErrorLines, word),
          true);
    if (bit(c_loadingBit) && (localStatusFlag & c_loadErrorBit) == 0)
    {
        auto& label = zshowIndicator(loadingLabel, [] { return std::make_unique<juce::Label>(); });
        label.setText(ZLabelText::ZgetLabelText(c_loadingLabel), juce::dontSendNotification);
        label.setTooltip(ZTooltips::ZgetTooltip(c_loadingTooltip));
        label.setColour(juce::Label::backgroundColourId, juce::Colours::white);
        label.setColour(juce::Label::textColourId, juce::Colours::grey);
    }
    else
        zhideChild(loadingLabel.get());
    // Icons are packed from the left, so one that comes or goes moves those after it and the
    // layout has to follow the changes above.
    resized();
}

void ZNVDeviceGUIComponent::zupdateDeviceLocalStatusFlag(juce::uint32 word)
{
    if (word == localStatusFlag)
        return;
    localStatusFlag = word;
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    // Without an identity there is no progress to read, so the bar stays hidden even if the
    // progress bit is set.
    const bool hasIdentity =
        proxy != nullptr && proxy->ZreadDeviceIdentity([](const ZDeviceID* identity) { return identity != nullptr; });
    if ((word & c_progressBit) != 0 && hasIdentity)
    {
        // juce::ProgressBar keeps a reference to the number it is given, not a copy. Writing
        // progressFraction is what moves the bar, and the member must outlive it.
        zshowIndicator(progressBar, [this] { return std::make_unique<juce::ProgressBar>(progressFraction); });
        // Called once directly, so the bar has its value and text at once and not only after the
        // first 100 ms.
        zfollowProgress();
        progressFollower.startTimer(100);
    }
    else
    {
        // With no bar to feed, the timer would only cost time; it starts again when the progress
        // bit returns.
        progressFollower.stopTimer();
        zhideChild(progressBar.get());
    }
    if ((word & c_loadErrorBit) != 0)
    {
        auto& label = zshowIndicator(loadingLabel, [] { return std::make_unique<juce::Label>(); });
        label.setText(ZLabelText::ZgetLabelText(c_loadErrorLabel), juce::dontSendNotification);
        label.setTooltip(ZTooltips::ZgetTooltip(c_loadErrorTooltip));
        label.setColour(juce::Label::backgroundColourId, juce::Colours::red);
        label.setColour(juce::Label::textColourId, juce::Colours::white);
    }
    else
        zhideChild(loadingLabel.get());
    resized();
}

void ZNVDeviceGUIComponent::zfollowProgress()
{
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    // The proxy can be gone while the timer is still running, so the follower ends itself here.
    if (proxy == nullptr || progressBar == nullptr)
    {
        progressFollower.stopTimer();
        return;
    }
    juce::String text;
    // Fraction and text are taken in the same read so that they belong together. Without an
    // identity the result is 0 and an empty text. JUCE draws a value outside 0 to 1 as a bar
    // without a definite position.
    progressFraction = proxy->ZreadDeviceIdentity(
        [&text](const ZDeviceID* identity)
        {
            if (identity == nullptr)
                return 0.0;
            text = identity->deviceLocalProgressText;
            return identity->deviceLocalProgress;
        });
    progressBar->setTextToDisplay(text);
}

// Puts the address first, then the DHCP or fixed suffix, then the remote suffix for a WAN based
// device. With no proxy the fixed suffix stands alone.
juce::String ZNVDeviceGUIComponent::ZgetIPText() const
{
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    juce::String text;
    if (proxy != nullptr)
    {
        // The address is reached through a pointer, so the lock is held from the null test until
        // the bytes have been turned into text.
        std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
        if (proxy->ZgetDeviceIPAddress() != nullptr)
            text = ZUtility::ZconvertIpAddressToString(proxy->ZgetDeviceIPAddress());
    }
    text << ((proxy != nullptr && proxy->ZgetDeviceDHCPEnableFlag())
                 ? juce::String(" (DHCP)")
                 : ZLabelText::ZgetLabelText(ZLABEL_FIXED_IP_SUFFIX));
    if (proxy != nullptr && proxy->ZisWanBasedDevice())
        text << ZLabelText::ZgetLabelText(ZLABEL_REMOTE_SUFFIX);
    return text;
}

void ZNVDeviceGUIComponent::paint(juce::Graphics& g)
{
    auto* device = ZgetPhysicalDevice();
    if (device == nullptr)
        return;
    const int W = getWidth();
    const int H = getHeight();
    auto* proxy = device->ZgetDeviceProxy();
    const juce::String ipText = ZgetIPText();
    const juce::String macText = proxy != nullptr && proxy->ZgetDeviceMacAddress() != nullptr
                                     ? ZUtility::ZconvertMacAddressToString(proxy->ZgetDeviceMacAddress())
                                     : juce::String();
    const juce::String modelText = proxy != nullptr ? proxy->ZgetDeviceModelDescription() : juce::String();
    const juce::String vendorText = device->ZgetDeviceVendor();
    const juce::String versionText = device->ZgetDeviceVersionString();

    borderColour = juce::Colours::transparentBlack;
    ZGUINamedComponent::paint(g);
    // T is the top of the area still free. It starts where the base class stopped painting, or at
    // 17 if that left no position. For T = 17 and H = 200 the background runs from 17 to 198,
    // leaving 2 pixels below.
    int T = paintCursor > 0 ? paintCursor : 17;
    ZFastPaint::ZfillRoundedRectangle(g, {3, T, W - 6, H - T - 2}, 5.0f, tileColour);
    if (deviceImage.isValid())
    {
        g.drawImageAt(deviceImage, (W - 6 - deviceImageWidth) / 2, T + 3);
        if (ZBaseDevice::ZisDanteCapable(device))
        {
            const int x = W - ZGUIConstant::C_danteIconImageWidth - 3;
            g.drawImageAt(ZGUIConstant::C_danteIconImageData, x, T + 3);
            // This bit has no child component: it is read straight from the device at each paint
            // and drawn over the icon just placed.
            if ((ZreadDeviceStatusWord() & c_danteErrorBit) != 0)
                g.drawImageAt(ZGUIConstant::C_danteErrorIconImageData, x, T + 3);
        }
        // The text rows move below the picture. With T = 17 and a picture 60 high, T becomes 83
        // and the five rows start at 83, 98, 113, 128 and 143; without a picture they start at 17.
        T += deviceImageHeight + 6;
    }
    const juce::Font font(c_fontSizeLarge);
    // Captions and values are matched by position, so a new row needs an entry at the same place
    // in both arrays and a higher bound in both loops.
    static const int captions[] = {21, 22, 23, 24, 381}; // "Mac Addr. :" ... "Version :"
    const juce::String values[] = {macText, ipText, modelText, vendorText, versionText};
    for (int k = 0; k < 5; ++k)
        captionTexts[k].Zdraw(g, ZLabelText::ZgetLabelText(captions[k]), font, juce::Colours::lightgrey,
                              {3, T + 15 * k, 90, 15}, juce::Justification::right, true);
    for (int k = 0; k < 5; ++k)
        valueTexts[k].Zdraw(g, values[k], font, juce::Colours::white, {98, T + 15 * k, W - 97, 15},
                            juce::Justification::left, true);
    // A device without a proxy counts as offline and gets the red badge.
    const bool online = proxy != nullptr && proxy->ZisProxyOnline();
    ZFastPaint::ZfillRoundedRectangle(g, {5, 3, 30, 13}, 5.0f, online ? juce::Colours::green : juce::Colours::red);
    badgeText.Zdraw(g, ZLabelText::ZgetLabelText(online ? 25 : 26), font, juce::Colours::white, {6, 3, 26, 13},
                    juce::Justification::centred, false);
}

void ZNVDeviceGUIComponent::resized()
{
    ZGUINamedComponent::resized();
    const int W = getWidth();
    const int H = getHeight();
    // The visible flag alone would also accept indicators that zhideChild has detached, as that
    // leaves the flag set.
    const auto shown = [this](const auto& child)
    { return child != nullptr && child->isVisible() && child->getParentComponent() == this; };
    for (auto* overlay : {flashingLabel.get(), firmwareRecoveryLabel.get()})
        if (overlay != nullptr && overlay->isVisible())
            overlay->setBounds(0, 0, W, H);
    for (auto* label : {samplingRateLabel.get(), loadingLabel.get()})
        if (label != nullptr && label->isVisible())
            label->setBounds(W - ZGUIConstant::C_danteIconImageWidth - 100, 19, 96, 13);
    if (shown(addressConflictLabel))
        addressConflictLabel->setBounds(3, 34, W - 6, 15);
    if (busyImage != nullptr && busyImage->isVisible())
        busyImage->setBounds((W - ZGUIConstant::C_deviceBusyImageWidth) / 2, (H - ZGUIConstant::C_deviceBusyImageHeight) / 2,
                             ZGUIConstant::C_deviceBusyImageWidth, ZGUIConstant::C_deviceBusyImageHeight);
    // The order of this table is the order of the icons from left to right. Entries may be null,
    // as an icon exists only once it has been needed.
    const struct
    {
        juce::ImageComponent* icon;
        int width, height;
    } row[] = {{muteImage.get(), ZGUIConstant::C_deviceMuteImageWidth, ZGUIConstant::C_deviceMuteImageHeight},
               {clockOKImage.get(), ZGUIConstant::C_deviceClockOKImageWidth, ZGUIConstant::C_deviceClockOKImageHeight},
               {clockErrorImage.get(), ZGUIConstant::C_deviceClockErrorImageWidth,
                ZGUIConstant::C_deviceClockErrorImageHeight},
               {firmwareWarningImage.get(), ZGUIConstant::C_warningIconImageWidth,
                ZGUIConstant::C_warningIconImageHeight},
               {firmwareUpgradeFailedImage.get(), ZGUIConstant::C_warningIconImageWidth,
                ZGUIConstant::C_warningIconImageHeight},
               {firmwareErrorImage.get(), ZGUIConstant::C_errorIconImageWidth, ZGUIConstant::C_errorIconImageHeight},
               {ampWarningImage.get(), ZGUIConstant::C_warningIconImageWidth, ZGUIConstant::C_warningIconImageHeight},
               {ampErrorImage.get(), ZGUIConstant::C_errorIconImageWidth, ZGUIConstant::C_errorIconImageHeight},
               {heatInfoImage.get(), ZGUIConstant::C_heatInfoIconImageWidth, ZGUIConstant::C_heatInfoIconImageHeight},
               {heatWarningImage.get(), ZGUIConstant::C_heatWarningIconImageWidth,
                ZGUIConstant::C_heatWarningIconImageHeight},
               {heatErrorImage.get(), ZGUIConstant::C_heatErrorIconImageWidth,
                ZGUIConstant::C_heatErrorIconImageHeight}};
    // One top edge serves all icons, taken from the height of the mute picture. An icon of that
    // height ends 7 pixels above the bottom of the tile.
    const int rowY = H - ZGUIConstant::C_deviceMuteImageHeight - 7;
    int x = 8;
    for (const auto& entry : row)
        if (shown(entry.icon))
        {
            // Only shown icons move x on, so there are no gaps. Two shown icons 20 pixels wide
            // would stand at 8 and 28, whatever hidden ones lie between them in the table.
            entry.icon->setBounds(x, rowY, entry.width, entry.height);
            x += entry.width;
        }
    if (shown(readyStatusLabel))
        readyStatusLabel->setBounds(6, 19, 61, 13);
    // Starts at 37, just right of the online badge, which ends at 35, and stops 3 pixels short of
    // the right edge.
    if (progressBar != nullptr)
        progressBar->setBounds(37, 2, W - 40, 15);
    identifyButton.setBounds(W - 50, H - 30, 40, 20);
}

bool ZNVDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    // An online device gets no items from this method, so it cannot be removed from here. A device
    // without a proxy counts as offline and can be.
    if (menu == nullptr || (proxy != nullptr && proxy->ZisProxyOnline()))
        return true;
    menu->addSeparator();
    // A changed identity the person declined can be asked about again.
    if (proxy != nullptr && proxy->ZisIdentityChanged())
        menu->addItem(c_changedIdentityItem, ZLabelText::ZgetLabelText(ZLABEL_REVIEW_CHANGED_IDENTITY));
    menu->addItem(c_removeItem, ZLabelText::ZgetLabelText(38));
    return true;
}

void ZNVDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    if (itemID == c_changedIdentityItem)
    {
        auto* device = ZgetPhysicalDevice();
        if (auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr)
            proxy->ZaskAboutChangedIdentity();
        return;
    }
    if (itemID == c_removeItem)
    {
        // A listener may take itself off the list during the call. Going backwards with a second
        // test of the index keeps the access within the list even if it has shrunk.
        for (int i = nvListeners.size(); --i >= 0;)
            if (i < nvListeners.size())
                nvListeners.getUnchecked(i)->ZnvComponentDeleteRequestHandler(this);
        return;
    }
    // Items not handled above, the set-up item among them, are left to the base class.
    ZGUINamedComponent::ZperformPopupAction(itemID);
}

void ZNVDeviceGUIComponent::mouseDoubleClick(const juce::MouseEvent&)
{
    // The set-up action may end with this tile deleted. The safe pointer turns null in that case,
    // and the method returns before it touches any member.
    juce::Component::SafePointer<juce::Component> alive(this);
    ZperformPopupAction(c_setupItem);
    if (alive == nullptr)
        return;
    ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentDoubleClickRequestHandler(this); });
}

void ZNVDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    if (button != &identifyButton)
        return;
    // Only listeners are told; no flash command is sent from here. The loop runs backwards for the
    // same reason as in ZperformPopupAction.
    if (auto* device = ZgetPhysicalDevice())
        for (int i = nvListeners.size(); --i >= 0;)
            if (i < nvListeners.size())
                nvListeners.getUnchecked(i)->ZnvComponentLocateDeviceRequestHandler(device);
}

// Decides whether the identify button is offered; without a physical device it never is.
bool ZNVDeviceGUIComponent::zsupportsIdentify() const
{
    const auto* device = ZgetPhysicalDevice();
    return device != nullptr && device->ZcanFlashFrontPanel();
}

void ZNVDeviceGUIComponent::zsendFlashCommand(bool start)
{
    if (auto* device = ZgetPhysicalDevice())
        device->ZsendFlashCommand(start);
}

// Is given the device chosen to flash and brings this tile's device in line with that choice.
// Called on several tiles with the same argument, it starts the chosen device and stops the others
// that are flashing. Null as the choice stops them all.
void ZNVDeviceGUIComponent::ZsetDeviceFlashingState(ZBaseObject* chosenDevice)
{
    const auto* device = ZgetPhysicalDevice();
    if (device == nullptr || !device->ZtakesFlashCommand())
        return;
    const bool chosen = chosenDevice == ZgetPhysicalDevice();
    // The marker for a word not yet applied is no real status, so its bits must not be read as
    // flashing.
    const bool flashing = (statusFlag & c_flashingBit) != 0 && statusFlag != C_notApplied;
    // A command goes out only on a difference: a chosen device that already flashes, or an
    // unchosen one at rest, is sent nothing.
    if (chosen != flashing)
        zsendFlashCommand(chosen);
}

void ZNVDeviceGUIComponent::ZdeviceOnlineStatusChangedHandler(ZComponent*, bool)
{
    // The online badge is drawn by paint() and has no component of its own, so a repaint is
    // enough.
    repaint();
}

// Reads the word from the device itself, as the notice does not carry it. A notice that brings no
// change ends at the comparison.
void ZNVDeviceGUIComponent::ZdeviceStatusFlagChangedHandler(ZComponent*)
{
    const auto word = ZreadDeviceStatusWord();
    if (word != statusFlag)
        zupdateDeviceStatusFlag(word);
}

void ZNVDeviceGUIComponent::ZdeviceLocalStatusFlagChangedHandler(ZComponent*)
{
    const auto word = ZreadLocalStatusWord();
    if (word != localStatusFlag)
    {
        zupdateDeviceLocalStatusFlag(word);
        repaint();
    }
}

void ZNVDeviceGUIComponent::ZdeviceNetworkTestResultChangedHandler(ZComponent*)
{
    repaint();
}

// Status 3 shows the yellow label and status 2 a red one whose text depends on the subnet; any
// other status takes the label off. The label is made at the first call, whatever the status, so
// the later branches can use it without a null test.
void ZNVDeviceGUIComponent::ZdeviceReadyStatusChangedHandler(ZComponent* device, ZorvanDeviceReadyStatus status)
{
    if (readyStatusLabel == nullptr)
    {
        readyStatusLabel = std::make_unique<juce::Label>();
        readyStatusLabel->setFont(juce::Font(c_fontSizeLarge));
        readyStatusLabel->setText(ZLabelText::ZgetLabelText(784), juce::dontSendNotification);
        readyStatusLabel->setColour(juce::Label::backgroundColourId, juce::Colours::yellow);
        readyStatusLabel->setColour(juce::Label::textColourId, juce::Colours::black);
    }
    if ((int) status == 3)
    {
        readyStatusLabel->setTooltip(ZTooltips::ZgetTooltip(175));
        // Text and colours are set again because the label is reused and may still carry the red
        // look of status 2.
        readyStatusLabel->setText(ZLabelText::ZgetLabelText(784), juce::dontSendNotification);
        readyStatusLabel->setColour(juce::Label::backgroundColourId, juce::Colours::yellow);
        readyStatusLabel->setColour(juce::Label::textColourId, juce::Colours::black);
        zshowChild(readyStatusLabel.get());
    }
    else if ((int) status == 2)
    {
        auto* physical = dynamic_cast<ZPhysicalDevice*>(device);
        // Something other than a physical device has no address to compare, so it is treated as
        // being on the same subnet. A physical device has to prove it by a match below.
        bool sameSubnet = physical == nullptr;
        auto* proxy = physical != nullptr ? physical->ZgetDeviceProxy() : nullptr;
        // The address and mask copied under the identity lock.
        unsigned char a[4] = {}, m[4] = {};
        bool known = false;
        if (proxy != nullptr)
        {
            std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
            const unsigned char* address = proxy->ZgetDeviceIPAddress();
            const unsigned char* mask = proxy->ZgetDeviceSubnetMaskAddress();
            // Both address and mask are needed. If either is missing, the search is skipped and a
            // physical device counts as being on another subnet.
            known = address != nullptr && mask != nullptr;
            if (known)
            {
                std::memcpy(a, address, 4);
                std::memcpy(m, mask, 4);
            }
        }
        if (!sameSubnet && known)
            for (const auto& text : ZSystemSetting::C_Singleton.interfaceAddresses)
            {
                unsigned char i[4] = {};
                // An interface entry that does not parse as an address is passed over, and the
                // search goes on with the next.
                if (!ZUtility::ZconvertStringToIPAddress(text, i))
                    continue;
                bool match = true;
                // XOR leaves the differing bits and the mask keeps those of the network part.
                // Interface byte 1 against device byte 2 under mask byte 255 gives 3, so there is
                // no match; under mask byte 0 any pair gives 0. All four bytes must give 0.
                for (int b = 0; b < 4; ++b)
                    match = match && ((i[b] ^ a[b]) & m[b]) == 0;
                if (match)
                {
                    // One matching interface is enough, so the remaining ones need not be looked
                    // at.
                    sameSubnet = true;
                    break;
                }
            }
        if (sameSubnet)
        {
            readyStatusLabel->setText(ZLabelText::ZgetLabelText(782), juce::dontSendNotification);
            readyStatusLabel->setTooltip(ZTooltips::ZgetTooltip(174));
        }
        else
        {
            readyStatusLabel->setText(ZLabelText::ZgetLabelText(785), juce::dontSendNotification);
            readyStatusLabel->setTooltip(ZTooltips::ZgetTooltip(176));
        }
        // Both outcomes of status 2 share the red look; only the text and tooltip tell them apart.
        readyStatusLabel->setColour(juce::Label::backgroundColourId, juce::Colours::red);
        readyStatusLabel->setColour(juce::Label::textColourId, juce::Colours::white);
        zshowChild(readyStatusLabel.get());
    }
    else if (readyStatusLabel->getParentComponent() == this)
        removeChildComponent(readyStatusLabel.get());
    // resized() gives bounds only to a label that is attached, so it has to run after the label
    // has been shown.
    resized();
}
