// Where wires meet pins: anchors, attaching and detaching, lane searches and the loop check.
#include "core/ZLogger.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"
#include "objects/ZConnectivityComponent.h"

// Guards the indexed pin access in this file. The range test comes first, so getUnchecked only
// runs on a valid index, and the null test covers empty slots, which an OwnedArray may hold. A
// negative index gives false as well. Callers can then dereference the pin without testing again.
bool ZGUIConnectivityComponent::zexistingPin(const juce::OwnedArray<ZGUIIO>& pins, int index) const
{
    return juce::isPositiveAndBelow(index, pins.size()) && pins.getUnchecked(index) != nullptr;
}

namespace
{
// Logs the text with the index appended and returns false, so a caller can report and leave in a
// single return statement.
bool zanchorFailed(const char* text, int index)
{
    ZLogger::Zlog(ZLOG_ERROR, juce::String(text) + juce::String(index));
    return false;
}
} // namespace

// Gives the point where a wire meets an input pin, in the same coordinates as ZgetComponentX and
// ZgetComponentY. On a bad index it logs, returns false and leaves x and y untouched, so the
// caller must test the result before using them.
bool ZGUIConnectivityComponent::ZgetInputPointContainerPosition(int index, int& x, int& y)
{
    if (!zexistingPin(inputPins, index))
        return zanchorFailed(
            "ZGUIConnectivityComponent::ZgetInputPointContainerPosition: Error getting input Point index:", index);
    auto* pin = inputPins.getUnchecked(index);
    x = ZgetComponentX() + pin->xOffset;
    // The anchor sits 10 below the pin's own offset: a component at y 100 with a pin at yOffset 20
    // gives 130.
    y = ZgetComponentY() + pin->yOffset + 10;
    return true;
}

bool ZGUIConnectivityComponent::ZgetOutputPointContainerPosition(int index, int& x, int& y)
{
    if (!zexistingPin(outputPins, index))
        return zanchorFailed(
            "ZGUIConnectivityComponent::ZgetOutputPointContainerPosition: Error getting Output Point index:", index);
    auto* pin = outputPins.getUnchecked(index);
    // An output wire starts beyond the right edge of the pin, so the pin's width and 8 more are
    // added: component x 100, xOffset 60 and pinWidth 15 give 183.
    x = ZgetComponentX() + pin->xOffset + pin->pinWidth + 8;
    y = ZgetComponentY() + pin->yOffset + 10;
    return true;
}

// Gives the pin's own origin, without the 10 that ZgetInputPointContainerPosition adds to y. Keep
// the two apart: this one locates the pin, the other the end of a wire.
bool ZGUIConnectivityComponent::ZgetInputPointContainerStartPosition(int index, int& x, int& y)
{
    if (!zexistingPin(inputPins, index))
        return zanchorFailed(
            "ZGUIConnectivityComponent::ZgetInputPointContainerStartPosition: Error getting input Point index:", index);
    auto* pin = inputPins.getUnchecked(index);
    x = ZgetComponentX() + pin->xOffset;
    y = ZgetComponentY() + pin->yOffset;
    return true;
}

// The output counterpart leaves out the width and the margin of 8 too, so x is the left edge of
// the pin and not the wire's starting point.
bool ZGUIConnectivityComponent::ZgetOutputPointContainerStartPosition(int index, int& x, int& y)
{
    if (!zexistingPin(outputPins, index))
        return zanchorFailed(
            "ZGUIConnectivityComponent::ZgetOutputPointContainerStartPosition: Error getting Output Point index:",
            index);
    auto* pin = outputPins.getUnchecked(index);
    x = ZgetComponentX() + pin->xOffset;
    y = ZgetComponentY() + pin->yOffset;
    return true;
}

