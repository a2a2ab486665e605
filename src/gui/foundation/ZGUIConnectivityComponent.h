#pragma once
// The on-screen block of a component with connection points: one pin per model point in two
// index-aligned lists (inputs with in/outs, outputs), laid out along the block's edges; the
// place where wires meet pins (anchors, attachment, lane searches) and the loop check.
#include "gui/foundation/ZGUIDragableComponent.h"
#include "gui/foundation/ZGUIIOListener.h"

#include <memory>
#include <utility>
#include <vector>

class ZGUIIO;
class ZGUILink;
class ZConnectivityComponent;

class ZGUIConnectivityComponent : public ZGUINamedComponent, public ZGUIIOListener
{
public:
    // Pins per side the block keeps; points beyond get no pin.
    static constexpr int C_maxPinsPerSide = 256;

    explicit ZGUIConnectivityComponent(ZComponent* model);
    ~ZGUIConnectivityComponent() override;

    void ZobjectInitialize() override;
    void ZinstantiateGUIChildObject() override;
    void ZunInstantiateGUIChildObject() override;
    void ZrefreshGUIObject() override;
    void ZsetGUIOperatingMode(ZorvanGUIOperatingMode mode, bool editable) override;
    void ZsetSelectState(bool selected) override;
    bool ZcheckMultipleSelect(int x1, int y1, int x2, int y2, bool enclosedOnly) override;
    void ZstartMoveResize() override;
    void ZendMoveResize() override;
    void ZupdateToDataModel() override;
    void ZobtainDataFromModel() override;
    void ZdisconnectGUIComponent() override;
    void paint(juce::Graphics& g) override;
    // The pins' shapes, one fill a colour, where the pins would have painted themselves.
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    // True between the block's painting and its pins' (which then draw nothing themselves).
    bool ZdrawsItsPins() const { return drawingPins; }

    // ZGUIIOListener: each request goes on to the block's own listeners.
    void ZguiIOStartSelectRequestHandler() override;
    void ZguiIOEndSelectRequestHandler() override;
    void ZguiIODeSelectRequestHandler(ZBaseObject* pin) override;
    void ZguiIOSingleSelectRequestHandler(ZBaseObject* pin) override;
    void ZguiIOMultipleSelectRequestHandler(ZBaseObject* pin) override;
    void ZguiIOToggleSelectRequestHandler(ZBaseObject* pin) override;
    void ZguiIOClearLinkSelectionHandler(ZBaseObject* wire) override;
    void ZguiIODanteConnectionSelectRequestHandler(ZBaseObject* pin, int first, int second) override;
    void ZguiIODanteLocateIOObjectRequestHandler(ZBaseObject* pin, int first, int second, ZBaseObject*& found) override;

    // Rebuilds one side's pins for a new point count, keeping the pins whose points survived.
    virtual bool zreConstructIOPoints(int side, int newCount, juce::OwnedArray<ZGUIIO>& pins,
                                      juce::Array<ZGUIIO*>& kept, bool& rebuilt);

    void zaddInputPoints(int index, std::unique_ptr<ZGUIIO> pin);
    void zaddOutputPoints(int index, std::unique_ptr<ZGUIIO> pin);
    // Takes a pin off the block's component and frees it; the caller manages the lists.
    void zremoveInputPoints(std::unique_ptr<ZGUIIO> pin);
    void zremoveOutputPoints(std::unique_ptr<ZGUIIO> pin);
    // The selected pins of one side for a pin drag, with their drag offsets.
    void ZgetSelectedIOPointInfo(int side, juce::Array<ZGUIIO*>& dragged);

    // Anchors in editor coordinates; false (logged) for an index without a pin.
    bool ZgetInputPointContainerPosition(int index, int& x, int& y);
    bool ZgetOutputPointContainerPosition(int index, int& x, int& y);
    bool ZgetInputPointContainerStartPosition(int index, int& x, int& y);
    bool ZgetOutputPointContainerStartPosition(int index, int& x, int& y);
    ZGUIIO* ZgetInputPointAtPosition(int position, int unused);
    ZGUIIO* ZgetOutputPointAtPosition(int position, int unused);

