#include "gui/foundation/ZGUICardConnectivityComponent.h"

#include "definitions/ZIOBoardDefinition.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZViewSheet.h"
#include "objects/ZCardConnectivityComponent.h"
#include "objects/ZDeviceIOCard.h"
#include "objects/ZIO.h"
#include "objects/ZMessageBox.h"

namespace
{
const juce::Colour c_slotColour = juce::Colours::blue.withAlpha((juce::uint8) 0x4C);
}

ZGUICardConnectivityComponent::ZGUICardConnectivityComponent(ZComponent* model) : ZGUIConnectivityComponent(model)
{
    namePosition = Z_NAME_TOP;
}

ZGUICardConnectivityComponent::~ZGUICardConnectivityComponent()
{
    zclearIOCardSlotLabels();
}

void ZGUICardConnectivityComponent::ZobjectInitialize()
{
    ZGUIConnectivityComponent::ZobjectInitialize();
    labelColour = juce::Colours::black;
}

std::vector<ZGUICardConnectivityComponent::ZSlotRun>
ZGUICardConnectivityComponent::ZfindSlotRuns(const juce::OwnedArray<ZIO>& points, int count)
{
    std::vector<ZSlotRun> runs;
    int slot = -1, first = 0, length = 0;
    auto close = [&](int end)
    {
        if (length > 0 && slot != -1)
            runs.push_back({slot, end - length, length});
        length = 0;
    };
    count = juce::jmax(0, count);
    for (int i = 0; i < count; ++i)
    {
        const ZIO* point = i < points.size() ? points.getUnchecked(i) : nullptr;
        if (point == nullptr)
            continue; // neither extends nor ends a run
        if (length > 0 && point->cardSlot == slot)
        {
            ++length;
            continue;
        }
        close(i);
        slot = point->cardSlot;
        first = i;
        length = 1;
    }
    juce::ignoreUnused(first);
    close(count);
    return runs;
}

juce::Rectangle<int> ZGUICardConnectivityComponent::ZslotLabelBounds(const ZSlotRun& run, bool input, int width,
                                                                     int marginY)
{
    const int end = run.first + run.count;
    return {input ? width / 2 - 29 : width / 2 + 1, (end - run.count) * 10 + marginY, C_slotLabelWidth,
            run.count * 10 - 1};
}

juce::String ZGUICardConnectivityComponent::ZslotTooltip(const ZCardConnectivityComponent& model, int slot, bool input)
{
    juce::String card;
    const int index = slot - 1;
    if (index >= 0 && index < ZCardConnectivityComponent::C_numSlots)
    {
        if (const auto& object = model.slotCards[(size_t) index])
            card = object->definition != nullptr ? object->definition->name : ZDeviceIOCard::C_emptyLabel;
        else
            card = model.slotCardNames[(size_t) index];
    }
    return "Option Card Slot " + juce::String(slot) + (input ? ": " : " - ") + card;
}

void ZGUICardConnectivityComponent::zaddSlotLabels(const ZCardConnectivityComponent& model, bool input)
{
    const int count = input ? model.numInputPoints : model.numOutputPoints;
    auto& labels = input ? inputSlotLabels : outputSlotLabels;
    for (const auto& run : ZfindSlotRuns(input ? model.inputPoints : model.outputPoints, count))
    {
        auto* label = labels.add(std::make_unique<juce::Label>());
        label->setInterceptsMouseClicks(false, false);
        label->setText("S" + juce::String(run.slot), juce::dontSendNotification);
        label->setColour(juce::Label::backgroundColourId, c_slotColour);
        label->setColour(juce::Label::textColourId, juce::Colours::white);
        label->setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle, juce::Font::plain));
        label->setTooltip(ZslotTooltip(model, run.slot, input));
        label->setBounds(ZslotLabelBounds(run, input, getWidth(), marginY));
        label->setVisible(true);
        addChildComponent(label);
    }
}

void ZGUICardConnectivityComponent::zreConstructSlotLabels()
{
    zclearIOCardSlotLabels();
    auto* model = dynamic_cast<ZCardConnectivityComponent*>(dataModel);
    if (model == nullptr || !model->ZhasOptionCardDefined())
        return;
    zaddSlotLabels(*model, true);
    zaddSlotLabels(*model, false);
}