ZGUIIO* ZGUIConnectivityComponent::ZgetInputPointAtPosition(int position, int)
{
    if (pinStyle != 3 || position < marginY || position > marginY + 13 * inputCount)
        return nullptr;
    // Pins are stacked 13 apart, and the integer division turns a distance into an index: with
    // marginY 20, position 45 is 25 into the stack and gives pin 1.
    return ZgetInputPin((position - marginY) / 13);
}

ZGUIIO* ZGUIConnectivityComponent::ZgetOutputPointAtPosition(int position, int)
{
    if (pinStyle != 3 || position < marginX || position > marginX + 13 * outputCount)
        return nullptr;
    return ZgetOutputPin((position - marginX) / 13);
}

bool ZGUIConnectivityComponent::ZconnectInputPoint(int index, ZGUIComponent* wire)
{
    if (!zexistingPin(inputPins, index))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUIConnectivityComponent::ZconnectInputPoint: Error conencting Input Point index:" +
                                      juce::String(index) + " Available points:" + juce::String(inputPins.size()));
        return false;
    }
    // A wire that is no ZGUILink becomes null in the cast and is handed to the pin as null. The
    // pin's answer is returned as it is, so false can mean a missing pin, which is logged here, or
    // a refusal by the pin, which is not.
    return inputPins.getUnchecked(index)->ZaddInputLink(dynamic_cast<ZGUILink*>(wire));
}

bool ZGUIConnectivityComponent::ZconnectInOutDestPoint(int index, ZGUIComponent* wire)
{
    if (!zexistingPin(inputPins, index))
        return zanchorFailed("ZGUIConnectivityComponent::ZconnectInOutDestPoint: Error conencting INOUT Point index:",
                             index);
    inputPins.getUnchecked(index)->ZaddInOutDestLink(dynamic_cast<ZGUILink*>(wire));
    // True here means only that the pin exists; unlike ZconnectInputPoint, no answer from the pin
    // is passed on.
    return true;
}

bool ZGUIConnectivityComponent::ZdisconnectInputPoint(int index, ZGUIComponent* wire)
{
    if (!zexistingPin(inputPins, index))
        return zanchorFailed("ZGUIConnectivityComponent::ZdisconnectInputPoint: Error disconnecting Input Point index:",
                             index);
    // A failed removal is returned without a log entry. The three other disconnect methods log
    // both a missing pin and a failed removal.
    return inputPins.getUnchecked(index)->ZremoveInputLink(dynamic_cast<ZGUILink*>(wire));
}

bool ZGUIConnectivityComponent::ZdisconnectInOutDestPoint(int index, ZGUIComponent* wire)
{
    if (!zexistingPin(inputPins, index) ||
        !inputPins.getUnchecked(index)->ZremoveInOutDestLink(dynamic_cast<ZGUILink*>(wire)))
        return zanchorFailed(
            "ZGUIConnectivityComponent::ZdisconnectInOutDestPoint: Error disconnecting Output Point index:", index);
    return true;
}

bool ZGUIConnectivityComponent::ZdisconnectOutputPoint(int index, ZGUIComponent* wire)
{
    if (!zexistingPin(outputPins, index) ||
        !outputPins.getUnchecked(index)->ZremoveOutputLink(dynamic_cast<ZGUILink*>(wire)))
        return zanchorFailed(
            "ZGUIConnectivityComponent::ZdisconnectOutputPoint: Error disconnecting Output Point index:", index);
    return true;
}

bool ZGUIConnectivityComponent::ZdisconnectInOutSourcePoint(int index, ZGUIComponent* wire)
{
    // The source end of an in-out wire is also looked up among inputPins, because both ends of
    // such a wire attach to pins of that list. The short-circuit keeps the removal from running on
    // a missing pin.
    if (!zexistingPin(inputPins, index) ||
        !inputPins.getUnchecked(index)->ZremoveInOutSourceLink(dynamic_cast<ZGUILink*>(wire)))
        return zanchorFailed(
            "ZGUIConnectivityComponent::ZdisconnectInOutSourcePoint: Error disconnecting Output Point index:", index);
    return true;
}

