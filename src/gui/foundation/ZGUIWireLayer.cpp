/*
 * Sorts a canvas's wires into a grid of 64-pixel cells, so a hit test only has to try the wires of
 * one cell. Adding or changing a wire just marks it stale and queues it; the next fresh probe
 * re-registers the queued wires before it reads the grid. Those calls, removals and canvas resizes
 * also raise the generation, which voids the remembered probe. Until then, panes asked in turn
 * about one point share a single search. Layer and wire point at each other, so both links are set
 * and cleared together.
 */
#include "gui/foundation/ZGUIWireLayer.h"

#include "gui/foundation/ZGUILink.h"

#include <algorithm>

namespace
{
// How far from a segment a point still hits its wire (the wire's own test allows 3 pixels,
// a wire tag's stub 5), with a pixel to spare.
constexpr int c_reach = 6;
} // namespace

// A transparent pane over the whole canvas holding some of the wires; it takes no clicks
// itself and answers its hit test from the layer's grid.
class ZGUIWireLayer::Pane : public juce::Component
{
public:
    explicit Pane(ZGUIWireLayer& owner) : layer(owner)
    {
        setInterceptsMouseClicks(false, true);
        setAlwaysOnTop(true);
        setPaintingIsUnclipped(true);
    }
    bool hitTest(int x, int y) override { return layer.zpaneHit(this, x, y); }
    int count = 0;

private:
    ZGUIWireLayer& layer;
};

ZGUIWireLayer::ZGUIWireLayer(juce::Component& canvasComponent) : canvas(canvasComponent)
{
    // The canvas must outlive this layer, because the destructor still unregisters from it and
    // takes the panes off it.
    canvas.addComponentListener(this);
    zresizeGrid();
}

ZGUIWireLayer::~ZGUIWireLayer()
{
    canvas.removeComponentListener(this);
    // Wires may live on after the layer, so their back pointers are cleared here.
    for (auto& [wire, entry] : wires)
        const_cast<ZGUILink*>(wire)->wireLayer = nullptr;
    for (auto& pane : panes)
        canvas.removeChildComponent(pane.get());
}

void ZGUIWireLayer::ZaddWire(ZGUILink* wire)
{
    if (wire == nullptr || ZholdsWire(wire))
        return;
    // A wire belongs to one layer at a time; leaving the old one first keeps that layer's grid and
    // counts right.
    if (wire->wireLayer != nullptr)
        wire->wireLayer->ZremoveWire(wire);
    // Only the last pane is filled: the 129th wire opens a second one, and room freed in earlier
    // panes is not used again.
    if (panes.empty() || panes.back()->count >= C_wiresPerPane)
    {
        panes.push_back(std::make_unique<Pane>(*this));
        panes.back()->setBounds(canvas.getLocalBounds());
        canvas.addAndMakeVisible(panes.back().get());
    }
    Pane* pane = panes.back().get();
    auto& entry = wires[wire];
    entry.pane = pane;
    ++pane->count;
    wire->wireLayer = this;
    entry.selected = wire->ZgetSelectState();
    selectedCount += entry.selected ? 1 : 0;
    pane->addAndMakeVisible(wire);
    entry.stale = true;
    zqueueStale(wire);
    ++generation;
}

void ZGUIWireLayer::ZremoveWire(ZGUILink* wire)
{
    auto found = wires.find(wire);
    if (found == wires.end())
        return;
    zunregister(wire, found->second);
    // Its place in the stale list stays, skipped by the flush: taking it out there would cost the
    // length of the list for each wire of a large removal.
    if (found->second.stale)
        --staleCount;
    // Copied out because the erase below destroys the entry, while the pane is still needed after
    // it.
    Pane* pane = found->second.pane;
    --pane->count;
    selectedCount -= found->second.selected ? 1 : 0;
    wires.erase(found);
    wire->wireLayer = nullptr;
    pane->removeChildComponent(wire);
    probeTop = nullptr;
    ++generation;
}

