// The Dante view's strip blocks (names over the channel pins) and the overview's device card.
#include "gui/dante/ZDanteView.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZModalDialog.h"
#include "texts/ZLabelText.h"

namespace
{
// Height of one channel name row; a list is this times its row count thick, so 16 channels take
// 208 pixels.
constexpr int c_pitch = 13;
constexpr int c_setupLabel = 185;

// The comparison is by exact value: only these two constants mean that nothing is drawn, while
// another colour with zero alpha still counts as visible.
bool zvisible(juce::Colour c)
{
    return c != juce::Colours::transparentBlack && c != juce::Colours::transparentWhite;
}

// Detaches without deleting; the smart pointer that holds the child frees it.
void zdropChild(juce::Component& parent, juce::Component* child)
{
    if (child != nullptr)
        parent.removeChildComponent(child);
}
} // namespace

// ---- strip blocks ----

ZDVDanteIOLabelGUIComponent::ZDVDanteIOLabelGUIComponent(ZComponent* model)
    : ZDanteConnectionDetailDeviceGUIComponent(model)
{
}

ZDVDanteIOLabelGUIComponent::~ZDVDanteIOLabelGUIComponent()
{
    zdropChild(*this, nameLabel.get());
    zdropChild(*this, channelList.get());
}

// Null when there is no model or it is of another class, so callers test the result.
ZDanteConnectionDetailDevice* ZDVDanteIOLabelGUIComponent::zdevice() const
{
    return dynamic_cast<ZDanteConnectionDetailDevice*>(dataModel);
}

void ZDVDanteIOLabelGUIComponent::ZobjectInitialize()
{
    // Transmitter pins stand below the names, receiver pins right of them.
    const bool transmit = ztransmitSide();
    // Each strip lays out pins on one side only and leaves the other mode at 0. The margins swap
    // with the direction: 10 and 3 for transmitters, 3 and 10 for receivers.
    inputLayoutMode = transmit ? 0 : 4;
    outputLayoutMode = transmit ? 2 : 0;
    marginX = transmit ? 10 : 3;
    marginY = transmit ? 3 : 10;
    pinStyle = transmit ? ZGUISystemDanteConnectionDetailIO::C_transmitStripStyle
                        : ZGUISystemDanteConnectionDetailIO::C_receiveStripStyle;
    showImage = false;
    baseMinimumWidth = baseMinimumHeight = 50;
    ZDanteConnectionDetailDeviceGUIComponent::ZobjectInitialize();
    // Set after the base call so that this value stands whatever the base stored; the minimum size
    // is computed from here on and becomes the block's size at the end.
    extraHeight = 0;
    zcomputeMinimumSize();
    maximumWidth = maximumHeight = 600;
    positionFromModel = sizeFromModel = false;
    // Clicks on the strip itself fall through to what lies behind it, while its child components
    // still receive them.
    setInterceptsMouseClicks(false, true);
    ZsetComponentSize(minimumWidth, minimumHeight);
}

// Rebuilds the name arrays from the device and hands them to the child labels. It also runs on
// data updates, when the children may not exist, so each is tested before use.
void ZDVDanteIOLabelGUIComponent::zreadLabels()
{
    auto* device = zdevice();
    auto* physical = device != nullptr ? device->ZgetPhysicalDevice() : nullptr;
    channelNames.clearQuick();
    channelLabels.clearQuick();
    if (auto* dante = physical != nullptr ? physical->ZgetNetworkAudio() : nullptr)
    {
        const bool transmit = ztransmitSide();
        const int count = transmit ? dante->ZgetDanteNumOfOutput() : dante->ZgetDanteNumOfInput();
        const auto* names = transmit ? dante->ZgetDanteTransmitChannelNames() : dante->ZgetDanteReceiveChannelNames();
        const auto* labels = transmit ? dante->ZgetDanteTransmitChannelLabels() : nullptr;
        // The shorter of channel count and name list decides: 64 channels with 32 names give 32
        // rows, and no name list gives none.
        for (int k = 0; names != nullptr && k < count && (size_t) k < names->size(); ++k)
        {
            channelNames.add((*names)[(size_t) k]);
            if (labels != nullptr && (size_t) k < labels->size())
                channelLabels.add((*labels)[(size_t) k]);
        }
        // Labels are used for the whole strip or not at all. The list gets a bare pointer and one
        // row count for both arrays, so 5 labels for 8 names would be read past their end; they
        // are dropped and the names show.
        if (channelLabels.size() != channelNames.size())
            channelLabels.clearQuick();
    }
    if (nameLabel != nullptr && device != nullptr)
    {
        nameLabel->text = device->displayLabel;
        nameLabel->repaint();
    }
    if (channelList != nullptr)
    {
        // The list borrows pointers into this block's arrays and copies nothing here, so they must
        // be set again after each rebuild of the arrays.
        channelList->rowCount = channelNames.size();
        channelList->names = channelNames.isEmpty() ? nullptr : channelNames.begin();
        channelList->overrideNames = channelLabels.isEmpty() ? nullptr : channelLabels.begin();
        channelList->repaint();
    }
}

