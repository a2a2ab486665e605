#pragma once
// The wires of one canvas. They live on a few transparent panes that cover the whole canvas
// (so a wire's coordinates stay the canvas's), above the blocks; a grid over the canvas tells
// which panes hold a wire under a point. Finding the component under the mouse then visits the
// panes and the wires of one pane instead of every wire of the canvas.
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <unordered_map>
#include <vector>

class ZGUILink;

// A display that shows wires it does not own: each stays with the pin that made it.
class ZWireDisplay
{
public:
    virtual ~ZWireDisplay() = default;
    virtual void ZshowWire(ZGUILink& wire) = 0;
};

class ZGUIWireLayer : private juce::ComponentListener
{
public:
    explicit ZGUIWireLayer(juce::Component& canvas);
    ~ZGUIWireLayer() override;

    // Puts a wire on a pane (shown) or takes it off again; a wire is held at most once.
    void ZaddWire(ZGUILink* wire);
    void ZremoveWire(ZGUILink* wire);
    bool ZholdsWire(const ZGUILink* wire) const { return wires.count(wire) != 0; }
    // The wire's shape, bounds or visibility changed.
    void ZwireChanged(ZGUILink* wire);
    // The wire was selected or deselected; how many shown wires are selected.
    void ZwireSelected(const ZGUILink* wire, bool selected);
    int ZselectedWireCount() const { return selectedCount; }


    static constexpr int C_wiresPerPane = 128;
    static constexpr int C_cellSize = 64;

private:
    class Pane;
    struct Entry
    {
        Pane* pane = nullptr;
        std::vector<int> cells;
        bool stale = false;
        bool selected = false;
        bool queued = false; // while the stale list is compacted
    };

    void componentMovedOrResized(juce::Component& component, bool moved, bool resized) override;
    // Whether a shown wire of this pane lies under the point (the pane's hit test).
    bool zpaneHit(const Pane* pane, int x, int y);
    void zprobe(int x, int y);
    void zresizeGrid();
    void zflush();
    // Puts a wire just marked stale on the stale list.
    void zqueueStale(ZGUILink* wire);
    void zunregister(const ZGUILink* wire, Entry& entry);
    void zregister(ZGUILink* wire, Entry& entry);

    juce::Component& canvas;
    std::vector<std::unique_ptr<Pane>> panes;
    std::unordered_map<const ZGUILink*, Entry> wires;
    std::vector<ZGUILink*> staleWires; // may hold places of removed wires, skipped
    int staleCount = 0;                // wires held and stale
    std::vector<std::vector<ZGUILink*>> grid;
    int columns = 0, rows = 0;
    int selectedCount = 0;

    // The last point asked about and the panes with a wire under it; valid while nothing changed.
    juce::uint64 generation = 1, probeGeneration = 0;
    int probeX = 0, probeY = 0;
    std::vector<const Pane*> probePanes;
    ZGUILink* probeTop = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZGUIWireLayer)
};
