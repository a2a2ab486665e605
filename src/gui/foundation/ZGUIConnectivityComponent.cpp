/*
 * Builds a block's pins from its model's points, places them along the edges, draws labels and pin
 * shapes, and relays pin requests to the block's listeners. ZobjectInitialize makes the first set
 * of pins; ZobtainDataFromModel later has zreConstructIOPoints swap pins in and out when the model
 * has changed, then attaches them, lays them out and moves the wires of the pins it kept. Slot i
 * of a list belongs to point i of the model, and a point for which no pin could be made leaves a
 * null there, so code walking the lists tests each entry. Drawing spans two calls: paint decides
 * whether the block draws its pins itself, and paintOverChildren does so and ends that state.
 */
#include "gui/foundation/ZGUIConnectivityComponent.h"

#include "gui/foundation/ZFastPaint.h"

#include "core/ZClassCast.h"
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZFastPaint.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZIO.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

ZGUIConnectivityComponent::ZGUIConnectivityComponent(ZComponent* model) : ZGUINamedComponent(model)
{
    // The block clips its own painting (the sizable paint starts with it); the canvas then need
    // not test it against every sibling above it, which on a large schematic are thousands.
    setPaintingIsUnclipped(true);
}

ZGUIConnectivityComponent::~ZGUIConnectivityComponent()
{
    // Pins go first (their wires with them), while the block is still whole.
    for (auto* pins : {&inputPins, &outputPins})
        for (int i = 0; i < pins->size(); ++i)
            if (auto* pin = pins->getUnchecked(i))
                pin->ZdisconnectGUIComponent();
    // Both sides have been disconnected before either list is freed, so each pin's disconnect ran
    // while the pins of the other side still existed.
    inputPins.clear(true);
    outputPins.clear(true);
}

ZConnectivityComponent* ZGUIConnectivityComponent::zconnectivityModel() const
{
    // Gives null when there is no model or it is of another type, so the result must be tested
    // before use.
    return dynamic_cast<ZConnectivityComponent*>(dataModel);
}

ZGUIIO* ZGUIConnectivityComponent::ZgetInputPin(int index) const
{
    // The range test covers negative indices as well as those past the end. Null can also mean a
    // valid index whose slot is empty.
    return juce::isPositiveAndBelow(index, inputPins.size()) ? inputPins.getUnchecked(index) : nullptr;
}

ZGUIIO* ZGUIConnectivityComponent::ZgetOutputPin(int index) const
{
    return juce::isPositiveAndBelow(index, outputPins.size()) ? outputPins.getUnchecked(index) : nullptr;
}

std::unique_ptr<ZGUIIO> ZGUIConnectivityComponent::zcreatePin(ZBaseObject* point)
{
    if (point == nullptr || point->guiObjectID == Z_OBJECT_ID_NONE)
        return nullptr;
    // The point names the GUI class to create through guiObjectID, and the factory is given this
    // block and the point. Ownership is held from the start, so an early return frees what was
    // made.
    auto pin =
        ZownedAs<ZGUIIO>(std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(point->guiObjectID, this, point)));
    if (pin == nullptr)
        return nullptr;
    pin->style = pinStyle;
    // Styles 1 and 2 are the same size turned by a quarter, 12 by 20 and 20 by 12. With other
    // styles the pin keeps the size it was constructed with.
    if (pinStyle == 1)
        pin->pinWidth = 12, pin->pinHeight = 20;
    else if (pinStyle == 2)
        pin->pinWidth = 20, pin->pinHeight = 12;
    // The component size and the pinWidth and pinHeight fields must agree, because layout and
    // rectangle selection read the fields and not the component.
    pin->setSize(pin->pinWidth, pin->pinHeight);
    return pin;
}