void ZDVDanteIOLabelGUIComponent::ZinstantiateGUIChildObject()
{
    if (zdevice() != nullptr)
    {
        const bool transmit = ztransmitSide();
        // Children are made only when absent, so a repeated call keeps the existing ones and just
        // refreshes their contents.
        if (nameLabel == nullptr)
        {
            nameLabel = std::make_unique<ZRotatableLabel>(juce::String(), ZGUIConstant::C_danteNameBackgroundColour,
                                                          ZGUIConstant::C_danteNameTextColour, 12.0f, transmit ? 0 : 1);
            addAndMakeVisible(nameLabel.get());
        }
        if (channelList == nullptr)
        {
            channelList = std::make_unique<ZRotatableLabelList>();
            channelList->backgroundColour = ZGUIConstant::C_danteIOLabelBackgroundColour;
            channelList->textColour = ZGUIConstant::C_danteIOLabelTextColour;
            // The list takes the opposite rotation of the name label: 1 against 0 on a
            // transmitter, 0 against 1 on a receiver.
            channelList->rotation = transmit ? 1 : 0;
            channelList->justification = transmit ? 1 : 2;
            channelList->rowHeight = c_pitch;
            addAndMakeVisible(channelList.get());
        }
        zreadLabels();
    }
    ZDanteConnectionDetailDeviceGUIComponent::ZinstantiateGUIChildObject();
    // Runs last because the list's thickness depends on the row count that zreadLabels has just
    // set, and new children have no bounds yet.
    resized();
}

void ZDVDanteIOLabelGUIComponent::ZunInstantiateGUIChildObject()
{
    // Both are detached before they are freed. The null pointers left behind make zreadLabels skip
    // them and let a later instantiation build them again.
    zdropChild(*this, nameLabel.get());
    zdropChild(*this, channelList.get());
    nameLabel.reset();
    channelList.reset();
    ZDanteConnectionDetailDeviceGUIComponent::ZunInstantiateGUIChildObject();
}

void ZDVDanteIOLabelGUIComponent::ZobtainDataFromModel()
{
    zreadLabels();
    ZDanteConnectionDetailDeviceGUIComponent::ZobtainDataFromModel();
}

void ZDVDanteIOLabelGUIComponent::paint(juce::Graphics& g)
{
    if (!zvisible(borderColour))
        return;
    g.setColour(borderColour);
    g.drawRoundedRectangle(1.0f, 1.0f, (float) getWidth() - 1.0f, (float) getHeight() - 1.0f, 5.0f, 1.0f);
}

// The base places the pins first, then each keeps its x and moves to the bottom: in a block 150
// high, a pin 12 high with margin 3 lands at y 135.
void ZDVDanteHorTransmitterGUIComponent::resized()
{
    ZDVDanteIOLabelGUIComponent::resized();
    // The row of pins stands its y offset above the bottom edge.
    for (int k = 0; k < ZgetOutputPinCount(); ++k)
        if (auto* pin = ZgetOutputPin(k))
            pin->setTopLeftPosition(pin->getX(), getHeight() - pin->getHeight() - marginY);
    if (nameLabel != nullptr)
        nameLabel->setBounds(1, 1, getWidth() - 2, 29);
    // The list is turned, so its length comes from the block's height: height 200 and 8 channels
    // give 147 by 104.
    if (channelList != nullptr)
        channelList->setBounds(-30, 10, getHeight() - 53, c_pitch * channelList->rowCount);
}

void ZDVDanteVerReceiverGUIComponent::resized()
{
    ZDVDanteIOLabelGUIComponent::resized();
    // Here the name is the turned one and takes its length from the height, while the list below
    // runs along the width.
    if (nameLabel != nullptr)
        nameLabel->setBounds(-1, 1, getHeight() - 2, 29);
    if (channelList != nullptr)
        channelList->setBounds(30, 10, getWidth() - 53, c_pitch * channelList->rowCount);
}

// ---- overview card ----

ZDVDanteOverviewGUIComponent::ZDVDanteOverviewGUIComponent(ZComponent* model)
    : ZDanteConnectionDetailDeviceGUIComponent(model)
{
    if (auto* device = zdevice())
        device->ZaddDetailListener(this);
}

