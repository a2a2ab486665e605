/*
 * Reads, writes and copies one control entry, made of the named-component attributes, a parameter
 * ID and a small field table. Loading and cloning run the base level, then the ID, then the table;
 * saving runs the table before the ID. The same table drives loading, saving and cloning, so a
 * field added to it takes part in all three without further code.
 */
#include "model/project/ZProjectThirdPartyControlComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"

const juce::String ZProjectThirdPartyControlComponent::C_elementTag{"THIRD_PARTY_CONTROL_OBJECT"};

ZProjectThirdPartyControlComponent::ZProjectThirdPartyControlComponent() = default;

ZProjectThirdPartyControlComponent::~ZProjectThirdPartyControlComponent() = default;

void ZProjectThirdPartyControlComponent::ZobjectInitialize()
{
    ZNamedComponent::ZobjectInitialize();
}

namespace
{
// PRECISION as the parameter IDs read their decimals.
struct PrecisionCodec : ZNumberCodec<juce::int32>
{
    // Hides the load of ZNumberCodec and inherits the rest. The ID class does the reading, so
    // PRECISION is parsed by the same rules as the parameter ID's decimals, and the result is cast
    // to the 32 bits the field holds.
    static void Zload(juce::int32& value, ZAttributeSource e, const char* name, juce::int64 fallback)
    {
        value = (juce::int32) ZDSPParameterID::ZreadDecimalAttribute(e.Zelement(), name, fallback);
    }
};

// Written before the parameter ID's attributes; a copy that lost its precision would scale the
// value wrongly for third-party systems.
const ZField<ZProjectThirdPartyControlComponent> c_entryFields[] = {
    Zfield<&ZProjectThirdPartyControlComponent::precision, PrecisionCodec>("PRECISION"),
};
} // namespace

void ZProjectThirdPartyControlComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    // The base copy runs before the class of the target is checked. A target of another class has
    // therefore been through the base copy when the error is logged, and just the ID and the
    // precision are left out.
    ZNamedComponent::ZobjectClone(target, asNewObject);
    auto* entry = dynamic_cast<ZProjectThirdPartyControlComponent*>(target);
    if (entry == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectThirdPartyControlComponent::ZobjectClone: Invalid object type!");
        return;
    }
    entry->parameterID.ZcopyFromIDObject(&parameterID);
    ZcopyFields(*entry, *this, c_entryFields);
}

bool ZProjectThirdPartyControlComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    // A failure at the base level returns before the ID or the precision is touched. The two loads
    // that follow report nothing back, so the base level alone decides the result.
    if (!ZNamedComponent::ZloadXMLAttribute(element))
        return false;
    parameterID.ZloadDSPParamXMLAttribute(element);
    ZloadFields(*this, *element, c_entryFields);
    return true;
}

bool ZProjectThirdPartyControlComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                                    bool deviceTarget)
{
    // The start tag goes out without its closing bracket because the attributes still have to
    // follow it. The chain stops at the first failed write, and the end tag is then not written.
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZNamedComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZProjectThirdPartyControlComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget,
                                                             bool deviceTarget)
{
    return ZNamedComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
           ZsaveFields(*this, stream, c_entryFields) && parameterID.ZupdateDSPParamXMLAttribute(stream);
}