void ZGUIConnectivityComponent::ZobjectInitialize()
{
    // Counts and lists are emptied first so that the method can run again on the same block.
    // Without a connectivity model they stay empty.
    physicalInputCount = physicalOutputCount = 0;
    inputCount = outputCount = 0;
    inputPins.clear(true);
    outputPins.clear(true);
    if (auto* model = zconnectivityModel())
    {
        // Layout mode 0 switches a side off whatever the model says, and a negative model count is
        // treated as 0.
        inputCount = inputLayoutMode == 0 ? 0 : juce::jmax(0, model->numInputPoints);
        outputCount = outputLayoutMode == 0 ? 0 : juce::jmax(0, model->numOutputPoints);
        auto build = [this](const juce::OwnedArray<ZIO>& points, int count, bool input)
        {
            auto& pins = input ? inputPins : outputPins;
            for (int i = 0; i < count && i < C_maxPinsPerSide; ++i)
            {
                // Each pass leaves the list one entry longer, with a null for a point that is
                // missing or gets no pin, so later pins keep the index of their point. If points 0
                // and 2 get pins and point 1 does not, the list reads pin, null, pin.
                std::unique_ptr<ZGUIIO> pin = i < points.size() ? zcreatePin(points.getUnchecked(i)) : nullptr;
                while (pins.size() < i)
                    pins.add(nullptr);
                if (pin == nullptr)
                    pins.add(nullptr);
                else if (input)
                    zaddInputPoints(i, std::move(pin));
                else
                    zaddOutputPoints(i, std::move(pin));
            }
        };
        build(model->inputPoints, inputCount, true);
        build(model->outputPoints, outputCount, false);
    }
    // Depends on inputCount and outputCount, so it has to follow the assignments above.
    zcomputeMinimumSize();
    ZGUINamedComponent::ZobjectInitialize();
    labelColour = juce::Colours::white;
}

// Derives the smallest block that still holds its pins. Sides in modes 3 and 4 ask for height,
// those in modes 1 and 2 for width, and the larger demand of the two sides counts, not their sum.
void ZGUIConnectivityComponent::zcomputeMinimumSize()
{
    const int p = ZgetPitch();
    int rowNeed = 0, columnNeed = 0;
    auto side = [&](int mode, int n)
    {
        // The 9 turns the integer division below into rounding up to a multiple of ten. Eight pins
        // in mode 3 at pitch 10 with marginY 35 need 10 * 9 + 35 = 125; adding 9 gives 134, which
        // is cut to 130. A direction without demand stays at 9 and becomes 0.
        int row = 9, column = 9;
        if (mode == 3 || mode == 4)
            column = p * (n + 1) + marginY + 9;
        else if (mode == 1 || mode == 2)
            row = p * (n + 1) + marginX + 9;
        rowNeed = juce::jmax(rowNeed, row / 10 * 10);
        columnNeed = juce::jmax(columnNeed, column / 10 * 10);
    };
    side(inputLayoutMode, inputCount);
    side(outputLayoutMode, outputCount);
    minimumWidth = juce::jmax(baseMinimumWidth, rowNeed);
    // extraHeight is added after the maximum is taken, so it comes on top of the pins' need and is
    // not absorbed by a larger base height.
    minimumHeight = juce::jmax(baseMinimumHeight, columnNeed) + extraHeight;
}

namespace
{
// Puts a pin at its place of a side's list (replacing what was there) or at the end.
ZGUIIO* zplacePin(juce::OwnedArray<ZGUIIO>& pins, int index, std::unique_ptr<ZGUIIO> pin)
{
    // The pin is owned by the parameter, so a refused one is freed on return.
    if (index < 0 || pin == nullptr)
        return nullptr;
    if (index < pins.size())
        return pins.set(index, std::move(pin), true);
    // An index beyond the end is not honoured: index 5 in a list of 3 lands at 3. Callers that
    // need the pin at its exact index must first fill the list up to it.
    return pins.add(std::move(pin));
}
} // namespace

void ZGUIConnectivityComponent::zaddInputPoints(int index, std::unique_ptr<ZGUIIO> pin)
{
    // The block registers only with a pin that was really placed. This registration is what brings
    // the pin's requests to the ZguiIO handlers at the end of the file.
    if (auto* placed = zplacePin(inputPins, index, std::move(pin)))
        placed->ZaddIOListener(this);
}

void ZGUIConnectivityComponent::zaddOutputPoints(int index, std::unique_ptr<ZGUIIO> pin)
{
    if (auto* placed = zplacePin(outputPins, index, std::move(pin)))
        placed->ZaddIOListener(this);
}

void ZGUIConnectivityComponent::zremoveInputPoints(std::unique_ptr<ZGUIIO> pin)
{
    if (pin == nullptr)
        return;
    // Unregistering comes first, while the pin is certain to exist; it is deleted when the
    // parameter goes out of scope.
    pin->ZremoveIOListener(this);
    if (pin->getParentComponent() == this)
    {
        // Listeners are told while the pin is still alive and attached, so they can let go of the
        // raw pointer before it dangles. A pin already taken off by ZunInstantiateGUIChildObject
        // has another parent or none, so it is not announced twice.
        ZcallListeners([raw = pin.get()](ZGUIComponentListener& l) { l.ZguiComponentClearIOSelectionHandler(raw); });
        removeChildComponent(pin.get());
    }
}