    bool ZconnectInputPoint(int index, ZGUIComponent* wire);
    bool ZconnectInOutDestPoint(int index, ZGUIComponent* wire);
    bool ZdisconnectInputPoint(int index, ZGUIComponent* wire);
    bool ZdisconnectInOutDestPoint(int index, ZGUIComponent* wire);
    bool ZdisconnectOutputPoint(int index, ZGUIComponent* wire);
    bool ZdisconnectInOutSourcePoint(int index, ZGUIComponent* wire);
    bool ZreConnectGUIComponentLinks();

    // Free lanes beside the block for the wire router.
    int ZgetNextOutputVerticalPosition(int from);
    int ZgetNextInputVerticalPosition(int from);
    int ZgetNextOutputVerticalPositionRight(int from);
    int ZgetNextOutputHorizontalPositionAbove(int from);
    int ZgetNextOutputHorizontalPositionBelow(int from);
    int ZgetNextInputVerticalPositionRight(int unused);
    int ZgetNextInputVerticalPositionLeft(int unused);

    // True when links from target into this block would close no signal loop; otherwise the
    // loop's wires are drawn with the loop look (highlight) or normally again.
    bool ZcheckLinkLoop(ZGUIComponent* target, bool highlight, unsigned int stamp);

    ZGUIIO* ZgetInputPin(int index) const;
    ZGUIIO* ZgetOutputPin(int index) const;
    int ZgetInputPinCount() const { return inputPins.size(); }
    int ZgetOutputPinCount() const { return outputPins.size(); }
    int ZgetInputCount() const { return inputCount; }
    int ZgetOutputCount() const { return outputCount; }
    int ZgetPitch() const { return pinStyle == 0 ? 10 : 13; }

    int inputLayoutMode = 3;
    int outputLayoutMode = 4;
    int marginX = 3;
    int marginY = 35;
    int physicalInputCount = 0;
    int physicalOutputCount = 0;
    int pinStyle = 0;
    juce::Colour labelColour{0xFFFFFFFF};
    juce::uint32 loopCheckStamp = 0;

    // Every pin, inputs then outputs, in index order.
    template <typename F>
    void zforEachPin(F&& f)
    {
        for (int i = 0; i < inputPins.size() && i < C_maxPinsPerSide; ++i)
            if (auto* pin = inputPins.getUnchecked(i))
                f(pin);
        for (int i = 0; i < outputPins.size() && i < C_maxPinsPerSide; ++i)
            if (auto* pin = outputPins.getUnchecked(i))
                f(pin);
    }

protected:
    ZConnectivityComponent* zconnectivityModel() const;
    void zcomputeMinimumSize();
    void zlayoutPins(juce::OwnedArray<ZGUIIO>& pins, int count, int mode, bool input);
    // Creates the pin of a point; none when the point has no pin class or the factory fails.
    std::unique_ptr<ZGUIIO> zcreatePin(ZBaseObject* point);
    // Disconnects a pin's wires and takes it off the block.
    void zretirePin(std::unique_ptr<ZGUIIO> pin);
    void zsetPinsVisible(bool visible);

    int inputCount = 0;
    int outputCount = 0;
    juce::OwnedArray<ZGUIIO> inputPins;
    juce::OwnedArray<ZGUIIO> outputPins;

private:
    bool drawingPins = false;
    // The rectangles that stand in for pin shapes drawn a pixel or two large, by shape.
    std::vector<std::pair<juce::Path, juce::Rectangle<float>>> pinStandIns;
    bool zexistingPin(const juce::OwnedArray<ZGUIIO>& pins, int index) const;

    JUCE_DECLARE_NON_COPYABLE(ZGUIConnectivityComponent)
};
