/*
 * Draws the Dante routing grid, where transmit channels are columns, receive channels are rows and
 * a subscription is a small square at their crossing. The editor gives each device a band of
 * columns and a band of rows along the diagonal, while each block spans the whole canvas with its
 * pins shifted by its margins. The stored bands later turn a mouse position into the crossing pin,
 * from which a new link is requested. A click on a square asks the receiving device to drop the
 * subscription and marks the link as pending.
 */
#include "gui/dante/ZDanteView.h"

#include "core/ZLogger.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "model/system/ZSystemIO.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZLink.h"
#include "texts/ZLabelText.h"
#include "model/dante/ZSystemDanteConnectionDetail.h"

namespace
{
// Distance from the start of one pin to the start of the next. It goes together with the 12 pixel
// squares of ZupdatePathPosition and the 12 in zpinAt, so change them together.
constexpr int c_pitch = 13;

// The pin k of count pins from offset holding position p; -1 in a gap or outside.
int zpinAt(int p, int offset, int count)
{
    // Positions below the offset must be refused before the division, which rounds towards zero
    // and would give pin 0 for them. With offset 10 and 4 pins, 22 gives pin 0 and 23 gives pin 1.
    // Position 62 passes this test but yields 4, which the k < count test turns into -1.
    if (p < offset || p > offset + c_pitch * count)
        return -1;
    const int k = (p - offset) / c_pitch;
    return (k < count && p <= offset + c_pitch * k + 12) ? k : -1;
}

ZSystemDanteConnectionDetailIO* zpoint(ZBaseObject* object)
{
    return dynamic_cast<ZSystemDanteConnectionDetailIO*>(object);
}
} // namespace

// ---- grid block ----

ZDVDanteDetailGUIComponent::ZDVDanteDetailGUIComponent(ZComponent* model)
    : ZDanteConnectionDetailDeviceGUIComponent(model)
{
}

ZDVDanteDetailGUIComponent::~ZDVDanteDetailGUIComponent()
{
    if (sameDeviceLabel != nullptr)
        removeChildComponent(sameDeviceLabel.get());
}

void ZDVDanteDetailGUIComponent::ZobjectInitialize()
{
    showImage = false;
    inputLayoutMode = 5;
    outputLayoutMode = 5;
    pinStyle = 3;
    marginX = 10;
    marginY = 10;
    // The layout values are set before this call so that it works with them, and again afterwards
    // so that they hold whatever the call leaves behind.
    ZDanteConnectionDetailDeviceGUIComponent::ZobjectInitialize();
    inputLayoutMode = 5;
    outputLayoutMode = 5;
    pinStyle = 3;
    extraHeight = 0;
    baseMinimumWidth = baseMinimumHeight = 50;
    minimumWidth = minimumHeight = 50;
    // A block grows to the size of the whole canvas, so the upper limit must not hold it back.
    maximumWidth = maximumHeight = 99999999;
    // The editor's layout decides place and size, not the values stored in the model.
    positionFromModel = sizeFromModel = false;
    // The block itself lets clicks through while its children still receive them. The blocks lie
    // on top of one another over the full canvas, so otherwise the top one would catch the clicks
    // meant for the rest.
    setInterceptsMouseClicks(false, true);
}

ZPhysicalDevice* ZDVDanteDetailGUIComponent::ZgetPhysical() const
{
    auto* device = dynamic_cast<ZDanteConnectionDetailDevice*>(dataModel);
    return device != nullptr ? device->ZgetPhysicalDevice() : nullptr;
}

// Can be called again without making a second label. The label covers the area where the device's
// own outputs cross its own inputs.
void ZDVDanteDetailGUIComponent::ZinstantiateGUIChildObject()
{
    if (sameDeviceLabel == nullptr)
    {
        sameDeviceLabel = std::make_unique<juce::Label>(juce::String(), juce::String());
        sameDeviceLabel->setColour(juce::Label::backgroundColourId, juce::Colours::darkgrey);
        sameDeviceLabel->setColour(juce::Label::textColourId, juce::Colours::grey);
        sameDeviceLabel->setFont(juce::Font(10.0f));
        sameDeviceLabel->setJustificationType(juce::Justification::centred);
        sameDeviceLabel->setText(ZLabelText::ZgetLabelText(183), juce::dontSendNotification);
        addAndMakeVisible(sameDeviceLabel.get());
    }
    ZDanteConnectionDetailDeviceGUIComponent::ZinstantiateGUIChildObject();
    // The pins are set to the grid style after the base class call that instantiates the child
    // objects; earlier there might be none to visit.
    zforEachPin([](ZGUIIO* pin) { pin->style = ZGUISystemDanteConnectionDetailIO::C_gridStyle; });
    // Puts the label above the pins; false leaves the keyboard focus where it is.
    sameDeviceLabel->toFront(false);
}