ZDVDanteOverviewGUIComponent::~ZDVDanteOverviewGUIComponent()
{
    // The device is looked up again through dataModel, which must still point to the one the
    // constructor registered with.
    if (auto* device = zdevice())
        device->ZremoveDetailListener(this);
}

ZDanteConnectionDetailDevice* ZDVDanteOverviewGUIComponent::zdevice() const
{
    return dynamic_cast<ZDanteConnectionDetailDevice*>(dataModel);
}

void ZDVDanteOverviewGUIComponent::ZobjectInitialize()
{
    showImage = false;
    inputLayoutMode = outputLayoutMode = 0;
    pinStyle = 0;
    ZDanteConnectionDetailDeviceGUIComponent::ZobjectInitialize();
    // These limits follow the base call so that they replace whatever it stored: the card may be
    // 100 to 300 wide and 70 to 800 high.
    extraHeight = 0;
    baseMinimumWidth = minimumWidth = 100;
    baseMinimumHeight = minimumHeight = 70;
    maximumWidth = 300;
    maximumHeight = 800;
    positionFromModel = sizeFromModel = false;
    baseColour = ZGUIConstant::C_danteOverviewDeviceColour;
}

void ZDVDanteOverviewGUIComponent::ZdanteDeviceDetailUpdatedHandler()
{
    // A repaint is enough, because paint reads names, speeds and clock states from the device each
    // time and caches none of them.
    repaint();
}

bool ZDVDanteOverviewGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu != nullptr)
        menu->addItem(C_setupItem, ZLabelText::ZgetLabelText(c_setupLabel), true, false);
    return true;
}

void ZDVDanteOverviewGUIComponent::ZperformPopupAction(int itemID)
{
    auto* device = zdevice();
    if (itemID != C_setupItem || device == nullptr)
        return;
    // The dialog comes from a replaceable function. No function and a function that returns null
    // are treated alike: a warning is logged and nothing opens.
    juce::Component* dialog = C_setupDialog != nullptr ? C_setupDialog(device) : nullptr;
    if (dialog == nullptr)
    {
        ZLogger::Zlog(ZLOG_WARNING, "ZDanteDeviceSetupDialog is not available; the setup is skipped");
        return;
    }
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(c_setupLabel), true, true, 0);
}