void ZGUICardConnectivityComponent::zclearIOCardSlotLabels()
{
    for (auto* labels : {&inputSlotLabels, &outputSlotLabels})
    {
        for (auto* label : *labels)
            if (label->getParentComponent() == this)
                removeChildComponent(label);
        labels->clear();
    }
}

void ZGUICardConnectivityComponent::zsetSlotLabelsVisible(bool visible)
{
    for (auto* labels : {&inputSlotLabels, &outputSlotLabels})
        for (auto* label : *labels)
            label->setVisible(visible);
}

void ZGUICardConnectivityComponent::ZinstantiateGUIChildObject()
{
    zreConstructSlotLabels();
    ZGUIConnectivityComponent::ZinstantiateGUIChildObject();
}

void ZGUICardConnectivityComponent::ZunInstantiateGUIChildObject()
{
    for (auto* labels : {&inputSlotLabels, &outputSlotLabels})
        for (auto* label : *labels)
            if (label->getParentComponent() == this)
                removeChildComponent(label);
    ZGUIConnectivityComponent::ZunInstantiateGUIChildObject();
}

void ZGUICardConnectivityComponent::ZstartMoveResize()
{
    ZGUIConnectivityComponent::ZstartMoveResize();
    zsetSlotLabelsVisible(false);
}

void ZGUICardConnectivityComponent::ZendMoveResize()
{
    ZGUIConnectivityComponent::ZendMoveResize();
    zsetSlotLabelsVisible(true);
}

bool ZGUICardConnectivityComponent::zreConstructIOPoints(int side, int newCount, juce::OwnedArray<ZGUIIO>& pins,
                                                         juce::Array<ZGUIIO*>& kept, bool& rebuilt)
{
    const bool done = ZGUIConnectivityComponent::zreConstructIOPoints(side, newCount, pins, kept, rebuilt);
    if (done && rebuilt)
        zreConstructSlotLabels();
    return done;
}

void ZGUICardConnectivityComponent::resized()
{
    ZGUIConnectivityComponent::resized();
    const int W = getWidth();
    if (inputLayoutMode == 3)
        for (auto* label : inputSlotLabels)
            label->setBounds(W / 2 - 29, label->getY(), C_slotLabelWidth, label->getHeight());
    if (outputLayoutMode == 4)
        for (auto* label : outputSlotLabels)
            label->setBounds(W / 2 + 1, label->getY(), C_slotLabelWidth, label->getHeight());
}

void ZGUICardConnectivityComponent::paint(juce::Graphics& g)
{
    ZGUIConnectivityComponent::paint(g);
    if (moveResize)
        return;
    const float W = (float) getWidth();
    g.setColour(c_slotColour);
    auto lines = [&g](const juce::OwnedArray<juce::Label>& labels, float from, float to)
    {
        int r = -1;
        for (auto* label : labels)
        {
            const int y = label->getY();
            if (y != r)
                g.drawLine(from, (float) y, to, (float) y);
            r = y + label->getHeight() + 1;
            g.drawLine(from, (float) r, to, (float) r);
        }
    };
    lines(inputSlotLabels, 20.0f, (float) (getWidth() / 2));
    lines(outputSlotLabels, (float) (getWidth() / 2), W - 20.0f);
}

namespace
{
using CardView = ZGUICardConnectivityComponent;

// A refused slot change is explained; either button of the box closes it and the slot keeps
// its card.
const ZViewRow<CardView> c_cardRows[] = {
    ZcheckedFirst<CardView>(CardView::C_firstCardSlotProperty, CardView::C_lastCardSlotProperty,
                            [](const CardView& view, ZorvanPropertyID id, const juce::var& value, juce::String& refusal)
                            {
                                auto* model = dynamic_cast<ZCardConnectivityComponent*>(view.ZgetDataModel());
                                return model == nullptr ||
                                       model->ZvalidateCardSlotChange((int) id - CardView::C_firstCardSlotProperty,
                                                                      value.toString(), refusal);
                            }),
};
const ZViewSheet<CardView> c_cardSheet([](const CardView& view) -> ZBaseObject* { return view.ZgetDataModel(); },
                                       c_cardRows);
} // namespace

bool ZGUICardConnectivityComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    return ZupdateViewSheet(*this, id, value, c_cardSheet);
}
