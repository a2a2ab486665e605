/*
 * Carries picture bytes between an element's attribute and a memory block, leaving the text form
 * to ZMemoryBlockText and the byte limit and built-in names to ZDrawingImageComponent.
 */
#include "model/controls/ZControlImageData.h"

#include "core/ZLogger.h"
#include "core/ZMemoryBlockText.h"
#include "core/ZXMLAttributes.h"
#include "model/drawing/ZDrawingImageComponent.h"

void ZControlImageData::ZreadBlock(const juce::XmlElement& element, const char* name, juce::MemoryBlock& data,
                                   const char* owner)
{
    // Only CountRefused is logged; any other decode result, like an absent attribute, passes
    // silently, and the caller gets no status.
    if (const juce::String* text = ZXMLAttributes::Zfind(element, name))
        if (ZMemoryBlockText::Zdecode(*text, data, (size_t) ZDrawingImageComponent::C_maxImageBytes) ==
            ZMemoryBlockText::ZResult::CountRefused)
            ZLogger::Zlog(ZLOG_ERROR, juce::String(owner) + "::ZloadXMLAttribute: " + name + " refused");
}

bool ZControlImageData::ZwriteBlock(juce::OutputStream* stream, const char* name, const juce::String& imageName,
                                    const juce::MemoryBlock& data)
{
    // Skipping counts as success: the first two tests return true with nothing written, so false
    // comes only from ZwriteAttribute.
    return data.getSize() == 0 || ZDrawingImageComponent::ZisBuiltInImage(imageName) ||
           ZMemoryBlockText::ZwriteAttribute(stream, name, data);
}