void ZDVDanteOverviewGUIComponent::paint(juce::Graphics& g)
{
    auto* device = zdevice();
    if (device == nullptr)
        return;
    auto* physical = device->ZgetPhysicalDevice();
    // A device without network audio still gets a card, with captions but no interface columns, an
    // empty clock text and a yellow lamp.
    ZNetworkAudioFacet* dante = physical != nullptr ? physical->ZgetNetworkAudio() : nullptr;
    const int W = getWidth(), H = getHeight();
    if (zvisible(baseColour))
    {
        if (gradient)
            g.setGradientFill(juce::ColourGradient(baseColour, (float) W / 2.0f, (float) H / 2.0f, gradientSideColour,
                                                   0.0f, (float) H, true));
        else
            g.setColour(baseColour);
    }
    const int n = dante != nullptr ? dante->ZgetDanteNumOfInterface() : 0;
    // 68 pixels on the left are kept for the captions and 3 on the right. A width of 300 with two
    // interfaces gives (300 - 71) / 2 = 114, so columns start at 68 and 182. The maximum avoids a
    // division by zero without interfaces.
    const int c = (W - 71) / juce::jmax(n, 1);
    int y = 0;
    g.fillRoundedRectangle(0.0f, (float) y, (float) W, (float) (H - y), 5.0f);
    if (zvisible(borderColour))
    {
        g.setColour(borderColour);
        g.drawRoundedRectangle(1.0f, 1.0f, (float) W - 1.0f, (float) H - 1.0f, 5.0f, 1.0f);
    }
    // Name box.
    y = 2;
    g.setColour(ZGUIConstant::C_danteOverviewNameBackgroundColour);
    g.fillRoundedRectangle(3.0f, (float) y, (float) W - 6.0f, 30.0f, 5.0f);
    g.setColour(juce::Colours::grey);
    g.drawRoundedRectangle(3.0f, (float) y, (float) W - 6.0f, 30.0f, 5.0f, 1.0f);
    g.setColour(ZGUIConstant::C_danteNameTextColour);
    g.setFont(ZLookAndFeel::C_fontSizeMedium);
    g.drawFittedText(device->displayLabel, 3, y + 2, W - 6, 30, juce::Justification::centredTop, 2);
    // y is now 34 and is the base of all rows below: captions at 49, 64 and 79, the clock line at
    // 94. The columns use the same offsets, which keeps values level with their captions.
    y += 32;
    // Captions.
    g.setColour(juce::Colours::lightgrey);
    g.setFont(ZLookAndFeel::C_fontSizeLarge);
    const auto right = juce::Justification::centredRight, left = juce::Justification::centredLeft;
    g.drawText(ZLabelText::ZgetLabelText(171), 3, y + 15, 60, 15, right, true);
    g.drawText(ZLabelText::ZgetLabelText(22), 3, y + 30, 60, 15, right, true);
    g.drawText(ZLabelText::ZgetLabelText(350), 3, y + 45, 60, 15, right, true);
    // One column per interface.
    bool sync = false;
    for (int i = 0; i < n; ++i)
    {
        const int x = 68 + i * c;
        g.setColour(juce::Colours::grey);
        g.drawText(ZLabelText::ZgetLabelText(i == 0 ? 348 : 349), x, y - 2, c, 15, left, true);
        g.setColour(juce::Colours::white);
        // An offline interface shows the other lamp and no speed, but its address and clock state
        // are still drawn.
        const bool online = dante->ZgetDanteInterfaceOnline(i);
        const juce::Image& lamp = online ? ZGUIConstant::C_interfaceOnImageData : ZGUIConstant::C_interfaceOffImageData;
        g.drawImage(lamp, x, y + 15, ZGUIConstant::C_interfaceImageWidth, ZGUIConstant::C_interfaceImageHeight, 0, 0,
                    lamp.getWidth(), lamp.getHeight());
        if (online)
            g.drawText(juce::String(dante->ZgetDanteInterfaceSpeed(i)) + "Mbps", x + 30, y + 15, c, 15, left, true);
        g.drawText(ZUtility::ZconvertIpAddressToString(dante->ZgetDanteDeviceIp(i)), x, y + 30, c, 15, left, true);
        g.drawText(dante->ZgetDanteDeviceClockStateName(i), x, y + 45, c, 15, left, true);
        // One interface in state 6 is enough; later ones cannot clear the flag.
        sync = sync || dante->ZgetDanteDeviceClockState(i) == 6;
    }
    // Clock line and lamp.
    const int l = y + 60;
    // The sync flag outranks the servo state name, which shows only when no interface set it.
    const juce::String clock = sync ? juce::String("SYNC")
                                    : (dante != nullptr ? dante->ZgetDanteDeviceClockServoStateName() : juce::String());
    g.setColour(juce::Colours::white);
    g.drawText(clock, 83, l, 55, 15, left, true);
    // The icon starts at 138, where the clock text ends (83 + 55).
    if (dante != nullptr && dante->ZgetDanteDeviceClockPreferredMaster())
    {
        const auto& ready = ZGUIConstant::C_readyIconImageData;
        g.drawImage(ready, 138, l, ZGUIConstant::C_readyIconImageWidth, ZGUIConstant::C_readyIconImageHeight, 0, 0,
                    ready.getWidth(), ready.getHeight());
        g.drawText(ZLabelText::ZgetLabelText(361), 143 + ZGUIConstant::C_readyIconImageWidth, l, 100, 15, left, true);
    }
    // Servo state 3 turns the lamp lime even without the sync flag, so a lime lamp can stand
    // beside a text other than SYNC.
    const bool locked = sync || (dante != nullptr && dante->ZgetDanteDeviceClockServoState() == 3);
    g.setColour(locked ? juce::Colours::lime : juce::Colours::yellow);
    g.fillRoundedRectangle(68.0f, (float) y + 62.0f, 12.0f, 12.0f, 5.0f);
    // Drawn after the contents so that the selection frame lies over them; the drop bars come
    // later still and cover the frame's inner edge.
    if (selectState)
    {
        g.setColour(juce::Colours::red);
        g.drawRoundedRectangle(0.0f, 0.0f, (float) W, (float) H, 5.0f, 4.0f);
    }
    g.setColour(highlight ? ZGUIConstant::C_danteOverviewIOHighlightColour : ZGUIConstant::C_danteOverviewIOColour);
    g.fillPath(*ZGUIConstant::C_danteOverviewIOPath);
    g.setColour(juce::Colours::red);
    if (dropAbove)
        g.fillRoundedRectangle(2.0f, 2.0f, (float) W - 4.0f, 10.0f, 5.0f);
    else if (dropBelow)
        g.fillRoundedRectangle(2.0f, (float) H - 12.0f, (float) W - 4.0f, 10.0f, 5.0f);
}

