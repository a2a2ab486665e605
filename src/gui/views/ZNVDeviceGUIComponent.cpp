#include "gui/views/ZNVDeviceGUIComponent.h"

#include "core/ZImageDecoder.h"
#include "gui/foundation/ZFastPaint.h"
#include "gui/foundation/ZGUIConstant.h"

#include "BinaryData.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "texts/ZLabelText.h"
#include "texts/ZTooltips.h"

#include <cstring>
#include <mutex>

namespace
{
constexpr int c_setupItem = 3;
constexpr int c_removeItem = 15;
constexpr int c_identifyTooltip = 221;
constexpr float c_fontSizeLarge = 15.0f;
constexpr juce::uint32 c_flashingBit = 0x00000002u;

// A built-in picture, decoded once and kept by the framework's image cache under its name.
juce::Image zloadBuiltInImage(const juce::String& name)
{
    if (name.isEmpty())
        return {};
    const juce::int64 key =
        (juce::int64) juce::DefaultHashFunctions::generateHash(name, std::numeric_limits<int>::max());
    if (auto cached = juce::ImageCache::getFromHashCode(key); cached.isValid())
        return cached;
    int size = 0;
    const char* data = BinaryData::getNamedResource(name.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    auto image = ZImageDecoder::ZdecodeImage(data, (size_t) size);
    if (image.isValid())
        juce::ImageCache::addImageToCache(image, key);
    return image;
}
} // namespace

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
    if (auto* device = ZgetPhysicalDevice())
        device->ZremoveStatusListener(this);
    identifyButton.removeListener(this);
    deviceImage = {};
    progressBar.reset();
    readyStatusLabel.reset();
}

ZPhysicalDevice* ZNVDeviceGUIComponent::ZgetPhysicalDevice() const
{
    return dynamic_cast<ZPhysicalDevice*>(ZgetDataModel());
}

void ZNVDeviceGUIComponent::ZobjectInitialize()
{
    ZGUINamedComponent::ZobjectInitialize();
    positionFromModel = false;
    sizeFromModel = false;
    statusFlag = C_notApplied;
    localStatusFlag = C_notApplied;
}

juce::uint32 ZNVDeviceGUIComponent::ZreadDeviceStatusWord() const
{
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    if (proxy == nullptr)
        return 0u;
    return proxy->ZreadDeviceIdentity([](const ZDeviceID* identity)
                                      { return identity != nullptr ? identity->deviceIDStatusFlag : 0u; });
}

juce::uint32 ZNVDeviceGUIComponent::ZreadLocalStatusWord() const
{
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    if (proxy == nullptr)
        return 0u;
    return proxy->ZreadDeviceIdentity([](const ZDeviceID* identity)
                                      { return identity != nullptr ? identity->deviceLocalStatusFlag : 0u; });
}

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
        const auto word = ZreadDeviceStatusWord();
        if (word != statusFlag)
            zupdateDeviceStatusFlag(word);
        const auto local = ZreadLocalStatusWord();
        if (local != localStatusFlag)
            zupdateDeviceLocalStatusFlag(local);
        if (zsupportsIdentify() && (statusFlag & c_flashingBit) == 0)
            zshowChild(&identifyButton);
        else if (identifyButton.getParentComponent() == this)
            removeChildComponent(&identifyButton);
    }
    ZGUINamedComponent::ZobtainDataFromModel();
}

void ZNVDeviceGUIComponent::zupdateDeviceStatusFlag(juce::uint32 word)
{
    statusFlag = word;
    resized();
}

void ZNVDeviceGUIComponent::zupdateDeviceLocalStatusFlag(juce::uint32 word)
{
    localStatusFlag = word;
    resized();
}

