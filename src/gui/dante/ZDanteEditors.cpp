// The Dante view's overview of device cards and its two channel strips, and the steps all four
// Dante editors share.
#include "gui/dante/ZDanteView.h"

#include <algorithm>
#include <vector>

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "gui/foundation/ZGUIConstant.h"

namespace
{
constexpr int c_noGUIObject = 9999999;

// The Dante side of the block's physical device; null without either.
ZNetworkAudioFacet* zdanteOf(ZGUIComponent* block)
{
    auto* device = block != nullptr ? dynamic_cast<ZDanteConnectionDetailDevice*>(block->ZgetDataModel()) : nullptr;
    auto* physical = device != nullptr ? device->ZgetPhysicalDevice() : nullptr;
    return physical != nullptr ? physical->ZgetNetworkAudio() : nullptr;
}
} // namespace

// ---- shared steps ----

ZDanteConnectionDetailDeviceGUIComponent* ZDanteViewBlocks::ZatOrder(ZSelectableDisplay& display, int order)
{
    // If two blocks share an order, the first in child order wins, the same choice that ZinOrder
    // makes.
    for (auto* child : display.ZgetChildList())
        if (auto* block = dynamic_cast<ZDanteConnectionDetailDeviceGUIComponent*>(child))
            if (auto* model = block->ZgetDataModel(); model != nullptr && model->displayOrder == order)
                return block;
    return nullptr;
}

// A gap in the orders ends the result. Orders 0, 1, 1, 3 give two blocks: the second 1 is skipped
// because the list already holds two, and 3 is greater than 2, so the loop stops there.
juce::Array<ZDanteConnectionDetailDeviceGUIComponent*> ZDanteViewBlocks::ZinOrder(ZSelectableDisplay& display)
{
    // One pass over the children, then the run of orders 0, 1, 2, ... (the first block of each order).
    std::vector<std::pair<int, int>> orders; // display order, child index
    const auto& children = display.ZgetChildList();
    for (int i = 0; i < children.size(); ++i)
        if (auto* block = dynamic_cast<ZDanteConnectionDetailDeviceGUIComponent*>(children[i]))
            if (auto* model = block->ZgetDataModel(); model != nullptr && model->displayOrder >= 0)
                orders.emplace_back(model->displayOrder, i);
    // Pairs compare by order first and child index second, so among equal orders the earliest
    // child comes first.
    std::sort(orders.begin(), orders.end());
    juce::Array<ZDanteConnectionDetailDeviceGUIComponent*> blocks;
    for (const auto& [order, index] : orders)
        if (order == blocks.size())
            blocks.add(dynamic_cast<ZDanteConnectionDetailDeviceGUIComponent*>(children[index]));
        else if (order > blocks.size())
            break;
    return blocks;
}

// Hands the block over to the editor and returns a plain pointer to it, which is valid only as
// long as the editor keeps the block. Returns null when there is no block or the editor does not
// accept it.
ZDanteConnectionDetailDeviceGUIComponent*
ZDanteViewBlocks::Zadd(ZBaseEditor& editor, std::unique_ptr<ZDanteConnectionDetailDeviceGUIComponent> block,
                       int objectID)
{
    if (block == nullptr)
        return nullptr;
    block->objectID = objectID;
    // Set ahead of ZobjectInitialize so that the container is already known during initialisation.
    block->container = static_cast<ZComponent*>(&editor);
    block->ZobjectInitialize();
    block->guiObjectID = c_noGUIObject;
    // Taken before the move, which leaves the unique_ptr empty.
    auto* gui = block.get();
    if (!editor.ZaddChild(std::move(block)))
        return nullptr;
    // This registration is how a block's select and repaint requests reach the editor. It comes
    // last, so a block that was not accepted gets no listener.
    gui->ZaddGUIComponentListener(&editor);
    return gui;
}

void ZDanteViewBlocks::ZinstantiateInOrder(ZBaseEditor& editor, ZBaseContainer* model)
{
    if (model == nullptr)
        return;
    // A copy is sorted, which leaves the model's own child order alone. The stable sort keeps
    // children with equal display orders in their model order.
    juce::Array<ZBaseObject*> ordered = model->ZgetChildList();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ZBaseObject* a, const ZBaseObject* b) { return a->displayOrder < b->displayOrder; });
    for (auto* child : ordered)
        editor.ZchildAddedHandler(child);
}