void ZDVDanteDetailGUIComponent::ZunInstantiateGUIChildObject()
{
    if (sameDeviceLabel != nullptr)
    {
        removeChildComponent(sameDeviceLabel.get());
        sameDeviceLabel.reset();
    }
    ZDanteConnectionDetailDeviceGUIComponent::ZunInstantiateGUIChildObject();
}

void ZDVDanteDetailGUIComponent::paint(juce::Graphics&)
{
    if (sameDeviceLabel == nullptr)
        return;
    auto* physical = ZgetPhysical();
    ZNetworkAudioFacet* dante = physical != nullptr ? physical->ZgetNetworkAudio() : nullptr;
    const int w = dante != nullptr ? c_pitch * dante->ZgetDanteNumOfOutput() : 0;
    const int h = dante != nullptr ? c_pitch * dante->ZgetDanteNumOfInput() : 0;
    // The label follows the margins and channel counts at each paint: 2 outputs and 4 inputs make
    // it 26 by 52. Without a Dante device its size is zero and nothing shows.
    sameDeviceLabel->setBounds(marginX, marginY, w, h);
}

ZGUIIO* ZDVDanteDetailGUIComponent::ZgetOutputPinAt(int x) const
{
    // The margin is the start of this block's band, so x can be a canvas position: the blocks sit
    // at (0, 0) and share the canvas coordinates.
    const int k = zpinAt(x, marginX, outputPins.size());
    return k >= 0 ? outputPins.getUnchecked(k) : nullptr;
}

ZGUIIO* ZDVDanteDetailGUIComponent::ZgetInputPinAt(int y) const
{
    const int k = zpinAt(y, marginY, inputPins.size());
    return k >= 0 ? inputPins.getUnchecked(k) : nullptr;
}

// ---- grid editor ----

ZDanteDetailConnectionEditor::ZDanteDetailConnectionEditor(ZBaseContainer* model) : ZBaseEditor(model)
{
    plainBackground = true;
    plainColour = ZGUIConstant::C_editorBackColour;
}

// Pixels for one device's band: the pins plus 23, at least 50, rounded up to a multiple of ten.
// Two channels need 49 and get 50; eight need 127 and get 130.
int ZDanteDetailConnectionEditor::ZbandSize(int channels)
{
    const int need = juce::jmax(50, c_pitch * channels + 23);
    return (need + 9) / 10 * 10;
}

void ZDanteDetailConnectionEditor::ZinstantiateContainerGUIComponent()
{
    // No layout follows here, because each block added has already requested a later one.
    ZDanteViewBlocks::ZinstantiateInOrder(*this, modelContainer);
}

void ZDanteDetailConnectionEditor::ZchildAddedHandler(ZBaseObject* modelChild)
{
    auto* device = dynamic_cast<ZDanteConnectionDetailDevice*>(modelChild);
    if (device == nullptr)
        return;
    auto* gui = ZDanteViewBlocks::Zadd(*this, std::make_unique<ZDVDanteDetailGUIComponent>(device), 420001);
    if (gui == nullptr)
        return;
    gui->ZsetComponentPosition(0, 0);
    // A provisional size; zlayoutDetailChild replaces it with the full canvas size but leaves the
    // position at (0, 0).
    gui->ZsetComponentSize(270, 120);
    gui->ZinstantiateGUIChildObject();
    pendingLayout.Zlater();
}

ZDVDanteDetailGUIComponent* ZDanteDetailConnectionEditor::ZgetBlockAtOrder(int order)
{
    return dynamic_cast<ZDVDanteDetailGUIComponent*>(ZDanteViewBlocks::ZatOrder(*this, order));
}

