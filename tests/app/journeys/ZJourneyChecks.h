#pragma once
// What the design journeys read back from the model and the screen to check a step.
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/foundation/ZGUILink.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZBaseContainer.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"

namespace zjourney
{
// The container's children of a class, in order.
template <class T>
juce::Array<T*> childrenOf(ZBaseContainer& container)
{
    juce::Array<T*> found;
    for (auto* child : container.children)
        if (auto* t = dynamic_cast<T*>(child))
            found.add(t);
    return found;
}

// The schematic's module of the definition, other than those listed.
inline ZDSPModuleComponent* moduleOf(ZSchematicContainer& schematic, ZorvanObjectID id,
                                     const juce::Array<ZDSPModuleComponent*>& besides = {})
{
    for (auto* module : childrenOf<ZDSPModuleComponent>(schematic))
        if (module->objectID == id && !besides.contains(module))
            return module;
    return nullptr;
}

// Whether a wire runs from the output pin of one module to the input pin of the other.
inline bool linked(ZDSPModuleComponent* from, int output, ZDSPModuleComponent* to, int input)
{
    if (from == nullptr || to == nullptr || output >= from->outputPoints.size() || input >= to->inputPoints.size())
        return false;
    for (auto* object : from->outputPoints[output]->outputLinks)
        if (auto* link = dynamic_cast<ZLink*>(object); link != nullptr && link->destinationComponentID == to->componentID && link->destinationIndex == input)
            return true;
    return false;
}

// The module's stored value of the dial's first parameter.
inline juce::var storedValue(ZDSPModuleComponent& module, ZGUIControlDialComponent& dial)
{
    juce::var value;
    auto* model = dial.ZgetDialModel();
    if (model != nullptr && !model->parameterList.isEmpty() && module.currentValues != nullptr)
        module.currentValues->ZgetValue(model->parameterList[0]->ZgenerateParamKey(), value);
    return value;
}

// Whether both dials are bound to one parameter.
inline bool sameParameter(ZGUIControlDialComponent& a, ZGUIControlDialComponent& b)
{
    auto* x = a.ZgetDialModel();
    auto* y = b.ZgetDialModel();
    return x != nullptr && y != nullptr && !x->parameterList.isEmpty() && !y->parameterList.isEmpty() &&
           x->parameterList[0]->ZisTheSame(y->parameterList[0]);
}

// The wires drawn on a canvas.
inline int showingWires(juce::Component& canvas)
{
    int n = 0;
    for (auto* child : canvas.getChildren())
        if (child->isShowing())
            n += (dynamic_cast<ZGUILink*>(child) != nullptr ? 1 : 0) + showingWires(*child);
    return n;
}
} // namespace zjourney