// Asks the output pins and then the input pins to restore their links. A failure is logged and
// remembered but does not stop the loop, so one bad pin cannot keep the others from being
// reconnected.
bool ZGUIConnectivityComponent::ZreConnectGUIComponentLinks()
{
    bool result = true;
    // Both limits are needed: the array may be shorter or longer than the count. Null slots are
    // skipped and do not count as failures.
    for (int i = 0; i < outputPins.size() && i < outputCount; ++i)
        if (auto* pin = outputPins.getUnchecked(i); pin != nullptr && !pin->ZreConnectGUIIOLinks())
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGUIConnectivityComponent::ZreConnectGUIComponentLinks: Error conencting GUI "
                                      "Output Point index:" +
                                          juce::String(i));
            result = false;
        }
    for (int i = 0; i < inputPins.size() && i < inputCount; ++i)
        if (auto* pin = inputPins.getUnchecked(i); pin != nullptr && !pin->ZreConnectGUIIOLinks())
        {
            ZLogger::Zlog(
                ZLOG_ERROR,
                "ZGUIConnectivityComponent::ZreConnectGUIComponentLinks: Error conencting Input Point index:" +
                    juce::String(i));
            result = false;
        }
    return result;
}

// ---- lanes ----

namespace
{
// The first lane from start (moving by step) that no pin of the list uses; untested once a
// lane reaches the stop value; start + 32 steps when all tested lanes are taken.
template <typename Used>
int zsearchLane(const juce::OwnedArray<ZGUIIO>& pins, int start, int step, bool hasStop, int stop, Used&& used)
{
    // With no pins nothing can occupy a lane, so start is returned before the stop value is even
    // looked at.
    if (pins.isEmpty())
        return start;
    int value = start;
    for (int tested = 0; tested < 32; ++tested)
    {
        // The comparison follows the direction of travel. It comes before the occupancy test, so
        // the stop lane is handed out even if it is taken, and a start already at or past the stop
        // is returned unchanged.
        if (hasStop && (step > 0 ? value >= stop : value <= stop))
            return value;
        bool taken = false;
        for (auto* pin : pins)
            if (pin != nullptr && used(pin, value))
            {
                taken = true;
                break;
            }
        if (!taken)
            return value;
        // With start 100, step 10 and lanes 100 and 110 in use, the third round returns 120.
        value += step;
    }
    return start + 32 * step;
}

bool zvertical(ZGUIIO* pin, int value)
{
    return pin->ZisVerticalPositionUsed(value);
}

bool zhorizontal(ZGUIIO* pin, int value)
{
    return pin->ZisHorizontalPositionUsed(value);
}

// Keeps a lane from falling left of the container. With compX 15 and 3 pins the start is (15 - 30)
// / 10 * 10 = -10, which becomes 0 if that lane is free.
int zpositive(int value)
{
    return value <= 0 ? 0 : value;
}
} // namespace

int ZGUIConnectivityComponent::ZgetNextOutputVerticalPosition(int a)
{
    // Rounds to the grid of 10 and moves on by one lane: a = 57 starts at 60, and a = 59 at 70,
    // since the added 1 carries it into the next ten.
    return zsearchLane(outputPins, (a + 1) / 10 * 10 + 10, 10, false, 0, zvertical);
}

int ZGUIConnectivityComponent::ZgetNextInputVerticalPosition(int a)
{
    const int n = inputPins.size();
    // A negative a means no previous lane, so the search begins one lane per pin to the left of
    // the component: compX 200 with 3 pins starts at 170.
    const int start = a >= 0 ? (a - 1) / 10 * 10 - 10 : (compX - 10 * n) / 10 * 10;
    return zpositive(zsearchLane(inputPins, start, 10, false, 0, zvertical));
}

