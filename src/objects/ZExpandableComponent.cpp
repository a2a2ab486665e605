#include "objects/ZExpandableComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLUtility.h"

namespace
{
const juce::String C_verticalText = "Vertical";
const juce::String C_horizontalText = "Horizontal";
const juce::String C_dynNamePrefix = "DYN_NAME_";

using E = ZExpandableComponent;
// Written in this order, each when set; CHANNEL_DIRECTION follows the flags (by hand: it is
// written only for per-channel components), then the multi-copy offsets.
const ZField<E> c_fields[] = {
    Zfield<&E::dynamicMaxOffset>("DYN_MAX_OFFSET", ZWhen::Set),
    Zfield<&E::dynamicInputMax>("DYN_INPUT_MAX", ZWhen::Set),
    Zfield<&E::dynamicOutputMax>("DYN_OUTPUT_MAX", ZWhen::Set),
    Zfield<&E::dynamicFrequencyMax>("DYN_FREQ_MAX", ZWhen::Set),
    Zfield<&E::dynamicInputLabel>("DYN_INPUT_LABEL", ZWhen::Set),
    Zfield<&E::dynamicOutputLabel>("DYN_OUTPUT_LABEL", ZWhen::Set),
    Zfield<&E::hasDynamicNames>("HAS_DYN_NAME", ZWhen::Set),
    Zfield<&E::perInput>("PER_INPUT", ZWhen::Set),
    Zfield<&E::perOutput>("PER_OUTPUT", ZWhen::Set),
    Zfield<&E::perFrequency>("PER_FREQUENCY", ZWhen::Set),
    Zfield<&E::perCard>("PER_CARD", ZWhen::Set),
    Zfield<&E::multiXOffset>("MULTI_X_OFFSET", ZWhen::Set),
    Zfield<&E::multiYOffset>("MULTI_Y_OFFSET", ZWhen::Set),
    Zcopied<&E::verticalDirection>(),
    Zcopied<&E::dynamicDisplayNames>(),
};
constexpr size_t c_flagCount = 11;
constexpr size_t c_offsetCount = 2;
} // namespace

const ZFieldList<ZExpandableComponent> ZExpandableComponent::C_fields("ZExpandableComponent", c_fields);

ZExpandableComponent::ZExpandableComponent() = default;

ZExpandableComponent::~ZExpandableComponent() = default;

void ZExpandableComponent::zinitializeExpandable()
{
    hasDynamicNames = false;
    dynamicDisplayNames.clear();
    dynamicDisplayNames.minimiseStorageOverheads();
    perInput = false;
    perOutput = false;
    perFrequency = false;
    perCard = false;
    expansionCopy = false;
    dynamicMaxOffset = 0;
    dynamicInputMax = false;
    dynamicOutputMax = false;
    dynamicFrequencyMax = false;
    dynamicInputLabel = false;
    dynamicOutputLabel = false;
    verticalDirection = false;
    multiXOffset = 0;
    multiYOffset = 0;
}

void ZExpandableComponent::ZobjectInitialize()
{
    zinitializeExpandable();
    ZSizableComponent::ZobjectInitialize();
}

void ZExpandableComponent::ZcloneDynamicDisplayNames(ZBaseObject* target)
{
    auto* expandable = dynamic_cast<ZExpandableComponent*>(target);
    if (expandable == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZExpandableComponent::ZcloneDynamicDisplayNames: Invalid object type!");
        return;
    }
    expandable->hasDynamicNames = hasDynamicNames;
    expandable->dynamicDisplayNames = dynamicDisplayNames;
}

void ZExpandableComponent::ZclearDynamicDisplayNames()
{
    ZASSERT_MODEL_THREAD();
    hasDynamicNames = false;
    dynamicDisplayNames.clear();
}

bool ZExpandableComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZSizableComponent::ZloadXMLAttribute(element))
        return false;
    ZloadFields(*this, *element, C_fields.Zrows(0, c_flagCount));
    verticalDirection = element->getStringAttribute("CHANNEL_DIRECTION") == C_verticalText;
    ZloadFields(*this, *element, C_fields.Zrows(c_flagCount, c_offsetCount));
    if (hasDynamicNames)
        for (int i = 0; i < C_maxDynamicNames; ++i)
            dynamicDisplayNames.add(element->getStringAttribute(C_dynNamePrefix + juce::String(i)));
    return true;
}

bool ZExpandableComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZSizableComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    if (!ZsaveFields(*this, stream, C_fields.Zrows(0, c_flagCount)))
        return false;
    if ((perInput || perOutput || perFrequency) &&
        !ZXMLAttributes::Zwrite(stream, "CHANNEL_DIRECTION", verticalDirection ? C_verticalText : C_horizontalText))
        return false;
    if (!ZsaveFields(*this, stream, C_fields.Zrows(c_flagCount, c_offsetCount)))
        return false;
    if (hasDynamicNames)
    {
        const int count = juce::jmin(dynamicDisplayNames.size(), C_maxDynamicNames);
        for (int i = 0; i < count; ++i)
        {
            const juce::String& dynamicName = dynamicDisplayNames[i];
            if (dynamicName.isNotEmpty() &&
                !ZXMLAttributes::Zwrite(stream, C_dynNamePrefix + juce::String(i), dynamicName))
                return false;
        }
    }
    return true;
}
