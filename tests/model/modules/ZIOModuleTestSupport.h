#pragma once
// Shared by the I/O module, card and physical point tests: modules made by the factory from
// the built-in definitions, and a small design device whose points take the labels the
// modules pass up by their place among the device points of a type.
#include "ZLogCapture.h"
#include "core/ZThreadRules.h"
#include "../ZLibrariesTestSupport.h"
#include "objects/ZMessageBox.h"
#include "objects/ZObjectFactory.h"
#include "model/devices/ZCardBlockDevice.h"
#include "model/modules/ZDSPIOModuleComponent.h"
#include "model/modules/ZDSPPhysicalIO.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"

#include <gtest/gtest.h>
#include <memory>

namespace ziom
{
// Tests of one suite share the built-in definition libraries.
class IOModuleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(ztest::ZloadDefinitionLibrariesOnce()); }
};

// A module of a built-in definition with `groups` channels (input groups), points rebuilt.
template <class T>
std::unique_ptr<T> makeModule(ZorvanObjectID id, int groups, int dspType = ZORVAN_DSP_TYPE_TOLMAR)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* module = dynamic_cast<T*>(object.get());
    if (module == nullptr)
        return nullptr;
    object.release();
    module->dspType = dspType;
    module->numInputGroups = groups;
    module->numOutputGroups = groups;
    module->ZreConstructIOPointsFromDefinition();
    return std::unique_ptr<T>(module);
}

// A design device with plain points; a label change passed up with "by ordinal" relabels the
// device point of the mirror point's type and direction whose place among such points is the
// mirror point's number.
class RecordingDevice : public ZCardBlockDevice
{
public:
    ~RecordingDevice() override
    {
        for (auto* point : devicePoints)
            delete point;
    }

    ZIO* addPoint(int type, int behaviour, const juce::String& label = {})
    {
        auto* point = new ZIO();
        point->ioType = type;
        point->ioBehavior = behaviour;
        point->label = label;
        devicePoints.add(point);
        return point;
    }

    // The device point of a type and direction at a place among such points, or none.
    ZIO* pointAt(int type, int behaviour, int ordinal) const
    {
        for (auto* point : devicePoints)
            if (point->ioType == type && point->ioBehavior == behaviour && ordinal-- == 0)
                return point;
        return nullptr;
    }

    bool ZtriggerConnectivityComponentLabelChange(bool, ZComponent* component, ZComponent*, bool byOrdinal,
                                                  juce::String& text) override
    {
        ++calls;
        auto* mirror = dynamic_cast<ZIO*>(component);
        if (mirror == nullptr || !byOrdinal)
            return false;
        ZIO* target = pointAt(mirror->ioType, mirror->ioBehavior, mirror->pointIndex);
        if (target == nullptr)
            return false;
        target->label = text.trim().isEmpty() ? juce::String() : text;
        return true;
    }

    juce::Array<ZIO*> devicePoints;
    int calls = 0;
};

// Renames a point the way the property sheet does; false when the module refused the label.
inline bool renamePoint(ZIO& point, const juce::String& label, juce::String* shown = nullptr)
{
    juce::String seen;
    auto previous = ZMessageBox::ZsetWarningHandler(
        [&seen](const juce::String& text)
        {
            seen = text;
            return true;
        });
    juce::var value(label);
    const bool accepted = point.ZsetProperty((ZorvanPropertyID) 73, value);
    ZMessageBox::ZsetWarningHandler(previous);
    if (shown != nullptr)
        *shown = seen;
    return accepted;
}
} // namespace ziom
