#include "app/panels/ZNetworkViewDisplay.h"

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZTextOr.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZDeviceProxy.h"
#include "texts/ZLabelText.h"

ZNetworkViewDisplay::ZNetworkViewDisplay()
{
    juce::String heading = ZlabelOr(176, "Network View: Devices detected on all network interfaces: ");
    const auto& addresses = ZSystemSetting::C_Singleton.interfaceAddresses;
    if (addresses.isEmpty())
        heading << ZLabelText::ZgetLabelText(ZLABEL_NO_INTERFACE_DETECTED);
    for (const auto& address : addresses)
        heading << "  [" << address << "]";
    informationLabel.setText(heading, juce::dontSendNotification);
    informationLabel.setColour(juce::Label::textColourId, juce::Colours::grey);
    informationLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    informationLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(informationLabel);
    if (auto* manager = ZPhysicalDeviceManager::ZgetInstance())
    {
        manager->ZaddDeviceListener(this);
        manager->ZaddDeviceRemovalListener(this);
    }
}

ZNetworkViewDisplay::~ZNetworkViewDisplay()
{
    stopTimer();
    relayoutLater.Zrevoke();
    if (auto* manager = ZPhysicalDeviceManager::ZgetInstance())
    {
        manager->ZremoveDeviceListener(this);
        manager->ZremoveDeviceRemovalListener(this);
    }
    selection.clear();
    for (auto* tile : ZgetTiles())
    {
        tile->ZremoveGUIComponentListener(this);
        tile->ZremoveNVListener(this);
        removeChildComponent(tile);
    }
}

juce::Array<ZNVDeviceGUIComponent*> ZNetworkViewDisplay::ZgetTiles() const
{
    juce::Array<ZNVDeviceGUIComponent*> tiles;
    for (auto* child : children)
        if (auto* tile = dynamic_cast<ZNVDeviceGUIComponent*>(child))
            tiles.add(tile);
    return tiles;
}

juce::uint64 ZNetworkViewDisplay::ZgetTileDeviceID(ZNVDeviceGUIComponent* tile)
{
    auto* device = tile != nullptr ? tile->ZgetPhysicalDevice() : nullptr;
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    return proxy != nullptr ? proxy->ZgetDeviceID() : 0;
}

bool ZNetworkViewDisplay::ZisTileDeviceOnline(ZNVDeviceGUIComponent* tile)
{
    auto* device = tile != nullptr ? tile->ZgetPhysicalDevice() : nullptr;
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    return proxy != nullptr && proxy->ZisProxyOnline();
}

void ZNetworkViewDisplay::ZaddDisplayListener(ZNetworkViewDisplayListener* listener)
{
    if (listener != nullptr)
        displayListeners.addIfNotAlreadyThere(listener);
}

void ZNetworkViewDisplay::ZremoveDisplayListener(ZNetworkViewDisplayListener* listener)
{
    displayListeners.removeAllInstancesOf(listener);
}

void ZNetworkViewDisplay::zannounce(bool hasSelection)
{
    zcallListeners([hasSelection](ZNetworkViewDisplayListener& l) { l.ZupdateCreateButtonStateHandler(hasSelection); });
}

// ---- children ----

bool ZNetworkViewDisplay::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    auto* object = owned.get();
    auto* tile = dynamic_cast<ZNVDeviceGUIComponent*>(object);
    if (tile == nullptr)
        return false;
    tile->ZaddGUIComponentListener(this);
    tile->ZaddNVListener(this);
    if (!ZBaseContainer::ZaddChild(std::move(owned)))
        return false; // the refused tile went with the call
    addAndMakeVisible(tile);
    zrelayout();
    return true;
}

std::unique_ptr<ZBaseObject> ZNetworkViewDisplay::ZremoveChild(ZBaseObject* object)
{
    auto* tile = dynamic_cast<ZNVDeviceGUIComponent*>(object);
    if (tile == nullptr)
        return {};
    tile->ZsetSelectState(false);
    selection.removeAllInstancesOf(tile);
    tile->ZremoveGUIComponentListener(this);
    tile->ZremoveNVListener(this);
    auto removed = ZBaseContainer::ZremoveChild(object);
    removeChildComponent(tile);
    zrelayout();
    return removed;
}

void ZNetworkViewDisplay::ZdeviceAddedHandler(ZComponent* device)
{
    auto* physical = dynamic_cast<ZPhysicalDevice*>(device);
    if (physical == nullptr)
        return;
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(physical->ZgetNetworkViewGUIObjectID(), nullptr,
                                                                 static_cast<ZComponent*>(physical)));
    auto* tile = dynamic_cast<ZNVDeviceGUIComponent*>(made.get());
    if (tile == nullptr)
        return;
    tile->ZsetComponentSize(C_tileWidth, C_tileHeight);
    ZaddChild(std::move(made));
}

void ZNetworkViewDisplay::ZdeviceRemovedHandler(ZComponent* device)
{
    for (auto* tile : ZgetTiles())
        if (tile->ZgetDataModel() == device)
            ZremoveChild(tile); // the display owns its tiles: a removed tile goes with its device
}

void ZNetworkViewDisplay::ZdeviceDanteAddedHandler(ZComponent*)
{
    startTimer(1);
}

void ZNetworkViewDisplay::timerCallback()
{
    stopTimer();
    for (auto* tile : ZgetTiles())
        tile->ZrefreshGUIObject();
}

// ---- tile requests ----