// ---- strips ----

ZDanteStripEditor::ZDanteStripEditor(ZBaseContainer* model, bool acrossTheTop) : ZBaseEditor(model), across(acrossTheTop)
{
    plainBackground = true;
    plainColour = ZGUIConstant::C_editorBackColour;
}

void ZDanteStripEditor::ZinstantiateContainerGUIComponent()
{
    ZDanteViewBlocks::ZinstantiateInOrder(*this, modelContainer);
    // Each added block has asked for a later layout; running it here places them all at once and
    // cancels that request.
    zlayoutPanelChild();
}

void ZDanteStripEditor::ZchildAddedHandler(ZBaseObject* modelChild)
{
    auto* device = dynamic_cast<ZDanteConnectionDetailDevice*>(modelChild);
    if (device == nullptr)
        return;
    // The derived strip supplies the kind of block and its object ID, so the steps here serve both
    // strips.
    auto* block = ZDanteViewBlocks::Zadd(*this, zmakeBlock(device), zblockObjectID());
    if (block == nullptr)
        return;
    block->ZinstantiateGUIChildObject();
    pendingLayout.Zlater();
}

// Lines the blocks up end to end along the strip. In the horizontal strip, blocks 60 and 90 wide
// go to x 0 and x 60, and the strip becomes 170 wide with its 20 spare pixels.
void ZDanteStripEditor::zlayoutPanelChild()
{
    pendingLayout.Zcancel();
    // The strip's thickness, held between 50 and 600. A block that needs more than this still gets
    // its own minimum below.
    const int side = juce::jlimit(50, 600, across ? getHeight() : getWidth());
    int along = 0;
    // Each block is as long as its pins need, so it follows its grid band when channels fall.
    for (auto* block : ZDanteViewBlocks::ZinOrder(*this))
    {
        const int length = across ? block->minimumWidth : block->minimumHeight;
        if (across)
        {
            block->ZsetComponentPosition(along, 0);
            block->ZsetComponentSize(length, juce::jmax(side, block->minimumHeight));
        }
        else
        {
            block->ZsetComponentPosition(0, along);
            block->ZsetComponentSize(juce::jmax(side, block->minimumWidth), length);
        }
        along += length;
    }
    // setSize calls resized(), which runs this layout again. The comparison ends that loop, since
    // the second pass finds the length already right.
    if (across && along + 20 != getWidth())
        setSize(along + 20, side);
    else if (!across && along + 20 != getHeight())
        setSize(side, along + 20);
}

void ZDanteStripEditor::resized()
{
    zlayoutPanelChild();
}

void ZDanteStripEditor::ZguiComponentParentContainerRepaintRequestHandler()
{
    // A block sends this request after its model changed, so its channel count and minimum length
    // may differ now.
    zlayoutPanelChild();
    repaint();
}

// ---- device positions ----

ZDanteDevicePositionEditor::ZDanteDevicePositionEditor(ZBaseContainer* model) : ZBaseEditor(model)
{
    plainBackground = true;
    plainColour = ZGUIConstant::C_editorBackColour;
}

void ZDanteDevicePositionEditor::ZinstantiateContainerGUIComponent()
{
    ZDanteViewBlocks::ZinstantiateInOrder(*this, modelContainer);
    zlayoutPanelChild();
}

void ZDanteDevicePositionEditor::ZguiComponentParentContainerRepaintRequestHandler()
{
    zlayoutPanelChild();
    repaint();
}

ZDanteConnectionDetailDeviceGUIComponent* ZDanteDevicePositionEditor::zgetChildByName(const juce::String& name)
{
    for (auto* child : ZgetChildList())
        if (auto* block = dynamic_cast<ZDanteConnectionDetailDeviceGUIComponent*>(child))
        {
            auto* physical = zdanteOf(block);
            // A block without a Dante device counts as having an empty name, so an empty search
            // text would find it. Callers should rule out empty names first, as
            // zshowSelectedDeviceLink does.
            if ((physical != nullptr ? physical->ZgetDanteDeviceName() : juce::String()) == name)
                return block;
        }
    return nullptr;
}

void ZDanteDevicePositionEditor::resized()
{
    zlayoutPanelChild();
}

// ---- overview ----

ZDanteOverviewEditor::ZDanteOverviewEditor(ZBaseContainer* model) : ZDanteDevicePositionEditor(model) {}