void ZGUIConnectivityComponent::zremoveOutputPoints(std::unique_ptr<ZGUIIO> pin)
{
    // Nothing in the removal depends on the side, so both sides share it.
    zremoveInputPoints(std::move(pin));
}

void ZGUIConnectivityComponent::zretirePin(std::unique_ptr<ZGUIIO> pin)
{
    // Empty slots of an old list arrive here as null and need no work.
    if (pin == nullptr)
        return;
    // The order matters: the pin's own children and its wires are dealt with while it is still
    // whole, and the last call deletes it.
    pin->ZunInstantiateGUIChildObject();
    pin->ZdisconnectGUIComponent();
    zremoveInputPoints(std::move(pin));
}

bool ZGUIConnectivityComponent::zreConstructIOPoints(int side, int newCount, juce::OwnedArray<ZGUIIO>& pins,
                                                     juce::Array<ZGUIIO*>& kept, bool& rebuilt)
{
    newCount = juce::jmin(newCount, C_maxPinsPerSide);
    // A list counts as unchanged when its length fits and no pin has lost its data model. Empty
    // slots do not force a rebuild. In that case neither kept nor rebuilt is touched.
    bool unchanged = newCount == pins.size();
    for (int i = 0; unchanged && i < pins.size(); ++i)
        if (auto* pin = pins.getUnchecked(i); pin != nullptr && pin->ZgetDataModel() == nullptr)
            unchanged = false;
    if (unchanged)
        return true;

    // The old pins leave the list; those whose points survive come back, the rest retire.
    juce::OwnedArray<ZGUIIO> old;
    // From here old owns the pins. Each one must either move back into pins or go through
    // zretirePin, because letting old delete it would skip the disconnecting of its wires.
    old.swapWith(pins);
    rebuilt = true;
    auto retireRest = [this, &old]()
    {
        // removeAndReturn gives up ownership without deleting, and the unique_ptr takes it over at
        // once.
        while (!old.isEmpty())
            zretirePin(std::unique_ptr<ZGUIIO>(old.removeAndReturn(0)));
    };
    auto* model = zconnectivityModel();
    if (model == nullptr || newCount <= 0)
    {
        // Having no points is a valid result: the side ends up empty and the call succeeds.
        retireRest();
        return true;
    }
    const auto& points = side == Z_IO_OUTPUT ? model->outputPoints : model->inputPoints;
    for (int i = 0; i < newCount; ++i)
    {
        ZIO* point = i < points.size() ? points.getUnchecked(i) : nullptr;
        if (point == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGUIConnectivityComponent::zreConstructIOPoints: Datamodel array has nullpot");
            // A null point ends the rebuild with false. Pins placed so far stay in the list, and
            // those not yet reused are retired.
            retireRest();
            return false;
        }
        // Pins are matched by the identity of their point, not by index, so a pin follows its
        // point. If B is removed from points A, B, C, the pins of A and C are reused, C's moves
        // from slot 2 to slot 1, and B's is retired.
        ZGUIIO* reuse = nullptr;
        for (auto* pin : old)
            if (pin != nullptr && pin->ZgetDataModel() == point)
            {
                reuse = pin;
                break;
            }
        if (reuse != nullptr)
        {
            // Taking the pin out of old both transfers ownership and keeps retireRest from
            // destroying it later.
            pins.add(old.removeAndReturn(old.indexOf(reuse)));
            kept.add(reuse);
            continue;
        }
        std::unique_ptr<ZGUIIO> made = zcreatePin(point);
        if (made == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGUIConnectivityComponent::zreConstructIOPoints: Error creating GUI IO object");
            // The null holds the place of this point so that the following pins keep their index.
            pins.add(nullptr);
            continue;
        }
        // The block passes a mode on only to the pins it has at that moment, so a pin made later
        // must be given the current one here.
        made->ZsetGUIOperatingMode(operatingMode, editable);
        ZGUIIO* pin = pins.add(std::move(made));
        // The pin was appended directly and not through zaddInputPoints or zaddOutputPoints, so
        // the block has to register itself.
        pin->ZaddIOListener(this);
    }
    retireRest();
    return true;
}