juce::String ZNVDeviceGUIComponent::ZgetIPText() const
{
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    juce::String text;
    if (proxy != nullptr)
    {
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
    int T = paintCursor > 0 ? paintCursor : 17;
    ZFastPaint::ZfillRoundedRectangle(g, {3, T, W - 6, H - T - 2}, 5.0f, tileColour);
    if (deviceImage.isValid())
    {
        g.drawImageAt(deviceImage, (W - 6 - deviceImageWidth) / 2, T + 3);
        T += deviceImageHeight + 6;
    }
    const juce::Font font(c_fontSizeLarge);
    static const int captions[] = {21, 22, 23, 24, 381}; // "Mac Addr. :" ... "Version :"
    const juce::String values[] = {macText, ipText, modelText, vendorText, versionText};
    for (int k = 0; k < 5; ++k)
        captionTexts[k].Zdraw(g, ZLabelText::ZgetLabelText(captions[k]), font, juce::Colours::lightgrey,
                              {3, T + 15 * k, 90, 15}, juce::Justification::right, true);
    for (int k = 0; k < 5; ++k)
        valueTexts[k].Zdraw(g, values[k], font, juce::Colours::white, {98, T + 15 * k, W - 97, 15},
                            juce::Justification::left, true);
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
    if (readyStatusLabel != nullptr && readyStatusLabel->getParentComponent() == this)
        readyStatusLabel->setBounds(6, 19, 61, 13);
    if (progressBar != nullptr)
        progressBar->setBounds(37, 2, W - 40, 15);
    identifyButton.setBounds(W - 50, H - 30, 40, 20);
}

bool ZNVDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    if (menu == nullptr || (proxy != nullptr && proxy->ZisProxyOnline()))
        return true;
    menu->addSeparator();
    menu->addItem(c_removeItem, ZLabelText::ZgetLabelText(38));
    return true;
}

void ZNVDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    if (itemID == c_removeItem)
    {
        for (int i = nvListeners.size(); --i >= 0;)
            if (i < nvListeners.size())
                nvListeners.getUnchecked(i)->ZnvComponentDeleteRequestHandler(this);
        return;
    }
    ZGUINamedComponent::ZperformPopupAction(itemID);
}

void ZNVDeviceGUIComponent::mouseDoubleClick(const juce::MouseEvent&)
{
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
    if (auto* device = ZgetPhysicalDevice())
        for (int i = nvListeners.size(); --i >= 0;)
            if (i < nvListeners.size())
                nvListeners.getUnchecked(i)->ZnvComponentLocateDeviceRequestHandler(device);
}

void ZNVDeviceGUIComponent::ZsetDeviceFlashingState(ZBaseObject* chosenDevice)
{
    if (!zsupportsIdentify())
        return;
    const bool chosen = chosenDevice == ZgetPhysicalDevice();
    const bool flashing = (statusFlag & c_flashingBit) != 0 && statusFlag != C_notApplied;
    if (chosen != flashing)
        zsendFlashCommand(chosen);
}

void ZNVDeviceGUIComponent::ZdeviceOnlineStatusChangedHandler(ZComponent*, bool)
{
    repaint();
}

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
        readyStatusLabel->setText(ZLabelText::ZgetLabelText(784), juce::dontSendNotification);
        readyStatusLabel->setColour(juce::Label::backgroundColourId, juce::Colours::yellow);
        readyStatusLabel->setColour(juce::Label::textColourId, juce::Colours::black);
        zshowChild(readyStatusLabel.get());
    }
    else if ((int) status == 2)
    {
        auto* physical = dynamic_cast<ZPhysicalDevice*>(device);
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
                if (!ZUtility::ZconvertStringToIPAddress(text, i))
                    continue;
                bool match = true;
                for (int b = 0; b < 4; ++b)
                    match = match && ((i[b] ^ a[b]) & m[b]) == 0;
                if (match)
                {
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
        readyStatusLabel->setColour(juce::Label::backgroundColourId, juce::Colours::red);
        readyStatusLabel->setColour(juce::Label::textColourId, juce::Colours::white);
        zshowChild(readyStatusLabel.get());
    }
    else if (readyStatusLabel->getParentComponent() == this)
        removeChildComponent(readyStatusLabel.get());
    resized();
}
