// Web panel entry of the label: its text on one line, under two keys.
#include "model/drawing/ZDrawingLabelComponent.h"

#include "core/ZUtility.h"

bool ZDrawingLabelComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                               ZWebControlMap& bindings, int& pageNumber,
                                               int& entryCounter)
{
    const juce::String text = zwebText(ZUtility::ZconvertLabelStringToWebLabelString(labelText));
    // No line feed before the closing.
    return zgenerateWebEntry(pageStream, scriptStream, bindings, pageNumber, entryCounter,
                             {"Label", "objLabel:" + text + ", labelText:" + text, "Label", ZWebShape::label, nullptr});
}