void ZGUIConnectivityComponent::ZobtainDataFromModel()
{
    // Collects the reused pins of both sides, whose wires have to be moved once the new layout is
    // known.
    juce::Array<ZGUIIO*> kept;
    bool rebuilt = false;
    if (auto* model = zconnectivityModel())
    {
        const int newInputs = juce::jmax(0, model->numInputPoints);
        const int newOutputs = juce::jmax(0, model->numOutputPoints);
        // A side in mode 0 is skipped before the rebuild is called, so its list is left as it is.
        if (inputLayoutMode != 0 && !zreConstructIOPoints(Z_IO_INPUT, newInputs, inputPins, kept, rebuilt))
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZGUIConnectivityComponent::ZobtainDataFromModel: Error reconstructing input array");
            return;
        }
        if (outputLayoutMode != 0 && !zreConstructIOPoints(Z_IO_OUTPUT, newOutputs, outputPins, kept, rebuilt))
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZGUIConnectivityComponent::ZobtainDataFromModel: Error reconstructing output array");
            return;
        }
        // Limited in the same way as in zreConstructIOPoints, so the counts agree with the list
        // lengths after a rebuild.
        inputCount = inputLayoutMode == 0 ? 0 : juce::jmin(newInputs, C_maxPinsPerSide);
        outputCount = outputLayoutMode == 0 ? 0 : juce::jmin(newOutputs, C_maxPinsPerSide);
        zcomputeMinimumSize();
    }
    ZGUINamedComponent::ZobtainDataFromModel();
    if (rebuilt)
    {
        // New pins are not yet children of the block, so they are attached before being laid out.
        ZinstantiateGUIChildObject();
        // Called directly because JUCE calls resized only when the size changes, and a different
        // set of pins may well fit the same size.
        resized();
        // This must follow the layout, since a reused pin may have moved to another slot. Output
        // and in/out source wires begin at the pin and have their start updated; input and in/out
        // destination wires finish there and have their end updated.
        for (auto* pin : kept)
        {
            for (auto* wire : pin->ZgetOutputLinks())
                if (wire != nullptr)
                    wire->ZupdateStartPointPosition();
            for (auto* wire : pin->ZgetInOutSourceLinks())
                if (wire != nullptr)
                    wire->ZupdateStartPointPosition();
            if (auto* wire = pin->ZgetInputLink())
                wire->ZupdateEndPointPosition();
            for (auto* wire : pin->ZgetInOutDestLinks())
                if (wire != nullptr)
                    wire->ZupdateEndPointPosition();
        }
    }
}

// Attaches the pins and then sets the block's bounds. The base class's ZobtainDataFromModel is
// called by its full name because this class's override itself calls this method after a rebuild.
void ZGUIConnectivityComponent::ZinstantiateGUIChildObject()
{
    zforEachPin(
        [this](ZGUIIO* pin)
        {
            // Pins that are already children are left alone, so a repeated call after a rebuild or
            // from ZrefreshGUIObject adds only the new ones.
            if (pin->getParentComponent() != this)
                addAndMakeVisible(pin);
            pin->ZinstantiateGUIChildObject();
        });
    // Pins take their geometry from the layout; the block's own from the model.
    ZGUINamedComponent::ZobtainDataFromModel();
    zsetBoundsFromCopy();
}

void ZGUIConnectivityComponent::ZunInstantiateGUIChildObject()
{
    zforEachPin(
        [this](ZGUIIO* pin)
        {
            // The reverse of attaching: the pin's children go first, then listeners drop it from
            // the selection, then it leaves the block. It stays in its list and remains owned, so
            // it can be attached again.
            pin->ZunInstantiateGUIChildObject();
            if (pin->getParentComponent() == this)
            {
                ZcallListeners([pin](ZGUIComponentListener& l) { l.ZguiComponentClearIOSelectionHandler(pin); });
                removeChildComponent(pin);
            }
        });
    ZGUINamedComponent::ZunInstantiateGUIChildObject();
}

void ZGUIConnectivityComponent::ZrefreshGUIObject()
{
    ZinstantiateGUIChildObject();
    ZGUINamedComponent::ZrefreshGUIObject();
}

