#pragma once
// The blocks of a large canvas, held on transparent panes that cover the whole canvas (so a
// block's coordinates stay the canvas's), in stacking order: the first pane's blocks lie below
// the second's. Each pane answers its hit test from the blocks it holds, with a quick refusal
// outside the area they cover, so finding the component under a point visits the panes and the
// blocks of one pane instead of every block of the canvas. Switched off, blocks are children
// of the canvas itself.
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class ZGUIBlockLayer : private juce::ComponentListener
{
public:
    explicit ZGUIBlockLayer(juce::Component& canvas);
    ~ZGUIBlockLayer() override;

    // Only while no block is held.
    void ZsetEnabled(bool enabled);

    // Shows the block on top of all others.
    void ZaddBlock(juce::Component* block);
    void ZremoveBlock(juce::Component* block);
    // Moves the block above (below) every other block.
    void ZtoFront(juce::Component* block);
    void ZtoBack(juce::Component* block);
    // Forgets every pane (the canvas is being emptied).
    void Zclear();

    static constexpr int C_blocksPerPane = 64;

private:
    class Pane;

    void componentMovedOrResized(juce::Component& component, bool moved, bool resized) override;
    Pane* zpaneOf(const juce::Component* block) const;
    // A new pane at the top (or the bottom) of the panes, below the canvas's other children.
    Pane* zaddPane(bool atBottom);
    void zdropIfEmpty(Pane* pane);

    juce::Component& canvas;
    std::vector<std::unique_ptr<Pane>> panes;
    bool enabled = false;

    JUCE_DECLARE_NON_COPYABLE(ZGUIBlockLayer)
};
