#pragma once
// A table screen tells its editor the size its rows need through this.
#include "objects/ZBaseContainer.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ZEditorListResizedListener
{
public:
    virtual ~ZEditorListResizedListener() = default;
    virtual void ZlistResized(int width, int height) = 0;
};

// The list editors' shared answer: the container gets the width and at least minimumHeight (its
// listeners resize the editor), the table gets exactly what it needs.
inline void ZresizeListEditor(ZBaseContainer& container, juce::Component& table, int width, int height,
                              int minimumHeight)
{
    container.ZsetContainerSize(width, juce::jmax(height, minimumHeight));
    table.setBounds(0, 0, width, height);
}