void ZGUIConnectivityComponent::ZsetGUIOperatingMode(ZorvanGUIOperatingMode mode, bool isEditable)
{
    ZGUINamedComponent::ZsetGUIOperatingMode(mode, isEditable);
    zforEachPin([mode, isEditable](ZGUIIO* pin) { pin->ZsetGUIOperatingMode(mode, isEditable); });
}

void ZGUIConnectivityComponent::ZsetSelectState(bool selected)
{
    // Stops a repeated call from sending the listeners a second round of requests for each pin.
    if (selected == selectState)
        return;
    ZGUINamedComponent::ZsetSelectState(selected);
    zforEachPin(
        [this, selected](ZGUIIO* pin)
        {
            // The pins' selection is not set here but requested from the block's listeners, one
            // request per pin, in line with the block's new state.
            ZcallListeners(
                [pin, selected](ZGUIComponentListener& l)
                {
                    if (selected)
                        l.ZguiIOMultipleSelectRequestHandler(pin);
                    else
                        l.ZguiIODeSelectRequestHandler(pin);
                });
        });
}

bool ZGUIConnectivityComponent::ZcheckMultipleSelect(int x1, int y1, int x2, int y2, bool enclosedOnly)
{
    // If the block itself is hit, its pins count as hit without a test of their own.
    const bool blockHit = ZGUINamedComponent::ZcheckMultipleSelect(x1, y1, x2, y2, enclosedOnly);
    bool any = blockHit;
    const int bx = compX, by = compY;
    auto check = [&](ZGUIIO* pin, bool inputSide)
    {
        bool hit = blockHit;
        if (!hit)
        {
            // Pin offsets are relative to the block, so its position is added to compare them with
            // the rectangle. A pin spanning 182 to 197 touches a rectangle that ends at 190 but is
            // not inside it, so it counts only when enclosedOnly is false. The tests expect x1 <=
            // x2 and y1 <= y2.
            const int px = bx + pin->xOffset, py = by + pin->yOffset, pw = pin->pinWidth, ph = pin->pinHeight;
            const bool inside = px >= x1 && px + pw <= x2 && py >= y1 && py + ph <= y2;
            const bool touches = px <= x2 && px + pw >= x1 && py <= y2 && py + ph >= y1;
            hit = inside || (!enclosedOnly && touches);
        }
        if (hit)
        {
            any = true;
            ZcallListeners([pin](ZGUIComponentListener& l) { l.ZguiIOMultipleSelectRequestHandler(pin); });
        }
        int direction = pin->ZgetDirection();
        // A pin without a direction of its own takes the one recorded in its model point.
        if (direction == ZIO::C_noIOBehavior)
            if (auto* point = pin->ZgetModelPoint())
                direction = point->ioBehavior;
        // The pin's check stands before the || so that it runs even when any is already true; the
        // other way round it would be skipped. A plain input pin is not asked.
        if (!inputSide || direction == Z_IO_INOUT)
            any = pin->ZcheckMultipleSelect(x1, y1, x2, y2, enclosedOnly) || any;
    };
    for (int i = 0; i < inputPins.size() && i < inputCount && i < C_maxPinsPerSide; ++i)
        if (auto* pin = inputPins.getUnchecked(i))
            check(pin, true);
    for (int i = 0; i < outputPins.size() && i < outputCount && i < C_maxPinsPerSide; ++i)
        if (auto* pin = outputPins.getUnchecked(i))
            check(pin, false);
    return any;
}

void ZGUIConnectivityComponent::zsetPinsVisible(bool visible)
{
    zforEachPin([visible](ZGUIIO* pin) { pin->setVisible(visible); });
}

void ZGUIConnectivityComponent::ZstartMoveResize()
{
    ZGUINamedComponent::ZstartMoveResize();
    // While the block is being moved or resized its pins are hidden, and paint stops after the
    // base class's part. ZendMoveResize shows them again.
    zsetPinsVisible(false);
}

void ZGUIConnectivityComponent::ZendMoveResize()
{
    ZGUINamedComponent::ZendMoveResize();
    zsetPinsVisible(true);
}

void ZGUIConnectivityComponent::ZupdateToDataModel()
{
    ZGUINamedComponent::ZupdateToDataModel();
}

void ZGUIConnectivityComponent::ZdisconnectGUIComponent()
{
    zforEachPin([](ZGUIIO* pin) { pin->ZdisconnectGUIComponent(); });
}