// Places the bands corner to corner. A device with 8 outputs and 2 inputs, followed by one with 2
// outputs and 8 inputs, gets bands of 130 by 50 at (0, 0) and 50 by 130 at (130, 50), on a canvas
// of 180 by 180. The second block's margins are then 140 and 60.
void ZDanteDetailConnectionEditor::zlayoutDetailChild()
{
    pendingLayout.Zcancel();
    int X = 0, Y = 0;
    juce::Array<ZDVDanteDetailGUIComponent*> blocks;
    laidOut.clear();
    for (auto* each : ZDanteViewBlocks::ZinOrder(*this))
    {
        auto* block = dynamic_cast<ZDVDanteDetailGUIComponent*>(each);
        if (block == nullptr)
            break;
        blocks.add(block);
        block->marginX = X + 10;
        block->marginY = Y + 10;
        auto* physical = block->ZgetPhysical();
        ZNetworkAudioFacet* dante = physical != nullptr ? physical->ZgetNetworkAudio() : nullptr;
        const int width = physical != nullptr ? ZbandSize(dante != nullptr ? dante->ZgetDanteNumOfOutput() : 0) : 50;
        const int height = physical != nullptr ? ZbandSize(dante != nullptr ? dante->ZgetDanteNumOfInput() : 0) : 50;
        // The block is stored twice: once as a bare address to compare with, and once as a pointer
        // that turns null when the block is deleted.
        laidOut.push_back({block, block, {X, Y, width, height}});
        X += width;
        Y += height;
    }
    // A second pass is needed because the block size is the total of all bands, known only now.
    for (auto* block : blocks)
    {
        block->ZsetComponentSize(X, Y);
        // Called directly because JUCE skips resized() when the size is unchanged, and the margins
        // may have moved all the same.
        block->resized();
        block->repaint();
    }
    // This can re-enter the layout through resized(). The nested pass computes the same size, for
    // which JUCE sends no further resize.
    setSize(X, Y);
    // Links come last, since their squares are built from the pin positions.
    for (auto* block : blocks)
        block->zforEachPin(
            [](ZGUIIO* pin)
            {
                if (auto* link = pin->ZgetInputLink())
                    link->ZupdatePathPosition();
                for (auto* link : pin->ZgetOutputLinks())
                    if (link != nullptr)
                        link->ZupdatePathPosition();
            });
}

void ZDanteDetailConnectionEditor::resized()
{
    zlayoutDetailChild();
}

void ZDanteDetailConnectionEditor::ZguiComponentParentContainerRepaintRequestHandler()
{
    zlayoutDetailChild();
    repaint();
}

// Finds the pin that crosses the given one at a mouse position. A receive pin is a row, so only x
// matters and the result is an output; a transmit pin is a column, so only y matters and the
// result is an input. The handler name serves the log text alone.
ZGUISystemDanteConnectionDetailIO* ZDanteDetailConnectionEditor::zlocate(ZBaseObject* object, int x, int y,
                                                                         const char* handler)
{
    auto* pin = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(object);
    if (pin == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteDetailConnectionEditor::") + handler +
                                      ": invalid IO object. Skipped!");
        return nullptr;
    }
    auto* point = zpoint(pin->ZgetDataModel());
    // A point that is both input and output has no single direction to search in.
    if (point == nullptr || point->ZisInOut())
        return nullptr;
    const bool input = point->ZisInput();
    auto* own = pin->ZgetBlock();
    // The bands of the last layout do not overlap, so at most one block has a pin there.
    for (const auto& each : laidOut)
    {
        // The pin's own block is left out, so a device is not linked to itself here. Bands include
        // their start but not their end: with bands 0 to 130 and 130 to 180, position 130 belongs
        // to the second.
        if (each.identity == own || !(input ? each.band.getX() <= x && x < each.band.getRight()
                                            : each.band.getY() <= y && y < each.band.getBottom()))
            continue;
        auto* block = each.block.getComponent();
        // The block may have been deleted since the last layout.
        if (block == nullptr)
            continue;
        auto* found = input ? block->ZgetOutputPinAt(x) : block->ZgetInputPinAt(y);
        if (auto* crossing = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(found))
            return crossing;
    }
    return nullptr;
}

void ZDanteDetailConnectionEditor::ZguiComponentDanteLocateIOObjectRequestHandler(ZBaseObject* pin, int x, int y,
                                                                                  ZBaseObject*& found)
{
    found = zlocate(pin, x, y, "ZguiComponentDanteLocateIOObjectRequestHandler");
}

