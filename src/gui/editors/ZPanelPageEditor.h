#pragma once
// Editors of device control pages. ZPanelPageEditor is the shared step: with nothing selected the
// inspector shows the page's own entries. The touch-LED, wall-controller and mini (and CAN) page
// editors are plain editors on it: they take no drops from the library or other canvases, have no
// background or empty-page hint, and switch their widgets' modes as every editor does; their
// widgets are those the device's page holds and take their bindings through their own drops.
#include "gui/editors/ZBaseEditor.h"

class ZPanelPageEditor : public ZBaseEditor
{
public:
    using ZBaseEditor::ZBaseEditor;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
};

// The LED panel of a room-control panel; its panel shows the zoom slider.
class ZTouchLEDPanelEditor : public ZPanelPageEditor
{
public:
    explicit ZTouchLEDPanelEditor(ZBaseContainer* container);
};

// The wall controller's page.
class ZWallControlPanelEditor : public ZPanelPageEditor
{
public:
    using ZPanelPageEditor::ZPanelPageEditor;
};

// A mini panel's page or a CAN panel's page.
class ZMiniControlPanelEditor : public ZPanelPageEditor
{
public:
    using ZPanelPageEditor::ZPanelPageEditor;
};