ZDanteOverviewEditor::~ZDanteOverviewEditor()
{
    zremoveConnectors();
    panelListeners.clear();
}

void ZDanteOverviewEditor::ZchildAddedHandler(ZBaseObject* modelChild)
{
    auto* device = dynamic_cast<ZDanteConnectionDetailDevice*>(modelChild);
    if (device == nullptr)
        return;
    auto* card = ZDanteViewBlocks::Zadd(*this, std::make_unique<ZDVDanteOverviewGUIComponent>(device), 420000);
    if (card == nullptr)
        return;
    card->ZsetComponentSize(270, 120);
    card->ZinstantiateGUIChildObject();
    pendingLayout.Zlater();
}

void ZDanteOverviewEditor::ZchildRemovedHandler(ZBaseObject* modelChild)
{
    ZDanteDevicePositionEditor::ZchildRemovedHandler(modelChild);
    // Runs after the base class has handled the removal, so that the remaining cards move up and
    // the links are drawn for their new places.
    zlayoutPanelChild();
}

void ZDanteOverviewEditor::ZguiComponentParentContainerRepaintRequestHandler()
{
    zlayoutPanelChild();
    repaint();
    // A listener may remove itself or others during its call. Walking backwards and testing the
    // index again keeps getUnchecked within the array. The listeners are told after the layout,
    // when the cards are already in place.
    for (int i = panelListeners.size(); --i >= 0;)
        if (i < panelListeners.size())
            panelListeners.getUnchecked(i)->ZdanteConnectionPanelComponentReorderedHandler();
}

// Stacks the cards from y 10 with 20 pixels between them. Three cards 120 high land at 10, 150 and
// 290, and the editor becomes 430 high.
void ZDanteOverviewEditor::zlayoutPanelChild()
{
    pendingLayout.Zcancel();
    int y = 10;
    for (auto* card : ZDanteViewBlocks::ZinOrder(*this))
    {
        card->ZsetComponentPosition(5, y);
        y += card->getHeight() + 20;
    }
    if (y != getHeight())
        setSize(320, y);
    // The connector paths are built from card positions, so they have to be redrawn after each
    // move.
    zshowSelectedDeviceLink();
}

void ZDanteOverviewEditor::zremoveConnectors()
{
    // The array owns the connectors and the editor merely shows them, so they leave the editor
    // before clear() deletes them.
    for (auto* connector : connectors)
        removeChildComponent(connector);
    connectors.clear();
}

// Resets the card alone. The connectors stay, so callers remove them as a separate step.
void ZDanteOverviewEditor::zdeselectCard()
{
    if (selectedCard == nullptr)
        return;
    selectedCard->ZsetSelectState(false);
    selectedCard->highlight = false;
    selectedCard->repaint();
    selectedCard = nullptr;
}

void ZDanteOverviewEditor::ZguiComponentSingleSelectRequestHandler(ZBaseObject* object)
{
    ZDanteDevicePositionEditor::ZguiComponentSingleSelectRequestHandler(object);
    // Selecting the same card again keeps its links as they are.
    if (object != nullptr && object == selectedCard)
        return;
    if (selectedCard != nullptr)
    {
        selectedCard->ZsetSelectState(false);
        selectedCard->highlight = false;
        selectedCard->repaint();
    }
    // An object that is not an overview card gives null here. The selection is then empty, and the
    // call below just removes the old links.
    selectedCard = dynamic_cast<ZDVDanteOverviewGUIComponent*>(object);
    if (selectedCard != nullptr)
        selectedCard->ZsetSelectState(true);
    zshowSelectedDeviceLink();
}

void ZDanteOverviewEditor::ZguiComponentToggleSelectRequestHandler(ZBaseObject* object)
{
    // Toggling anything but the selected card is a plain selection, which keeps at most one card
    // selected.
    if (object != selectedCard || object == nullptr)
    {
        ZguiComponentSingleSelectRequestHandler(object);
        return;
    }
    ZDanteDevicePositionEditor::ZguiComponentToggleSelectRequestHandler(object);
    zdeselectCard();
    zremoveConnectors();
}