void ZDanteDetailConnectionEditor::ZguiComponentDanteConnectionRequestHandler(ZBaseObject* object, int x, int y)
{
    auto* crossing = zlocate(object, x, y, "ZguiComponentDanteConnectionRequestHandler");
    auto* pin = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(object);
    if (crossing == nullptr || pin == nullptr)
        return;
    // The drag can start at either end. Direction 1 marks the output, and the other pin then
    // serves as the input.
    auto* output = pin->ZgetDirection() == 1 ? pin : crossing;
    auto* input = output == pin ? crossing : pin;
    auto* source = output->ZgetBlock();
    auto* destination = input->ZgetBlock();
    if (source == nullptr || destination == nullptr)
        return;
    ZGUIIO::ZcreateNewOutputLink(output->ZgetDataModel(), source->ZgetComponentID(),
                                 ZGUIIO::ZgetPointIndex(output->ZgetDataModel()), destination->ZgetComponentID(),
                                 ZGUIIO::ZgetPointIndex(input->ZgetDataModel()));
}

// ---- subscription square ----

ZGUISystemDanteConnectionDetailLink::ZGUISystemDanteConnectionDetailLink(ZComponent* model) : ZGUISystemLink(model)
{
}

void ZGUISystemDanteConnectionDetailLink::zapplyFill()
{
    // A model of another type gives null and gets the normal colour.
    auto* link = dynamic_cast<ZSystemDanteConnectionDetailLink*>(dataModel);
    setFill(juce::FillType(link != nullptr && link->removalPending != 0
                               ? ZGUIConstant::C_danteConnectionLinkInProgressColour
                               : ZGUIConstant::C_danteConnectionLinkColour));
    repaint();
}

void ZGUISystemDanteConnectionDetailLink::ZobjectInitialize()
{
    ZGUISystemLink::ZobjectInitialize();
    zapplyFill();
    zsetStroke(cableColour, 1.0f);
    setInterceptsMouseClicks(true, false);
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
    routeKind = 5;
}

void ZGUISystemDanteConnectionDetailLink::ZrefreshGUIObject()
{
    zapplyFill();
    const bool start = ZupdateStartPointPosition();
    const bool end = ZupdateEndPointPosition();
    // The path is rebuilt here only when neither end reports an update.
    if (!start && !end)
        ZupdatePathPosition();
}

void ZGUISystemDanteConnectionDetailLink::ZsetSelectState(bool selected)
{
    if (selected == selectState)
        return;
    ZGUISystemLink::ZsetSelectState(selected);
    repaint();
}

bool ZGUISystemDanteConnectionDetailLink::ZreConnectGUILinks()
{
    if (!ZGUISystemLink::ZreConnectGUILinks())
        return false;
    // The link now exists, so the mark for a pending link on its destination pin is cleared.
    if (destinationBlock != nullptr)
        if (auto* pin = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(destinationBlock->ZgetInputPin(destinationIndex)))
            ZGUISystemDanteConnectionDetailIO::ZclearPendingLinkIndicator(pin->ZgetDataModel());
    return true;
}

// Takes the column from the source's output pin and the row from the destination's input pin. Pin
// positions are relative to their blocks, so each block's own origin is added. A pin at x 23 and a
// pin at y 60, in blocks at (0, 0), give a 12 by 12 square at (23, 60). If an end is missing, the
// old path stays.
void ZGUISystemDanteConnectionDetailLink::ZupdatePathPosition()
{
    if (sourceBlock == nullptr || destinationBlock == nullptr)
        return;
    auto* s = sourceBlock->ZgetOutputPin(sourceIndex);
    if (s == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUIConnectivityComponent::ZgetOutputPointContainerStartPosition: Error getting "
                                  "Output Point index:" +
                                      juce::String(sourceIndex));
        return;
    }
    auto* d = destinationBlock->ZgetInputPin(destinationIndex);
    if (d == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUIConnectivityComponent::ZgetInputPointContainerStartPosition: Error getting "
                                  "input Point index:" +
                                      juce::String(destinationIndex));
        return;
    }
    const float x = (float) (sourceBlock->getX() + s->getX());
    const float y = (float) (destinationBlock->getY() + d->getY());
    juce::Path square;
    square.addRoundedRectangle(x, y, 12.0f, 12.0f, 4.0f);
    zsetWirePath(square);
}

// A press does nothing here, not even what the base class would do; the click acts on release.
void ZGUISystemDanteConnectionDetailLink::mouseDown(const juce::MouseEvent&) {}