void ZGUIWireLayer::ZwireChanged(ZGUILink* wire)
{
    auto found = wires.find(wire);
    if (found == wires.end())
        return;
    ++generation;
    // A wire changed many times between two probes is queued once.
    if (found->second.stale)
        return;
    found->second.stale = true;
    zqueueStale(wire);
}

void ZGUIWireLayer::ZwireSelected(const ZGUILink* wire, bool selected)
{
    auto found = wires.find(wire);
    // A repeated notice is ignored; otherwise selecting a wire twice would count it twice.
    if (found == wires.end() || found->second.selected == selected)
        return;
    found->second.selected = selected;
    selectedCount += selected ? 1 : -1;
}

void ZGUIWireLayer::componentMovedOrResized(juce::Component&, bool, bool resized)
{
    // Wire coordinates are relative to the canvas, so a mere move leaves the grid valid.
    if (!resized)
        return;
    for (auto& pane : panes)
        pane->setBounds(canvas.getLocalBounds());
    zresizeGrid();
}

bool ZGUIWireLayer::zpaneHit(const Pane* pane, int x, int y)
{
    zprobe(x, y);
    return std::find(probePanes.begin(), probePanes.end(), pane) != probePanes.end();
}

void ZGUIWireLayer::zprobe(int x, int y)
{
    // The generation starts at 1 and the probed one at 0, so the first probe always searches, even
    // at (0, 0).
    if (probeGeneration == generation && probeX == x && probeY == y)
        return;
    zflush();
    probeGeneration = generation;
    probeX = x;
    probeY = y;
    probePanes.clear();
    probeTop = nullptr;
    // Negative values must go before the division, which rounds toward zero: -5 / 64 would land in
    // column 0.
    if (x < 0 || y < 0 || columns == 0)
        return;
    // On a canvas 200 wide (4 columns), the point (130, 70) gives column 2, row 1 and so cell 6.
    const int column = x / C_cellSize, row = y / C_cellSize;
    if (column >= columns || row >= rows)
        return;
    int topPane = -1, topIndex = -1;
    for (auto* wire : grid[(size_t) (row * columns + column)])
    {
        // The cell only narrows the choice; the wire's own test decides, in coordinates relative
        // to its corner.
        if (!wire->isVisible() || !wire->getBounds().contains(x, y) ||
            !wire->hitTest(x - wire->getX(), y - wire->getY()))
            continue;
        const Pane* pane = wires[wire].pane;
        if (std::find(probePanes.begin(), probePanes.end(), pane) == probePanes.end())
            probePanes.push_back(pane);
        // The topmost wire: the later pane, then the later child of that pane.
        int paneIndex = 0;
        while (panes[(size_t) paneIndex].get() != pane)
            ++paneIndex;
        const int index = pane->getIndexOfChildComponent(wire);
        // Index 0 in pane 1 beats index 90 in pane 0.
        if (paneIndex > topPane || (paneIndex == topPane && index > topIndex))
        {
            topPane = paneIndex;
            topIndex = index;
            probeTop = wire;
        }
    }
}

void ZGUIWireLayer::zresizeGrid()
{
    // Rounds up so that a partial cell at the edge counts: 200 pixels give 4 columns, 0 give none.
    columns = (juce::jmax(0, canvas.getWidth()) + C_cellSize - 1) / C_cellSize;
    rows = (juce::jmax(0, canvas.getHeight()) + C_cellSize - 1) / C_cellSize;
    grid.assign((size_t) columns * (size_t) rows, {});
    for (auto& [wire, entry] : wires)
    {
        // The old cell numbers are dropped, not unregistered: the grid is already empty, and with
        // another column count they would name other cells or none.
        entry.cells.clear();
        if (!entry.stale)
        {
            entry.stale = true;
            zqueueStale(const_cast<ZGUILink*>(wire));
        }
    }
    ++generation;
}