int ZGUIConnectivityComponent::ZgetNextOutputVerticalPositionRight(int a)
{
    const int n = outputPins.size();
    const int start = a >= 0 ? (a + 1) / 10 * 10 + 10 : (compX + compWidth + 10) / 10 * 10;
    // Leaves room for one lane per pin right of the component. With compX 100, compWidth 80, 3
    // pins and a negative a, lanes 190, 200 and 210 are tested and 220 is returned if all are
    // taken. A previous lane of 215 starts at 220 and so gets it at once.
    const int end = (compX + compWidth + 10 * n + 10) / 10 * 10;
    return zsearchLane(outputPins, start, 10, true, end, zvertical);
}

int ZGUIConnectivityComponent::ZgetNextOutputHorizontalPositionAbove(int a)
{
    // Steps upwards, towards smaller y. A negative a starts just above the component, so compY 100
    // gives 90. The result is not passed through zpositive and can be negative.
    const int start = a >= 0 ? (a - 1) / 10 * 10 - 10 : (compY - 10) / 10 * 10;
    return zsearchLane(outputPins, start, -10, false, 0, zhorizontal);
}

int ZGUIConnectivityComponent::ZgetNextOutputHorizontalPositionBelow(int a)
{
    // Mirror of the search above the component: compY 100 and compHeight 50 start at 160 and move
    // down without a stop value.
    const int start = a >= 0 ? (a + 1) / 10 * 10 + 10 : (compY + compHeight + 10) / 10 * 10;
    return zsearchLane(outputPins, start, 10, false, 0, zhorizontal);
}

int ZGUIConnectivityComponent::ZgetNextInputVerticalPositionRight(int)
{
    const int n = inputPins.size();
    const int start = (compX - 10 * n) / 10 * 10;
    // Runs from the outermost lane towards the component: compX 200 with 3 pins tests 170 and 180,
    // then falls back to 190. The argument is ignored.
    const int end = (compX - 10) / 10 * 10;
    return zpositive(zsearchLane(inputPins, start, 10, true, end, zvertical));
}

int ZGUIConnectivityComponent::ZgetNextInputVerticalPositionLeft(int)
{
    const int n = inputPins.size();
    const int start = (compX - 10) / 10 * 10;
    // Walks the other way, away from the component: compX 200 with 3 pins tests 190, 180 and 170,
    // then settles on 160.
    const int bound = (compX - 10 * n - 10) / 10 * 10;
    return zpositive(zsearchLane(inputPins, start, -10, true, bound, zvertical));
}

// ---- loop check ----

bool ZGUIConnectivityComponent::ZcheckLinkLoop(ZGUIComponent* target, bool highlight, unsigned int stamp)
{
    auto* model = zconnectivityModel();
    // Without a data model there is nothing to check, so the link passes as free of loops. True
    // means no loop throughout this method.
    if (dataModel == nullptr || model == nullptr)
        return true;
    ZComponent* targetModel = target != nullptr ? target->ZgetDataModel() : nullptr;
    if (model->ZcheckLinkLoop(targetModel, highlight, stamp))
        return true;
    // The model has found a loop. A component that already carries this stamp was handled in the
    // same pass and returns at once, so the caller has to use a fresh stamp for a new check.
    if (loopCheckStamp == stamp)
        return false;
    // The stamp must be set before the pins are visited; otherwise a walk that follows the loop
    // back to this component would not end here.
    loopCheckStamp = stamp;
    if (target == this)
        return false;
    // The cast gives null when the target is null or of another kind, and that null is passed to
    // the pins. The walk over the outputs ends at the first pin that returns false, and the result
    // stays false either way.
    auto* targetBlock = dynamic_cast<ZGUIConnectivityComponent*>(target);
    for (int i = 0; i < outputPins.size(); ++i)
        if (auto* pin = outputPins.getUnchecked(i))
            if (!pin->ZhighlightLinkLoop(targetBlock, highlight, stamp))
                break;
    return false;
}
