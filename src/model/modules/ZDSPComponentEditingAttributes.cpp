#include "model/modules/ZDSPComponentEditingAttributes.h"

#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"

ZDSPComponentEditingAttributes::ZDSPComponentEditingAttributes() = default;

ZDSPComponentEditingAttributes::~ZDSPComponentEditingAttributes() = default;

bool ZDSPComponentEditingAttributes::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZComponentEditingAttributes::ZloadXMLAttribute(element))
        return false;
    graphMax = ZXMLAttributes::ZreadDouble(*element, "GRAPH_MAX", C_defaultGraphMax);
    graphMin = ZXMLAttributes::ZreadDouble(*element, "GARPH_MIN", C_defaultGraphMin);
    graphShowMagnitude = ZXMLAttributes::ZreadInteger<juce::int32>(*element, "GRAPH_SHOW_MAG", 0);
    graphShowPhase = ZXMLAttributes::ZreadInteger<juce::int32>(*element, "GRAPH_SHOW_PHASE", 0);
    return true;
}

bool ZDSPComponentEditingAttributes::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget,
                                                         bool deviceTarget)
{
    if (!ZComponentEditingAttributes::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    return (graphMax == C_defaultGraphMax || ZXMLAttributes::Zwrite(stream, "GRAPH_MAX", graphMax)) &&
           (graphMin == C_defaultGraphMin || ZXMLAttributes::Zwrite(stream, "GARPH_MIN", graphMin)) &&
           (graphShowMagnitude == 0 || ZXMLAttributes::Zwrite(stream, "GRAPH_SHOW_MAG", graphShowMagnitude)) &&
           (graphShowPhase == 0 || ZXMLAttributes::Zwrite(stream, "GRAPH_SHOW_PHASE", graphShowPhase));
}