void ZGUIConnectivityComponent::ZgetSelectedIOPointInfo(int side, juce::Array<ZGUIIO*>& dragged)
{
    if (side != Z_IO_INPUT && side != Z_IO_OUTPUT && side != Z_IO_INOUT)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUIConnectivityComponent::ZgetSelectedIOPointInfo: Error invalid IO Behavior :" +
                                      juce::String(side));
        return;
    }
    // In/out pins live in the input list, so Z_IO_INOUT reads the same list as Z_IO_INPUT.
    const auto& pins = side == Z_IO_OUTPUT ? outputPins : inputPins;
    const int count = side == Z_IO_OUTPUT ? outputCount : inputCount;
    int first = -1;
    for (int i = 0; i < pins.size() && i < count; ++i)
    {
        auto* pin = pins.getUnchecked(i);
        if (pin == nullptr || !pin->ZgetSelectState())
            continue;
        auto* point = pin->ZgetModelPoint();
        if (point == nullptr)
            continue;
        if (first < 0)
            first = i;
        // The offset is the distance in slots from the first selected pin, gaps included: selected
        // pins 2, 3 and 5 get 0, 1 and 3. It is stored in the model point, and pins are appended
        // to dragged without clearing it.
        point->dragOffset = i - first;
        dragged.add(pin);
    }
}

// ---- layout and drawing ----

void ZGUIConnectivityComponent::zlayoutPins(juce::OwnedArray<ZGUIIO>& pins, int count, int mode, bool input)
{
    const int W = getWidth(), H = getHeight(), p = ZgetPitch();
    // x and y are the place of the first pin, sx and sy the step to the next; each mode sets just
    // one of the steps.
    int x = 0, y = 0, sx = 0, sy = 0;
    // The far edges need a pin's size before any pin is placed, so the first existing pin speaks
    // for the whole side. The fallback is used only when there is none to place.
    auto pinWidth = [&pins]()
    {
        for (auto* pin : pins)
            if (pin != nullptr)
                return pin->pinWidth;
        return 15;
    };
    auto pinHeight = [&pins]()
    {
        for (auto* pin : pins)
            if (pin != nullptr)
                return pin->pinHeight;
        return 10;
    };
    switch (mode)
    {
    // Modes 1 and 2 run along the top and bottom, 3 and 4 down the left and right. In mode 5
    // inputs are stacked as rows and outputs stand side by side as columns.
    case 1:
        x = marginX, y = 0, sx = p;
        break;
    case 2:
        x = marginX, y = H - pinHeight(), sx = p;
        break;
    case 3:
        x = marginX, y = marginY, sy = p;
        break;
    case 4:
        x = W - pinWidth() - marginX, y = marginY, sy = p;
        break;
    case 5:
        if (input)
            x = 0, y = marginY, sy = p;
        else
            x = marginX, y = 0, sx = p;
        break;
    default:
        return;
    }
    for (int i = 0; i < count && i < pins.size(); ++i)
    {
        auto* pin = pins.getUnchecked(i);
        if (pin == nullptr)
            continue;
        pin->xOffset = x;
        pin->yOffset = y;
        if (mode == 5)
        {
            // In mode 5 the pins are long bars sized from the block, so they are resized with it.
            // In a block of 100 by 80 an input is 90 by 12 and an output 12 by 70. The fields are
            // updated as well because rectangle selection reads them.
            pin->pinWidth = input ? W - 10 : 12;
            pin->pinHeight = input ? 12 : H - 10;
        }
        pin->setBounds(x, y, pin->pinWidth, pin->pinHeight);
        x += sx;
        y += sy;
    }
}

void ZGUIConnectivityComponent::resized()
{
    // Modes 2, 4 and 5 use the block's width or height, so the pins are placed again whenever the
    // size changes.
    ZGUINamedComponent::resized();
    zlayoutPins(inputPins, inputCount, inputLayoutMode, true);
    zlayoutPins(outputPins, outputCount, outputLayoutMode, false);
}

