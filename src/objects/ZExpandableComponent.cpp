#include "objects/ZExpandableComponent.h"

#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLUtility.h"

namespace
{
const juce::String C_trueText = "TRUE";
const juce::String C_verticalText = "Vertical";
const juce::String C_horizontalText = "Horizontal";
const juce::String C_dynNamePrefix = "DYN_NAME_";
} // namespace

const juce::String ZExpandableComponent::C_dynMaxOffsetTag = zattributeTag("DYN_MAX_OFFSET");
const juce::String ZExpandableComponent::C_dynInputMaxTag = zattributeTag("DYN_INPUT_MAX");
const juce::String ZExpandableComponent::C_dynOutputMaxTag = zattributeTag("DYN_OUTPUT_MAX");
const juce::String ZExpandableComponent::C_dynFreqMaxTag = zattributeTag("DYN_FREQ_MAX");
const juce::String ZExpandableComponent::C_dynInputLabelTag = zattributeTag("DYN_INPUT_LABEL");
const juce::String ZExpandableComponent::C_dynOutputLabelTag = zattributeTag("DYN_OUTPUT_LABEL");
const juce::String ZExpandableComponent::C_hasDynNameTag = zattributeTag("HAS_DYN_NAME");
const juce::String ZExpandableComponent::C_perChInputTag = zattributeTag("PER_INPUT");
const juce::String ZExpandableComponent::C_perChOutputTag = zattributeTag("PER_OUTPUT");
const juce::String ZExpandableComponent::C_perChFreqTag = zattributeTag("PER_FREQUENCY");
const juce::String ZExpandableComponent::C_perChCardTag = zattributeTag("PER_CARD");
const juce::String ZExpandableComponent::C_perChDirTag = zattributeTag("CHANNEL_DIRECTION");
const juce::String ZExpandableComponent::C_multiXOffsetTag = zattributeTag("MULTI_X_OFFSET");
const juce::String ZExpandableComponent::C_multiYOffsetTag = zattributeTag("MULTI_Y_OFFSET");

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

void ZExpandableComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZSizableComponent::ZobjectClone(target, asNewObject);
    auto* expandable = dynamic_cast<ZExpandableComponent*>(target);
    if (expandable == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZExpandableComponent::ZobjectClone: Invalid object type!");
        return;
    }
    expandable->hasDynamicNames = hasDynamicNames;
    expandable->dynamicDisplayNames = dynamicDisplayNames;
    expandable->perInput = perInput;
    expandable->perOutput = perOutput;
    expandable->perFrequency = perFrequency;
    expandable->perCard = perCard;
    expandable->dynamicMaxOffset = dynamicMaxOffset;
    expandable->dynamicInputMax = dynamicInputMax;
    expandable->dynamicOutputMax = dynamicOutputMax;
    expandable->dynamicFrequencyMax = dynamicFrequencyMax;
    expandable->dynamicInputLabel = dynamicInputLabel;
    expandable->dynamicOutputLabel = dynamicOutputLabel;
    expandable->verticalDirection = verticalDirection;
    expandable->multiXOffset = multiXOffset;
    expandable->multiYOffset = multiYOffset;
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
    auto flag = [element](const char* name) { return element->getStringAttribute(name) == C_trueText; };
    dynamicMaxOffset = element->getIntAttribute("DYN_MAX_OFFSET", 0);
    dynamicInputMax = flag("DYN_INPUT_MAX");
    dynamicOutputMax = flag("DYN_OUTPUT_MAX");
    dynamicFrequencyMax = flag("DYN_FREQ_MAX");
    dynamicInputLabel = flag("DYN_INPUT_LABEL");
    dynamicOutputLabel = flag("DYN_OUTPUT_LABEL");
    hasDynamicNames = flag("HAS_DYN_NAME");
    perInput = flag("PER_INPUT");
    perOutput = flag("PER_OUTPUT");
    perFrequency = flag("PER_FREQUENCY");
    perCard = flag("PER_CARD");
    verticalDirection = element->getStringAttribute("CHANNEL_DIRECTION") == C_verticalText;
    multiXOffset = element->getIntAttribute("MULTI_X_OFFSET", 0);
    multiYOffset = element->getIntAttribute("MULTI_Y_OFFSET", 0);
    if (hasDynamicNames)
        for (int i = 0; i < C_maxDynamicNames; ++i)
            dynamicDisplayNames.add(element->getStringAttribute(C_dynNamePrefix + juce::String(i)));
    return true;
}

bool ZExpandableComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZSizableComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    auto write = [stream](const juce::String& tag, const juce::String& value) {
        return ZwriteText(stream, tag + value + C_endQuote);
    };
    if (dynamicMaxOffset != 0 && !write(C_dynMaxOffsetTag, juce::String(dynamicMaxOffset)))
        return false;
    const std::pair<bool, const juce::String*> flags[] = {
        { dynamicInputMax, &C_dynInputMaxTag },     { dynamicOutputMax, &C_dynOutputMaxTag },
        { dynamicFrequencyMax, &C_dynFreqMaxTag },  { dynamicInputLabel, &C_dynInputLabelTag },
        { dynamicOutputLabel, &C_dynOutputLabelTag }, { hasDynamicNames, &C_hasDynNameTag },
        { perInput, &C_perChInputTag },             { perOutput, &C_perChOutputTag },
        { perFrequency, &C_perChFreqTag },          { perCard, &C_perChCardTag },
    };
    for (const auto& f : flags)
        if (f.first && !write(*f.second, C_trueText))
            return false;
    if ((perInput || perOutput || perFrequency)
        && !write(C_perChDirTag, verticalDirection ? C_verticalText : C_horizontalText))
        return false;
    if (multiXOffset != 0 && !write(C_multiXOffsetTag, juce::String(multiXOffset)))
        return false;
    if (multiYOffset != 0 && !write(C_multiYOffsetTag, juce::String(multiYOffset)))
        return false;
    if (hasDynamicNames)
    {
        const int count = juce::jmin(dynamicDisplayNames.size(), C_maxDynamicNames);
        for (int i = 0; i < count; ++i)
        {
            const juce::String& dynamicName = dynamicDisplayNames[i];
            if (dynamicName.isNotEmpty()
                && !write(C_space + C_dynNamePrefix + juce::String(i) + C_equalQuote,
                          ZXMLUtility::ZconvertTextForXML(dynamicName)))
                return false;
        }
    }
    return true;
}
