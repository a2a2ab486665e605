// Web panel entry of the picture: its image name, which the page loads from its images folder.
#include "model/drawing/ZDrawingImageComponent.h"

bool ZDrawingImageComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                               ZWebControlMap& bindings, int& pageNumber,
                                               int& entryCounter)
{
    return zgenerateWebEntry(pageStream, scriptStream, bindings, pageNumber, entryCounter,
                             {"Image", "image:" + zwebText(imageName) + "\n", "Image", ZWebShape::element,
                              "ZImageObject"});
}
