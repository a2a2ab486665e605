#pragma once
// Told when a side panel of the project view was resized, collapsed or restored.
// The type is 0 for the component selection panel, 1 for the object property panel, 2 for the
// page list of a multi-page editor.
class ZTopLevelPanelResizeListener
{
public:
    virtual ~ZTopLevelPanelResizeListener() = default;
    virtual void ZtopLevelPanelResizedHandler(int panelType) = 0;
};
