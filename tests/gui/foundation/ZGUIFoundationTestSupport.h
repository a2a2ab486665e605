/*
 * Request overrides append a short word to one shared log instead of acting on anything. A test
 * drives a component, then compares the text from ZtakeLog, which also empties the log so the next
 * comparison starts fresh. The derived host adds a canvas it owns.
 */
#pragma once
// A host display that records the requests of the GUI components it shows, and an editor
// host with a canvas for thumbs.
#include "gui/foundation/ZGUIComponent.h"

namespace ztest
{
class RecordingHost : public ZComponent, public ZGUIComponentListener
{
public:
    void ZguiComponentSingleSelectRequestHandler(ZBaseObject*) override { log.add("select"); }
    void ZguiComponentToggleSelectRequestHandler(ZBaseObject*) override { log.add("toggle"); }
    void ZguiComponentMultipleSelectRequestHandler(ZBaseObject*) override { log.add("multi"); }
    void ZguiComponentDeSelectRequestHandler(ZBaseObject*) override { log.add("deselect"); }
    void ZguiStartSelectRequestHandler() override { log.add("startSelect"); }
    void ZguiEndSelectRequestHandler() override { log.add("endSelect"); }
    void ZguiComponentStartMoveResizeRequestHandler() override { log.add("start"); }
    void ZguiComponentEndMoveResizeRequestHandler() override { log.add("end"); }
    // Keeps the deltas in call order: dx 5 with the rest 0 reads "drag 5,0,0,0".
    void ZguiComponentDragRequestHandler(int dx, int dy, int dw, int dh) override
    {
        log.add("drag " + juce::String(dx) + "," + juce::String(dy) + "," + juce::String(dw) + "," + juce::String(dh));
    }
    void ZguiComponentDoubleClickRequestHandler(ZBaseObject*) override { log.add("double"); }
    void ZguiComponentGainFocusRequestHandler() override { log.add("focus"); }
    void ZguiComponentParentSelectedComponentRequestHandler(juce::Array<ZBaseObject*>& selected) override
    {
        log.add("selected?");
        // Appends, so entries already in the caller's array stay. The list is empty until a test
        // fills it.
        selected.addArray(selection);
    }

    juce::String ZtakeLog()
    {
        const juce::String text = log.joinIntoString("; ");
        log.clear();
        return text;
    }

    juce::StringArray log;
    juce::Array<ZBaseObject*> selection;
};

class EditorHost : public RecordingHost, public ZGUICanvasHost
{
public:
    // The canvas is a member, so the pointer is valid only while this host lives.
    juce::Component* ZgetCanvasComponent() override { return &canvas; }
    juce::Component canvas;
};
} // namespace ztest
