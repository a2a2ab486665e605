#pragma once
// One input of the widget element fuzz target, shared with the replay test of the GUI build.
// Reads the bytes before the first NUL as one control element (button, LED, meter, touch LED,
// graph, wall key, text box: its class chosen by DEF_ID), then plays the bytes after it as value
// changes through the model: widget values, typed numbers, texts and bytes, device values,
// conversions, mode changes and graph band edits. A meter never lights more segments than it
// has, and the control written afterwards reads back to the same text. With the GUI, the
// control's widget is made by the object factory around it, in control mode, and painted after
// every change.
#include "ZFuzzByteReader.h"
#include "ZFuzzControlElement.h"
#include "core/ZInputText.h"
#include "core/ZXMLAttributes.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/controls/ZControlGraphComponent.h"
#include "model/controls/ZControlLedComponents.h"
#include "model/controls/ZControlMeterComponent.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDSPProxyManager.h"
#ifdef Z_FUZZ_GUI
#include "gui/controls/ZGUIControlComponent.h"
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace zfuzzwidget
{

// Reads every display form a widget shows when told of a change.
struct Watcher : ZControlComponentListener
{
    void ZcontrolComponentOnlineStatusChangedHandler(ZBaseObject*, bool) override {}
    void ZcontrolComponentValueChangedHandler(ZBaseObject* object) override
    {
        if (auto* control = dynamic_cast<ZControlBaseComponent*>(object))
        {
            (void) control->ZgetDisplayString();
            (void) control->ZgetParameterStringList();
        }
    }
};

inline void checkMeter(ZControlBaseComponent& control)
{
    auto* meter = dynamic_cast<ZControlMeterComponent*>(&control);
    if (meter == nullptr)
        return;
    int low = 0, high = 0, step = 0;
    control.ZgetEffectiveRange(low, high, step);
    const int segments = meter->numLED < 1 ? ZControlMeterComponent::C_defaultSegments : meter->numLED;
    const int lit = ZControlMeterComponent::ZcountLitSegments(meter->numLED, control.ZgetValue().ZgetRaw(), low, high);
    if (lit < 0 || lit > segments)
        __builtin_trap();
}

inline void graphStep(ZControlBaseComponent& control, ZFuzzByteReader& in)
{
    auto* graph = dynamic_cast<ZControlGraphComponent*>(&control);
    if (graph == nullptr)
        return;
    const int type = in.byte() % 12;
    const int role = in.byte() % 8;
    const int band = (int) (int8_t) in.byte();
    switch (in.byte() % 3)
    {
    case 0: graph->ZupdateGraphNetworkDSPValue(type, role, band, in.int32()); break;
    case 1: graph->ZsetNumberOfFrequencyBand(in.byte()); break;
    default: graph->ZsetGraphEditingAttributes(in.number(), in.number(), in.byte() % 3, in.byte() % 3); break;
    }
    (void) graph->ZgetNumBands(type, role);
    (void) graph->ZgetGraphRawValue(type, role, band);
    (void) graph->ZgetGraphDisplayValue(type, role, band);
    (void) graph->ZgetGraphDisplayValueRounded(type, role, band);
    (void) graph->ZgetGraphDisplayString(type, role, band);
    (void) graph->ZgetGraphBinaryValue(type, role, band);
}

inline void step(ZControlBaseComponent& control, ZFuzzByteReader& in)
{
    switch (in.byte() % 12)
    {
    case 0: control.ZupdateNetworkDSPValue(in.int32()); break;
    case 1: control.ZupdateNetworkDSPNumber(in.number()); break;
    case 2:
    {
        juce::String text = in.text();
        control.ZupdateNetworkDSPValue(text);
        break;
    }
    case 3: control.ZupdateNetworkDSPBytes(in.bytes()); break;
    case 4:
    {
        juce::var device(in.int32());
        control.zupdateObjectDSPValue(device);
        break;
    }
    case 5:
    {
        juce::var device(in.text());
        control.zupdateObjectDSPValue(device);
        break;
    }
    case 6: control.ZsetForceValueUpdate(!control.ZisForcingValueUpdate()); break;
    case 7:
    {
        const double x = in.number();
        (void) control.ZconvertDisplayDoubleToDSPRawValue(x);
        (void) control.ZconvertDisplayDoubleToDisplayRawValue(x);
        (void) control.ZconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck(x);
        break;
    }
    case 8:
    {
        const int v = in.int32();
        (void) control.ZconvertDisplayRawValueToDisplayDouble(v);
        (void) control.ZgetDSPDisplayStringFromDSPValue(v);
        (void) control.ZgetDSPDisplayStirngFromDisplayRawValue(v);
        (void) control.ZconvertDSPtoDoubleDisplayValue(v);
        (void) control.ZsnapDisplayRawValue(v);
        break;
    }
    case 9:
        switch (in.byte() % 3)
        {
        case 0: control.ZenterDesignMode(); break;
        case 1: control.ZenterOfflineDataValueMode(); break;
        default: control.ZforceUpdateDisplayString(); break;
        }
        break;
    case 10: graphStep(control, in); break;
    default:
        if (auto* led = dynamic_cast<ZControlLedComponent*>(&control))
            (void) led->ZisLit();
        (void) control.ZgetDisplayString();
        break;
    }
    checkMeter(control);
}

#ifdef Z_FUZZ_GUI
// The control's widget, as a panel makes it; none when its class has no widget.
inline std::unique_ptr<ZGUIControlComponent> makeWidget(ZControlBaseComponent& control)
{
    std::unique_ptr<ZBaseObject> object(
        ZBaseObject::ZcreateObject(control.guiObjectID, nullptr, static_cast<ZComponent*>(&control)));
    auto* widget = dynamic_cast<ZGUIControlComponent*>(object.get());
    if (widget == nullptr)
        return nullptr;
    object.release();
    std::unique_ptr<ZGUIControlComponent> owned(widget);
    owned->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
    owned->ZinstantiateGUIChildObject();
    return owned;
}

inline void paintWidget(ZGUIControlComponent* widget)
{
    if (widget == nullptr)
        return;
    widget->ZobtainDataFromModel();
    const int w = juce::jmin(widget->getWidth(), 600), h = juce::jmin(widget->getHeight(), 400);
    if (w > 0 && h > 0)
        juce::ignoreUnused(widget->createComponentSnapshot({0, 0, w, h}));
}
#endif

inline void check(const uint8_t* data, size_t size)
{
    const auto* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t xmlSize = end == nullptr ? size : (size_t) (end - data);
    auto xml = ZInputText::ZparseXMLBytes(data, xmlSize);
    if (xml == nullptr)
        return;
    auto control = zfuzz::ZreadControl(*xml);
    if (control == nullptr)
        return;
    Watcher watcher;
    control->ZaddControlListener(&watcher);
    ZFuzzByteReader in{data + xmlSize, size - xmlSize};
    in.byte(); // the NUL
#ifdef Z_FUZZ_GUI
    auto widget = makeWidget(*control);
    paintWidget(widget.get());
#endif
    for (int steps = 0; in.more() && steps < 64; ++steps)
    {
        step(*control, in);
#ifdef Z_FUZZ_GUI
        paintWidget(widget.get());
#endif
    }
#ifdef Z_FUZZ_GUI
    widget.reset();
#endif
    control->ZremoveControlListener(&watcher);
    zfuzz::ZcheckRoundTrip(*control);
}
} // namespace zfuzzwidget

inline void ZfuzzWidgetElementsOne(const uint8_t* data, size_t size)
{
    if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    zfuzzwidget::check(data, size);
    // Controls attach to proxies when they load; the ones nobody uses go.
    ZDSPProxyManager::ZgetInstance()->ZremoveUnusedProxies();
}
