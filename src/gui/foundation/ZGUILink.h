#pragma once
// The on-screen wire of one model link: a path on the editor's canvas from the anchor of its
// source pin to the anchor of its destination pin through at most six bend points.
#include "gui/foundation/ZGUIComponent.h"
#include "gui/foundation/ZGUILinkGeometry.h"
#include "objects/ZLink.h"

#include <memory>

class ZGUIConnectivityComponent;
class ZGUIThumb;
class ZGUIWireLayer;

class ZGUILink : public ZGUIComponent, public juce::DrawablePath
{
public:
    static constexpr int C_maxBends = ZLink::C_numBendPoints;
    // The radius of the rounded corners of a route.
    static constexpr float C_cornerRadius = 10.0f;

    explicit ZGUILink(ZComponent* model);
    ~ZGUILink() override;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    void ZtriggerContainerAutoSelectNewComponent(bool select) override;
    void ZtriggerContainerMultiObjectUndo(bool open) override;
    void ZtriggerContainerSelect() override;
    void ZtriggerContainerToggleSelect() override;
    void ZtriggerContainerStartMultipleSelect() override;
    void ZtriggerContainerMulitpleSelect() override;
    void ZtriggerContainerEndMultipleSelect() override;
    void ZtriggerContainerDeSelect() override;
    void ZinstantiateGUIChildObject() override;
    void ZunInstantiateGUIChildObject() override;
    void ZrefreshGUIObject() override;
    ZComponent* ZgetGUIContainerComponent() override;
    void ZsetSelectState(bool selected) override;
    void ZcalculateBoundingBox(int& left, int& top, int& right, int& bottom, int& growWidth, int& growHeight,
                               int& shrinkWidth, int& shrinkHeight) override;
    bool ZcheckMultipleSelect(int x1, int y1, int x2, int y2, bool enclosedOnly) override;
    void ZstartMoveResize() override;
    void ZendMoveResize() override;
    void ZdragMoveResize(int dx, int dy, int dw, int dh, bool apply) override;
    void ZperformThumbAction(ZorvanThumbType type, ZorvanThumbAction action, double dx, double dy, int index) override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void ZupdateToDataModel() override;
    void ZobtainDataFromModel() override;
    void ZdisconnectGUIComponent() override;

    // Finds the blocks at both ends and registers the wire at its destination pin.
    virtual bool ZreConnectGUILinks();
    // Draws the wire as part of a signal loop (red, 4 px) or normally.
    virtual void ZshowLinkLoop(bool loop);
    // Rebuilds the drawn path from the anchors and bend points.
    virtual void ZupdatePathPosition();

    // Puts an end back on its pin; false when the pin cannot be found.
    bool ZupdateStartPointPosition();
    bool ZupdateEndPointPosition();
    // Chooses the bend points between the two blocks on the 10-pixel grid.
    void zautoRouteLink();
    // Forgets the destination block without touching it (the pin there is going away).
    void ZforgetDestination();
    // Moves the part of the segment beyond the grabbed point (px, py) to (nx, ny) by two new
    // bend points; false (nothing changed) when refused.
    bool zsplitLink(int px, int py, int nx, int ny);
    // Shows the handles of the bend points (each visible while its bend point is selected) or
    // takes them away; places them on their bend points.
    void zsetThumbVisible(bool show);
    void zupdateThumbPosition();
    // The handle of bend point i, or none.
    ZGUIThumb* ZgetThumb(int i) const;
    // The route as plain geometry, and back.
    ZWireShape ZgetShape() const;
    void ZsetShape(const ZWireShape& shape);
    // The cursor the last hit test chose.
    ZWireGeometry::Cursor ZgetCursorKind() const { return cursorKind; }
    juce::MouseCursor getMouseCursor() override;