// Paints the block, its highlight and its labels. JUCE then paints the children and calls
// paintOverChildren. If an empty slot or an additional child makes the counts below differ, the
// pins paint themselves.
void ZGUIConnectivityComponent::paint(juce::Graphics& g)
{
    // Painted in one pass over children that are all pins: they are drawn as shapes after the
    // block's painting, in their stacking order, instead of one clipped paint each.
    drawingPins = getNumChildComponents() == inputPins.size() + outputPins.size();
    ZGUINamedComponent::paint(g);
    if (moveResize)
        return;
    const int W = getWidth(), H = getHeight(), p = ZgetPitch();
    // Labels start beside the pins, so the text is inset by the width of the first input, else of
    // the first output, else by 15.
    int pw = 15;
    if (auto* pin = ZgetInputPin(0))
        pw = pin->pinWidth;
    else if (auto* out = ZgetOutputPin(0))
        pw = out->pinWidth;
    // The band marks the first physical channels and is drawn only if a side that has some is laid
    // out on its usual edge, inputs left or outputs right.
    const bool highlight =
        (physicalInputCount > 0 && inputLayoutMode == 3) || (physicalOutputCount > 0 && outputLayoutMode == 4);
    if (highlight)
    {
        g.setColour(juce::Colours::grey.withAlpha((juce::uint8) 0x80));
        // The band is 10 high per channel plus 2, taken from the side with more: 4 inputs and 2
        // outputs give 42. It is cut short to stay 3 above the block's bottom.
        g.fillRoundedRectangle((float) (pw + marginX), (float) (marginY - 1), (float) (W - 2 * (pw + marginX)),
                               (float) juce::jmin(10 * juce::jmax(physicalInputCount, physicalOutputCount) + 2,
                                                  H - marginY - 3),
                               4.0f);
    }
    g.setFont(juce::Font((float) ZLookAndFeel::C_fontSizeSmall));
    // Labels are drawn only where they meet the clip, so a large block paints quickly.
    const auto clip = g.getClipBounds();
    // Worked out once per painting, since the answer is the same for all labels.
    const bool readable = ZisTextReadable(g, (float) ZLookAndFeel::C_fontSizeSmall);
    auto label = [&](ZGUIIO* pin, juce::Rectangle<int> area, juce::Justification justification)
    {
        if (!readable || pin == nullptr || !area.intersects(clip))
            return;
        auto* point = pin->ZgetModelPoint();
        if (point == nullptr)
            return;
        const juce::String& text = point->ZgetDisplayLabel();
        if (text.isNotEmpty())
            g.drawText(text, area, justification, true);
    };
    if (inputLayoutMode == 3)
    {
        for (int i = 0; i < inputCount && i < inputPins.size(); ++i)
        {
            const bool lime = highlight && physicalInputCount > 0 && i < physicalInputCount;
            g.setColour(lime ? juce::Colours::lime : labelColour);
            // The text ends 3 short of the middle, leaving the right half to the outputs. With W
            // 120, pin width 15 and marginX 3 it runs from 18 to 57.
            label(inputPins.getUnchecked(i), {marginX + pw, marginY - 1 + i * p, W / 2 - (marginX + pw) - 3, 10},
                  juce::Justification::centredLeft);
        }
    }
    if (outputLayoutMode == 3 || outputLayoutMode == 4)
    {
        // Mode 4 leaves room for the pins at the right edge: with W 120, pin width 15 and marginX
        // 3 the text runs from 60 to 101 and the pins begin at 102.
        const int w = outputLayoutMode == 3 ? W / 2 - pw - marginX - 3 : W - W / 2 - pw - 4;
        for (int i = 0; i < outputCount && i < outputPins.size(); ++i)
        {
            const bool lime = highlight && physicalOutputCount > 0 && i < physicalOutputCount;
            g.setColour(lime ? juce::Colours::lime : labelColour);
            label(outputPins.getUnchecked(i), {W / 2, marginY - 1 + i * p, w, 10}, juce::Justification::centredRight);
        }
    }
    // The taller side decides how far paintCursor advances. With 8 inputs and 4 outputs at pitch
    // 10 and marginY 35 it moves by 80 + 35 = 115; sides in modes 0 and 5 add nothing.
    const int a = inputLayoutMode >= 1 && inputLayoutMode <= 4 ? 10 * inputCount : 0;
    const int b = outputLayoutMode >= 1 && outputLayoutMode <= 4 ? p * outputCount : 0;
    if (a > 0 || b > 0)
        paintCursor += juce::jmax(a, b) + marginY;
}