void ZDanteOverviewEditor::ZguiComponentDeSelectRequestHandler(ZBaseObject* object)
{
    ZDanteDevicePositionEditor::ZguiComponentDeSelectRequestHandler(object);
    if (object != nullptr && object == selectedCard)
        zdeselectCard();
    else
        ZLogger::Zlog(ZLOG_WARNING, "ZDanteOverviewEditor::ZguiComponentDeSelectRequestHandler: Trying to handle non "
                                    "selected object. Skipped!");
    zremoveConnectors();
}

void ZDanteOverviewEditor::mouseUp(const juce::MouseEvent& event)
{
    ZDanteDevicePositionEditor::mouseUp(event);
    // In a JUCE mouseUp the modifiers still include the button being released, so this holds for a
    // left click on the editor.
    if (event.mods.isLeftButtonDown() && selectedCard != nullptr)
    {
        ZDanteDevicePositionEditor::ZguiComponentDeSelectRequestHandler(selectedCard);
        zdeselectCard();
        zremoveConnectors();
    }
}

// Rebuilds the links from nothing: it collects the cards that send to the selected device or
// receive from it, highlights them and draws one connector to each. Devices are matched by their
// Dante names, taken from the receive channels' connection names.
void ZDanteOverviewEditor::zshowSelectedDeviceLink()
{
    zremoveConnectors();
    if (selectedCard == nullptr)
        return;
    juce::Array<ZDanteConnectionDetailDeviceGUIComponent*> related;
    auto* selected = zdanteOf(selectedCard);
    // The devices the selected one receives from.
    const int inputs = selected != nullptr ? selected->ZgetDanteNumOfInput() : 0;
    for (int k = 0; k < inputs; ++k)
    {
        juce::String device, channel;
        ZUtility::ZbreakDanteConnectionName(selected->ZgetDanteReceiveConnectionName(k), device, channel);
        if (device.isNotEmpty())
            if (auto* card = zgetChildByName(device))
                related.addIfNotAlreadyThere(card);
    }
    // The devices that receive from the selected one.
    const juce::String name = selected != nullptr ? selected->ZgetDanteDeviceName() : juce::String();
    for (auto* child : ZgetChildList())
    {
        auto* card = dynamic_cast<ZDVDanteOverviewGUIComponent*>(child);
        // Cards already found as senders are skipped, so their highlight is not switched off and
        // they are not added twice.
        if (card == nullptr || card == selectedCard || related.contains(card))
            continue;
        card->highlight = false;
        card->repaint();
        auto* physical = zdanteOf(card);
        const int n = physical != nullptr ? physical->ZgetDanteNumOfInput() : 0;
        // With an unnamed selection the loop does not run, so an unsubscribed channel's empty
        // device name cannot match it.
        for (int k = 0; k < n && name.isNotEmpty(); ++k)
        {
            juce::String device, channel;
            ZUtility::ZbreakDanteConnectionName(physical->ZgetDanteReceiveConnectionName(k), device, channel);
            if (device == name)
            {
                related.add(card);
                // One matching channel is enough to relate the two devices.
                break;
            }
        }
    }
    selectedCard->highlight = true;
    selectedCard->repaint();
    const auto from = getLocalPoint(selectedCard, juce::Point<int>());
    for (auto* block : related)
    {
        auto* card = dynamic_cast<ZDVDanteOverviewGUIComponent*>(block);
        if (card == nullptr)
            continue;
        card->highlight = true;
        card->repaint();
        const auto to = getLocalPoint(card, juce::Point<int>());
        juce::Path route;
        // The line leaves the right side of one card, runs down or up beside the stack and enters
        // the other card. For card origins (5, 10) and (5, 150) it passes (271, 60), (290, 60),
        // (290, 200) and (271, 200), which is within the 320 pixel width.
        route.startNewSubPath((float) from.x + 266.0f, (float) from.y + 50.0f);
        route.lineTo((float) from.x + 285.0f, (float) from.y + 50.0f);
        route.lineTo((float) to.x + 285.0f, (float) to.y + 50.0f);
        route.lineTo((float) to.x + 266.0f, (float) to.y + 50.0f);
        auto* connector = connectors.add(std::make_unique<juce::DrawablePath>());
        connector->setPath(route.createPathWithRoundedCorners(10.0f));
        // The route is an open path; without a transparent fill the area it encloses would be
        // painted too.
        connector->setFill(juce::Colours::transparentBlack);
        connector->setStrokeFill(ZGUIConstant::C_danteOverviewLinkColour);
        connector->setStrokeThickness(1.0f);
        addAndMakeVisible(connector);
    }
}
