#include "gui/foundation/ZGUIBlockLayer.h"

#include <algorithm>

// A transparent pane over the whole canvas holding some of the blocks; it takes no clicks
// itself. Its hit test is the framework's for such a component (a shown block under the
// point), refused at once outside the area its blocks cover.
class ZGUIBlockLayer::Pane : public juce::Component
{
public:
    Pane()
    {
        setInterceptsMouseClicks(false, true);
        setPaintingIsUnclipped(true);
    }

    bool hitTest(int x, int y) override
    {
        if (stale)
        {
            covered = {};
            for (auto* child : getChildren())
                covered = covered.isEmpty() ? child->getBounds() : covered.getUnion(child->getBounds());
            stale = false;
        }
        if (!covered.contains(x, y))
            return false;
        for (int i = getNumChildComponents(); --i >= 0;)
        {
            auto* child = getChildComponent(i);
            if (child->isVisible() && child->getBounds().contains(x, y) &&
                child->hitTest(x - child->getX(), y - child->getY()))
                return true;
        }
        return false;
    }

    void childrenChanged() override { stale = true; }
    void childBoundsChanged(juce::Component*) override { stale = true; }

private:
    juce::Rectangle<int> covered;
    bool stale = true;
};

ZGUIBlockLayer::ZGUIBlockLayer(juce::Component& canvasComponent) : canvas(canvasComponent)
{
    canvas.addComponentListener(this);
}

ZGUIBlockLayer::~ZGUIBlockLayer()
{
    canvas.removeComponentListener(this);
    Zclear();
}

void ZGUIBlockLayer::ZsetEnabled(bool on)
{
    jassert(panes.empty());
    enabled = on;
}

void ZGUIBlockLayer::ZaddBlock(juce::Component* block)
{
    if (!enabled)
    {
        canvas.addAndMakeVisible(block);
        return;
    }
    Pane* pane = panes.empty() || panes.back()->getNumChildComponents() >= C_blocksPerPane ? zaddPane(false)
                                                                                           : panes.back().get();
    pane->addAndMakeVisible(block);
}

void ZGUIBlockLayer::ZremoveBlock(juce::Component* block)
{
    Pane* pane = enabled ? zpaneOf(block) : nullptr;
    if (pane == nullptr)
    {
        canvas.removeChildComponent(block);
        return;
    }
    pane->removeChildComponent(block);
    zdropIfEmpty(pane);
}

void ZGUIBlockLayer::ZtoFront(juce::Component* block)
{
    Pane* pane = enabled ? zpaneOf(block) : nullptr;
    if (pane == nullptr || pane == panes.back().get())
    {
        block->toFront(false);
        return;
    }
    pane->removeChildComponent(block);
    zdropIfEmpty(pane);
    ZaddBlock(block);
}

void ZGUIBlockLayer::ZtoBack(juce::Component* block)
{
    Pane* pane = enabled ? zpaneOf(block) : nullptr;
    if (pane == nullptr || pane == panes.front().get())
    {
        block->toBack();
        return;
    }
    pane->removeChildComponent(block);
    zdropIfEmpty(pane);
    Pane* bottom = panes.front()->getNumChildComponents() >= C_blocksPerPane ? zaddPane(true) : panes.front().get();
    bottom->addChildComponent(block, 0);
    block->setVisible(true);
}

void ZGUIBlockLayer::Zclear()
{
    for (auto& pane : panes)
    {
        pane->removeAllChildren();
        canvas.removeChildComponent(pane.get());
    }
    panes.clear();
}

void ZGUIBlockLayer::componentMovedOrResized(juce::Component&, bool, bool resized)
{
    if (resized)
        for (auto& pane : panes)
            pane->setBounds(canvas.getLocalBounds());
}

ZGUIBlockLayer::Pane* ZGUIBlockLayer::zpaneOf(const juce::Component* block) const
{
    for (auto& pane : panes)
        if (block->getParentComponent() == pane.get())
            return pane.get();
    return nullptr;
}

ZGUIBlockLayer::Pane* ZGUIBlockLayer::zaddPane(bool atBottom)
{
    auto pane = std::make_unique<Pane>();
    pane->setBounds(canvas.getLocalBounds());
    const int index = atBottom || panes.empty() ? 0 : canvas.getIndexOfChildComponent(panes.back().get()) + 1;
    canvas.addChildComponent(pane.get(), index);
    pane->setVisible(true);
    auto* made = pane.get();
    panes.insert(atBottom ? panes.begin() : panes.end(), std::move(pane));
    return made;
}

void ZGUIBlockLayer::zdropIfEmpty(Pane* pane)
{
    if (pane->getNumChildComponents() != 0)
        return;
    canvas.removeChildComponent(pane);
    panes.erase(std::find_if(panes.begin(), panes.end(), [pane](const auto& p) { return p.get() == pane; }));
}