void ZGUIConnectivityComponent::paintOverChildren(juce::Graphics& g)
{
    if (!drawingPins)
        return;
    // Cleared before the early returns below, so the state never outlasts this painting.
    drawingPins = false;
    // The block paints unclipped; the fills below cost in proportion to the clip's height.
    if (!g.reduceClipRegion(getLocalBounds()))
        return;
    const auto clip = g.getClipBounds();
    std::vector<std::pair<juce::Colour, juce::Path>> fills;
    juce::Path shape;
    // JUCE keeps children from back to front, so this walk meets the pins in the order they would
    // have been painted.
    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        auto* pin = ZcastByClass<ZGUIIO>(getChildComponent(i));
        if (pin == nullptr || !pin->isVisible() || !clip.intersects(pin->getBounds()))
            continue;
        shape.clear();
        juce::Colour colour;
        if (!pin->ZgetPinShape(shape, colour))
            continue;
        // A pin drawn a pixel or two large is a rectangle of its shape's area in its place.
        if (ZFastPaint::ZisWithinPixels(g, (float) juce::jmax(pin->getWidth(), pin->getHeight()), 2.0f))
        {
            // Shapes are compared in the pin's own coordinates, so equal pins at different places
            // share one stored rectangle, which is moved to the pin's position when filled.
            auto known = std::find_if(pinStandIns.begin(), pinStandIns.end(),
                                      [&shape](const auto& entry) { return entry.first == shape; });
            if (known == pinStandIns.end())
                known = pinStandIns.insert(pinStandIns.end(), {shape, ZFastPaint::ZsameAreaRectangle(shape)});
            g.setColour(colour);
            g.fillRect(known->second + pin->getPosition().toFloat());
            continue;
        }
        // Shapes of one colour share a fill until another colour was drawn after them.
        if (fills.empty() || fills.back().first != colour)
            fills.emplace_back(colour, juce::Path());
        // The translation takes the shape from the pin's coordinates to the block's. Colours in
        // the order red, red, blue, red give three fills, not two, because joining the last red to
        // the first would put it beneath the blue.
        fills.back().second.addPath(shape,
                                    juce::AffineTransform::translation((float) pin->getX(), (float) pin->getY()));
    }
    for (const auto& [colour, path] : fills)
    {
        g.setColour(colour);
        g.fillPath(path);
    }
}

// ---- pin requests ----

void ZGUIConnectivityComponent::ZguiIOStartSelectRequestHandler()
{
    // Pins report to the block, and the block passes each request on to its own listeners without
    // changing any state of its own. Pin and wire pointers go through untouched.
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiStartSelectRequestHandler(); });
}

void ZGUIConnectivityComponent::ZguiIOEndSelectRequestHandler()
{
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiEndSelectRequestHandler(); });
}

void ZGUIConnectivityComponent::ZguiIODeSelectRequestHandler(ZBaseObject* pin)
{
    ZcallListeners([pin](ZGUIComponentListener& l) { l.ZguiIODeSelectRequestHandler(pin); });
}

void ZGUIConnectivityComponent::ZguiIOSingleSelectRequestHandler(ZBaseObject* pin)
{
    ZcallListeners([pin](ZGUIComponentListener& l) { l.ZguiIOSingleSelectRequestHandler(pin); });
}

void ZGUIConnectivityComponent::ZguiIOMultipleSelectRequestHandler(ZBaseObject* pin)
{
    ZcallListeners([pin](ZGUIComponentListener& l) { l.ZguiIOMultipleSelectRequestHandler(pin); });
}

void ZGUIConnectivityComponent::ZguiIOToggleSelectRequestHandler(ZBaseObject* pin)
{
    ZcallListeners([pin](ZGUIComponentListener& l) { l.ZguiIOToggleSelectRequestHandler(pin); });
}

void ZGUIConnectivityComponent::ZguiIOClearLinkSelectionHandler(ZBaseObject* wire)
{
    ZcallListeners([wire](ZGUIComponentListener& l) { l.ZguiComponentClearLinkSelectionHandler(wire); });
}

void ZGUIConnectivityComponent::ZguiIODanteConnectionSelectRequestHandler(ZBaseObject* pin, int first, int second)
{
    ZcallListeners([=](ZGUIComponentListener& l) { l.ZguiComponentDanteConnectionRequestHandler(pin, first, second); });
}

void ZGUIConnectivityComponent::ZguiIODanteLocateIOObjectRequestHandler(ZBaseObject* pin, int first, int second,
                                                                        ZBaseObject*& found)
{
    // Captured by reference, unlike in the other handlers, so that what a listener writes to found
    // reaches the pin that asked.
    ZcallListeners([&](ZGUIComponentListener& l)
                   { l.ZguiComponentDanteLocateIOObjectRequestHandler(pin, first, second, found); });
}
