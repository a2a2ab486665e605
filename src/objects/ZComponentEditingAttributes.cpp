#include "objects/ZComponentEditingAttributes.h"

#include "core/ZFieldTable.h"
#include "core/ZThreadRules.h"

#include <cstdio>

namespace
{
// The framework's short form of the number, or all digits when that one would not read
// back to the same value.
juce::String zformatScale(double value)
{
    juce::String text(value);
    if (text.getDoubleValue() == value)
        return text;
    char buffer[40];
    std::snprintf(buffer, sizeof(buffer), "%.17g", value);
    return juce::String(buffer);
}
// The panel's saved fields: every value other than what a missing attribute reads as is written,
// so a panel moved partly off the top or left edge, or zoomed above full size, comes back where it was.
struct ZScaleCodec : ZDoubleCodec
{
    static void Zload(double& value, ZAttributeSource e, const char* name, juce::int64)
    {
        value = ZXMLAttributes::ZreadDouble(e, name, 1.0);
    }
    static bool Zsave(double value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::Zwrite(s, name, zformatScale(value));
    }
    static bool Zset(double value) { return value != 1.0; }
};

const ZField<ZComponentEditingAttributes> c_fields[] = {
    Zfield<&ZComponentEditingAttributes::x>("X", ZWhen::Set),
    Zfield<&ZComponentEditingAttributes::y>("Y", ZWhen::Set),
    Zfield<&ZComponentEditingAttributes::width>("WIDTH", ZWhen::Set),
    Zfield<&ZComponentEditingAttributes::height>("HEIGHT", ZWhen::Set),
    Zfield<&ZComponentEditingAttributes::scale, ZScaleCodec>("SCALE", ZWhen::Set),
};
} // namespace

const ZFieldList<ZComponentEditingAttributes> ZComponentEditingAttributes::C_fields("ZComponentEditingAttributes",
                                                                                    c_fields, ZCopy::No);

const juce::String ZComponentEditingAttributes::C_elementName = "EDIT_ATTR";

ZComponentEditingAttributes::ZComponentEditingAttributes() = default;

ZComponentEditingAttributes::~ZComponentEditingAttributes() = default;

bool ZComponentEditingAttributes::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                             bool deviceTarget)
{
    if (!ZwriteText(stream, "\n<" + C_elementName))
        return false;
    if (!ZBaseObject::ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    return ZwriteText(stream, "\n</" + C_elementName + ">");
}

ZContainerEditingAttributes::ZContainerEditingAttributes()
{
    objectID = Z_OBJECT_ID_CONTAINER_EDITING_ATTRIBUTES;
}

ZContainerEditingAttributes::~ZContainerEditingAttributes() = default;
