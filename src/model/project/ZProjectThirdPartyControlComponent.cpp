#include "model/project/ZProjectThirdPartyControlComponent.h"

#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"

const juce::String ZProjectThirdPartyControlComponent::C_elementTag{"THIRD_PARTY_CONTROL_OBJECT"};

ZProjectThirdPartyControlComponent::ZProjectThirdPartyControlComponent() = default;

ZProjectThirdPartyControlComponent::~ZProjectThirdPartyControlComponent() = default;

void ZProjectThirdPartyControlComponent::ZobjectInitialize()
{
    ZNamedComponent::ZobjectInitialize();
}

void ZProjectThirdPartyControlComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZNamedComponent::ZobjectClone(target, asNewObject);
    auto* entry = dynamic_cast<ZProjectThirdPartyControlComponent*>(target);
    if (entry == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectThirdPartyControlComponent::ZobjectClone: Invalid object type!");
        return;
    }
    entry->parameterID.ZcopyFromIDObject(&parameterID);
    // A copy that lost its precision would scale the value wrongly for third-party systems.
    entry->precision = precision;
}

bool ZProjectThirdPartyControlComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZNamedComponent::ZloadXMLAttribute(element))
        return false;
    parameterID.ZloadDSPParamXMLAttribute(element);
    precision = (juce::int32) ZDSPParameterID::ZreadDecimalAttribute(*element, "PRECISION", 0);
    return true;
}

bool ZProjectThirdPartyControlComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                                    bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZNamedComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZProjectThirdPartyControlComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget,
                                                             bool deviceTarget)
{
    return ZNamedComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
           ZXMLAttributes::Zwrite(stream, "PRECISION", precision) && parameterID.ZupdateDSPParamXMLAttribute(stream);
}
