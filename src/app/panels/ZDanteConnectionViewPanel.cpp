#include "app/panels/ZDanteConnectionViewPanel.h"

#include "core/ZLogger.h"
#include "gui/dante/ZDanteView.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/containers/ZDanteConnectionDetailContainer.h"
#include "model/devices/ZDanteConnectionDetailDevice.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_overviewWidth = 320;
constexpr int c_titleHeight = 25;
} // namespace

ZDanteConnectionViewPanel::ZDanteConnectionViewPanel()
    : overviewTitle(ZLabelText::ZgetLabelText(ZLABEL_DANTE_DEVICES), ZGUIConstant::C_danteViewTitleBackgroundColour,
                    ZGUIConstant::C_danteViewTitleTextColour, 20.0f, 0),
      routing(std::make_unique<ZDanteConnectionDetailContainer>())
{
    addAndMakeVisible(overviewTitle);
    auto editor = std::make_unique<ZDanteDetailConnectionEditor>(routing.get());
    editor->ZinstantiateContainerGUIComponent();
    grid = editor.get();
    gridWindow.setViewedComponent(editor.release(), true);
    addAndMakeVisible(gridWindow);
    // The devices found on the network join through ZaddDanteDevice; the registry's
    // announcements and the overview and strips are not yet shown by this panel.
    ZLogger::Zlog(ZLOG_WARNING, "ZDanteConnectionViewPanel: device overview, channel strips and network "
                                "announcements are not shown yet. Skipped!");
}

ZDanteConnectionViewPanel::~ZDanteConnectionViewPanel()
{
    // The editor goes before the container it mirrors.
    gridWindow.setViewedComponent(nullptr, true);
    grid = nullptr;
    routing.reset();
}

ZDanteConnectionDetailDevice* ZDanteConnectionViewPanel::ZaddDanteDevice(ZPhysicalDevice* device)
{
    if (device == nullptr || routing == nullptr)
        return nullptr;
    for (auto* shown : routing->ZgetRoutingDevices())
        if (shown->ZgetPhysicalDevice() == device)
            return nullptr;
    // Owned here until the routing container takes it.
    std::unique_ptr<ZBaseObject> created(
        ZBaseObject::ZcreateObject(ZDanteConnectionDetailDevice::C_objectID, routing.get(), device));
    auto* block = dynamic_cast<ZDanteConnectionDetailDevice*>(created.get());
    if (block == nullptr)
        return nullptr;
    block->guiObjectID = ZDanteConnectionDetailDevice::C_guiObjectID;
    block->ZsetNumOfDanteInputOutput(-1, device->ZgetDanteNumOfInput(), device->ZgetDanteNumOfOutput());
    block->ZsetName(device->ZgetDanteDeviceName());
    block->displayLabel = device->ZgetDanteDeviceName();
    block->displayOrder = routing->ZgetRoutingDevices().size();
    if (!routing->ZaddChild(block))
        return nullptr;
    created.release();
    zlayoutViews();
    return block;
}

void ZDanteConnectionViewPanel::ZremoveDanteDevice(ZPhysicalDevice* device)
{
    if (routing == nullptr || device == nullptr)
        return;
    for (auto* shown : routing->ZgetRoutingDevices())
        if (shown->ZgetPhysicalDevice() == device)
        {
            routing->ZremoveChild(shown);
            break;
        }
    int order = 0;
    auto devices = routing->ZgetRoutingDevices();
    std::stable_sort(devices.begin(), devices.end(),
                     [](const ZBaseObject* a, const ZBaseObject* b) { return a->displayOrder < b->displayOrder; });
    for (auto* shown : devices)
        shown->displayOrder = order++;
    zlayoutViews();
}

void ZDanteConnectionViewPanel::zlayoutViews()
{
    if (grid != nullptr)
        grid->ZguiComponentParentContainerRepaintRequestHandler();
}

void ZDanteConnectionViewPanel::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_editorBackColour);
}

void ZDanteConnectionViewPanel::resized()
{
    overviewTitle.setBounds(0, 0, juce::jmin(c_overviewWidth, getWidth()), c_titleHeight);
    gridWindow.setBounds(c_overviewWidth + 10, c_titleHeight,
                         juce::jmax(0, getWidth() - c_overviewWidth - 10), juce::jmax(0, getHeight() - c_titleHeight));
}
