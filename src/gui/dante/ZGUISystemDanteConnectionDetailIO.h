#pragma once
#include "gui/canvas/ZGUISystemComponent.h"

#include <memory>

// The Dante view's connection-detail pin: a plain system pin that keeps the Dante connection
// names of its channel; the view gives it its look, drops and tooltips.
class ZGUISystemDanteConnectionDetailIO : public ZGUISystemIO,
                                          public ZMouseFilterEventListener,
                                          public juce::TooltipClient
{
public:
    explicit ZGUISystemDanteConnectionDetailIO(ZComponent* model);
    // Leaves the mouse filter; the pending square goes with the pin.
    ~ZGUISystemDanteConnectionDetailIO() override;

    // ZIOListener: the channel's connection names, one a line.
    void ZIOClearDanteConnectionName() override;
    void ZIOAddDanteConnectionName(const juce::String& name) override;
    void ZmouseFilterEventHandler(ZorvanMouseEventType type, int x, int y, int width, int height) override;
    // A receiver-strip pin answers its connection names; other pins nothing.
    juce::String getTooltip() override;

    // The pin's look, clicks, drops, hover and the links it shows (src/gui/dante).
    static constexpr int C_transmitStripStyle = 1;
    static constexpr int C_receiveStripStyle = 2;
    static constexpr int C_gridStyle = 3;
    void ZobtainDataFromModel() override;
    bool ZisDropOkay(ZIODescription* partner) override;
    // The Dante view refuses a taken receiver silently; a closed loop has its own warning.
    bool ZsaysWhyAWireIsRefused() const override { return false; }
    void ZhandleDropItem(ZGUIIO* dragged) override;
    void ZIONewInputAndOutputSourceLinkCreatedHandler(ZBaseObject* link, unsigned short sourceComponentID,
                                                      int sourceIndex, unsigned short destinationComponentID,
                                                      int destinationIndex) override;
    void ZIONewOutputSourceLinkCreatedHandler(ZBaseObject* link, unsigned short sourceComponentID, int sourceIndex,
                                              unsigned short destinationComponentID, int destinationIndex) override;
    void ZIOInputAndOutputSourceLinkDeletedHandler(ZBaseObject* link) override;
    void ZIOOutputSourceLinkDeletedHandler(ZBaseObject* link) override;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    // Refuses a strip drop whose subscription would close a loop of the devices' links.
    void itemDropped(const SourceDetails& details) override;
    bool ZgetPinShape(juce::Path& shape, juce::Colour& colour) const override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent& event) override;
    // Forgets a Dante routing point's pending request (its square goes) and tells its pins.
    static void ZclearPendingLinkIndicator(ZBaseObject* point);
    ZGUISystemDanteConnectionDetailIO* ZgetHoveredPin() const { return peerUnderMouse.getComponent(); }

    const juce::String& ZgetDanteConnectionNames() const { return danteConnectionNames; }

protected:
    juce::String danteConnectionNames;
    // The crossing pin under the mouse; it may leave with its device while the mouse stays.
    juce::Component::SafePointer<ZGUISystemDanteConnectionDetailIO> peerUnderMouse;
    std::unique_ptr<juce::DrawablePath> connectionInProgress;
};