void ZDVDanteOverviewGUIComponent::mouseDrag(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    // A drag kept inside its window finds its targets only within the container's own component,
    // so the drag runs in the editor's container, where the other cards are.
    juce::DragAndDropContainer* dragContainer = juce::DragAndDropContainer::findParentDragContainerFor(this);
    // With no container above it the card acts as its own, so a drag can still start.
    if (dragContainer == nullptr)
        dragContainer = this;
    // The empty image makes JUCE drag a snapshot of the card.
    dragContainer->startDragging(ZDragAndDropData::ZtoDescription(new ZDragAndDropData(Z_DRAG_DANTE_OVERVIEW, this)),
                                 this, juce::ScaledImage(), false);
}

ZDVDanteOverviewGUIComponent* ZDVDanteOverviewGUIComponent::zdraggedCard(const SourceDetails& details) const
{
    // The kind is what makes the cast below valid: mouseDrag stores a card as the payload of this
    // kind.
    auto* data = ZDragAndDropData::ZfromDescription(details.description, Z_DRAG_DANTE_OVERVIEW);
    return data != nullptr ? static_cast<ZDVDanteOverviewGUIComponent*>(data->payload) : nullptr;
}

bool ZDVDanteOverviewGUIComponent::isInterestedInDragSource(const SourceDetails& details)
{
    auto* card = zdraggedCard(details);
    if (card == nullptr || card == this)
        return false;
    // This query also sets the drop mark, so it has a visible effect. The middle counts as below:
    // at height 71 the half is 35, so y 34 marks above and 35 below.
    dropAbove = details.localPosition.y < getHeight() / 2;
    dropBelow = !dropAbove;
    repaint();
    return true;
}

void ZDVDanteOverviewGUIComponent::itemDragExit(const SourceDetails&)
{
    dropAbove = dropBelow = false;
    repaint();
}

void ZDVDanteOverviewGUIComponent::itemDropped(const SourceDetails& details)
{
    auto* dragged = zdraggedCard(details);
    auto* display = dynamic_cast<ZSelectableDisplay*>(container);
    auto* own = ZgetDataModel();
    // Cleared before the tests below, so that an early return leaves no drop bar on the card.
    dropAbove = dropBelow = false;
    repaint();
    if (dragged == nullptr || display == nullptr || own == nullptr)
        return;
    // The same midpoint as for the mark decides: the upper half takes this card's order, the lower
    // half the next one.
    const int target = own->displayOrder + (details.localPosition.y >= getHeight() / 2 ? 1 : 0);
    // Component and model each hold the order, and both are written together so that they agree.
    auto setOrder = [](ZGUIComponent* gui, int order)
    {
        gui->displayOrder = order;
        if (auto* model = gui->ZgetDataModel())
            model->displayOrder = order;
    };
    juce::Array<ZGUIComponent*> blocks;
    for (auto* child : display->ZgetChildList())
        if (auto* gui = dynamic_cast<ZGUIComponent*>(child); gui != nullptr && gui->ZgetDataModel() != nullptr)
            blocks.add(gui);
    // Makes a gap at the target. With A0 B1 C2 D3 and A dropped on the lower half of C, the target
    // is 3: D moves to 4 and A takes 3, giving B1 C2 A3 D4.
    for (auto* gui : blocks)
        if (gui != dragged && gui->ZgetDataModel()->displayOrder >= target)
            setOrder(gui, gui->ZgetDataModel()->displayOrder + 1);
    setOrder(dragged, target);
    // Orders 0 .. n-1 again in the new sequence.
    const int n = blocks.size();
    // Raising the orders by the count keeps old values, when not negative, clear of the new 0 to
    // n-1. The example becomes B5 C6 A7 D8, then B0 C1 A2 D3.
    for (auto* gui : blocks)
        setOrder(gui, gui->ZgetDataModel()->displayOrder + n);
    juce::Array<ZGUIComponent*> left = blocks;
    for (int k = 0; k < n; ++k)
    {
        ZGUIComponent* lowest = nullptr;
        // The strict comparison lets the earlier child win a tie, so equal orders keep their
        // sequence in the child list.
        for (auto* gui : left)
            if (lowest == nullptr || gui->ZgetDataModel()->displayOrder < lowest->ZgetDataModel()->displayOrder)
                lowest = gui;
        setOrder(lowest, k);
        left.removeFirstMatchingValue(lowest);
    }
    display->largestDisplayOrder = n - 1;
    // Listeners are told last, when the new orders and the display's largest one are in place.
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentParentContainerRepaintRequestHandler(); });
}