void ZNetworkViewDisplay::ZnvComponentDeleteRequestHandler(ZBaseObject* object)
{
    if (auto* tile = dynamic_cast<ZNVDeviceGUIComponent*>(object); tile != nullptr && !ZisTileDeviceOnline(tile))
    {
        // The name is taken first: a successful removal deletes the tile.
        const auto name = tile->ZgetComponentName();
        auto* manager = ZPhysicalDeviceManager::ZgetInstance();
        if (manager == nullptr || !manager->ZremoveOfflinePhysicalDevice(ZgetTileDeviceID(tile)))
            ZMessageBox::ZshowWarningMessage(ZliteralOr(30, "Error removing device : ") + name);
    }
    zannounce(!selection.isEmpty());
}

void ZNetworkViewDisplay::ZnvComponentOpenControlRequestHandler(ZBaseObject* device, int x, int y)
{
    zcallListeners([=](ZNetworkViewDisplayListener& l) { l.ZopenDSPDeviceControlRequestHandler(device, x, y); });
}

void ZNetworkViewDisplay::ZnvComponentSimpleDeviceOpenControlRequestHandler(ZBaseObject* device, int x, int y)
{
    zcallListeners([=](ZNetworkViewDisplayListener& l) { l.ZopenSimpleDSPDeviceControlRequestHandler(device, x, y); });
}

void ZNetworkViewDisplay::ZnvComponentLocateDeviceRequestHandler(ZBaseObject* device)
{
    for (auto* tile : ZgetTiles())
        if (ZisTileDeviceOnline(tile))
            tile->ZsetDeviceFlashingState(device);
}

// ---- selection ----

void ZNetworkViewDisplay::ZguiComponentDeSelectRequestHandler(ZBaseObject* object)
{
    auto* tile = dynamic_cast<ZNVDeviceGUIComponent*>(object);
    if (tile == nullptr)
    {
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZNetworkViewDisplay::ZguiComponentDeSelectRequestHandler: Trying to handle non-GUI object. Skipped!");
        return;
    }
    if (selection.contains(tile))
    {
        tile->ZsetSelectState(false);
        selection.removeAllInstancesOf(tile);
    }
    zannounce(!selection.isEmpty());
}

void ZNetworkViewDisplay::ZguiComponentSingleSelectRequestHandler(ZBaseObject* object)
{
    auto* tile = dynamic_cast<ZNVDeviceGUIComponent*>(object);
    if (tile == nullptr || selection.contains(tile))
    {
        zannounce(!selection.isEmpty());
        return;
    }
    for (auto* selected : selection)
        selected->ZsetSelectState(false);
    selection.clear();
    zannounce(false);
    tile->ZsetSelectState(true);
    selection.add(tile);
    zannounce(true);
}

void ZNetworkViewDisplay::ZguiComponentToggleSelectRequestHandler(ZBaseObject* object)
{
    auto* tile = dynamic_cast<ZNVDeviceGUIComponent*>(object);
    if (tile == nullptr)
    {
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZNetworkViewDisplay::ZguiComponentToggleSelectRequestHandler: Trying to handle non-GUI object. Skipped!");
        return;
    }
    if (selection.contains(tile))
    {
        tile->ZsetSelectState(false);
        selection.removeAllInstancesOf(tile);
    }
    else
    {
        tile->ZsetSelectState(true);
        selection.add(tile);
    }
    zannounce(!selection.isEmpty());
}

void ZNetworkViewDisplay::ZguiComponentClearSelectionHandler(ZBaseObject*)
{
    zannounce(!selection.isEmpty());
}

void ZNetworkViewDisplay::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    for (auto* selected : selection)
        selected->ZsetSelectState(false);
    selection.clear();
    zannounce(false);
}

// ---- layout ----

void ZNetworkViewDisplay::resized()
{
    informationLabel.setBounds(20, 2, getWidth() - 120, 15);
}

void ZNetworkViewDisplay::ZholdLayout()
{
    ++layoutHold;
}

void ZNetworkViewDisplay::ZreleaseLayout()
{
    if (layoutHold > 0 && --layoutHold == 0 && layoutPending)
    {
        layoutPending = false;
        zlayoutChild();
        repaint();
    }
}

void ZNetworkViewDisplay::zrelayout()
{
    if (layoutHold > 0)
    {
        layoutPending = true;
        return;
    }
    relayoutLater.Zsignal();
}

void ZNetworkViewDisplay::zrelayoutNow()
{
    zlayoutChild();
    repaint();
}

void ZNetworkViewDisplay::zlayoutChild()
{
    const int W = layoutWidth, H = layoutHeight;
    int x = 20, rowTop = 35, nextRowTop = 20;
    for (auto* tile : ZgetTiles())
    {
        const int w = tile->ZgetComponentWidth();
        const int h = tile->ZgetComponentHeight();
        int nextX;
        if (x + w + 20 > W - 25)
        {
            tile->ZsetComponentPosition(20, nextRowTop);
            tile->setBounds(20, nextRowTop, w, h);
            rowTop = nextRowTop;
            nextX = 20 + 15;
        }
        else
        {
            tile->ZsetComponentPosition(x, rowTop);
            tile->setBounds(x, rowTop, w, h);
            nextX = x + 15;
        }
        x = nextX + w;
        nextRowTop = juce::jmax(nextRowTop, rowTop + h + 10);
    }
    if (nextRowTop <= H)
        setBounds(0, 0, W - 5, H - 5);
    else
        setBounds(0, 0, W - 25, nextRowTop);
}