bool ZGUISystemDanteConnectionDetailLink::hitTest(int, int)
{
    // The whole rectangle of the component takes the mouse, including the corners that the rounded
    // shape leaves open.
    return true;
}

// Requests the removal of the subscription instead of deleting the link here. The link leads to
// its destination input point and from there to the receiving device, which is the side that holds
// a Dante subscription.
void ZGUISystemDanteConnectionDetailLink::mouseUp(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    auto* link = dynamic_cast<ZSystemDanteConnectionDetailLink*>(dataModel);
    auto* destination = link != nullptr ? link->destinationComponent : nullptr;
    auto* point = destination != nullptr ? zpoint(destination->ZgetInputPoint(link->destinationIndex)) : nullptr;
    auto* device = point != nullptr ? dynamic_cast<ZDanteConnectionDetailDevice*>(point->ZgetParentComponent())
                                    : nullptr;
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUISystemDanteConnectionDetailLink::mouseUp: Cannot obtain dante information to "
                                  "remove link. Abort!");
        return;
    }
    // The device is told only if its Dante proxy is there, whereas the link is marked as pending
    // in either case. A non-null device implies a non-null link, so the link needs no further
    // test.
    if (auto* physical = device->ZgetPhysicalDevice(); physical != nullptr && physical->ZgetNetworkAudio() != nullptr &&
                                                          physical->ZgetNetworkAudio()->ZhasDanteProxy())
        physical->ZgetNetworkAudio()->ZconfigClearDeviceReceiveChannel((unsigned int) link->destinationIndex);
    // Set before the message, because the listeners run inside that call and read the new state.
    link->removalPending = 1;
    link->sendSynchronousChangeMessage();
}

void ZGUISystemDanteConnectionDetailLink::zhighlightEnds(bool on)
{
    auto* link = ZgetModelLink();
    if (link == nullptr)
        return;
    auto mark = [on](ZIO* io)
    {
        // A point that already has the wanted state is skipped, which spares its listeners a
        // needless message.
        if (auto* point = zpoint(io); point != nullptr && point->removalHighlight != on)
        {
            point->removalHighlight = on;
            point->sendSynchronousChangeMessage();
        }
    };
    if (auto* source = link->sourceComponent)
        mark(sourceKind == 1 ? source->ZgetInputPoint(link->sourceIndex) : source->ZgetOutputPoint(link->sourceIndex));
    if (auto* destination = link->destinationComponent)
        mark(destination->ZgetInputPoint(link->destinationIndex));
}

void ZGUISystemDanteConnectionDetailLink::mouseEnter(const juce::MouseEvent&)
{
    zhighlightEnds(true);
}

void ZGUISystemDanteConnectionDetailLink::mouseExit(const juce::MouseEvent&)
{
    zhighlightEnds(false);
}

namespace
{
template <class T>
ZBaseObject* zmakeDanteTwin(const void* context)
{
    // The void pointer must have been made from a ZBaseObject*, as it is cast straight back to
    // that type. A null context, or an object that is not a ZComponent, gives the new object a
    // null model.
    auto* model = dynamic_cast<ZComponent*>(static_cast<ZBaseObject*>(const_cast<void*>(context)));
    return new T(model);
}
} // namespace

// Adds to the entries already in the list. Each one pairs a class name with the function that
// makes such an object for a model, so a new kind of block needs its own entry to be created this
// way.
void ZappendDanteViewClassCreators(std::vector<ZObjectClassCreator>& classes)
{
    const ZObjectClassCreator creators[] = {
        {"ZDVDanteDetailGUIComponent", &zmakeDanteTwin<ZDVDanteDetailGUIComponent>},
        {"ZGUISystemDanteConnectionDetailLink", &zmakeDanteTwin<ZGUISystemDanteConnectionDetailLink>},
        {"ZDVDanteOverviewGUIComponent", &zmakeDanteTwin<ZDVDanteOverviewGUIComponent>},
        {"ZDVDanteHorTransmitterGUIComponent", &zmakeDanteTwin<ZDVDanteHorTransmitterGUIComponent>},
        {"ZDVDanteVerReceiverGUIComponent", &zmakeDanteTwin<ZDVDanteVerReceiverGUIComponent>},
    };
    classes.insert(classes.end(), std::begin(creators), std::end(creators));
}