void ZGUIWireLayer::zqueueStale(ZGUILink* wire)
{
    ++staleCount;
    // With 40 stale wires, the list is compacted on reaching 81 places; below 64 places it is left
    // alone.
    staleWires.push_back(wire);
    // Places of removed wires are dropped once they outnumber the stale wires.
    if (staleWires.size() < 64 || staleWires.size() <= 2 * (size_t) staleCount)
        return;
    std::vector<ZGUILink*> kept;
    kept.reserve((size_t) staleCount);
    for (auto* each : staleWires)
    {
        auto found = wires.find(each);
        // A wire removed and another added at its address: its first place is kept.
        if (found != wires.end() && found->second.stale && !found->second.queued)
        {
            found->second.queued = true;
            kept.push_back(each);
        }
    }
    // The marks are reset so the next compaction does not skip these wires.
    for (auto* each : kept)
        wires[each].queued = false;
    staleWires.swap(kept);
}

void ZGUIWireLayer::zflush()
{
    for (auto* wire : staleWires)
    {
        // A removed wire's place, or a wire met again at an address another had.
        auto found = wires.find(wire);
        if (found == wires.end() || !found->second.stale)
            continue;
        auto& entry = found->second;
        // The entry still lists the cells of the old shape, so the wire leaves those before it is
        // entered under the new one.
        zunregister(wire, entry);
        zregister(wire, entry);
        entry.stale = false;
    }
    staleWires.clear();
    staleCount = 0;
}

void ZGUIWireLayer::zunregister(const ZGUILink* wire, Entry& entry)
{
    for (int cell : entry.cells)
    {
        auto& list = grid[(size_t) cell];
        // The last pointer fills the gap, which changes the order in the cell; the probe ranks
        // wires by pane and child index, so order does not matter.
        auto at = std::find(list.begin(), list.end(), wire);
        if (at != list.end())
        {
            *at = list.back();
            list.pop_back();
        }
    }
    entry.cells.clear();
}

void ZGUIWireLayer::zregister(ZGUILink* wire, Entry& entry)
{
    auto cover = [&](int x1, int y1, int x2, int y2)
    {
        // A segment from x 66 to 124 lies in column 1 but, widened by the reach, covers columns 0
        // to 2. Parts beyond the canvas are clamped to the edge cells, and a slanted segment takes
        // its whole bounding rectangle.
        const int left = juce::jlimit(0, columns - 1, (std::min(x1, x2) - c_reach) / C_cellSize);
        const int right = juce::jlimit(0, columns - 1, (std::max(x1, x2) + c_reach) / C_cellSize);
        const int top = juce::jlimit(0, rows - 1, (std::min(y1, y2) - c_reach) / C_cellSize);
        const int bottom = juce::jlimit(0, rows - 1, (std::max(y1, y2) + c_reach) / C_cellSize);
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column)
                entry.cells.push_back(row * columns + column);
    };
    // Without cells the upper limits above would be -1, so no segment may be covered.
    if (columns == 0 || rows == 0)
        return;
    if (wire->tagged)
    {
        // A tagged wire is entered only around its two stubs, 60 pixels rightward from the start
        // and 60 leftward to the end.
        cover(wire->startX, wire->startY, wire->startX + 60, wire->startY);
        cover(wire->endX - 60, wire->endY, wire->endX, wire->endY);
    }
    else
    {
        int x = wire->startX, y = wire->startY;
        for (int i = 0; i < wire->bendCount; ++i)
        {
            cover(x, y, wire->bendX[i], wire->bendY[i]);
            x = wire->bendX[i];
            y = wire->bendY[i];
        }
        cover(x, y, wire->endX, wire->endY);
    }
    // Neighbouring segments share the cell of their bend; without duplicates, a probe tests the
    // wire once per cell.
    std::sort(entry.cells.begin(), entry.cells.end());
    entry.cells.erase(std::unique(entry.cells.begin(), entry.cells.end()), entry.cells.end());
    for (int cell : entry.cells)
        grid[(size_t) cell].push_back(wire);
}