    ZGUIConnectivityComponent* ZgetSourceBlock() const { return sourceBlock; }
    ZGUIConnectivityComponent* ZgetDestinationBlock() const { return destinationBlock; }
    ZLink* ZgetModelLink() const { return dynamic_cast<ZLink*>(dataModel); }
    bool ZisWholeSelected() const { return wholeSelected; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;

    // The popup's end: acts when the wire still exists.
    static void ZpopupMenuCallback(int result, ZGUILink* wire);

    int sourceKind = 0; // 0 from an output point, 1 from an in/out point
    int routeKind = 0;  // 0 not routed, 1 straight, 2 to 4: 2, 4 or 6 bend points
    unsigned short sourceComponentID = 0;
    unsigned short destinationComponentID = 0;
    int sourceIndex = 0;
    int destinationIndex = 0;
    int startX = 0, startY = 0, endX = 0, endY = 0;
    int bendX[C_maxBends] = {};
    int bendY[C_maxBends] = {};
    int bendCount = 0;
    bool tagged = false;
    juce::String tagName;
    bool startSelected = false;
    bool endSelected = false;
    bool bendSelected[C_maxBends] = {};
    bool routed = false;

    static bool C_splittingLink;
    static bool C_movingSingleCorner;

    // The stroke is built when the wire is next painted: selecting, moving or re-routing many
    // wires costs no stroke outlines for wires nobody looks at.
    void paint(juce::Graphics& g) override;
    juce::Rectangle<float> getDrawableBounds() const override;
    void visibilityChanged() override;

protected:
    // The colour and width of the stroke for the selection state; subclasses choose their own.
    virtual void zapplyStroke();
    void zsetStroke(juce::Colour colour, float thickness);
    void zsetWirePath(const juce::Path& newPath);
    static int zgrid(int v) { return v / 10 * 10; }
    // Whole selected again after the bend selections changed.
    void zrefreshWholeSelected();
    // Whether the editor has exactly this one wire selected.
    bool zoneWireSelected() const;
    // Whether bends may be moved and segments split (edit mode, editable).
    bool zeditableRoute() const;
    bool zhasThumbs() const;

    ZGUIConnectivityComponent* sourceBlock = nullptr;
    ZGUIConnectivityComponent* destinationBlock = nullptr;
    bool wholeSelected = false;
    int originX = 0, originY = 0;

    // A route kept while the wire is straight.
    int backupKind = 0;
    int backupCount = 0;
    int backupX[C_maxBends] = {};
    int backupY[C_maxBends] = {};
    bool backupSelected[C_maxBends] = {};

    // The geometry at the start of a move.
    int savedStartX = 0, savedStartY = 0, savedEndX = 0, savedEndY = 0;
    int savedX[C_maxBends] = {};
    int savedY[C_maxBends] = {};
    int pressX = 0, pressY = 0;
    // The drag offset a bend move counts from: none for a grabbed bend, the offset of the drag
    // event that split a segment for the bend the split made, which then follows the pointer.
    juce::Point<int> moveFrom;
    std::unique_ptr<ZGUIThumb> thumbs[C_maxBends];
    ZWireGeometry::Cursor cursorKind = ZWireGeometry::Cursor::normal;

private:
    friend class ZGUIWireLayer;
    // The canvas's wire layer that shows this wire, or none.
    ZGUIWireLayer* wireLayer = nullptr;
    void zstrokeChanged();
    bool strokeStale = false;
    void zselectVia(void (ZGUIComponentListener::*request)(ZBaseObject*));
    bool zsourceAnchor(int& x, int& y) const;
    bool zdestinationAnchor(int& x, int& y) const;
    void zbackupRoute();
    // How the route follows its ends: kept, made straight or restored for ends on one level
    // (a two-bend route is backed up first), or made again.
    enum class RouteStep
    {
        keep,
        level,
        fresh
    };
    RouteStep zrouteStep(int sy, int ey);
    // The backed-up route, its ends put on the ends' levels.
    void zrestoreBackupRoute(int sy, int ey);
    // Two bends on a free vertical lane: the source's next output or input lane for a wire
    // running right, else the destination's next input lane.
    void zrouteOnOneLane(int sx, int sy, int ex, int ey);
    // Four bends: out of the source's right, along a free horizontal lane, into the destination.
    void zrouteBack(int sx, int sy, int ey);
    // Re-routes after an end moved, when the ends' levels changed.
    void zrerouteForLevels();

    JUCE_DECLARE_NON_COPYABLE(ZGUILink)
};
