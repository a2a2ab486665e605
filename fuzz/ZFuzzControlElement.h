#pragma once
// One control element read from its element (its class chosen by DEF_ID among the design
// components) and written with every writer flag: the steps the control fuzz targets share.
#include "core/ZInputText.h"
#include "core/ZXMLAttributes.h"
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZObjectFactory.h"

#include <memory>

namespace zfuzz
{
inline std::unique_ptr<ZControlBaseComponent> ZreadControl(juce::XmlElement& element)
{
    const int id = ZXMLAttributes::ZreadInteger<int>(element, "DEF_ID", Z_OBJECT_ID_NONE);
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr, Z_OBJECT_KIND_COMPONENT));
    auto* control = dynamic_cast<ZControlBaseComponent*>(object.get());
    if (control == nullptr || !control->ZloadXML(&element))
        return nullptr;
    object.release();
    return std::unique_ptr<ZControlBaseComponent>(control);
}

inline juce::String ZsaveControl(ZControlBaseComponent& control)
{
    juce::MemoryOutputStream out;
    if (!control.ZupdateXML(&out, true, true, true))
        return {};
    return out.toUTF8();
}

// The control written, read into a fresh control and written again must give the same text.
inline void ZcheckRoundTrip(ZControlBaseComponent& control)
{
    const juce::String first = ZsaveControl(control);
    auto again = ZInputText::ZparseXMLText(first);
    if (again == nullptr)
        __builtin_trap();
    auto reread = ZreadControl(*again);
    if (reread == nullptr || ZsaveControl(*reread) != first)
        __builtin_trap();
}
} // namespace zfuzz
